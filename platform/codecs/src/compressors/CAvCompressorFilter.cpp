/*
 * Runs samples through an FFmpeg encoder and delivers the packets downstream, while derived
 * classes open the stream and turn samples into frames. Frames enter through SendFrame, which
 * encodes on the calling thread or pushes to mEncoding; both ways lead through HandOn to
 * DeliverPacket. A refused delivery is kept in mDownstream and travels back as AVERROR_EXIT,
 * whereas an encoder error is kept in mFailure and aborts the stream.
 */
#include "CAvCompressorFilter.h"

#include <algorithm>
#include <cstring>

#include "avlayer/UAvTime.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"

CAvCompressorFilter::CAvCompressorFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, bool ownEncodingThreads)
    : CTransformFilter(name, outer, clsid) {
  if (ownEncodingThreads)
    mEncoding = std::make_unique<CAvTurnEncoders>([this](const AVPacket& packet) { return HandOn(packet); });
}

int CAvCompressorFilter::OpenEncoders(const SAvVideoSettings& settings, bool turns) {
  return mEncoding ? mEncoding->Open(settings, turns) : AVERROR(EINVAL);
}

// Null as long as no encoder is open, which EndOfStream and EndFlush test for.
const AVCodecContext* CAvCompressorFilter::EncoderContext() const {
  return mEncoding ? mEncoding->Context() : mEncoder.Context();
}

HRESULT CAvCompressorFilter::CheckTransform(const CMediaType* in, const CMediaType* out) {
  if (CheckInputType(in) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;
  CMediaType offered;
  // The end of the list is VFW_S_NO_MORE_ITEMS, a success code, so the loop has to compare with
  // S_OK.
  for (int position = 0; GetMediaType(position, &offered) == S_OK; ++position)
    if (offered == *out) return S_OK;
  return VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAvCompressorFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 8);
  properties->cbBuffer = std::max(properties->cbBuffer, PacketBufferSize());
  if (properties->cbAlign < 1) properties->cbAlign = 1;
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  // An allocator may succeed and still grant less than asked. Fewer buffers will do, but smaller
  // ones will not, as DeliverPacket refuses a packet that does not fit.
  return granted.cbBuffer >= properties->cbBuffer && granted.cBuffers >= 1 ? S_OK : E_FAIL;
}

HRESULT CAvCompressorFilter::StartStreaming() {
  mPacket.reset(av_packet_alloc());
  if (!mPacket) return E_OUTOFMEMORY;
  mDownstream = S_OK;
  mFailure = S_OK;
  mDiscontinuity = true;
  if (OpenStream() < 0) return VFW_E_TYPE_NOT_ACCEPTED;
  // The threads start only once OpenStream has opened their encoders.
  if (mEncoding) mEncoding->Start();
  return S_OK;
}

HRESULT CAvCompressorFilter::StopStreaming() {
  if (mEncoding) mEncoding->Stop();
  return S_OK;
}

HRESULT CAvCompressorFilter::Receive(IMediaSample* sample) {
  // Samples that are not media data go downstream unencoded, even after a failure.
  if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) return m_pOutput->Deliver(sample);
  if (FAILED(mFailure)) return mFailure;
  const AM_SAMPLE2_PROPERTIES& props = *m_pInput->SampleProps();
  if (props.lActual <= 0 || !props.pbBuffer) return S_OK;
  // A sample without a time passes an empty value, which differs from time zero.
  std::optional<REFERENCE_TIME> start;
  if (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) start = props.tStart;
  const int result = EncodeSample(props.pbBuffer, props.lActual, start);
  return result < 0 ? Failed(result) : S_OK;
}

int CAvCompressorFilter::SendFrame(const AVFrame* frame) {
  return mEncoding ? mEncoding->Push(frame) : EncodeFrame(frame);
}

// One frame may yield no packet or several, so packets are taken until the encoder wants more
// input (EAGAIN) or, after the null frame, has given its last (EOF). Both count as success.
int CAvCompressorFilter::EncodeFrame(const AVFrame* frame) {
  int result = mEncoder.Send(frame);
  if (result < 0) return result;
  while ((result = mEncoder.Receive(mPacket.get())) == 0) {
    result = HandOn(*mPacket);
    // Released before the result is tested, so a failed delivery does not leave the packet's data
    // behind.
    av_packet_unref(mPacket.get());
    if (result < 0) return result;
  }
  return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
}

int CAvCompressorFilter::HandOn(const AVPacket& packet) {
  const HRESULT hr = DeliverPacket(packet);
  // S_FALSE stops the encoding as well: downstream uses it to say it wants no more samples.
  if (hr == S_OK) return 0;
  mDownstream = hr;
  return AVERROR_EXIT;
}

HRESULT CAvCompressorFilter::DeliverPacket(const AVPacket& packet) {
  IMediaSample* sample = nullptr;
  if (const HRESULT hr = m_pOutput->GetDeliveryBuffer(&sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
  BYTE* buffer = nullptr;
  HRESULT hr = sample->GetPointer(&buffer);
  if (SUCCEEDED(hr) && packet.size > sample->GetSize()) hr = VFW_E_BUFFER_OVERFLOW;
  if (SUCCEEDED(hr)) {
    memcpy(buffer, packet.data, packet.size);
    sample->SetActualDataLength(packet.size);
    const AVRational base = EncoderContext()->time_base;
    if (packet.pts != AV_NOPTS_VALUE) {
      REFERENCE_TIME start = av_rescale_q(packet.pts, base, UAvTime::kReferenceBase);
      // The stop is scaled from the summed ticks, so it equals the start of a packet that follows
      // directly. With a base of 1/48000, pts 48000 and duration 1024 give 10000000 to 10213333. A
      // packet without a duration lasts one tick.
      REFERENCE_TIME stop = av_rescale_q(packet.pts + (packet.duration > 0 ? packet.duration : 1), base,
                                         UAvTime::kReferenceBase);
      sample->SetTime(&start, &stop);
    }
    sample->SetSyncPoint((packet.flags & AV_PKT_FLAG_KEY) ? TRUE : FALSE);
    sample->SetDiscontinuity(mDiscontinuity ? TRUE : FALSE);
    hr = m_pOutput->Deliver(sample);
    mDiscontinuity = false;
  }
  sample->Release();
  return hr;
}

HRESULT CAvCompressorFilter::Failed(int error) {
  if (error == AVERROR_EXIT) return DeliveryFailed(mDownstream);
  // Kept so that Receive turns away later samples with it; only StartStreaming clears it.
  mFailure = E_FAIL;
  return AbortStream(mFailure);
}

HRESULT CAvCompressorFilter::EndOfStream() {
  // The input pin holds the receive lock.
  if (SUCCEEDED(mFailure) && EncoderContext()) {
    int result = DrainStream();
    // The null frame makes the encoder give up the packets it holds back. It takes no frames after
    // that, so DrainStream must come first.
    if (result >= 0) result = SendFrame(nullptr);
    // The end goes downstream behind the last packet.
    if (result >= 0 && mEncoding) result = mEncoding->Wait();
    // A refused delivery does not keep the end of the stream from going downstream; an encoder
    // error does.
    if (result < 0 && result != AVERROR_EXIT) return Failed(result);
  }
  return CTransformFilter::EndOfStream();
}

// Takes no receive lock here, as a Receive still waiting downstream may be holding it.
HRESULT CAvCompressorFilter::BeginFlush() {
  const HRESULT hr = CTransformFilter::BeginFlush();
  if (mEncoding) mEncoding->Drop();
  return hr;
}

HRESULT CAvCompressorFilter::EndFlush() {
  {
    // Keeps Receive out while the encoder is replaced.
    const CAutoLock receiving(&m_csReceive);
    // Nothing of the old position is delivered after the flush, and the encoder is free.
    if (mEncoding) mEncoding->Reset();
    // An encoder cannot forget its frames: a new one starts the stream after the flush.
    if (EncoderContext() && OpenStream() < 0) mFailure = E_FAIL;
    mDiscontinuity = true;
  }
  return CTransformFilter::EndFlush();
}
