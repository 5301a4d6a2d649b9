/*
 * Merges two video inputs into one output and keeps them in step. An input pin forwards its stream
 * calls with its index to the mux, whose state under mMutex decides whether the calling thread
 * waits, goes downstream or returns. Deliveries happen after mMutex is released, so a thread
 * blocked downstream does not keep the other input from starting a flush or the filter from
 * releasing waiting threads. Pause from stopped readies the state before samples come.
 */
#include "CInterleavingMux.h"

#include <cstring>
#include <new>

#include "UCreated.h"
#include "dshow/Errors.h"

CMuxInputPin::CMuxInputPin(CInterleavingMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name, int index)
    : CBaseInputPin("mux input", mux, lock, phr, name), mMux(mux), mIndex(index) {}

HRESULT CMuxInputPin::CheckMediaType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Video ? S_OK : S_FALSE;
}

HRESULT CMuxInputPin::Receive(IMediaSample* sample) {
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return mMux->Pass(mIndex, sample);
}

HRESULT CMuxInputPin::EndOfStream() {
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  mMux->End(mIndex);
  return S_OK;
}

HRESULT CMuxInputPin::BeginFlush() {
  // The base goes first, so that new samples are already refused when the mux wakes a waiting one.
  CBaseInputPin::BeginFlush();
  mMux->Flush(mIndex, true);
  return S_OK;
}

HRESULT CMuxInputPin::EndFlush() {
  // The reverse of BeginFlush: the mux ends its part of the flush before this input takes samples
  // again.
  mMux->Flush(mIndex, false);
  return CBaseInputPin::EndFlush();
}

HRESULT CMuxInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  CBaseInputPin::NewSegment(start, stop, rate);
  mMux->Segment(mIndex, start, stop, rate);
  return S_OK;
}

HRESULT CMuxInputPin::Inactive() {
  mMux->ReleaseWaiting();
  return CBaseInputPin::Inactive();
}

CMuxOutputPin::CMuxOutputPin(CInterleavingMux* mux, CCritSec* lock, HRESULT* phr)
    : CBaseOutputPin("mux output", mux, lock, phr, u"Out"), mMux(mux), mSeeking("mux seeking", static_cast<IPin*>(this), phr) {
  // Refers to both input pins, which must be constructed by now: the mux has to declare them
  // before mOutput.
  mSeeking.SetPins({&mux->mFirst, &mux->mSecond});
}

HRESULT CMuxOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking) return mSeeking.NonDelegatingQueryInterface(iid, object);
  return CBaseOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CMuxOutputPin::CheckMediaType(const CMediaType* type) {
  // The output repeats the first input's type, so that input must be connected first; the second
  // input's type is not compared.
  if (!mMux->mFirst.IsConnected()) return S_FALSE;
  return *type == mMux->mFirst.CurrentMediaType() ? S_OK : S_FALSE;
}

HRESULT CMuxOutputPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0 || !mMux->mFirst.IsConnected()) return VFW_S_NO_MORE_ITEMS;
  *type = mMux->mFirst.CurrentMediaType();
  return S_OK;
}

// The samples that go out are the inputs' own: the output's buffers are never used.
HRESULT CMuxOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  ALLOCATOR_PROPERTIES wanted{1, 1, 1, 0}, granted{};
  return allocator->SetProperties(&wanted, &granted);
}

CUnknown* CInterleavingMux::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  UCreated::Count(CLSID_LxTestInterleavingMux);
  auto* mux = new (std::nothrow) CInterleavingMux(outer, phr);
  if (!mux) *phr = E_OUTOFMEMORY;
  return mux;
}

CInterleavingMux::CInterleavingMux(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter("interleaving mux", outer, &mLock, CLSID_LxTestInterleavingMux),
      mFirst(this, &mLock, phr, u"In 1", 0),
      mSecond(this, &mLock, phr, u"In 2", 1),
      mOutput(this, &mLock, phr) {}

HRESULT CInterleavingMux::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ILxTestInterleavingMux) return GetInterface(static_cast<ILxTestInterleavingMux*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CInterleavingMux::GetOutOfOrder(LONG* samples) {
  if (!samples) return E_POINTER;
  const std::lock_guard guard(mMutex);
  *samples = mOutOfOrder;
  return S_OK;
}

CBasePin* CInterleavingMux::GetPin(int n) {
  CBasePin* const pins[] = {&mFirst, &mSecond, &mOutput};
  return n >= 0 && n < 3 ? pins[n] : nullptr;
}

HRESULT CInterleavingMux::Pause() {
  const CAutoLock lock(&mLock);
  if (IsStopped()) {
    const std::lock_guard guard(mMutex);
    Reset();
    // ReleaseWaiting left this set at the last stop, and while it is set Pass refuses samples, so
    // it is cleared before the base starts the pins.
    mReleased = false;
  }
  return CBaseFilter::Pause();
}

void CInterleavingMux::Reset() {
  for (int i = 0; i < 2; ++i) {
    mPassed[i] = 0;
    mEnded[i] = false;
    mLastNumber[i] = -1;
  }
  mEndSent = false;
}

HRESULT CInterleavingMux::Pass(int input, IMediaSample* sample) {
  const int other = 1 - input;
  {
    std::unique_lock guard(mMutex);
    // Both counts start at 0. Once input 0 has passed one, they are 1 and 0 and its second sample
    // waits; when input 1 passes its first, they are 1 and 1 and the wait is over. So neither gets
    // more than one ahead while both are streaming.
    mChanged.wait(guard, [&] {
      return mReleased || mFlushing[input] || mPassed[other] >= mPassed[input] || mEnded[other] || mFlushing[other];
    });
    if (mReleased) return VFW_E_WRONG_STATE;
    if (mFlushing[input]) return S_FALSE;
    CheckOrder(input, sample);
    ++mPassed[input];
    mChanged.notify_all();
  }
  const std::lock_guard deliver(mDeliverLock);
  return mOutput.Deliver(sample);
}

// A sample without a readable number is taken as -1: it counts as out of order after a numbered
// one, and the sample that follows it is not compared.
void CInterleavingMux::CheckOrder(int input, IMediaSample* sample) {
  BYTE* data = nullptr;
  LONG number = -1;
  if (SUCCEEDED(sample->GetPointer(&data)) && sample->GetActualDataLength() >= static_cast<LONG>(sizeof number))
    std::memcpy(&number, data, sizeof number);
  // A segment starts wherever it was sought to; within it every number follows the one before.
  if (mLastNumber[input] >= 0 && number != mLastNumber[input] + 1) ++mOutOfOrder;
  mLastNumber[input] = number;
}

void CInterleavingMux::End(int input) {
  {
    const std::lock_guard guard(mMutex);
    mEnded[input] = true;
    mChanged.notify_all();
    // The first end only frees the other input's waiting sample. mEndSent is tested and set under
    // mMutex, so two inputs that end together send one end downstream.
    if (!mEnded[1 - input] || mEndSent) return;
    mEndSent = true;
  }
  const std::lock_guard deliver(mDeliverLock);
  mOutput.DeliverEndOfStream();
}

void CInterleavingMux::Flush(int input, bool begin) {
  {
    const std::lock_guard guard(mMutex);
    // If input 0 begins, input 1 begins, input 0 ends and input 1 ends, only the first and the
    // fourth call go downstream.
    const bool otherFlushing = mFlushing[1 - input];
    mFlushing[input] = begin;
    // Clears both inputs, not just this one, so they count in step from 0 again; an end already
    // seen is forgotten and has to come again.
    if (begin) Reset();
    mChanged.notify_all();
    // The first begin and the last end go out.
    if (otherFlushing) return;
  }
  // A sample waiting downstream is let go by the flush itself: no delivery lock for the begin.
  if (begin) {
    mOutput.DeliverBeginFlush();
    return;
  }
  const std::lock_guard deliver(mDeliverLock);
  mOutput.DeliverEndFlush();
}

void CInterleavingMux::Segment(int input, REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  {
    const std::lock_guard guard(mMutex);
    mLastNumber[input] = -1;
  }
  // The output carries the first input's segment; the second input's only restarts its own
  // numbering.
  if (input != 0) return;
  const std::lock_guard deliver(mDeliverLock);
  mOutput.DeliverNewSegment(start, stop, rate);
}

void CInterleavingMux::ReleaseWaiting() {
  const std::lock_guard guard(mMutex);
  // Stays set until the next Pause from stopped, so samples that arrive later are refused as well.
  mReleased = true;
  mChanged.notify_all();
}
