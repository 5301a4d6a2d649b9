#pragma once
// A libavcodec decoder over codec parameters, using FFmpeg's frame threads where the codec has
// them. One thread at a time.
#include <optional>

#include "avlayer/TAvPtr.h"

class CAvDecoder {
 public:
  CAvDecoder() = default;
  CAvDecoder(const CAvDecoder&) = delete;
  CAvDecoder& operator=(const CAvDecoder&) = delete;

  // Opens the codec of `parameters`; 0 or an AVERROR (AVERROR_DECODER_NOT_FOUND when FFmpeg has
  // no decoder for it).
  int Open(const AVCodecParameters& parameters);
  bool IsOpen() const { return mContext != nullptr; }
  void Close();
  // Feeds one packet with its time in 100-ns units (the frames' pts come from it);
  // AVERROR_INVALIDDATA for corrupt data (the packet is lost, the decoder goes on). A size of 0
  // starts draining.
  int Send(const uint8_t* data, int size, std::optional<int64_t> time = std::nullopt);
  // The next frame: 0, AVERROR(EAGAIN) when it needs more input, AVERROR_EOF once drained.
  int Receive(AVFrame* frame);
  // Drops held frames and forgets the stream's history (a seek or flush).
  void Flush();
  AVCodecContext* Context() const { return mContext.get(); }

 private:
  TAvPtr<AVCodecContext> mContext;
  TAvPtr<AVPacket> mPacket;
};
