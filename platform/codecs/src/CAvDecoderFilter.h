#pragma once
// A decoder over libavcodec: one compressed input, one uncompressed output (video layouts or
// PCM, through a CDecodedStream). Frames leave in presentation order with their own times;
// frames before the segment's start (preroll) are decoded and dropped. A corrupt packet is
// skipped and counted, and the next sample out is marked as a discontinuity; a decoder that
// cannot go on (its errors are not corrupt data, or nothing but corrupt data comes for long)
// reports EC_ERRORABORT and refuses the rest of the run.
//
// A video decoder's pictures may be decoded by decoders that take groups of pictures in turn
// (CAvTurnDecoders), which hand them on from their own threads, one at a time in the pictures'
// order; a failure there is reported on the streaming thread with the next packet or the end.
//
// Locks: the transform's filter lock, then its receive lock. The decoder, the stream and the
// counts are used under the receive lock (streaming calls), by the decoders in turn as they hand
// pictures on, and while connecting, when no sample flows.
#include <atomic>
#include <memory>
#include <optional>

#include "CDecodedStream.h"
#include "CDecodedVideo.h"
#include "UDecoderKinds.h"
#include "avlayer/CAvDecoder.h"
#include "avlayer/CAvTurnDecoders.h"
#include "dshow/Codecs.h"
#include "dshowbase/CTransformFilter.h"

class CAvDecoderFilter : public CTransformFilter, public IMpegAudioDecoder {
 public:
  // A decoder of this module's class ids.
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);

  DECLARE_IUNKNOWN
  // IMpegAudioDecoder where the kind has the dual-mono channel.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  CBasePin* GetPin(int n) override;

  HRESULT CheckInputType(const CMediaType* type) override;
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // The input's type opens the decoder; the output's sets the stream's layout.
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;
  HRESULT BreakConnect(PIN_DIRECTION direction) override;
  HRESULT StartStreaming() override;
  HRESULT StopStreaming() override;

  HRESULT Receive(IMediaSample* sample) override;
  // Delivers the frames the decoder still holds, then the end of stream.
  HRESULT EndOfStream() override;
  // Lets go of a decoder waiting for its turn.
  HRESULT BeginFlush() override;
  // Drops the held frames.
  HRESULT EndFlush() override;
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

  HRESULT put_DualMode(ULONG mode) override;

  // Pictures go on as they were decoded (CDecodedVideo): the output's samples are read-only.
  bool HandsFramesOn() const;

 protected:
  CAvDecoderFilter(LPUNKNOWN outer, REFCLSID clsid, const SDecoderKind* kind);
  // Takes the kind's codecs and output; before this (a DMO wrapper not yet initialised) every
  // input type is refused.
  void SetKind(const SDecoderKind* kind);
  const SDecoderKind* Kind() const { return mKind; }

 private:
  // The codec of an input type this filter decodes; AV_CODEC_ID_NONE for any other.
  AVCodecID CodecOf(const CMediaType& type) const;
  // One outcome of the decoding, in the packets' order (CAvTurnDecoders::Deliver): a frame is
  // delivered, a corrupt packet counted, a failure noted for the streaming thread to report.
  int Outcome(int result, AVFrame* frame);
  // What the input answers for a result of the decoding; a failure noted is reported here.
  HRESULT Answer(int result);
  // Counts a corrupt packet; the stream is given up after too many in a row.
  HRESULT Corrupt();
  HRESULT Abort(HRESULT reason);

  // Nothing but corrupt data for this many packets: the stream cannot be decoded.
  static constexpr int kMaxCorruptInARow = 100;

  const SDecoderKind* mKind = nullptr;
  CAvDecoder mDecoder;
  CAvTurnDecoders mDecoding;
  std::unique_ptr<CDecodedStream> mStream;
  CDecodedVideo* mVideo = nullptr;  // mStream, for a video decoder
  std::atomic<ULONG> mDualMode{AM_MPEG_AUDIO_DUAL_MERGE};
  int mCorruptInARow = 0;  // packets skipped since the last frame
  std::atomic<bool> mDiscontinuity{true};
  std::atomic<HRESULT> mStopped{S_OK};  // why an outcome stopped the decoding
  std::atomic<HRESULT> mAborting{S_OK};  // the failure an outcome found, to report
  HRESULT mFailure = S_OK;  // once the run was given up (the streaming thread's)
};
