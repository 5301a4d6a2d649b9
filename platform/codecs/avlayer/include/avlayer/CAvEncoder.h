#pragma once
// A libavcodec encoder for one video or audio stream, with FFmpeg's threads where the encoder
// has them. One thread at a time.
#include "avlayer/TAvPtr.h"

struct SAvVideoSettings {
  AVCodecID codec = AV_CODEC_ID_NONE;
  int width = 0;
  int height = 0;
  AVRational frameRate{25, 1};
  int64_t bitrate = 0;
  // Frames between key frames; 0 leaves the encoder's default.
  int keyFrameInterval = 0;
};

struct SAvAudioSettings {
  AVCodecID codec = AV_CODEC_ID_NONE;
  int sampleRate = 44100;
  int channels = 2;
  int64_t bitrate = 0;
};

class CAvEncoder {
 public:
  CAvEncoder() = default;
  CAvEncoder(const CAvEncoder&) = delete;
  CAvEncoder& operator=(const CAvEncoder&) = delete;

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
