/*
 * Counts numbered frames at the end of a graph and keeps the details of the first of them. The pin
 * takes a sample through the base's checks, reads the frame number from its first bytes and hands
 * both to Count; the end of a stream goes to CountEndOfStream, which also reports it to the graph.
 * Pause from stopped clears the results, and GetCounts and GetSample copy them out under
 * mCountsLock, which the streaming thread takes too.
 */
#include "CCountingSink.h"

#include <cstring>
#include <new>

#include "UCreated.h"
#include "dshow/Errors.h"

namespace {

SLxSinkCounts FreshCounts(REFGUID subtype) { return {0, -1, -1, 0, 0, subtype}; }

// Samples whose details are kept, from the start of a run: room for them is made once, so that
// counting allocates nothing per sample.
constexpr std::size_t kKeptSamples = 1000;

}  // namespace

CCountingInputPin::CCountingInputPin(CCountingSink* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin("counting input", filter, lock, phr, u"Input"), mSink(filter) {}

HRESULT CCountingInputPin::CheckMediaType(const CMediaType* type) { return mSink->Takes(type) ? S_OK : S_FALSE; }

HRESULT CCountingInputPin::Receive(IMediaSample* sample) {
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  BYTE* data = nullptr;
  // A sample too short for a number, or without a readable pointer, is counted as frame -1, so it
  // still shows up in the totals.
  LONG frame = -1;
  if (SUCCEEDED(sample->GetPointer(&data)) && sample->GetActualDataLength() >= static_cast<LONG>(sizeof frame))
    std::memcpy(&frame, data, sizeof frame);
  SLxSinkSample received{0, 0, sample->GetActualDataLength(), sample->GetSize()};
  if (FAILED(sample->GetTime(&received.start, &received.stop))) received.start = received.stop = 0;
  mSink->Count(frame, received);
  return S_OK;
}

HRESULT CCountingInputPin::EndOfStream() {
  // An end that comes while the filter is stopped or flushing is turned away here and not counted.
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  mSink->CountEndOfStream();
  return S_OK;
}

CUnknown* CCountingSink::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  UCreated::Count(CLSID_LxTestCountingSink);
  auto* sink = new (std::nothrow) CCountingSink(outer, phr);
  if (!sink) *phr = E_OUTOFMEMORY;
  return sink;
}

CCountingSink::CCountingSink(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter("counting sink", outer, &mFilterLock, CLSID_LxTestCountingSink), mCounts(FreshCounts(GUID_NULL)) {
  mSamples.reserve(kKeptSamples);
  mPin = new (std::nothrow) CCountingInputPin(this, &mFilterLock, phr);
  if (!mPin) *phr = E_OUTOFMEMORY;
}

CCountingSink::~CCountingSink() { delete mPin; }

HRESULT CCountingSink::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ILxTestCountingSink) return GetInterface(static_cast<ILxTestCountingSink*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CCountingSink::Pause() {
  const CAutoLock lock(&mFilterLock);
  if (IsStopped()) {
    // The lock order is mFilterLock, then mCountsLock. Clearing the vector keeps its reserved
    // room, so the next run does not allocate per sample either.
    const std::lock_guard<std::mutex> locked(mCountsLock);
    mCounts = FreshCounts(*mPin->CurrentMediaType().Subtype());
    mSamples.clear();
  }
  return CBaseFilter::Pause();
}

HRESULT CCountingSink::SetAcceptedSubtype(REFGUID subtype) {
  const std::lock_guard<std::mutex> locked(mCountsLock);
  mAccepted = subtype;
  return S_OK;
}

HRESULT CCountingSink::GetCounts(SLxSinkCounts* counts) {
  if (!counts) return E_POINTER;
  const std::lock_guard<std::mutex> locked(mCountsLock);
  *counts = mCounts;
  return S_OK;
}

HRESULT CCountingSink::GetModuleObjects(LONG* objects) {
  if (!objects) return E_POINTER;
  *objects = CBaseObject::ObjectsActive();
  return S_OK;
}

HRESULT CCountingSink::GetCreated(REFCLSID clsid, LONG* created) {
  if (!created) return E_POINTER;
  *created = UCreated::Of(clsid);
  return S_OK;
}

bool CCountingSink::Takes(const CMediaType* type) {
  // With mAccepted at GUID_NULL the subtype does not matter, but the type must still be video.
  const std::lock_guard<std::mutex> locked(mCountsLock);
  return *type->Type() == MEDIATYPE_Video && (mAccepted == GUID_NULL || *type->Subtype() == mAccepted);
}

HRESULT CCountingSink::GetSample(LONG index, SLxSinkSample* sample) {
  if (!sample) return E_POINTER;
  const std::lock_guard<std::mutex> locked(mCountsLock);
  // After 1,200 samples, index 999 is the last one answered, although the counts say 1,200.
  if (index < 0 || static_cast<std::size_t>(index) >= mSamples.size()) return E_INVALIDARG;
  *sample = mSamples[static_cast<std::size_t>(index)];
  return S_OK;
}

void CCountingSink::Count(LONG frame, const SLxSinkSample& sample) {
  const std::lock_guard<std::mutex> locked(mCountsLock);
  if (mSamples.size() < kKeptSamples) mSamples.push_back(sample);
  // Checked before lastFrame moves on. Frames 5, 6, 9 give one gap, not two: a jump counts once
  // however long it is, and a repeated or earlier number counts as well.
  if (mCounts.samples > 0 && frame != mCounts.lastFrame + 1) ++mCounts.gaps;
  if (mCounts.samples == 0) mCounts.firstFrame = frame;
  mCounts.lastFrame = frame;
  ++mCounts.samples;
}

void CCountingSink::CountEndOfStream() {
  {
    const std::lock_guard<std::mutex> locked(mCountsLock);
    ++mCounts.endsOfStream;
  }
  // Sent after the count is raised and the lock dropped, so whoever acts on the event can call
  // GetCounts and find this end in it.
  NotifyEvent(EC_COMPLETE, S_OK, reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this)));
}
