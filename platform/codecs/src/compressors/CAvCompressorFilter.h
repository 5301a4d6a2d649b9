#pragma once
// The part that video and audio compressors share: the encoder of the connection, fed with the
// input's samples on the streaming thread, its packets delivered one per output sample with
// their times and key-frame flags. The encoder opens afresh at each start and drains at the end
// of stream; a flush drops what it holds. An encoder error reports EC_ERRORABORT and refuses the
// rest of the run.
//
// Locks: the transform's filter lock, then its receive lock. The encoder and the derived
// classes' stream state are used under the receive lock only (streaming calls), and while
// connecting, when no sample flows.
#include <optional>

#include "avlayer/CAvEncoder.h"
#include "dshowbase/CTransformFilter.h"

class CAvCompressorFilter : public CTransformFilter {
 public:
  // The output type is one that GetMediaType offers.
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT StartStreaming() override;

  HRESULT Receive(IMediaSample* sample) override;
  // Delivers what the encoder still holds, then the end of stream.
  HRESULT EndOfStream() override;
  // Drops what the encoder holds: the next run of samples starts a new stream.
  HRESULT EndFlush() override;

 protected:
  CAvCompressorFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid) : CTransformFilter(name, outer, clsid) {}

  // Hook: opens mEncoder and what feeds it for the connection's types; 0 or an AVERROR.
  virtual int OpenStream() = 0;
  // Hook: one input sample into frames for SendFrame; 0 or an AVERROR.
  virtual int EncodeSample(BYTE* data, int size, std::optional<REFERENCE_TIME> start) = 0;
  // Hook: frames still held by what feeds the encoder go to SendFrame (default: none).
  virtual int DrainStream() { return 0; }
  // Hook: the bytes an output sample needs for one packet.
  virtual LONG PacketBufferSize() const = 0;

  // One frame into the encoder (null: drain it) and its packets out; 0 or an AVERROR
  // (AVERROR_EXIT when downstream stopped taking samples).
  int SendFrame(const AVFrame* frame);

  CAvEncoder mEncoder;

 private:
  HRESULT DeliverPacket(const AVPacket& packet);
  // The run goes no further: the reason for a downstream refusal, EC_ERRORABORT for our own.
  HRESULT Failed(int error);

  TAvPtr<AVPacket> mPacket;
  HRESULT mDownstream = S_OK;  // why the last delivery was refused
  HRESULT mFailure = S_OK;     // once the run was given up
  bool mDiscontinuity = true;
};
