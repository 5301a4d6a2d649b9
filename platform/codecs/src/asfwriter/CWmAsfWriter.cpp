/*
 * Builds one input pin per stream of a profile and encodes what the pins receive into one ASF
 * file. The file name and profile are set while stopped; Pause then creates the muxer, opens the
 * streams of the connected pins and starts the file. Samples come in through Encode and ends
 * through EndStream, and the last stream to end finishes the file and signals completion. Stop
 * drains and finishes what is left. The first error abandons the muxer, and mFailed keeps later
 * calls away from it.
 */
#include "CWmAsfWriter.h"

#include <algorithm>
#include <new>

#include "dshow/ClassIds.h"
#include "avlayer/UAvResults.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "win32/CodePage.h"

namespace {


// "Video Input 01", "Audio Input 01", counted per kind.
std::u16string PinName(bool video, int number) {
  const std::string name = std::string(video ? "Video" : "Audio") + " Input " + (number < 10 ? "0" : "") +
                           std::to_string(number);
  return Utf8ToWide(name.c_str());
}

}  // namespace

CUnknown* CWmAsfWriter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* writer = new (std::nothrow) CWmAsfWriter(outer, phr);
  if (!writer) *phr = E_OUTOFMEMORY;
  return writer;
}

CWmAsfWriter::CWmAsfWriter(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter("WM ASF Writer", outer, &mFilterLock, CLSID_WMAsfWriter) {}

CWmAsfWriter::~CWmAsfWriter() {
  // The seeking object was built over the first pin, so it goes before the pins do.
  mSeeking.reset();
  mPins.clear();
}

HRESULT CWmAsfWriter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IFileSinkFilter) return GetInterface(static_cast<IFileSinkFilter*>(this), object);
  if (iid == IID_IConfigAsfWriter) return GetInterface(static_cast<IConfigAsfWriter*>(this), object);
  if (iid == IID_IMediaSeeking) {
    // ConfigureFilterUsingProfile replaces mSeeking under this lock. Until a profile is set there
    // is none, and the base answers the request.
    const CAutoLock lock(&mFilterLock);
    if (mSeeking) return mSeeking->NonDelegatingQueryInterface(iid, object);
  }
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

int CWmAsfWriter::GetPinCount() {
  const CAutoLock lock(&mFilterLock);
  return static_cast<int>(mPins.size());
}

CBasePin* CWmAsfWriter::GetPin(int n) {
  const CAutoLock lock(&mFilterLock);
  return n >= 0 && n < static_cast<int>(mPins.size()) ? mPins[static_cast<size_t>(n)].get() : nullptr;
}

HRESULT CWmAsfWriter::SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) {
  if (!fileName) return E_POINTER;
  const CAutoLock lock(&mFilterLock);
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  mFileName = WideToUtf8(fileName);
  return mFileName.empty() ? E_INVALIDARG : S_OK;
}

HRESULT CWmAsfWriter::SetIndexMode(BOOL index) {
  const CAutoLock lock(&mFilterLock);
  return IsStopped() ? S_OK : VFW_E_NOT_STOPPED;
}

HRESULT CWmAsfWriter::ConfigureFilterUsingProfile(IWMProfile* profile) {
  if (!profile) return E_POINTER;
  const CAutoLock lock(&mFilterLock);
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  for (const auto& pin : mPins)
    if (pin->IsConnected()) return VFW_E_ALREADY_CONNECTED;
  const std::vector<SAsfStreamPlan> plans = UAsfProfilePlan::Read(profile);
  if (plans.empty()) return E_INVALIDARG;
  // The new pins and seeking object are built aside and moved in only after the last check, so a
  // profile that fails leaves the old ones in place.
  std::vector<std::unique_ptr<CWmAsfInputPin>> pins;
  int videos = 0, audios = 0;
  HRESULT hr = S_OK;
  for (const SAsfStreamPlan& plan : plans) {
    // Streams in the order audio, video, audio become "Audio Input 01", "Video Input 01" and
    // "Audio Input 02".
    const std::u16string name = PinName(plan.video, plan.video ? ++videos : ++audios);
    pins.push_back(std::make_unique<CWmAsfInputPin>(this, &mFilterLock, &hr, plan, name.c_str()));
    if (FAILED(hr)) return hr;
  }
  auto seeking = std::make_unique<CRendererPosPassThru>("asf writer seeking", GetOwner(), &hr, pins.front().get());
  if (FAILED(hr)) return hr;
  // Replaced before mPins, so the old seeking object is gone before the pin it was built over.
  mSeeking = std::move(seeking);
  mPins = std::move(pins);
  IncrementPinVersion();
  return S_OK;
}

HRESULT CWmAsfWriter::Pause() {
  const CAutoLock lock(&mFilterLock);
  // Only the step out of the stopped state starts a file; pausing a running filter must go on with
  // the one being written.
  if (IsStopped()) {
    if (const HRESULT hr = StartWriting(); FAILED(hr)) return hr;
  }
  return CBaseFilter::Pause();
}

HRESULT CWmAsfWriter::Stop() {
  const CAutoLock lock(&mFilterLock);
  const HRESULT hr = CBaseFilter::Stop();
  StopWriting();
  return hr;
}

HRESULT CWmAsfWriter::StartWriting() {
  if (mFileName.empty()) return E_UNEXPECTED;
  std::vector<CWmAsfInputPin*> connected;
  for (const auto& pin : mPins)
    if (pin->IsConnected()) connected.push_back(pin.get());
  if (connected.empty()) return VFW_E_NOT_CONNECTED;
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  mFailed = false;
  int result = mMuxer.Create("asf", mFileName);
  // The first error skips the remaining pins and the start. All streams must be added before the
  // start, because FFmpeg fixes a file's streams when its header is written.
  for (CWmAsfInputPin* pin : connected)
    if (result >= 0) result = pin->Stream().Open(pin->CurrentMediaType(), mMuxer);
  if (result >= 0) result = mMuxer.Start();
  if (result < 0) {
    mMuxer.Abandon();
    return UAvResults::FromError(result);
  }
  mWriting = static_cast<int>(connected.size());
  mWrittenTime = 0;
  if (mSeeking) mSeeking->ResetMediaTime();
  return S_OK;
}

void CWmAsfWriter::StopWriting() {
  // The streaming threads were refused from here on by the stopped state; wait for any still in.
  for (const auto& pin : mPins) const std::lock_guard<std::mutex> waited(pin->ReceiveLock());
  {
    // Released before the drains below: Send takes the same lock for each packet, and a std::mutex
    // cannot be taken twice by one thread.
    const std::lock_guard<std::mutex> locked(mMuxerLock);
    mWriting = 0;
    if (!mMuxer.IsOpen() || mFailed) return;
  }
  // A stop before the end keeps what was written as a whole file, with its header and index.
  for (const auto& pin : mPins) {
    if (!pin->IsConnected() || pin->Stream().IsDrained()) continue;
    const int result = pin->Stream().Drain(mMuxer, mMuxerLock);
    const std::lock_guard<std::mutex> locked(mMuxerLock);
    if (result < 0) Fail(result);
  }
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  // Asked again because a drain above may have failed and abandoned the muxer.
  if (!mMuxer.IsOpen() || mFailed) return;
  if (const int result = mMuxer.Finish(); result < 0) Fail(result);
}

HRESULT CWmAsfWriter::Encode(CWmAsfInputPin* pin, IMediaSample* sample) {
  BYTE* data = nullptr;
  if (FAILED(sample->GetPointer(&data))) return E_POINTER;
  REFERENCE_TIME start = 0, stop = 0;
  const bool timed = SUCCEEDED(sample->GetTime(&start, &stop));
  {
    const std::lock_guard<std::mutex> locked(mMuxerLock);
    // S_FALSE tells the upstream filter to send no more. The lock ends with this block because the
    // encoding below takes it itself.
    if (mFailed || !mMuxer.IsOpen()) return S_FALSE;
  }
  const int result = pin->Stream().Encode(data, sample->GetActualDataLength(),
                                          timed ? std::optional(start) : std::nullopt, mMuxer, mMuxerLock);
  if (result < 0) {
    const std::lock_guard<std::mutex> locked(mMuxerLock);
    return Fail(result);
  }
  if (timed && mSeeking) {
    // The streams arrive in turns: the position is the furthest any has reached, so that it
    // never moves back while the file is written.
    const std::lock_guard<std::mutex> locked(mMuxerLock);
    // If audio has reached 2.0 s and a video sample ending at 1.5 s follows, the position stays at
    // 2.0 s.
    mWrittenTime = std::max({mWrittenTime, start, stop});
    mSeeking->RegisterMediaTime(mWrittenTime);
  }
  return S_OK;
}

HRESULT CWmAsfWriter::EndStream(CWmAsfInputPin* pin) {
  // A second end on the same pin must not count mWriting down again, or the file would be finished
  // while another stream is still writing.
  if (pin->Stream().IsDrained()) return S_OK;
  const int result = pin->Stream().Drain(mMuxer, mMuxerLock);
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  if (result < 0) return Fail(result);
  // With two connected streams the count goes from 2 to 1 at the first end, and to 0 at the
  // second, which finishes the file.
  if (!mFailed && mMuxer.IsOpen() && --mWriting == 0) FinishFile();
  return S_OK;
}

HRESULT CWmAsfWriter::Fail(int error) {
  // Only the first failure of a run is announced. The pin gets S_FALSE either way, as the error
  // itself travels in the event.
  if (!mFailed) {
    mFailed = true;
    mMuxer.Abandon();
    NotifyEvent(EC_ERRORABORT, UAvResults::FromError(error), 0);
  }
  return S_FALSE;
}

void CWmAsfWriter::FinishFile() {
  const int result = mMuxer.Finish();
  if (result < 0) {
    Fail(result);
    return;
  }
  // Sent only after the muxer has finished without error; a failure there sends EC_ERRORABORT
  // instead.
  NotifyEvent(EC_COMPLETE, S_OK, 0);
}
