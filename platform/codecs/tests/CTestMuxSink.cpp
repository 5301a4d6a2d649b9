/*
 * Feeds compressed samples from several input pins into one FFmpeg muxer. Pause from stopped
 * creates the file, makes a stream of each connected pin's type and starts the muxer; Receive then
 * hands samples to Write, and EndOfStream leads to Ended, which finishes the file after the last
 * pin. Pins may stream on different threads, so mMuxLock guards the muxer and the pins' mEnded.
 * Pause takes it after mLock, an order to keep wherever both are held.
 */
#include "CTestMuxSink.h"

#include "avlayer/UAvMediaTypes.h"
#include "avlayer/UAvTime.h"
#include "dshow/Formats.h"

namespace {

const CLSID kTestMuxSink = MakeGuid("{0B1E6C55-7A2D-4F61-9E0C-5D8A3B7C4E12}");

// The stream's time base: one frame of video, one sample of audio.
AVRational BaseOf(const AM_MEDIA_TYPE& type, const AVCodecParameters& parameters) {
  if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) return {1, parameters.sample_rate};
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
  // AvgTimePerFrame counts units of 100 ns: 400000 / 1e7 = 0.04 s becomes 1/25. A type that names
  // no frame time gets 1/25 as well, since times cannot be rescaled to a base of zero.
  return info->AvgTimePerFrame > 0 ? av_d2q(info->AvgTimePerFrame / 1e7, 1001000) : AVRational{1, 25};
}

}  // namespace

CTestMuxPin::CTestMuxPin(CTestMuxSink* sink, CCritSec* lock, HRESULT* phr, LPCWSTR name)
    : CBaseInputPin("test mux input", sink, lock, phr, name), mSink(sink) {}

HRESULT CTestMuxPin::CheckMediaType(const CMediaType* type) {
  TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
  // The parameters are thrown away: the trial conversion is the whole test, and Pause repeats it
  // for the type agreed on.
  return UAvMediaTypes::CodecParameters(*type, parameters.get()) ? S_OK : S_FALSE;
}

HRESULT CTestMuxPin::Receive(IMediaSample* sample) {
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return mSink->Write(*this, sample);
}

HRESULT CTestMuxPin::EndOfStream() {
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  return mSink->Ended(*this);
}

CTestMuxSink::CTestMuxSink(const std::string& format, const std::string& path, int pins)
    : CBaseFilter("test mux sink", nullptr, &mLock, kTestMuxSink), mFormat(format), mPath(path) {
  for (int i = 0; i < pins; ++i) {
    HRESULT hr = S_OK;
    const std::u16string name = u"Input " + std::u16string(1, static_cast<char16_t>(u'1' + i));
    mPins.push_back(std::make_unique<CTestMuxPin>(this, &mLock, &hr, name.c_str()));
  }
}

CTestMuxSink::~CTestMuxSink() = default;

HRESULT CTestMuxSink::Pause() {
  const CAutoLock lock(&mLock);
  if (IsStopped()) {
    const std::lock_guard<std::mutex> muxing(mMuxLock);
    if (mMuxer.Create(mFormat.c_str(), mPath) < 0) return E_FAIL;
    for (const std::unique_ptr<CTestMuxPin>& pin : mPins) {
      // An unconnected pin counts as ended from the start, or Ended would wait for it for good; a
      // connected one is reset so that a second run counts afresh.
      pin->mEnded = !pin->IsConnected();
      if (!pin->IsConnected()) continue;
      TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
      if (!UAvMediaTypes::CodecParameters(pin->CurrentMediaType(), parameters.get())) return E_FAIL;
      pin->mBase = BaseOf(pin->CurrentMediaType(), *parameters);
      pin->mStream = mMuxer.AddStream(*parameters, pin->mBase);
      if (pin->mStream < 0) return E_FAIL;
    }
    // The streams have to be added before the muxer starts, and it has to be started before the
    // base class leaves the stopped state, as samples may arrive from then on.
    if (mMuxer.Start() < 0) return E_FAIL;
  }
  return CBaseFilter::Pause();
}

HRESULT CTestMuxSink::Write(CTestMuxPin& pin, IMediaSample* sample) {
  TAvPtr<AVPacket> packet(av_packet_alloc());
  BYTE* data = nullptr;
  if (!packet || FAILED(sample->GetPointer(&data)) || av_new_packet(packet.get(), sample->GetActualDataLength()) < 0)
    return E_OUTOFMEMORY;
  memcpy(packet->data, data, packet->size);
  REFERENCE_TIME start = 0, stop = 0;
  if (SUCCEEDED(sample->GetTime(&start, &stop))) {
    // Both times are the sample's start, so samples must come without reordered pictures. A start
    // of 800000 (0.08 s) in a base of 1/25 becomes 2.
    packet->pts = packet->dts = av_rescale_q(start, UAvTime::kReferenceBase, pin.mBase);
    packet->duration = av_rescale_q(stop - start, UAvTime::kReferenceBase, pin.mBase);
  }
  if (sample->IsSyncPoint() == S_OK) packet->flags |= AV_PKT_FLAG_KEY;
  // The packet is built before the lock is taken, so pins wait for each other only while the muxer
  // writes.
  const std::lock_guard<std::mutex> muxing(mMuxLock);
  return mMuxer.Write(packet.get(), pin.mStream, pin.mBase) < 0 ? E_FAIL : S_OK;
}

HRESULT CTestMuxSink::Ended(CTestMuxPin& pin) {
  const std::lock_guard<std::mutex> muxing(mMuxLock);
  pin.mEnded = true;
  // With two connected pins the first end of stream returns here; the second finds both ended and
  // finishes the file before the graph is notified.
  for (const std::unique_ptr<CTestMuxPin>& other : mPins)
    if (!other->mEnded) return S_OK;
  const bool finished = mMuxer.Finish() == 0;
  return NotifyEvent(finished ? EC_COMPLETE : EC_ERRORABORT, finished ? S_OK : E_FAIL,
                     reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this)));
}
