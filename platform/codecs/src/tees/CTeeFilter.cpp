/*
 * Fans one input stream out to the connected outputs. The input pin accepts samples and stream
 * events and hands them to CTeeFilter::EachConnected, which runs the call on a snapshot of the
 * connected outputs, so the list lock is not held while downstream code runs. An output's Pass
 * then sends on either the same sample or a copy. Outputs connect only after the input, because
 * their single media type is the input's. On the infinite tee, a completed output connection leads
 * back to the filter, which may add a pin.
 */
#include "CTeeFilter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "win32/CodePage.h"

// ---- input ----

CTeeInputPin::CTeeInputPin(CTeeFilter* tee, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin("tee input", tee, lock, phr, u"Input"), mTee(tee) {}

// With no output connected, every type passes. EachConnected records only FAILED codes, so a
// peer's S_FALSE is first turned into an error and the combined result then mapped back to
// S_FALSE.
HRESULT CTeeInputPin::CheckMediaType(const CMediaType* type) {
  return mTee->EachConnected([&](CTeeOutputPin& output) {
    return output.GetConnected()->QueryAccept(type) == S_OK ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }) == S_OK ? S_OK : S_FALSE;
}

// The receive lock is held until every output has had the sample, so EndOfStream cannot overtake
// it. Any base result other than S_OK, S_FALSE included, stops the sample here.
HRESULT CTeeInputPin::Receive(IMediaSample* sample) {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return mTee->EachConnected([&](CTeeOutputPin& output) { return output.Pass(sample); });
}

HRESULT CTeeInputPin::EndOfStream() {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  return mTee->EachConnected([](CTeeOutputPin& output) { return output.DeliverEndOfStream(); });
}

// Takes no receive lock: a Receive blocked downstream holds it, and only this flush can free that
// thread. The input starts refusing samples before the outputs flush, so none slips in behind the
// flush.
HRESULT CTeeInputPin::BeginFlush() {
  if (const HRESULT hr = CBaseInputPin::BeginFlush(); FAILED(hr)) return hr;
  return mTee->EachConnected([](CTeeOutputPin& output) { return output.DeliverBeginFlush(); });
}

// The reverse order of BeginFlush: downstream leaves the flush first, and only then does the input
// take samples again.
HRESULT CTeeInputPin::EndFlush() {
  if (const HRESULT hr = mTee->EachConnected([](CTeeOutputPin& output) { return output.DeliverEndFlush(); });
      FAILED(hr))
    return hr;
  return CBaseInputPin::EndFlush();
}

HRESULT CTeeInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  CBaseInputPin::NewSegment(start, stop, rate);
  return mTee->EachConnected(
      [&](CTeeOutputPin& output) { return output.DeliverNewSegment(start, stop, rate); });
}

// ---- outputs ----

CTeeOutputPin::CTeeOutputPin(CTeeFilter* tee, CCritSec* lock, HRESULT* phr, LPCWSTR name, bool copies)
    : CBaseOutputPin("tee output", tee, lock, phr, name), CBaseStreamControl(tee, this), mTee(tee), mCopies(copies) {}

HRESULT CTeeOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IAMStreamControl) return GetInterface(static_cast<IAMStreamControl*>(this), object);
  return CBaseOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CTeeOutputPin::CheckMediaType(const CMediaType* type) {
  const CTeeInputPin& input = mTee->Input();
  return input.IsConnected() && *type == input.CurrentMediaType() ? S_OK : S_FALSE;
}

// The position is checked before the connection, so a negative one gives E_INVALIDARG even without
// an input.
HRESULT CTeeOutputPin::GetMediaType(int position, CMediaType* type) {
  const CTeeInputPin& input = mTee->Input();
  if (position < 0) return E_INVALIDARG;
  if (!input.IsConnected()) return VFW_E_NOT_CONNECTED;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  *type = input.CurrentMediaType();
  return S_OK;
}

// A request of 1 buffer of 0 bytes with an upstream size of 4096 becomes 2 buffers of 4096;
// without an upstream allocator the size is still at least 1.
HRESULT CTeeOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // Copies need buffers of the input's size; passed samples keep the input's own.
  ALLOCATOR_PROPERTIES input{};
  if (IMemAllocator* upstream = mTee->Input().PeekAllocator()) upstream->GetProperties(&input);
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 2);
  properties->cbBuffer = std::max<LONG>({properties->cbBuffer, input.cbBuffer, 1});
  ALLOCATOR_PROPERTIES actual{};
  return allocator->SetProperties(properties, &actual);
}

HRESULT CTeeOutputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = CBaseOutputPin::CompleteConnect(receivePin); FAILED(hr)) return hr;
  mTee->OutputConnected();
  return S_OK;
}

// A discarded sample counts as success, so an output switched off by stream control does not stop
// the source or the other outputs.
HRESULT CTeeOutputPin::Pass(IMediaSample* sample) {
  if (CheckStreamState(sample) == STREAM_DISCARDING) return S_OK;
  if (!mCopies) return Deliver(sample);
  IMediaSample* copy = nullptr;
  if (const HRESULT hr = GetDeliveryBuffer(&copy, nullptr, nullptr, 0); FAILED(hr)) return hr;
  BYTE* from = nullptr;
  BYTE* to = nullptr;
  sample->GetPointer(&from);
  copy->GetPointer(&to);
  // Bounded by the copy's own size, so the memcpy cannot run past its buffer.
  const LONG length = std::min(sample->GetActualDataLength(), copy->GetSize());
  std::memcpy(to, from, static_cast<size_t>(length));
  copy->SetActualDataLength(length);
  copy->SetTime(nullptr, nullptr);
  copy->SetSyncPoint(sample->IsSyncPoint() == S_OK);
  const HRESULT hr = Deliver(copy);
  // Released whatever Deliver returned; a kept reference would hold the buffer back from the
  // allocator, and later GetDeliveryBuffer calls would run out.
  copy->Release();
  return hr;
}

// ---- filter ----

CTeeFilter::CTeeFilter(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid)
    : CBaseFilter("tee", outer, &mFilterLock, clsid), mInfinite(clsid == CLSID_InfTee) {
  mInput = std::make_unique<CTeeInputPin>(this, &mFilterLock, phr);
  if (mInfinite) {
    AddOutput(u"Output1", false);
  } else {
    AddOutput(u"Capture", false);
    AddOutput(u"Preview", true);
  }
}

CTeeFilter::~CTeeFilter() {
  mOutputs.clear();
  mInput.reset();
}

CUnknown* CTeeFilter::CreateSmartTee(LPUNKNOWN outer, HRESULT* phr) {
  auto* tee = new (std::nothrow) CTeeFilter(outer, phr, CLSID_SmartTee);
  if (!tee) *phr = E_OUTOFMEMORY;
  return tee;
}

CUnknown* CTeeFilter::CreateInfiniteTee(LPUNKNOWN outer, HRESULT* phr) {
  auto* tee = new (std::nothrow) CTeeFilter(outer, phr, CLSID_InfTee);
  if (!tee) *phr = E_OUTOFMEMORY;
  return tee;
}

void CTeeFilter::AddOutput(LPCWSTR name, bool copies) {
  HRESULT hr = S_OK;
  auto output = std::make_unique<CTeeOutputPin>(this, &mFilterLock, &hr, name, copies);
  // push_back may reallocate the list while a streaming thread walks it, hence the lock. The pins
  // themselves stay where they are, so pointers in an EachConnected snapshot remain good.
  const std::lock_guard<std::mutex> locked(mOutputsLock);
  mOutputs.push_back(std::move(output));
  IncrementPinVersion();
}

void CTeeFilter::OutputConnected() {
  if (!mInfinite) return;
  {
    // The lock ends with this block because AddOutput takes the same non-recursive mutex.
    // Reconnecting one output while another is free adds nothing.
    const std::lock_guard<std::mutex> locked(mOutputsLock);
    if (!std::all_of(mOutputs.begin(), mOutputs.end(), [](const auto& output) { return output->IsConnected(); }))
      return;
  }
  // Numbered from the list's size: with only "Output1" present and connected, the new pin is
  // "Output2".
  const std::string name = "Output" + std::to_string(mOutputs.size() + 1);
  AddOutput(Utf8ToWide(name.c_str()).c_str(), false);
}

int CTeeFilter::GetPinCount() {
  const std::lock_guard<std::mutex> locked(mOutputsLock);
  return static_cast<int>(mOutputs.size()) + 1;
}

// Pin 0 is the input and pin n is mOutputs[n - 1]; any other number gives null.
CBasePin* CTeeFilter::GetPin(int n) {
  if (n == 0) return mInput.get();
  const std::lock_guard<std::mutex> locked(mOutputsLock);
  return n > 0 && n <= static_cast<int>(mOutputs.size()) ? mOutputs[static_cast<size_t>(n - 1)].get() : nullptr;
}
