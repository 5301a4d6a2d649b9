#pragma once
// Decoded audio into interleaved PCM: the stream's own rate and channels at 16 bits first, then
// (for the ACM wrapper) the usual rates, channel counts and sizes, so that an output set finds
// the PCM type it needs. Times are counted from the samples. Dual-mono MPEG audio gives the
// channel the decoder is told to (both, the left or the right on both outputs).
#include <atomic>
#include <vector>

#include "CDecodedStream.h"
#include "avlayer/CAvSampleConverter.h"

class CDecodedAudio final : public CDecodedStream {
 public:
  CDecodedAudio(bool pcmChoices, const std::atomic<ULONG>& dualMode) : mChoices(pcmChoices), mDualMode(dualMode) {}

  void SetInput(const AVCodecContext& context, const AM_MEDIA_TYPE& input) override;
  HRESULT GetMediaType(int position, CMediaType* type) const override;
  HRESULT CheckOutput(const CMediaType& type) const override;
  void SetOutput(const CMediaType& type) override;
  void BufferNeeds(ALLOCATOR_PROPERTIES* properties) const override;
  std::optional<int64_t> PacketIn(std::optional<REFERENCE_TIME> start, const BYTE* data, int size) override;
  HRESULT Deliver(AVFrame& frame, CBaseOutputPin& output, bool discontinuity) override;
  void Reset() override;

 private:
  struct SPcm {
    DWORD rate;
    WORD channels;
    WORD bits;
  };
  // The stream's own format first, then the choices.
  std::vector<SPcm> Offers() const;
  // One channel of a dual-mono stream on both outputs, as the decoder is told.
  void ApplyDualMode(BYTE* data, int bytes) const;

  const bool mChoices;
  const std::atomic<ULONG>& mDualMode;
  DWORD mRate = 0;
  WORD mChannels = 0;
  SPcm mOutput{};
  bool mDualChannel = false;  // the last MPEG audio packet was dual mono
  CAvSampleConverter mConverter;
  std::vector<BYTE> mConverted;  // one frame's PCM, kept between frames
};
