#pragma once
// Interleaved PCM into the frames an audio encoder takes: resampled to the encoder's rate,
// channels and sample format over libswresample, cut into frames of the encoder's frame size,
// with pts counted in samples from the first block's media time.
#include <functional>
#include <optional>

#include "avlayer/TAvPtr.h"
#include "dshow/Types.h"

extern "C" {
#include <libavutil/audio_fifo.h>
}

class CAvAudioFramer {
 public:
  // Takes each frame; a negative AVERROR stops the feeding and is returned by Feed or Drain.
  using FrameSink = std::function<int(AVFrame* frame)>;

  CAvAudioFramer() = default;
  ~CAvAudioFramer();
  CAvAudioFramer(const CAvAudioFramer&) = delete;
  CAvAudioFramer& operator=(const CAvAudioFramer&) = delete;

  // PCM of `rate`, `channels` and 8 or 16 bits into frames for `encoder`; 0 or an AVERROR.
  int Open(DWORD rate, WORD channels, WORD bits, const AVCodecContext& encoder);
  // One block of PCM; `start` (media time) places the first block, later ones follow on.
  int Feed(const BYTE* data, int size, std::optional<REFERENCE_TIME> start, const FrameSink& sink);
  // What is left. The last frame is short where the encoder takes one (PCM and every codec
  // without a fixed frame size), else padded with silence.
  int Drain(const FrameSink& sink);

 private:
  int EmitFrames(int least, const FrameSink& sink);

  TAvPtr<SwrContext> mResampler;
  AVAudioFifo* mFifo = nullptr;
  TAvPtr<AVFrame> mFrame;
  int mInputBytesPerSample = 0;  // all channels
  int mRate = 0;
  int mFrameSize = 0;
  bool mShortLastFrame = false;
  std::optional<int64_t> mNextPts;  // samples
};
