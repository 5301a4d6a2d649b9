#pragma once
// Uncompressed pictures of a sample into the frames a video encoder takes: converted to the
// encoder's pixel format and size, with pts in frames of the encoder's rate from the sample's
// media time. A picture whose time falls on a frame already given is dropped, so a faster input
// is brought down to the encoder's rate. Each picture gets a frame of its own from a pool, with
// the line sizes of the encoder's own pictures on 64 bytes: the encoder then keeps the frame as it
// is (it copies a frame whose line sizes are not its own, and a reused frame that it still holds
// would have to be copied too).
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
  // A fresh frame of the pool in mFrame; false when memory runs out.
  bool NewFrame();

  CAvPictureConverter mConverter;
  TAvPtr<AVBufferPool> mPool;
  int mLinesizes[4] = {};
  int mPlaneOffsets[4] = {};
  AVPixelFormat mFormat = AV_PIX_FMT_NONE;
  int mFrameWidth = 0;
  int mFrameHeight = 0;
  TAvPtr<AVFrame> mFrame;
  const SPixelLayout* mLayout = nullptr;
  LONG mWidth = 0;
  LONG mHeight = 0;
  AVRational mFrameTime{};  // seconds per frame
  std::optional<int64_t> mLastPts;
};
