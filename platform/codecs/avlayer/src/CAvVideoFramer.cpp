#include "avlayer/CAvVideoFramer.h"

#include <cstdlib>

#include "avlayer/UAvTime.h"

int CAvVideoFramer::Open(const SPixelLayout& layout, LONG width, LONG height, const AVCodecContext& encoder) {
  mFrame.reset(av_frame_alloc());
  if (!mFrame) return AVERROR(ENOMEM);
  mFrame->format = encoder.pix_fmt;
  mFrame->width = encoder.width;
  mFrame->height = encoder.height;
  mLayout = &layout;
  mWidth = width;
  mHeight = height;
  mFrameTime = encoder.time_base;
  mLastPts.reset();
  return av_frame_get_buffer(mFrame.get(), 0);
}

AVFrame* CAvVideoFramer::Frame(BYTE* data, int size, std::optional<REFERENCE_TIME> start) {
  if (!mLayout || size < static_cast<int>(UPixelLayouts::ImageSize(*mLayout, mWidth, std::labs(mHeight))))
    return nullptr;
  const int64_t pts = start ? av_rescale_q_rnd(*start, UAvTime::kReferenceBase, mFrameTime,
                                               static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX))
                            : (mLastPts ? *mLastPts + 1 : 0);
  if (mLastPts && pts <= *mLastPts) return nullptr;
  if (av_frame_make_writable(mFrame.get()) < 0) return nullptr;
  SPicturePlanes target;
  for (int i = 0; i < 4; ++i) {
    target.data[i] = mFrame->data[i];
    target.stride[i] = mFrame->linesize[i];
  }
  const SPicturePlanes source = UPixelLayouts::Planes(*mLayout, mWidth, mHeight, data);
  if (!mConverter.Convert(mLayout->format, source, mWidth, std::labs(mHeight), static_cast<AVPixelFormat>(mFrame->format),
                          target, mFrame->width, mFrame->height))
    return nullptr;
  mFrame->pts = pts;
  mLastPts = pts;
  return mFrame.get();
}
