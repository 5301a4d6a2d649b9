#include "avlayer/CAvVideoFramer.h"

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <libavutil/imgutils.h>
}

#include "avlayer/UAvTime.h"

namespace {

// FFmpeg's buffers put lines and planes on this many bytes.
constexpr int kLineAlign = 64;
// The MPEG-4 family's own pictures have this many pixels of edge on each side.
constexpr int kEncoderEdge = 16;

// Rows and bytes beyond the picture, as av_frame_get_buffer leaves them: SIMD code may read a
// little past a plane.
constexpr int kRowPadding = 32;
constexpr int kTailPadding = 64;

// The line sizes of the encoder's own pictures, as FFmpeg's buffer pool gives them: the width with
// its edges, aligned as the codec needs, then widened by its lowest set bit until every plane's
// lines are on the codec's line alignment. The MPEG-4 family encodes a frame of exactly these as
// it is and copies any other (640 pixels take 768-byte lines, 1280 take 1408).
bool OnLineAlignment(const int linesizes[4], const int lineAlign[AV_NUM_DATA_POINTERS]) {
  for (int i = 0; i < 4; ++i)
    if (linesizes[i] % std::max(lineAlign[i], 1) != 0) return false;
  return true;
}

int EncoderLineSizes(const AVCodecContext& encoder, int linesizes[4]) {
  int width = encoder.width + 2 * kEncoderEdge, height = encoder.height + 2 * kEncoderEdge;
  int lineAlign[AV_NUM_DATA_POINTERS] = {};
  if (!UPixelLayouts::CodecAlignment(encoder.codec_id, encoder.pix_fmt, &width, &height, lineAlign))
    return AVERROR(ENOMEM);
  for (;; width += width & -width) {
    if (const int result = av_image_fill_linesizes(linesizes, encoder.pix_fmt, width); result < 0) return result;
    if (OnLineAlignment(linesizes, lineAlign)) return 0;
  }
}

}  // namespace

int CAvVideoFramer::Open(const SPixelLayout& layout, LONG width, LONG height, const AVCodecContext& encoder) {
  mFrame.reset(av_frame_alloc());
  if (!mFrame) return AVERROR(ENOMEM);
  mFormat = encoder.pix_fmt;
  mFrameWidth = encoder.width;
  mFrameHeight = encoder.height;
  mLayout = &layout;
  mWidth = width;
  mHeight = height;
  mFrameTime = encoder.time_base;
  mLastPts.reset();
  // The encoder's own line sizes, in one block per frame.
  int result = EncoderLineSizes(encoder, mLinesizes);
  if (result < 0) return result;
  ptrdiff_t linesizes[4] = {mLinesizes[0], mLinesizes[1], mLinesizes[2], mLinesizes[3]};
  size_t planes[4] = {};
  if ((result = av_image_fill_plane_sizes(planes, mFormat, FFALIGN(mFrameHeight, kRowPadding), linesizes)) < 0) return result;
  size_t offset = 0;
  for (int i = 0; i < 4; ++i) {
    mPlaneOffsets[i] = static_cast<int>(offset);
    offset += FFALIGN(planes[i], kLineAlign);
  }
  mPool.reset(av_buffer_pool_init(offset + kLineAlign + kTailPadding, av_buffer_alloc));
  return mPool ? 0 : AVERROR(ENOMEM);
}

bool CAvVideoFramer::NewFrame() {
  av_frame_unref(mFrame.get());
  AVBufferRef* buffer = mPool ? av_buffer_pool_get(mPool.get()) : nullptr;
  if (!buffer) return false;
  mFrame->buf[0] = buffer;
  // av_buffer_alloc gives what malloc aligns to; the planes start on the next line boundary.
  uint8_t* base = buffer->data + (kLineAlign - reinterpret_cast<uintptr_t>(buffer->data) % kLineAlign) % kLineAlign;
  for (int i = 0; i < 4; ++i) {
    mFrame->linesize[i] = mLinesizes[i];
    mFrame->data[i] = mLinesizes[i] ? base + mPlaneOffsets[i] : nullptr;
  }
  mFrame->extended_data = mFrame->data;
  mFrame->format = mFormat;
  mFrame->width = mFrameWidth;
  mFrame->height = mFrameHeight;
  return true;
}

AVFrame* CAvVideoFramer::Frame(BYTE* data, int size, std::optional<REFERENCE_TIME> start) {
  if (!mLayout || size < static_cast<int>(UPixelLayouts::ImageSize(*mLayout, mWidth, std::labs(mHeight))))
    return nullptr;
  const int64_t pts = start ? av_rescale_q_rnd(*start, UAvTime::kReferenceBase, mFrameTime,
                                               static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX))
                            : (mLastPts ? *mLastPts + 1 : 0);
  if (mLastPts && pts <= *mLastPts) return nullptr;
  if (!NewFrame()) return nullptr;
  SPicturePlanes target;
  for (int i = 0; i < 4; ++i) {
    target.data[i] = mFrame->data[i];
    target.stride[i] = mFrame->linesize[i];
  }
  const SPicturePlanes source = UPixelLayouts::Planes(*mLayout, mWidth, mHeight, data);
  if (!mConverter.Convert(mLayout->format, source, mWidth, std::labs(mHeight), mFormat, target, mFrameWidth,
                          mFrameHeight))
    return nullptr;
  mFrame->pts = pts;
  mLastPts = pts;
  return mFrame.get();
}
