#pragma once
// Uncompressed pictures of a sample into the frames a video encoder takes: converted to the
// encoder's pixel format and size, with pts in frames of the encoder's rate from the sample's
// media time. A picture whose time falls on a frame already given is dropped, so a faster input
// is brought down to the encoder's rate.
#include <optional>

#include "avlayer/CAvPictureConverter.h"

class CAvVideoFramer {
 public:
  CAvVideoFramer() = default;
  CAvVideoFramer(const CAvVideoFramer&) = delete;
  CAvVideoFramer& operator=(const CAvVideoFramer&) = delete;

  // Pictures of `layout` at `width` x `height` (a negative height: top-down RGB) into frames
  // for `encoder`, whose time base is one frame; 0 or an AVERROR.
  int Open(const SPixelLayout& layout, LONG width, LONG height, const AVCodecContext& encoder);
  // The frame for the picture in `data`, or null when it is dropped or cannot be converted.
  AVFrame* Frame(BYTE* data, int size, std::optional<REFERENCE_TIME> start);

 private:
  CAvPictureConverter mConverter;
  TAvPtr<AVFrame> mFrame;
  const SPixelLayout* mLayout = nullptr;
  LONG mWidth = 0;
  LONG mHeight = 0;
  AVRational mFrameTime{};  // seconds per frame
  std::optional<int64_t> mLastPts;
};
