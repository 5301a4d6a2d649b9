/*
 * Finds a pin of a filter by direction plus name, position or media type. The three searches give
 * FindFirstPin a test that checks direction first, and the media type search hands its test on to
 * PinAcceptsMediaType. That one goes through the types a pin offers and needs the pin to be
 * unconnected.
 */
#include "mediaruntime/PinSearch.h"

#include <cstring>

#include "OfferedTypes.h"
#include "com/Runtime.h"
#include "dshow/Errors.h"
#include "enginebase/UStringBuffer.h"

namespace {

bool Holds(const WCHAR* text, const char* tag) {
  return text && std::strstr(UStringBuffer::ToMultiByte(text), tag) != nullptr;
}

bool NameHolds(IPin* pin, const char* tag) {
  PIN_INFO info{};
  if (FAILED(pin->QueryPinInfo(&info))) return false;
  // QueryPinInfo hands over a counted reference to the filter, which has to be given back even
  // though only the name is wanted.
  if (info.pFilter) info.pFilter->Release();
  info.achName[MAX_PIN_NAME - 1] = 0;
  return Holds(info.achName, tag);
}

bool IdHolds(IPin* pin, const char* tag) {
  LPWSTR id = nullptr;
  if (FAILED(pin->QueryId(&id))) return false;
  const bool holds = Holds(id, tag);
  CoTaskMemFree(id);
  return holds;
}

bool IsFree(IPin* pin) {
  IPin* peer = nullptr;
  const HRESULT connected = pin->ConnectedTo(&peer);
  if (peer) peer->Release();
  return connected == VFW_E_NOT_CONNECTED;
}

bool Matches(const AM_MEDIA_TYPE& type, const GUID& majorType, const GUID& subType) {
  // GUID_NULL stands for "any" on either side. PinAcceptsMediaType deals with both being null
  // before it gets here.
  if (majorType == GUID_NULL) return type.subtype == subType;
  return type.majortype == majorType && (subType == GUID_NULL || type.subtype == subType);
}

}  // namespace

IPin* FindPinByName(IBaseFilter* filter, bool input, const char* tag) {
  if (!tag) return nullptr;
  // The id counts only for a pin of the wanted direction: a decoder whose input and output ids
  // both hold the tag must not answer its input for an output.
  return FindFirstPin(filter, [&](IPin* pin) {
    return HasDirection(pin, input) && (NameHolds(pin, tag) || IdHolds(pin, tag));
  });
}

IPin* FindPinByIndex(IBaseFilter* filter, bool input, int index) {
  if (index < 0) return nullptr;
  int count = 0;
  // The count moves on only for pins of the wanted direction, because && stops first: index 1 with
  // input set is the second input pin, whatever outputs lie between.
  return FindFirstPin(filter, [&](IPin* pin) { return HasDirection(pin, input) && count++ == index; });
}

IPin* FindPinByMediaType(IBaseFilter* filter, bool input, GUID majorType, GUID subType) {
  return FindFirstPin(filter, [&](IPin* pin) {
    return HasDirection(pin, input) && PinAcceptsMediaType(pin, majorType, subType);
  });
}

bool PinAcceptsMediaType(IPin* pin, GUID majorType, GUID subType, AM_MEDIA_TYPE** found) {
  if (!pin) return false;
  if (majorType == GUID_NULL && subType == GUID_NULL) return IsFree(pin);
  bool matched = false;
  VisitOfferedTypes(pin, [&](AM_MEDIA_TYPE*& type) {
    if (!IsFree(pin)) return true;
    // S_FALSE is the pin's refusal as much as a failure is.
    if (pin->QueryAccept(type) != S_OK || !Matches(*type, majorType, subType)) return false;
    matched = true;
    // The matched type passes to the caller, and null is left in the visit's pointer so that it
    // has one owner.
    if (found) *found = std::exchange(type, nullptr);
    return true;
  });
  return matched;
}
