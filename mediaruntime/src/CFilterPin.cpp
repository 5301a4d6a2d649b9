/*
 * Wraps one pin of a filter: finds the real pin on demand, connects it through the graph and tests
 * its media types. GetPin caches what it finds, searching by name, else by index, else by media
 * type. A connection is recorded in both wrappers, each pointing to the other.
 */
#include "mediaruntime/CFilterPin.h"

#include "OfferedTypes.h"
#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/PinSearch.h"

CFilterPin::CFilterPin(CDirectShowFilter* owner, const char* name, bool input)
    : mOwner(owner), mName(name), mInput(input) {}

CFilterPin::~CFilterPin() { Release(); }

IPin* CFilterPin::GetPin() {
  // An unconnected dynamic pin is looked up anew, so one the filter has since replaced isn't
  // reused.
  if (mPin && mDynamic && !mConnectedPin) Release();
  if (mPin) return mPin;
  IBaseFilter* filter = mOwner ? mOwner->GetFilter() : nullptr;
  if (mSearchByTag)
    mPin = FindPinByName(filter, mInput, mName);
  else if (mIndex != -1)
    mPin = FindPinByIndex(filter, mInput, mIndex);
  else
    mPin = FindPinByMediaType(filter, mInput, mMajorType, mSubType);
  return mPin;
}

void CFilterPin::SetMediaType(GUID majorType, GUID subType) {
  // Drops the pin found for the former type, and its connection, so that the next GetPin searches
  // with the new one.
  Release();
  mMajorType = majorType;
  mSubType = subType;
}

void CFilterPin::SearchTag(const char* tag, bool byTag) {
  mName = tag;
  mSearchByTag = byTag;
}

CDirectShowGraph* CFilterPin::GetGraph() const { return mOwner ? mOwner->GetGraph() : nullptr; }

bool CFilterPin::Connect(CFilterPin* other, const AM_MEDIA_TYPE* type) {
  CDirectShowGraph* graph = GetGraph();
  if (!graph || !other) return false;
  // Both ends are freed first, because a pin can hold one connection at a time.
  Disconnect();
  other->Disconnect();
  if (!graph->ConnectPins(this, other, type)) return false;
  mConnectedPin = other;
  other->mConnectedPin = this;
  return true;
}

void CFilterPin::Disconnect() {
  CDirectShowGraph* graph = GetGraph();
  if (!graph || !mConnectedPin) return;
  // The partner is touched only if it still points back here; one that has since joined another
  // pin keeps that connection.
  if (CFilterPin* partner = mConnectedPin; partner->mConnectedPin == this) {
    graph->DisconnectPin(partner);
    partner->mConnectedPin = nullptr;
  }
  if (mConnectedPin) {
    graph->DisconnectPin(this);
    mConnectedPin = nullptr;
  }
}

void CFilterPin::Release() {
  // Must precede ReleaseRef, as the graph still needs the pin in order to disconnect it.
  Disconnect();
  ReleaseRef(mPin);
}

template <typename Test>
bool CFilterPin::AnyType(Test test) {
  IPin* pin = GetPin();
  if (!pin) return false;
  // A connected pin is judged by the one type agreed for the connection, an unconnected one by the
  // types it offers.
  if (mConnectedPin) {
    AM_MEDIA_TYPE type{};
    if (FAILED(pin->ConnectionMediaType(&type))) return false;
    const bool passed = test(type);
    FreeMediaType(type);
    return passed;
  }
  bool passed = false;
  VisitOfferedTypes(pin, [&](AM_MEDIA_TYPE*& type) { return passed = test(*type); });
  return passed;
}

bool CFilterPin::HasSubType(const GUID& subType) {
  return AnyType([&](const AM_MEDIA_TYPE& type) { return type.subtype == subType; });
}

bool CFilterPin::HasFormatType(const GUID& formatType) {
  return AnyType([&](const AM_MEDIA_TYPE& type) { return type.formattype == formatType; });
}

bool CFilterPin::GetTypes(GUID& majorType, GUID& subType, GUID& formatType) {
  // The test accepts whatever type it is given, so false means that no type could be read and the
  // three arguments are unchanged.
  return AnyType([&](const AM_MEDIA_TYPE& type) {
    majorType = type.majortype;
    subType = type.subtype;
    formatType = type.formattype;
    return true;
  });
}
