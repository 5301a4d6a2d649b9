#include "CAviMux.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "dshow/Formats.h"
#include "win32/CodePage.h"

namespace {

// Full interleaving keeps every stream within this much of the others in the file.
constexpr REFERENCE_TIME kInterleave = kUnitsPerSecond;
// A stream that runs further ahead of a silent one waits (its queue is bounded by this).
constexpr REFERENCE_TIME kHold = 3 * kUnitsPerSecond;
// A wait in which no other stream brings anything for this long is given up: those streams
// are silent (a pause in the sound, a still picture, a stream that ended early) and no longer
// hold the others. Their upstream may well wait for the waiting one (a splitter feeding both).
constexpr auto kSilence = std::chrono::milliseconds(250);
// Gaps in a video stream's times become empty chunks, up to this many at once.
constexpr LONGLONG kLongestGap = 25 * 60;
constexpr REFERENCE_TIME kEndless = std::numeric_limits<REFERENCE_TIME>::max();

std::u16string InputName(size_t number) {
  const std::string name = std::string("Input ") + (number < 10 ? "0" : "") + std::to_string(number);
  return Utf8ToWide(name.c_str());
}

}  // namespace

// ---- input pin ----

CAviMuxInputPin::CAviMuxInputPin(CAviMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name)
    : CBaseInputPin("avi mux input", mux, lock, phr, name), CBaseStreamControl(mux, this), mMux(mux) {}

HRESULT CAviMuxInputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IAMStreamControl) return GetInterface(static_cast<IAMStreamControl*>(this), object);
  return CBaseInputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CAviMuxInputPin::CheckMediaType(const CMediaType* type) {
  return CAviWriter::CanHold(*type) ? S_OK : S_FALSE;
}

HRESULT CAviMuxInputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = CBaseInputPin::CompleteConnect(receivePin); FAILED(hr)) return hr;
  mMux->AddFreeInput();
  return S_OK;
}

HRESULT CAviMuxInputPin::Receive(IMediaSample* sample) {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  if (CheckStreamState(sample) == STREAM_DISCARDING) return S_OK;
  return mMux->Take(this, sample);
}

HRESULT CAviMuxInputPin::EndOfStream() {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  return mMux->End(this);
}

// ---- filter ----

CUnknown* CAviMux::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* mux = new (std::nothrow) CAviMux(outer, phr);
  if (!mux) *phr = E_OUTOFMEMORY;
  return mux;
}

CAviMux::CAviMux(LPUNKNOWN outer, HRESULT* phr) : CBaseFilter("Avi Mux", outer, &mFilterLock, CLSID_AviMux) {
  mOutput = std::make_unique<CByteStreamOutputPin>(this, &mFilterLock, phr, u"AVI Out", MEDIASUBTYPE_Avi,
                                                   [this] { return WrittenTime(); });
  AddFreeInput();
}

CAviMux::~CAviMux() {
  mOutput.reset();
  mPins.clear();
}

HRESULT CAviMux::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IConfigInterleaving) return GetInterface(static_cast<IConfigInterleaving*>(this), object);
  // The filter's seeking is its output's, so that the written time can be read from the filter.
  if (iid == IID_IMediaSeeking) return mOutput->NonDelegatingQueryInterface(iid, object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

int CAviMux::GetPinCount() {
  const CAutoLock lock(&mFilterLock);
  return static_cast<int>(mPins.size()) + 1;
}

CBasePin* CAviMux::GetPin(int n) {
  const CAutoLock lock(&mFilterLock);
  if (n == 0) return mOutput.get();
  return n > 0 && n <= static_cast<int>(mPins.size()) ? mPins[static_cast<size_t>(n - 1)].get() : nullptr;
}

void CAviMux::AddFreeInput() {
  const CAutoLock lock(&mFilterLock);
  HRESULT hr = S_OK;
  const std::u16string name = InputName(mPins.size() + 1);
  mPins.push_back(std::make_unique<CAviMuxInputPin>(this, &mFilterLock, &hr, name.c_str()));
  std::vector<IPin*> inputs;
  for (const auto& pin : mPins) inputs.push_back(pin.get());
  mOutput->SetInputs(inputs);
  IncrementPinVersion();
}

HRESULT CAviMux::put_Mode(InterleavingMode mode) {
  if (mode != INTERLEAVE_CAPTURE && mode != INTERLEAVE_FULL) return E_INVALIDARG;
  const CAutoLock lock(&mFilterLock);
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  mMode = mode;
  return S_OK;
}

HRESULT CAviMux::Pause() {
  const CAutoLock lock(&mFilterLock);
  if (IsStopped()) {
    if (!mOutput->IsConnected()) return VFW_E_NOT_CONNECTED;
    const std::lock_guard<std::mutex> locked(mMuxLock);
    mWriter = std::make_unique<CAviWriter>(
        [this](LONGLONG offset, const BYTE* data, LONG size) { return mOutput->DeliverBytes(offset, data, size); });
    mInputs.clear();
    for (const auto& pin : mPins) {
      if (!pin->IsConnected()) continue;
      SInput input;
      input.pin = pin.get();
      input.stream = mWriter->AddStream(pin->CurrentMediaType());
      input.video = *pin->CurrentMediaType().Type() == MEDIATYPE_Video;
      // The writer's frame time, so the mux's slots and the file's agree even for a type without one.
      if (input.stream >= 0 && input.video) input.frameTime = mWriter->FrameTime(input.stream);
      if (input.stream < 0) return VFW_E_TYPE_NOT_ACCEPTED;
      mInputs.push_back(std::move(input));
    }
    if (mInputs.empty()) return VFW_E_NOT_CONNECTED;
    mStopping = false;
    mFailure = S_OK;
  }
  const HRESULT hr = CBaseFilter::Pause();
  // The header goes out once the output is active.
  if (SUCCEEDED(hr)) {
    const std::lock_guard<std::mutex> locked(mMuxLock);
    if (mWriter && mWriter->StreamCount() && mFailure == S_OK && !mWriterStarted) {
      mFailure = mWriter->Start();
      mWriterStarted = true;
    }
  }
  return hr;
}

HRESULT CAviMux::Stop() {
  const CAutoLock lock(&mFilterLock);
  {
    const std::lock_guard<std::mutex> locked(mMuxLock);
    mStopping = true;
  }
  mProgress.notify_all();
  for (const auto& pin : mPins) const std::lock_guard<std::mutex> waited(pin->ReceiveLock());
  const HRESULT hr = CBaseFilter::Stop();
  const std::lock_guard<std::mutex> locked(mMuxLock);
  mWriter.reset();
  mWriterStarted = false;
  mInputs.clear();
  return hr;
}

CAviMux::SInput* CAviMux::InputOf(CAviMuxInputPin* pin) {
  for (SInput& input : mInputs)
    if (input.pin == pin) return &input;
  return nullptr;
}

void CAviMux::Queue(SInput& input, IMediaSample* sample) {
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  const LONG size = sample->GetActualDataLength();
  REFERENCE_TIME start = 0, stop = 0;
  const bool timed = SUCCEEDED(sample->GetTime(&start, &stop));
  const bool key = sample->IsSyncPoint() == S_OK;
  if (input.video) {
    // A picture lands in the frame slot of its time; skipped slots are written empty.
    const LONGLONG slot = timed ? std::llround(static_cast<double>(start) / input.frameTime) : input.nextFrame;
    for (LONGLONG gap = std::min(slot - input.nextFrame, kLongestGap); gap > 0; --gap, ++input.nextFrame)
      input.pending.push_back({input.nextFrame * input.frameTime, {}, false});
    input.pending.push_back({input.nextFrame * input.frameTime, {data, data + size}, key});
    ++input.nextFrame;
    input.frontier = input.nextFrame * input.frameTime;
    return;
  }
  const REFERENCE_TIME time = mWriter->TimeOf(input.stream, input.chunks, input.bytes);
  ++input.chunks;
  input.bytes += static_cast<ULONGLONG>(size);
  input.pending.push_back({time, {data, data + size}, true});
  input.frontier = mWriter->TimeOf(input.stream, input.chunks, input.bytes);
}

HRESULT CAviMux::WriteReady() {
  while (mFailure == S_OK) {
    // The earliest pending chunk, written once no stream can still bring one much earlier.
    SInput* first = nullptr;
    REFERENCE_TIME quiet = kEndless;  // the least frontier of the streams with nothing pending
    for (SInput& input : mInputs) {
      if (!input.pending.empty()) {
        if (!first || input.pending.front().time < first->pending.front().time) first = &input;
      } else if (!input.ended && !input.silent) {
        quiet = std::min(quiet, input.frontier);
      }
    }
    if (!first) return S_OK;
    const REFERENCE_TIME time = first->pending.front().time;
    if (mMode == INTERLEAVE_FULL && quiet != kEndless && time > quiet + kInterleave) return S_OK;
    SChunk& chunk = first->pending.front();
    mFailure = mWriter->WriteChunk(first->stream, chunk.data.data(), static_cast<LONG>(chunk.data.size()), chunk.key);
    first->pending.pop_front();
    mProgress.notify_all();
  }
  return mFailure;
}

bool CAviMux::IsAhead(const SInput& input) const {
  return !input.pending.empty() && input.pending.back().time - input.pending.front().time > kHold;
}

HRESULT CAviMux::Take(CAviMuxInputPin* pin, IMediaSample* sample) {
  std::unique_lock<std::mutex> locked(mMuxLock);
  SInput* input = InputOf(pin);
  if (!input || !mWriter || mStopping) return S_FALSE;
  if (mFailure != S_OK) return mFailure;
  Queue(*input, sample);
  input->silent = false;
  ++mArrivals;
  if (const HRESULT hr = WriteReady(); hr != S_OK) {
    NotifyEvent(EC_ERRORABORT, hr, 0);
    return hr;
  }
  // Running far ahead of a stream that sends nothing: wait for it, so memory stays bounded;
  // unless it stays silent, then the chunks go out of strict interleave.
  const auto released = [&] { return mStopping || mFailure != S_OK || !IsAhead(*input) || WriteReady() != S_OK; };
  while (!released()) {
    const ULONGLONG arrivals = mArrivals;
    if (mProgress.wait_for(locked, kSilence, released) || mArrivals != arrivals) continue;
    for (SInput& other : mInputs)
      if (&other != input && other.pending.empty()) other.silent = true;
  }
  return mFailure;
}

HRESULT CAviMux::End(CAviMuxInputPin* pin) {
  const std::lock_guard<std::mutex> locked(mMuxLock);
  SInput* input = InputOf(pin);
  if (!input || input->ended || !mWriter) return S_OK;
  input->ended = true;
  WriteReady();
  mProgress.notify_all();
  if (std::all_of(mInputs.begin(), mInputs.end(), [](const SInput& i) { return i.ended; })) return Complete();
  return S_OK;
}

HRESULT CAviMux::Complete() {
  WriteReady();
  if (mFailure == S_OK) mFailure = mWriter->Finish();
  if (mFailure != S_OK) {
    NotifyEvent(EC_ERRORABORT, mFailure, 0);
    return mFailure;
  }
  return mOutput->DeliverEndOfStream();
}

REFERENCE_TIME CAviMux::WrittenTime() {
  const std::lock_guard<std::mutex> locked(mMuxLock);
  if (!mWriter || mInputs.empty()) return 0;
  // The first video stream says how far the file goes; without one, the first stream.
  const auto video = std::find_if(mInputs.begin(), mInputs.end(), [](const SInput& i) { return i.video; });
  return mWriter->StreamTime((video != mInputs.end() ? *video : mInputs.front()).stream);
}
