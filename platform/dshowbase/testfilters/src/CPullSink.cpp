/*
 * Collects a byte stream pulled from upstream into one memory block, so that a caller can read
 * back what arrived and in how many pieces. Pausing from stopped clears the previous results and
 * starts the pull over the range last set; samples then come in through OnPulled, and Keep stores
 * them by position. The filter lock covers state changes and the range, while a separate data lock
 * covers the results, so the getters can be called during a pull.
 */
#include "CPullSink.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "UCreated.h"

CPullSinkPin::CPullSinkPin(CPullSink* filter, CCritSec* lock, HRESULT* phr)
    : CPullInputPin("pull sink input", filter, lock, phr, u"Input"), mSink(filter) {}

HRESULT CPullSinkPin::CheckMediaType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Stream ? S_OK : S_FALSE;
}

HRESULT CPullSinkPin::OnPulled(IMediaSample* sample) {
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  BYTE* data = nullptr;
  if (FAILED(sample->GetTime(&start, &stop)) || FAILED(sample->GetPointer(&data))) return E_UNEXPECTED;
  // Sample times carry byte positions scaled by kUnitsPerSecond: a start of 3 * kUnitsPerSecond is
  // byte 3.
  mSink->Keep(start / kUnitsPerSecond, data, sample->GetActualDataLength());
  return S_OK;
}

void CPullSinkPin::OnPullEnd() { mSink->NotifyEvent(EC_COMPLETE, S_OK, 0); }

CUnknown* CPullSink::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  // Counted before the allocation, so a creation that runs out of memory counts too.
  UCreated::Count(CLSID_LxTestPullSink);
  auto* sink = new (std::nothrow) CPullSink(outer, phr);
  if (!sink) *phr = E_OUTOFMEMORY;
  return sink;
}

CPullSink::CPullSink(LPUNKNOWN outer, HRESULT* phr) : CBaseFilter("pull sink", outer, &mFilterLock, CLSID_LxTestPullSink) {
  mPin = new (std::nothrow) CPullSinkPin(this, &mFilterLock, phr);
  if (!mPin) *phr = E_OUTOFMEMORY;
}

CPullSink::~CPullSink() { delete mPin; }

HRESULT CPullSink::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ILxTestPullSink) return GetInterface(static_cast<ILxTestPullSink*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CPullSink::Pause() {
  const CAutoLock lock(&mFilterLock);
  const bool fromStopped = IsStopped();
  if (const HRESULT hr = CBaseFilter::Pause(); FAILED(hr) || !fromStopped || !mPin->IsConnected()) return hr;
  {
    // This scope ends before StartPulling, because Keep needs the same lock for the first sample.
    const std::lock_guard data(mDataLock);
    mFirst = -1;
    mData.clear();
    mPieces = mOutOfOrder = 0;
  }
  return mPin->StartPulling(mStart, mStop);
}

HRESULT CPullSink::SetRange(LONGLONG start, LONGLONG stop) {
  const CAutoLock lock(&mFilterLock);
  mStart = start;
  mStop = stop;
  return S_OK;
}

void CPullSink::Keep(LONGLONG position, const BYTE* data, LONG length) {
  const std::lock_guard lock(mDataLock);
  if (mFirst < 0) mFirst = position;
  // With 50 bytes kept from position 100, the next piece is expected at 150. One at 200 counts as
  // out of order and lands at offset 100, leaving 50 zero bytes between.
  if (position != mFirst + static_cast<LONGLONG>(mData.size())) ++mOutOfOrder;
  ++mPieces;
  const auto at = static_cast<std::size_t>(position - mFirst);
  if (mData.size() < at + static_cast<std::size_t>(length)) mData.resize(at + static_cast<std::size_t>(length));
  std::memcpy(mData.data() + at, data, static_cast<std::size_t>(length));
}

HRESULT CPullSink::GetPulled(LONGLONG* first, BYTE* buffer, LONGLONG capacity, LONGLONG* size) {
  if (!first || !size || (capacity > 0 && !buffer)) return E_POINTER;
  const std::lock_guard lock(mDataLock);
  *first = mFirst;
  *size = static_cast<LONGLONG>(mData.size());
  // A capacity of 0 asks for the size alone and may come with a null buffer.
  if (capacity > 0) std::memcpy(buffer, mData.data(), static_cast<std::size_t>(std::min(capacity, *size)));
  return S_OK;
}

HRESULT CPullSink::GetPieces(LONG* pieces, LONG* outOfOrder) {
  if (!pieces || !outOfOrder) return E_POINTER;
  const std::lock_guard lock(mDataLock);
  *pieces = mPieces;
  *outOfOrder = mOutOfOrder;
  return S_OK;
}
