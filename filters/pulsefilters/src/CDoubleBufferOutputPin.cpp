/*
 * Moves samples from the upstream's thread to the worker through a slot for one sample. HandOver
 * fills the slot and waits while it is occupied; the worker's loop empties it with Take and
 * delivers without holding the lock, so upstream can already bring the next sample. mSlotLock
 * guards the slot and its flags, and mSlotChanged tells the other side about a change. End of
 * stream is a flag that the worker acts on once the slot is empty. Stopping, pausing and flushing
 * empty the slot and free a waiting HandOver.
 */
#include "pulsefilters/CDoubleBufferOutputPin.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "dshow/Errors.h"
#include "dshowbase/CPosPassThru.h"
#include "pulsefilters/CDoubleBufferFilter.h"
#include "pulsefilters/CDoubleBufferInputPin.h"

namespace {

// A worker command does not wake the slot's waits; it is seen within this long.
constexpr std::chrono::milliseconds kCommandWait{600};

}  // namespace

CDoubleBufferOutputPin::CDoubleBufferOutputPin(CDoubleBufferFilter* filter, HRESULT* phr)
    : CSourceStream("double buffer output", phr, filter, u"Output"), mBuffer(filter) {}

CDoubleBufferOutputPin::~CDoubleBufferOutputPin() {
  {
    const std::lock_guard<std::mutex> locked(mSlotLock);
    ReleasePending();
  }
  if (mPosition) mPosition->Release();
}

HRESULT CDoubleBufferOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IMediaSeeking) return CSourceStream::NonDelegatingQueryInterface(iid, object);
  const CAutoLock lock(m_pLock);
  // Made at the first request and kept until the destructor; later queries go to the same object.
  if (!mPosition)
    if (const HRESULT hr = CreatePosPassThru(GetOwner(), mBuffer->GetPin(0), &mPosition); FAILED(hr)) return hr;
  return mPosition->QueryInterface(iid, object);
}

HRESULT CDoubleBufferOutputPin::CheckMediaType(const CMediaType* type) {
  CBasePin* input = mBuffer->GetPin(0);
  return input && input->IsConnected() ? input->GetConnected()->QueryAccept(type) : S_OK;
}

HRESULT CDoubleBufferOutputPin::EnumMediaTypes(IEnumMediaTypes** types) {
  CBasePin* input = mBuffer->GetPin(0);
  if (!input || !input->IsConnected()) return VFW_E_NOT_CONNECTED;
  return input->GetConnected()->EnumMediaTypes(types);
}

HRESULT CDoubleBufferOutputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = mBuffer->OnPinConnected(PINDIR_OUTPUT); FAILED(hr)) return hr;
  return CSourceStream::CompleteConnect(receivePin);
}

HRESULT CDoubleBufferOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // Starts from the input's allocator when there is one, so that this side asks for the same count
  // and size; the floor of 1 covers fields left at 0.
  ALLOCATOR_PROPERTIES wanted{1, 1, 1, 0};
  const CDoubleBufferInputPin* input = mBuffer->mInput;
  if (input && input->IsConnected() && input->PeekAllocator())
    if (const HRESULT hr = input->PeekAllocator()->GetProperties(&wanted); FAILED(hr)) return hr;
  wanted.cBuffers = std::max<LONG>(wanted.cBuffers, 1);
  wanted.cbBuffer = std::max<LONG>(wanted.cbBuffer, 1);
  wanted.cbAlign = std::max<LONG>(wanted.cbAlign, 1);
  *properties = wanted;
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  return granted.cBuffers < wanted.cBuffers || granted.cbBuffer < wanted.cbBuffer || granted.cbAlign < wanted.cbAlign
             ? E_FAIL
             : S_OK;
}

void CDoubleBufferOutputPin::SetAllocator(IMemAllocator* allocator) {
  // AddRef before Release, so that setting the allocator already held does not free it.
  if (allocator) allocator->AddRef();
  if (m_pAllocator) m_pAllocator->Release();
  m_pAllocator = allocator;
}

HRESULT CDoubleBufferOutputPin::Active() {
  {
    const std::lock_guard<std::mutex> locked(mSlotLock);
    // Before the worker starts: samples may come before it enters its loop.
    mStopping = false;
    mDelivering = true;
    mEndOfStream = false;
  }
  return CSourceStream::Active();
}

void CDoubleBufferOutputPin::ReleasePending() {
  if (mPending) mPending->Release();
  mPending = nullptr;
}

HRESULT CDoubleBufferOutputPin::HandOver(IMediaSample* sample) {
  std::unique_lock<std::mutex> locked(mSlotLock);
  // A sample already in the slot makes the upstream wait here until the worker takes it or one of
  // the flags ends the wait.
  mSlotChanged.wait(locked, [this] { return !mPending || !mDelivering || mEndOfStream || mStopping || mFlushing; });
  if (mStopping) return VFW_E_WRONG_STATE;
  if (mFlushing) return S_FALSE;
  // Still waiting: the worker will not take it (not delivering, or past the end).
  ReleasePending();
  // The slot owns this reference; Take hands it to the loop, which releases it after Deliver.
  sample->AddRef();
  mPending = sample;
  mSlotChanged.notify_all();
  return S_OK;
}

bool CDoubleBufferOutputPin::FlushedSince(int flushes) {
  const std::lock_guard<std::mutex> locked(mSlotLock);
  return mFlushes != flushes;
}

IMediaSample* CDoubleBufferOutputPin::Take(int& flushes) {
  std::unique_lock<std::mutex> locked(mSlotLock);
  Command command = CMD_STOP;
  // A pending sample ends the wait before the end of stream is looked at, so the last sample still
  // goes out.
  while (!mPending && mDelivering && !mEndOfStream && !CheckRequest(&command))
    mSlotChanged.wait_for(locked, kCommandWait);
  IMediaSample* sample = std::exchange(mPending, nullptr);
  // Read under the same lock as the sample: FlushedSince later tells whether a flush began after
  // this sample was taken.
  flushes = mFlushes;
  mSlotChanged.notify_all();
  if (sample && !mDelivering) {
    sample->Release();
    sample = nullptr;
  }
  return sample;
}

void CDoubleBufferOutputPin::EndOfInput() {
  const std::lock_guard<std::mutex> locked(mSlotLock);
  mEndOfStream = true;
  mSlotChanged.notify_all();
}

void CDoubleBufferOutputPin::StopDelivering() {
  const std::lock_guard<std::mutex> locked(mSlotLock);
  mStopping = true;
  mDelivering = false;
  ReleasePending();
  mSlotChanged.notify_all();
}

void CDoubleBufferOutputPin::FlushBegun() {
  const std::lock_guard<std::mutex> locked(mSlotLock);
  mFlushing = true;
  ++mFlushes;
  ReleasePending();
  mSlotChanged.notify_all();
}

void CDoubleBufferOutputPin::FlushEnded(bool restart) {
  bool run = false;
  {
    const std::lock_guard<std::mutex> locked(mSlotLock);
    mFlushing = false;
    mEndOfStream = false;
    run = restart && !mLooping && !mStopping && ThreadExists();
  }
  // Outside the lock, because Run waits for the worker's answer. Only a worker that left its loop,
  // after the end of stream or a refused sample, needs this start.
  if (run) Run();
}

void CDoubleBufferOutputPin::SetDelivering(bool delivering) {
  const std::lock_guard<std::mutex> locked(mSlotLock);
  if (mDelivering == delivering) return;
  mDelivering = delivering;
  if (!delivering) ReleasePending();
  mSlotChanged.notify_all();
}

bool CDoubleBufferOutputPin::LeaveLoop(bool& endOfStream) {
  const std::lock_guard<std::mutex> locked(mSlotLock);
  // A sample or a command came meanwhile: go on.
  if (mPending || (mDelivering && !mEndOfStream)) return false;
  endOfStream = mEndOfStream;
  // Cleared under the lock that made the decision, so FlushEnded finds either a loop that goes on
  // or one it has to start again.
  mLooping = false;
  return true;
}

HRESULT CDoubleBufferOutputPin::DoBufferProcessingLoop() {
  OnThreadStartPlay();
  {
    const std::lock_guard<std::mutex> locked(mSlotLock);
    mLooping = true;
  }
  bool endOfStream = false;
  HRESULT result = S_OK;
  for (bool left = false; !left;) {
    Command command = CMD_STOP;
    if (CheckRequest(&command)) {
      if (command == CMD_STOP) {
        result = S_FALSE;  // ThreadProc answers it
        break;
      }
      const bool known = command == CMD_RUN || command == CMD_PAUSE;
      if (known) SetDelivering(command == CMD_RUN);
      // The reply also takes the request away; without it the next turn would find the same
      // command again.
      Reply(known ? S_OK : static_cast<DWORD>(E_UNEXPECTED));
      continue;
    }
    int flushes = 0;
    if (IMediaSample* sample = Take(flushes)) {
      const HRESULT hr = Deliver(sample);
      sample->Release();
      // The downstream pin wants no more, unless it refused the sample for a flush.
      if (hr != S_OK && !FlushedSince(flushes)) break;
      continue;
    }
    left = LeaveLoop(endOfStream);
  }
  {
    const std::lock_guard<std::mutex> locked(mSlotLock);
    mLooping = false;
  }
  // Still false after a stop command or a refused sample, so end of stream goes out only when the
  // loop ran dry.
  if (endOfStream) DeliverEndOfStream();
  return result;
}
