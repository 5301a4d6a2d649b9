/*
 * Runs one track on a streaming thread: the thread's start opens it, each FillFrom reads one frame
 * into a sample, and the thread's end closes it. A seek is put between BeginRestart and
 * EndRestart, which halt the worker and set it going again with a new zero point for the sample
 * times.
 */
#include "qtfilters/CQuickTimeOutputPin.h"

#include "qtfilters/CQuickTimeSource.h"

CQuickTimeOutputPin::CQuickTimeOutputPin(CQuickTimeSource* filter, HRESULT* phr, LPCWSTR name,
                                         CQuickTimeTrack* track)
    : CSourceStream("movie pin", phr, filter, name), mTrack(track) {}

HRESULT CQuickTimeOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // Seeking belongs to the filter, since a seek has to move every track together.
  if (iid == IID_IMediaSeeking) return m_pFilter->QueryInterface(iid, object);
  return CSourceStream::NonDelegatingQueryInterface(iid, object);
}

HRESULT CQuickTimeOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  if (!allocator || !properties) return E_POINTER;
  CMediaType type;
  // A success code other than S_OK means no type was filled in, so there is no size to ask for and
  // it becomes a failure.
  if (const HRESULT hr = GetMediaType(0, &type); hr != S_OK) return FAILED(hr) ? hr : E_FAIL;
  properties->cBuffers = 1;
  properties->cbBuffer = static_cast<LONG>(type.GetSampleSize());
  ALLOCATOR_PROPERTIES actual{};
  if (const HRESULT hr = allocator->SetProperties(properties, &actual); FAILED(hr)) return hr;
  // An allocator may succeed and still grant less than was asked; a smaller buffer would not hold
  // a full read.
  return actual.cBuffers < properties->cBuffers || actual.cbBuffer < properties->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CQuickTimeOutputPin::Notify(IBaseFilter*, Quality quality) {
  const CAutoLock lock(&mLock);
  // Late is in 100 ns units: 500000 moves the track 0.05 s ahead, dropping what lies between. An
  // early report changes nothing.
  if (quality.Late > 0) mTrack->Seek(mTrack->GetPosition() + quality.Late * 1e-7);
  return S_OK;
}

HRESULT CQuickTimeOutputPin::OnThreadCreate() {
  const CAutoLock lock(&mLock);
  if (!mTrack->IsOpen() && !mTrack->Open()) return E_FAIL;
  return S_OK;
}

HRESULT CQuickTimeOutputPin::OnThreadDestroy() {
  const CAutoLock lock(&mLock);
  mTrack->Close();
  return S_OK;
}

void CQuickTimeOutputPin::BeginRestart() {
  // Remembered for EndRestart, which must end the flush and run the worker only if they were
  // halted here.
  mRestarting = ThreadExists();
  if (!mRestarting) return;
  // The flush comes before the stop, so that a worker held up in a downstream delivery returns and
  // can take the command.
  DeliverBeginFlush();
  Stop();
}

void CQuickTimeOutputPin::EndRestart(double start) {
  {
    const CAutoLock lock(&mLock);
    // Set even when no thread exists, so that a later start stamps its samples from this position.
    mStreamStart = start;
  }
  if (!mRestarting) return;
  DeliverEndFlush();
  Run();
  mRestarting = false;
}

HRESULT CQuickTimeOutputPin::FillFrom(IMediaSample* sample, LONG room, bool rounded) {
  BYTE* buffer = nullptr;
  if (FAILED(sample->GetPointer(&buffer)) || !buffer) return S_FALSE;
  LONG length = room;
  double start = 0, stop = 0;
  bool contiguous = false;
  if (!mTrack->ReadFrame(buffer, &length, &start, &stop, &contiguous)) return S_FALSE;
  // Truncated toward zero, after adding a half when rounded.
  const double half = rounded ? 0.5 : 0.0;
  // Times count from the last seek: after one to 5 s, a frame at 5.5 s is stamped 5000000, and one
  // that begins before 5 s gets a negative time.
  auto toTime = [&](double seconds) { return static_cast<REFERENCE_TIME>((seconds - mStreamStart) * 1e7 + half); };
  REFERENCE_TIME startTime = toTime(start), stopTime = toTime(stop);
  sample->SetTime(&startTime, &stopTime);
  sample->SetMediaTime(&startTime, &stopTime);
  sample->SetActualDataLength(length);
  sample->SetDiscontinuity(contiguous ? FALSE : TRUE);
  return S_OK;
}
