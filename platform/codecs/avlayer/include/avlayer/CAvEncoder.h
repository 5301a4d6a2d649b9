#pragma once
// A libavcodec encoder for one video or audio stream; a video encoder gets the threads its
// picture size repays (UCodecThreads), an audio encoder none. One thread at a time.
#include <vector>

#include "avlayer/TAvPtr.h"

struct SAvVideoSettings {
  AVCodecID codec = AV_CODEC_ID_NONE;
  int width = 0;
  int height = 0;
  AVRational frameRate{25, 1};
  int64_t bitrate = 0;
  // Frames between key frames; 0 leaves the encoder's default.
  int keyFrameInterval = 0;
  // AV_PIX_FMT_NONE takes the encoder's first format.
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  // A fixed quantiser (1 best .. 31) instead of the bitrate; 0 for none.
  int qscale = 0;
  // The four-character code the container writes; 0 leaves the muxer's own.
  unsigned codecTag = 0;
  // Threads of the encoder; 0 chooses them by the picture size. A trial open (does the encoder
  // take this?) needs none.
  int threads = 0;
};

struct SAvAudioSettings {
  AVCodecID codec = AV_CODEC_ID_NONE;
  int sampleRate = 44100;
  int channels = 2;
  int64_t bitrate = 0;
  // AV_SAMPLE_FMT_NONE takes the encoder's first format.
  AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
};

class CAvEncoder {
 public:
  CAvEncoder() = default;
  CAvEncoder(const CAvEncoder&) = delete;
  CAvEncoder& operator=(const CAvEncoder&) = delete;
  CAvEncoder(CAvEncoder&&) = default;
  CAvEncoder& operator=(CAvEncoder&&) = default;

  // FFmpeg has an encoder of `media` for the codec.
  static bool Exists(AVCodecID codec, AVMediaType media);
  // The pixel formats the codec's encoder takes, its preferred first; none without the encoder.
  static std::vector<AVPixelFormat> PixelFormats(AVCodecID codec);
  // The threads a video encoder of `settings` gets.
  static int Threads(const SAvVideoSettings& settings);

  // Opens the encoder with its first pixel or sample format; `globalHeader` when the container
  // keeps the codec's headers. 0 or an AVERROR (AVERROR_ENCODER_NOT_FOUND without the encoder).
  int OpenVideo(const SAvVideoSettings& settings, bool globalHeader);
  int OpenAudio(const SAvAudioSettings& settings, bool globalHeader);
  bool IsOpen() const { return mContext != nullptr; }
  // One frame, its pts in the encoder's time base; null starts draining.
  int Send(const AVFrame* frame);
  // The next packet: 0, AVERROR(EAGAIN) when it needs more input, AVERROR_EOF once drained.
  int Receive(AVPacket* packet);
  AVCodecContext* Context() const { return mContext.get(); }
  // Samples per audio frame the encoder takes (every frame but the last must have this many).
  int FrameSize() const { return mContext ? mContext->frame_size : 0; }

 private:
  int Open(TAvPtr<AVCodecContext> context, const AVCodec* codec, bool globalHeader);

  TAvPtr<AVCodecContext> mContext;
};
