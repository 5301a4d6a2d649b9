#pragma once
// The part that video and audio compressors share: the encoder of the connection, fed with the
// input's samples on the streaming thread, its packets delivered one per output sample with
// their times and key-frame flags. The encoder opens afresh at each start and drains at the end
// of stream; a flush drops what it holds. An encoder error reports EC_ERRORABORT and refuses the
// rest of the run. A compressor made with encoding threads of its own (a video compressor) hands
// each frame to them (CAvTurnEncoders), which encode and deliver while the streaming thread makes
// the next frame; their errors are reported on the streaming thread with the next frame or the end.
//
// Locks: the transform's filter lock, then its receive lock. The derived classes' stream state is
// used under the receive lock only (streaming calls), and while connecting, when no sample flows.
// The encoders and the delivery of packets are the encoding threads' while they run (the streaming
// thread's otherwise); the streaming thread drains the encoders, reopens them and stops the threads
// only once the threads have nothing in hand.
#include <memory>
#include <optional>

#include "avlayer/CAvEncoder.h"
#include "avlayer/CAvTurnEncoders.h"
#include "dshowbase/CTransformFilter.h"

class CAvCompressorFilter : public CTransformFilter {
 public:
  // The output type is one that GetMediaType offers.
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT StartStreaming() override;
  // Ends the encoding thread.
  HRESULT StopStreaming() override;

  HRESULT Receive(IMediaSample* sample) override;
  // Delivers what the encoder still holds, then the end of stream.
  HRESULT EndOfStream() override;
  // Passed downstream, then the frames waiting for the encoding thread are dropped.
  HRESULT BeginFlush() override;
  // Drops what the encoder holds: the next run of samples starts a new stream.
  HRESULT EndFlush() override;

 protected:
  CAvCompressorFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, bool ownEncodingThreads);

  // Hook: opens the encoder (mEncoder, or OpenEncoders for encoding threads of their own) and what
  // feeds it for the connection's types; 0 or an AVERROR.
  virtual int OpenStream() = 0;
  // Hook: one input sample into frames for SendFrame; 0 or an AVERROR.
  virtual int EncodeSample(BYTE* data, int size, std::optional<REFERENCE_TIME> start) = 0;
  // Hook: frames still held by what feeds the encoder go to SendFrame (default: none).
  virtual int DrainStream() { return 0; }
  // Hook: the bytes an output sample needs for one packet.
  virtual LONG PacketBufferSize() const = 0;

  // One frame into the encoder (null: drain it) and its packets out, or to the encoding thread
  // that does so; 0 or an AVERROR (AVERROR_EXIT when downstream stopped taking samples).
  int SendFrame(const AVFrame* frame);
  // The video encoders on threads of their own (CAvTurnEncoders::Open); 0 or an AVERROR.
  int OpenEncoders(const SAvVideoSettings& settings, bool turns);
  // The open encoder's context, or null.
  const AVCodecContext* EncoderContext() const;

  // The encoder of a compressor without encoding threads of its own.
  CAvEncoder mEncoder;

 private:
  // The work of SendFrame without encoding threads.
  int EncodeFrame(const AVFrame* frame);
  // A packet delivered; 0, or AVERROR_EXIT when downstream refused it (mDownstream says why).
  int HandOn(const AVPacket& packet);
  HRESULT DeliverPacket(const AVPacket& packet);
  // The run goes no further: the reason for a downstream refusal, EC_ERRORABORT for our own.
  HRESULT Failed(int error);

  TAvPtr<AVPacket> mPacket;
  HRESULT mDownstream = S_OK;  // why the last delivery was refused
  HRESULT mFailure = S_OK;     // once the run was given up
  bool mDiscontinuity = true;
  std::unique_ptr<CAvTurnEncoders> mEncoding;  // none: the streaming thread encodes
};
