#pragma once
// The part that video and audio compressors share: the encoder of the connection, fed with the
// input's samples on the streaming thread, its packets delivered one per output sample with
// their times and key-frame flags. The encoder opens afresh at each start and drains at the end
// of stream; a flush drops what it holds. An encoder error reports EC_ERRORABORT and refuses the
// rest of the run. A compressor made with an encoding thread of its own hands each frame to it
// (CAvEncodingThread), which encodes and delivers while the streaming thread makes the next
// frame; its errors are reported on the streaming thread with the next frame or the end.
//
// Locks: the transform's filter lock, then its receive lock. The derived classes' stream state is
// used under the receive lock only (streaming calls), and while connecting, when no sample flows.
// The encoder and the delivery of packets are the encoding thread's while it runs (the streaming
// thread's otherwise); the streaming thread drains the encoder, reopens it and stops the thread
// only once the thread has nothing in hand.
#include <memory>
#include <optional>

#include "avlayer/CAvEncoder.h"
#include "avlayer/CAvEncodingThread.h"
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
  CAvCompressorFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, bool ownEncodingThread);

  // Hook: opens mEncoder and what feeds it for the connection's types; 0 or an AVERROR.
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

  CAvEncoder mEncoder;

 private:
  // The work of SendFrame on the thread that encodes.
  int EncodeFrame(const AVFrame* frame);
  HRESULT DeliverPacket(const AVPacket& packet);
  // The run goes no further: the reason for a downstream refusal, EC_ERRORABORT for our own.
  HRESULT Failed(int error);

  TAvPtr<AVPacket> mPacket;
  HRESULT mDownstream = S_OK;  // why the last delivery was refused
  HRESULT mFailure = S_OK;     // once the run was given up
  bool mDiscontinuity = true;
  // Frames waiting for the encoder that encodes them on its own thread; two keep both threads busy.
  static constexpr size_t kFramesQueued = 2;
  std::unique_ptr<CAvEncodingThread> mEncoding;  // none: the streaming thread encodes
};
