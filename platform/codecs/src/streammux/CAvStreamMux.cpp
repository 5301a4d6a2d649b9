/*
 * Combines encoded video and audio samples into one container stream. Pause sets up the muxer with
 * a stream for each connected input, Take turns samples into packets, and End finishes the
 * container once all inputs have ended. The muxer's bytes come back through a callback and leave
 * by the output pin. The muxer, the input records and the failure flag are shared between the
 * streaming threads and the control calls under mMuxerLock, which is taken after the filter lock
 * or a pin's receive lock.
 */
#include "CAvStreamMux.h"

#include <algorithm>
#include <new>

#include "avlayer/UAvMediaTypes.h"
#include "avlayer/UAvTime.h"
#include "avlayer/UAvResults.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "dshow/Formats.h"

namespace {


}  // namespace

namespace {

// Video streams count in frames (a DV container knows its system by the frame rate); audio in
// the media time's units.
AVRational StreamBase(const CMediaType& type, AVCodecParameters& parameters) {
  if (*type.Type() != MEDIATYPE_Video || !UAvMediaTypes::BitmapHeader(type)) return UAvTime::kReferenceBase;
  const REFERENCE_TIME frame = UAvMediaTypes::FrameTime(type);
  // A DV picture's layout follows from its size: 576 lines are 4:2:0, 480 lines 4:1:1.
  if (parameters.codec_id == AV_CODEC_ID_DVVIDEO && parameters.format < 0)
    parameters.format = parameters.height == 576 ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV411P;
  AVRational base = UAvTime::kReferenceBase;
  // Frame time over units per second, reduced: a frame time of 400,000 gives 400,000/10,000,000 =
  // 1/25. An unknown frame time of 0 keeps the reference base.
  if (frame > 0) av_reduce(&base.num, &base.den, frame, kUnitsPerSecond, 1 << 30);
  return base;
}

}  // namespace

// ---- input pin ----

CAvStreamMuxInputPin::CAvStreamMuxInputPin(CAvStreamMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name,
                                           const GUID& major)
    : CBaseInputPin("stream mux input", mux, lock, phr, name), mMux(mux), mMajor(major) {}

HRESULT CAvStreamMuxInputPin::CheckMediaType(const CMediaType* type) {
  // The connection is refused here if the container cannot hold the codec, so the problem shows
  // while the graph is built and not when it starts.
  return *type->Type() == mMajor && mMux->Holds(*type) ? S_OK : S_FALSE;
}

HRESULT CAvStreamMuxInputPin::Receive(IMediaSample* sample) {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return mMux->Take(this, sample);
}

HRESULT CAvStreamMuxInputPin::EndOfStream() {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  return mMux->End(this);
}

// ---- filter ----

CUnknown* CAvStreamMux::CreateInstance(LPUNKNOWN outer, HRESULT* phr, const SStreamMuxKind& kind) {
  auto* mux = new (std::nothrow) CAvStreamMux(outer, phr, kind);
  if (!mux) *phr = E_OUTOFMEMORY;
  return mux;
}

CAvStreamMux::CAvStreamMux(LPUNKNOWN outer, HRESULT* phr, const SStreamMuxKind& kind)
    : CBaseFilter("stream mux", outer, &mFilterLock, *kind.clsid), mKind(kind) {
  // The output pin's seeking asks this callback for the current position; WrittenTime takes
  // mMuxerLock itself.
  mOutput = std::make_unique<CByteStreamOutputPin>(this, &mFilterLock, phr, u"Output", *kind.subtype,
                                                   [this] { return WrittenTime(); });
  if (kind.video)
    mPins.push_back(std::make_unique<CAvStreamMuxInputPin>(this, &mFilterLock, phr, u"Video In", MEDIATYPE_Video));
  mPins.push_back(std::make_unique<CAvStreamMuxInputPin>(this, &mFilterLock, phr, u"Audio In", MEDIATYPE_Audio));
  std::vector<IPin*> inputs;
  for (const auto& pin : mPins) inputs.push_back(pin.get());
  mOutput->SetInputs(inputs);
  mPacket.reset(av_packet_alloc());
  if (!mPacket) *phr = E_OUTOFMEMORY;
}

CAvStreamMux::~CAvStreamMux() {
  // The output's seeking was given the input pins, so it goes before they do.
  mOutput.reset();
  mPins.clear();
}

int CAvStreamMux::GetPinCount() { return static_cast<int>(mPins.size()) + 1; }

CBasePin* CAvStreamMux::GetPin(int n) {
  // Pin 0 is the output and the inputs follow from 1: video then audio, or audio alone when the
  // kind has no video.
  if (n == 0) return mOutput.get();
  return n > 0 && n <= static_cast<int>(mPins.size()) ? mPins[static_cast<size_t>(n - 1)].get() : nullptr;
}

// A type that cannot be expressed as codec parameters counts as not held, as does a failed
// allocation.
bool CAvStreamMux::Holds(const AM_MEDIA_TYPE& type) const {
  TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
  return parameters && UAvMediaTypes::CodecParameters(type, parameters.get()) &&
         CAvMuxer::CanHold(mKind.format, parameters->codec_id);
}

HRESULT CAvStreamMux::Pause() {
  const CAutoLock lock(&mFilterLock);
  // Read before the base Pause changes the state. Pausing a running graph must not create the
  // container a second time.
  const bool starting = IsStopped();
  if (starting && !mOutput->IsConnected()) return VFW_E_NOT_CONNECTED;
  const HRESULT hr = CBaseFilter::Pause();
  // The header goes out once the output is active.
  if (SUCCEEDED(hr) && starting) return StartContainer();
  return hr;
}

HRESULT CAvStreamMux::StartContainer() {
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  mFailed = false;
  mInputs.clear();
  // Calls made from within Start, Write or Finish run with mMuxerLock already held, so nothing on
  // this path may take it again. A failed delivery becomes an I/O error for the muxer.
  int result = mMuxer.Create(mKind.format, [this](int64_t offset, const uint8_t* data, int size) {
    return mOutput->DeliverBytes(offset, data, size) == S_OK ? 0 : AVERROR(EIO);
  });
  for (const auto& pin : mPins) {
    // After an error the remaining pins are skipped. An unconnected pin gets no record in mInputs,
    // so End does not wait for it.
    if (result < 0 || !pin->IsConnected()) continue;
    TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
    if (!parameters || !UAvMediaTypes::CodecParameters(pin->CurrentMediaType(), parameters.get())) {
      result = AVERROR(EINVAL);
      break;
    }
    // The container's own tags are chosen by its muxer; a tag from another container misleads it.
    parameters->codec_tag = 0;
    const int stream = mMuxer.AddStream(*parameters, StreamBase(pin->CurrentMediaType(), *parameters));
    if (stream < 0) result = stream;
    mInputs.push_back({pin.get(), stream});
  }
  if (result >= 0 && mInputs.empty()) return VFW_E_NOT_CONNECTED;
  // Starting comes last, because the header describes the streams added above.
  if (result >= 0) result = mMuxer.Start();
  // The filter may already be paused by now, so mFailed makes Take turn away samples that still
  // arrive.
  if (result < 0) {
    mMuxer.Abandon();
    mFailed = true;
    return UAvResults::FromError(result);
  }
  return S_OK;
}

HRESULT CAvStreamMux::Stop() {
  const CAutoLock lock(&mFilterLock);
  const HRESULT hr = CBaseFilter::Stop();
  // Each lock is taken and released at once, which waits for a Receive or EndOfStream that was
  // under way. mMuxerLock must not be held yet: those calls take it while holding the receive
  // lock, and the opposite order could deadlock.
  for (const auto& pin : mPins) const std::lock_guard<std::mutex> waited(pin->ReceiveLock());
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  mMuxer.Abandon();
  mInputs.clear();
  return hr;
}

CAvStreamMux::SInput* CAvStreamMux::InputOf(CAvStreamMuxInputPin* pin) {
  for (SInput& input : mInputs)
    if (input.pin == pin) return &input;
  return nullptr;
}

HRESULT CAvStreamMux::Take(CAvStreamMuxInputPin* pin, IMediaSample* sample) {
  BYTE* data = nullptr;
  if (FAILED(sample->GetPointer(&data))) return E_POINTER;
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  SInput* input = InputOf(pin);
  // S_FALSE asks upstream to stop sending, without reporting another error.
  if (!input || mFailed || !mMuxer.IsOpen()) return S_FALSE;
  REFERENCE_TIME start = 0, stop = 0;
  const bool timed = SUCCEEDED(sample->GetTime(&start, &stop));
  // The packet refers to the sample's bytes; the muxer copies what it keeps.
  mPacket->data = data;
  mPacket->size = sample->GetActualDataLength();
  // A sample carries a single start time, so it serves as both presentation and decoding time;
  // without one, both are marked as unset.
  mPacket->pts = mPacket->dts = timed ? start : AV_NOPTS_VALUE;
  // A start of 400,000 and a stop of 800,000 give 400,000. A stop that is not after the start
  // leaves 0, which FFmpeg reads as unknown.
  mPacket->duration = timed && stop > start ? stop - start : 0;
  mPacket->flags = sample->IsSyncPoint() == S_OK ? AV_PKT_FLAG_KEY : 0;
  const int result = mMuxer.Write(mPacket.get(), input->stream, UAvTime::kReferenceBase);
  // The packet is reused for the next sample and must not keep a pointer into this one, which its
  // owner may release after the call.
  mPacket->data = nullptr;
  mPacket->size = 0;
  if (result < 0) return Fail(result);
  // Counted only after a successful write. The maximum keeps the reported time from running
  // backwards when a sample starts earlier than the last one.
  if (timed) input->written = std::max(input->written, stop > start ? stop : start);
  return S_OK;
}

HRESULT CAvStreamMux::End(CAvStreamMuxInputPin* pin) {
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  SInput* input = InputOf(pin);
  if (!input || input->ended || mFailed || !mMuxer.IsOpen()) return S_OK;
  // Marked per input, so a repeated end is not counted twice. With video and audio connected, the
  // first end returns S_OK and the second finishes the container.
  input->ended = true;
  if (!std::all_of(mInputs.begin(), mInputs.end(), [](const SInput& i) { return i.ended; })) return S_OK;
  // Finishing may still send bytes through the callback, so it has to come before the end of
  // stream; afterwards the downstream filter would treat its file as complete.
  if (const int result = mMuxer.Finish(); result < 0) return Fail(result);
  return mOutput->DeliverEndOfStream();
}

// Called with mMuxerLock held. With mFailed set, later samples get S_FALSE and later ends do
// nothing, so the graph hears of one abort per run.
HRESULT CAvStreamMux::Fail(int error) {
  mFailed = true;
  mMuxer.Abandon();
  const HRESULT hr = UAvResults::FromError(error);
  NotifyEvent(EC_ERRORABORT, hr, 0);
  return hr;
}

REFERENCE_TIME CAvStreamMux::WrittenTime() {
  const std::lock_guard<std::mutex> locked(mMuxerLock);
  REFERENCE_TIME written = 0;
  // The furthest input counts: video written to 2.0 s and audio to 1.8 s give 2.0 s. The result is
  // 0 before the first timed sample and again after Stop has cleared the inputs.
  for (const SInput& input : mInputs) written = std::max(written, input.written);
  return written;
}
