/*
 * Converts a picture to another pixel format or size, or copies it plane by plane when neither
 * changes. A conversion goes through swscale into a scratch frame, whose planes are then copied to
 * the caller's target. The swscale context and the scratch frame are kept for the next call with
 * the same formats and sizes, so calls on one converter must not overlap.
 */
#include "avlayer/CAvPictureConverter.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

// The JPEG formats are the plain ones at full range: swscale wants them said so.
AVPixelFormat WithoutFullRange(AVPixelFormat format, bool* fullRange) {
  *fullRange = true;
  // YUVJ420P gives YUV420P with the flag true; NV12 comes back as it is with the flag false.
  switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: *fullRange = false; return format;
  }
}

}  // namespace

bool CAvPictureConverter::Convert(AVPixelFormat sourceFormat, const SPicturePlanes& source, int sourceWidth,
                                  int sourceHeight, AVPixelFormat targetFormat, const SPicturePlanes& target,
                                  int targetWidth, int targetHeight) {
  // The same layout at the same size is a copy of each plane: no scaler in between.
  if (sourceFormat == targetFormat && sourceWidth == targetWidth && sourceHeight == targetHeight) {
    SPicturePlanes into = target;
    const uint8_t* from[4] = {source.data[0], source.data[1], source.data[2], source.data[3]};
    av_image_copy(into.data, into.stride, from, source.stride, sourceFormat, sourceWidth, sourceHeight);
    return true;
  }
  bool fullRange = false;
  const AVPixelFormat plain = WithoutFullRange(sourceFormat, &fullRange);
  // sws_getCachedContext returns the old context or frees it and makes another, so mContext must
  // let go first or it would be freed twice.
  SwsContext* context = sws_getCachedContext(mContext.release(), sourceWidth, sourceHeight, plain, targetWidth,
                                             targetHeight, targetFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
  mContext.reset(context);
  if (!context) return false;
  if (fullRange) {
    int* inverse = nullptr;
    int* table = nullptr;
    int sourceRange = 0, targetRange = 0, brightness = 0, contrast = 0, saturation = 0;
    sws_getColorspaceDetails(context, &inverse, &sourceRange, &table, &targetRange, &brightness, &contrast,
                             &saturation);
    // The 1 marks the source as full range, luma 0 to 255 instead of 16 to 235. The other details
    // are passed back as they were read.
    sws_setColorspaceDetails(context, inverse, 1, table, targetRange, brightness, contrast, saturation);
  }
  AVFrame* scratch = Scratch(targetFormat, targetWidth, targetHeight);
  // sws_scale returns the number of rows written, so anything but the full target height is a
  // failure.
  if (!scratch || sws_scale(context, source.data, source.stride, 0, sourceHeight, scratch->data, scratch->linesize) !=
                      targetHeight)
    return false;
  SPicturePlanes into = target;
  const uint8_t* from[4] = {scratch->data[0], scratch->data[1], scratch->data[2], scratch->data[3]};
  av_image_copy(into.data, into.stride, from, scratch->linesize, targetFormat, targetWidth, targetHeight);
  return true;
}

AVFrame* CAvPictureConverter::Scratch(AVPixelFormat format, int width, int height) {
  if (mScratch && mScratch->format == format && mScratch->width == width && mScratch->height == height)
    return mScratch.get();
  mScratch.reset(av_frame_alloc());
  if (!mScratch) return nullptr;
  mScratch->format = format;
  mScratch->width = width;
  mScratch->height = height;
  // A frame left without buffers would match the check above on the next call, so it is dropped
  // and allocation is tried again.
  if (av_frame_get_buffer(mScratch.get(), 0) < 0) mScratch.reset();
  return mScratch.get();
}
