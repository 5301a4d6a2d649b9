#pragma once
// Interleaved PCM into the frames an audio encoder takes: resampled to the encoder's rate,
// channels and sample format over libswresample, cut into frames of the encoder's frame size,
// with pts counted in samples from media time 0.
//
// The frames keep each block of sound at its media time, so the sound stays with the pictures
// written beside it: silence leads up to the first block, fills a gap before a later one (a
// pause in a recording, sound that starts late), and sound that overlaps what was already
// given is dropped. Later blocks move only when they are more than kSlack away from where the
// sound so far ends, so the small jitter of stream times leaves the sound whole.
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

  // How far a block may lie from the end of the sound so far before silence or a cut puts it
  // at its time (less than a codec frame of any encoder here).
  static constexpr REFERENCE_TIME kSlack = kUnitsPerSecond / 50;

  CAvAudioFramer() = default;
  ~CAvAudioFramer();
  CAvAudioFramer(const CAvAudioFramer&) = delete;
  CAvAudioFramer& operator=(const CAvAudioFramer&) = delete;

  // PCM of `rate`, `channels` and 8 or 16 bits into frames for `encoder`; 0 or an AVERROR.
  int Open(DWORD rate, WORD channels, WORD bits, const AVCodecContext& encoder);
  // One block of PCM starting at media time `start` (none: where the sound so far ends).
  int Feed(const BYTE* data, int size, std::optional<REFERENCE_TIME> start, const FrameSink& sink);
  // What is left. The last frame is short where the encoder takes one (PCM and every codec
  // without a fixed frame size), else padded with silence.
  int Drain(const FrameSink& sink);

 private:
  // Encoder samples from media time 0 to where the sound given so far ends.
  int64_t End() const;
  // Silence into the frames until the sound reaches `target` (encoder samples).
  int FillTo(int64_t target, const FrameSink& sink);
  int EmitFrames(int least, const FrameSink& sink);

  TAvPtr<SwrContext> mResampler;
  AVAudioFifo* mFifo = nullptr;
  TAvPtr<AVFrame> mFrame;
  int mInputBytesPerSample = 0;  // all channels
  int mInputRate = 0;
  int mRate = 0;
  int mFrameSize = 0;
  bool mShortLastFrame = false;
  int64_t mNextPts = 0;   // samples: the first of the frame the FIFO fills next
  bool mStarted = false;  // a block was given
};
