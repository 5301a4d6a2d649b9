/*
 * Turns compressed samples into decoded frames for the output pin. Connecting the input opens the
 * decoder and gives its context to the stream object, which then offers the output types. While
 * streaming, Receive pushes packets into mDecoding, which calls Outcome for each result, and
 * Outcome delivers the frame or records why to stop. Outcome may run on a decoder's thread, so it
 * only leaves codes in atomics; Answer turns them into the input's return value and reports
 * failures on the streaming thread.
 */
#include "CAvDecoderFilter.h"

#include "CDecodedAudio.h"
#include "CDecodedVideo.h"
#include "avlayer/UAvMediaTypes.h"
#include "avlayer/UCodecThreads.h"
#include "dshow/Errors.h"
#include "dshowbase/CQueuedTransformOutputPin.h"
#include "dshowbase/UDownstream.h"

namespace {

// A decoder's output pin: queued, so the filter downstream (a compressor connected straight to
// it) works beside the decoding; its samples are read-only while a video decoder hands its
// pictures on as they were decoded.
class CDecoderOutputPin final : public CQueuedTransformOutputPin {
 public:
  CDecoderOutputPin(LPCSTR objectName, CAvDecoderFilter* filter, HRESULT* phr, LPCWSTR pinName)
      : CQueuedTransformOutputPin(objectName, filter, phr, pinName), mDecoder(filter) {}

  // Asked of the filter at each call, since the answer depends on the video stream's current
  // state.
  BOOL SamplesReadOnly() const override { return mDecoder->HandsFramesOn() ? TRUE : FALSE; }

 private:
  CAvDecoderFilter* const mDecoder;
};

}  // namespace

CUnknown* CAvDecoderFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid) {
  const SDecoderKind* kind = UDecoderKinds::Filter(clsid);
  if (!kind) {
    *phr = CLASS_E_CLASSNOTAVAILABLE;
    return nullptr;
  }
  return new (std::nothrow) CAvDecoderFilter(outer, clsid, kind);
}

// mDecoding refers to mDecoder, so mDecoder must stay declared before it in the class. The
// callback holds this filter's bare pointer.
CAvDecoderFilter::CAvDecoderFilter(LPUNKNOWN outer, REFCLSID clsid, const SDecoderKind* kind)
    : CTransformFilter("decoder", outer, clsid),
      mDecoding(mDecoder, [this](int result, AVFrame* frame) { return Outcome(result, frame); }) {
  SetKind(kind);
}

void CAvDecoderFilter::SetKind(const SDecoderKind* kind) {
  mKind = kind;
  // The plain pointer is cleared before the stream it points into is destroyed, so it never
  // dangles; for audio it stays null.
  mVideo = nullptr;
  mStream.reset();
  if (!kind) return;
  if (kind->media == AVMEDIA_TYPE_VIDEO) {
    auto video = std::make_unique<CDecodedVideo>(mDecoder);
    mVideo = video.get();
    mStream = std::move(video);
  } else
    mStream = std::make_unique<CDecodedAudio>(kind->pcmChoices, mDualMode);
}

HRESULT CAvDecoderFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMpegAudioDecoder && mKind && mKind->dualMono)
    return GetInterface(static_cast<IMpegAudioDecoder*>(this), object);
  return CTransformFilter::NonDelegatingQueryInterface(iid, object);
}

CBasePin* CAvDecoderFilter::GetPin(int n) {
  const bool named = mKind && mKind->inputPin;
  if (!MakePins<CTransformInputPin, CDecoderOutputPin>(this, named ? mKind->inputPin : u"XForm In",
                                                       named ? mKind->outputPin : u"XForm Out"))
    return nullptr;
  return PinAt(n);
}

bool CAvDecoderFilter::HandsFramesOn() const { return mVideo && mVideo->HandsFramesOn(); }

// Maps the media type to codec parameters first, then asks whether the kind takes that codec. A
// missing kind, a failed allocation and an unknown type all give AV_CODEC_ID_NONE, which callers
// treat as a refusal.
AVCodecID CAvDecoderFilter::CodecOf(const CMediaType& type) const {
  if (!mKind) return AV_CODEC_ID_NONE;
  TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
  if (!parameters || !UAvMediaTypes::CodecParameters(type, parameters.get())) return AV_CODEC_ID_NONE;
  return UDecoderKinds::Takes(*mKind, parameters->codec_id) ? parameters->codec_id : AV_CODEC_ID_NONE;
}

HRESULT CAvDecoderFilter::CheckInputType(const CMediaType* type) {
  return CodecOf(*type) != AV_CODEC_ID_NONE ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAvDecoderFilter::CheckTransform(const CMediaType* in, const CMediaType* out) {
  if (CodecOf(*in) == AV_CODEC_ID_NONE || !mStream) return VFW_E_TYPE_NOT_ACCEPTED;
  return mStream->CheckOutput(*out);
}

HRESULT CAvDecoderFilter::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  // The output types follow from the opened decoder, so there are none to list until the input is
  // connected.
  if (!mStream || !mDecoder.IsOpen()) return VFW_S_NO_MORE_ITEMS;
  return mStream->GetMediaType(position, type);
}

HRESULT CAvDecoderFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  if (!mStream) return E_UNEXPECTED;
  mStream->BufferNeeds(properties);
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  // An allocator may grant less than was asked: a smaller buffer could not hold a frame, while
  // fewer buffers are accepted down to one.
  return granted.cbBuffer >= properties->cbBuffer && granted.cBuffers >= 1 ? S_OK : E_FAIL;
}

HRESULT CAvDecoderFilter::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  if (direction == PINDIR_OUTPUT) {
    mStream->SetOutput(*type);
    return S_OK;
  }
  TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
  if (!parameters || !UAvMediaTypes::CodecParameters(*type, parameters.get())) return VFW_E_TYPE_NOT_ACCEPTED;
  // A codec that passed CheckInputType can still fail to open; the connection is then refused
  // here. SetInput comes after, because it reads the opened context.
  if (mDecoder.Open(*parameters) < 0) return VFW_E_TYPE_NOT_ACCEPTED;
  mStream->SetInput(*mDecoder.Context(), *type);
  return S_OK;
}

HRESULT CAvDecoderFilter::BreakConnect(PIN_DIRECTION direction) {
  // Losing the output keeps the decoder open, so another output can be connected with the same
  // input.
  if (direction == PINDIR_INPUT) mDecoder.Close();
  return S_OK;
}

// Prepares a fresh run: the decoder is flushed before the decoding starts, and the failure that
// made Receive refuse samples is cleared. For audio the thread count stays 0 and encoded stays
// false.
HRESULT CAvDecoderFilter::StartStreaming() {
  bool encoded = false;
  int threads = 0;
  if (mVideo && mDecoder.IsOpen()) {
    // An encoder downstream sets the pace: frame threads beyond what it needs only cost.
    const AVCodecContext& context = *mDecoder.Context();
    encoded = UDownstream::HasOutputPinWith(m_pOutput, IID_IAMVideoCompression);
    threads = encoded ? UCodecThreads::DecoderBeforeEncoder(context.width, context.height)
                      : UCodecThreads::Decoder(context.width, context.height);
  }
  mDecoder.Flush();
  mDecoding.Start(mVideo != nullptr, encoded, threads);
  mStream->Reset();
  mCorruptInARow = 0;
  mDiscontinuity = true;
  mStopped = S_OK;
  mAborting = S_OK;
  mFailure = S_OK;
  return S_OK;
}

HRESULT CAvDecoderFilter::StopStreaming() {
  mDecoding.Stop();
  return S_OK;
}

HRESULT CAvDecoderFilter::Receive(IMediaSample* sample) {
  // Samples that are not media data bypass the decoder and go downstream as they are.
  if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) return m_pOutput->Deliver(sample);
  if (FAILED(mFailure)) return mFailure;
  const AM_SAMPLE2_PROPERTIES& props = *m_pInput->SampleProps();
  // Noted before the empty check, so a sample without data still marks the next frame delivered.
  if (props.dwSampleFlags & AM_SAMPLE_DATADISCONTINUITY) mDiscontinuity = true;
  if (props.lActual <= 0 || !props.pbBuffer) return S_OK;
  std::optional<REFERENCE_TIME> start;
  if (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) start = props.tStart;
  const std::optional<int64_t> tag = mStream->PacketIn(start, props.pbBuffer, props.lActual);
  return Answer(mDecoding.Push(props.pbBuffer, props.lActual, tag));
}

// Returns 0 to let the decoding go on, or AVERROR_EXIT to stop it with the reason in mStopped. For
// example, when Deliver gives S_FALSE, mAborting stays S_OK and Answer returns S_FALSE upstream
// without an error event.
int CAvDecoderFilter::Outcome(int result, AVFrame* frame) {
  HRESULT hr = S_OK;
  if (result == AVERROR_INVALIDDATA) {
    hr = Corrupt();
  } else if (result < 0 || !frame) {
    hr = E_FAIL;
  } else {
    mCorruptInARow = 0;
    hr = mStream->Deliver(*frame, *m_pOutput, mDiscontinuity);
    // Cleared only after a successful delivery, so the mark is not lost with a frame that did not
    // get through.
    if (hr == S_OK) mDiscontinuity = false;
  }
  if (hr == S_OK) return 0;
  // Downstream stopped or flushes: not this filter's failure; the rest are.
  if (hr == E_FAIL || hr == VFW_E_TYPE_NOT_ACCEPTED) mAborting = hr;
  mStopped = hr;
  return AVERROR_EXIT;
}

HRESULT CAvDecoderFilter::Answer(int result) {
  if (result == 0) return S_OK;
  // The exchange takes the noted failure away, so it is reported once. A result other than
  // AVERROR_EXIT with nothing noted is a failure of the decoding itself and becomes E_FAIL.
  const HRESULT aborting = mAborting.exchange(S_OK);
  if (FAILED(aborting)) return Abort(aborting);
  return result == AVERROR_EXIT ? mStopped.load() : Abort(E_FAIL);
}

HRESULT CAvDecoderFilter::Corrupt() {
  mDiscontinuity = true;
  // With a limit of 100, the 99th corrupt packet in a row is still skipped and the 100th gives
  // E_FAIL. One decoded frame sets the count back to 0.
  return ++mCorruptInARow < kMaxCorruptInARow ? S_OK : E_FAIL;
}

HRESULT CAvDecoderFilter::Abort(HRESULT reason) {
  // From here Receive returns this code and EndOfStream skips the drain, until StartStreaming
  // clears it.
  mFailure = reason;
  NotifyEvent(EC_ERRORABORT, reason, 0);
  return reason;
}

HRESULT CAvDecoderFilter::EndOfStream() {
  // The answer is not returned: a failure while draining has already been reported by Abort, and
  // the end of stream must go on downstream either way.
  if (SUCCEEDED(mFailure)) Answer(mDecoding.Drain());
  return CTransformFilter::EndOfStream();
}

// Does not take the receive lock itself, because a Receive waiting in the decoding may hold it;
// Drop is what lets that wait end.
HRESULT CAvDecoderFilter::BeginFlush() {
  const HRESULT hr = CTransformFilter::BeginFlush();
  mDecoding.Drop();
  return hr;
}

HRESULT CAvDecoderFilter::EndFlush() {
  {
    // Waits for a Receive still on its way out before the decoding is reset. The lock is released
    // before the base passes the end of the flush on. mFailure is kept, so a flush does not revive
    // a run that was given up.
    const CAutoLock receiving(&m_csReceive);
    mDecoding.Reset();
    mStream->Reset();
    mDiscontinuity = true;
  }
  return CTransformFilter::EndFlush();
}

HRESULT CAvDecoderFilter::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  {
    const CAutoLock receiving(&m_csReceive);
    mStream->Reset();
  }
  return CTransformFilter::NewSegment(start, stop, rate);
}

HRESULT CAvDecoderFilter::put_DualMode(ULONG mode) {
  // The modes run from merge (0) to right (2), so one upper bound checks the whole unsigned range.
  if (mode > AM_MPEG_AUDIO_DUAL_RIGHT) return E_INVALIDARG;
  mDualMode = mode;
  return S_OK;
}
