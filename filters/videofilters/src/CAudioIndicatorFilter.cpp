/*
 * Turns incoming audio into video frames of a level bar. The input pin's thread adds levels
 * through AddData, and the output pin's thread takes them as frames through WaitFrame, sleeping
 * while there are none. mIndicatorLock guards the indicator and the two flags mStopped and
 * mEndOfStream, and mIndicatorChanged wakes the waiting thread after a change. StartStreaming has
 * to run before a new run's audio arrives, since AddData drops data while either flag is set.
 */
#include "videofilters/CAudioIndicatorFilter.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "dshow/Formats.h"
#include "filters/VideoFilters.h"
#include "mediatypes/UDirectShowUtils.h"
#include "videofilters/CAudioIndicatorInputPin.h"
#include "videofilters/CAudioIndicatorOutputPin.h"

CUnknown* CAudioIndicatorFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CAudioIndicatorFilter(outer, phr);
  if (!filter) {
    *phr = E_OUTOFMEMORY;
  } else if (FAILED(*phr)) {
    // A filter whose constructor reported an error is deleted here, so the caller gets either a
    // usable object or null with the error in phr.
    delete filter;
    return nullptr;
  }
  return filter;
}

CAudioIndicatorFilter::CAudioIndicatorFilter(LPUNKNOWN outer, HRESULT* phr)
    : CSource("audio indicator", outer, CLSID_AudioIndicatorFilter, phr) {
  const CAutoLock lock(pStateLock());
  HRESULT hr = S_OK;
  // The CSourceStream constructor adds the pin to this source, and CSource deletes its pins when
  // it goes, so mOutput is a plain pointer that must not be deleted elsewhere after success.
  mOutput = new (std::nothrow) CAudioIndicatorOutputPin(this, &hr);
  if (!mOutput || FAILED(hr)) {
    delete mOutput;
    mOutput = nullptr;
    *phr = E_OUTOFMEMORY;
  }
}

CAudioIndicatorFilter::~CAudioIndicatorFilter() = default;

// Pin 0 is the input and pin 1 the output. The input pin is made on the first request, under the
// state lock so that two callers cannot both make it; if that fails the result is null and the
// next call tries again.
CBasePin* CAudioIndicatorFilter::GetPin(int n) {
  if (n == 1) return mOutput;
  if (n != 0) return nullptr;
  const CAutoLock lock(pStateLock());
  if (!mInput) {
    HRESULT hr = S_OK;
    mInput.reset(new (std::nothrow) CAudioIndicatorInputPin(this, &mReceiveLock, &hr));
    if (mInput && FAILED(hr)) mInput.reset();
  }
  return mInput.get();
}

HRESULT CAudioIndicatorFilter::FindPin(LPCWSTR id, IPin** pin) {
  if (!id || !pin) return E_POINTER;
  // CSourceStream numbers its pin ids from 1, so the output is found here by number, while the
  // base search goes by pin name. The caller receives a reference it must release.
  if (std::u16string_view(id) == u"1" && mOutput) {
    *pin = mOutput;
    mOutput->AddRef();
    return S_OK;
  }
  return CBaseFilter::FindPin(id, pin);
}

void CAudioIndicatorFilter::TakeWaveFormat(const AM_MEDIA_TYPE& type) {
  // 16 bytes reach just to the end of wBitsPerSample, so a PCM format without the trailing cbSize
  // field is accepted too. Any other format leaves the indicator as it was.
  if (type.formattype != FORMAT_WaveFormatEx || !type.pbFormat || type.cbFormat < 16) return;
  const auto& format = *reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
  const std::lock_guard lock(mIndicatorLock);
  mIndicator.SetSampleRate(format.nSamplesPerSec);
  mIndicator.SetChannelCount(static_cast<BYTE>(format.nChannels));
  mIndicator.SetBitsPerSample(static_cast<BYTE>(format.wBitsPerSample));
}

void CAudioIndicatorFilter::TakeVideoFormat(const AM_MEDIA_TYPE& type) {
  const BITMAPINFOHEADER* header = UDirectShowUtils::GetBitmapHeader(&type);
  if (!header) return;
  const std::lock_guard lock(mIndicatorLock);
  mIndicator.SetBarWidth(static_cast<USHORT>(std::labs(header->biWidth)));
  // A negative height in a bitmap header means the top line comes first.
  mIndicator.SetTopDown(header->biHeight < 0);
  mIndicator.SetColor(UDirectShowUtils::GetColorFormat(&type));
}

EColorFormat CAudioIndicatorFilter::GetColor() {
  const std::lock_guard lock(mIndicatorLock);
  return mIndicator.GetColor();
}

USHORT CAudioIndicatorFilter::GetBarWidth() {
  const std::lock_guard lock(mIndicatorLock);
  return mIndicator.GetBarWidth();
}

LONG CAudioIndicatorFilter::GetImageSize() {
  const std::lock_guard lock(mIndicatorLock);
  return mIndicator.GetImageSize();
}

void CAudioIndicatorFilter::AddData(const BYTE* data, LONG length, double start, double stop) {
  {
    const std::lock_guard lock(mIndicatorLock);
    // A buffer that slipped past the state check as the run stopped is not kept for the next.
    if (mStopped || mEndOfStream) return;
    mIndicator.AddLevel(data, static_cast<ULONG>(length), start, stop);
  }
  // The lock is released before the wake-up, so the woken thread can take it at once.
  mIndicatorChanged.notify_all();
}

void CAudioIndicatorFilter::EndOfStream() {
  {
    const std::lock_guard lock(mIndicatorLock);
    // Levels already stored are kept, and WaitFrame hands them out before it reports the end.
    mEndOfStream = true;
  }
  mIndicatorChanged.notify_all();
}

void CAudioIndicatorFilter::StartStreaming() {
  const std::lock_guard lock(mIndicatorLock);
  mStopped = false;
  mEndOfStream = false;
}

// Both pins call this when they go inactive; a second call finds nothing left to drop. Without the
// wake-up a thread asleep in WaitFrame would not see mStopped, and stopping the output pin would
// wait for it forever.
void CAudioIndicatorFilter::StopStreaming() {
  {
    const std::lock_guard lock(mIndicatorLock);
    mStopped = true;
    DropLevels();
  }
  mIndicatorChanged.notify_all();
}

// Empties the indicator by drawing its frames into a scratch buffer until GetFrame has no more.
// The caller must hold mIndicatorLock.
void CAudioIndicatorFilter::DropLevels() {
  std::vector<unsigned char> frame(static_cast<size_t>(mIndicator.GetImageSize()));
  double start = 0, stop = 0;
  while (mIndicator.GetFrame(frame.data(), start, stop)) {
  }
}

bool CAudioIndicatorFilter::WaitFrame(BYTE* buffer, LONG size, double& start, double& stop) {
  std::unique_lock lock(mIndicatorLock);
  // The order of the tests matters: a stop wins over stored levels, but stored levels win over the
  // end of the stream. The size is tested again after each wake-up because the format may have
  // changed while the lock was released in wait.
  for (;;) {
    if (mStopped || size < mIndicator.GetImageSize()) return false;
    if (mIndicator.GetFrame(buffer, start, stop)) return true;
    if (mEndOfStream) return false;
    mIndicatorChanged.wait(lock);
  }
}
