#pragma once
// Pictures from one layout and size to another, over libswscale; the context is kept while the
// formats stay the same. A picture of the same layout and size is copied plane by plane.
// swscale writes whole blocks of pixels, past the end of a row whose width is not a multiple of
// them: it converts into a picture of FFmpeg's own padding, copied into the target's planes, so
// a tightly packed target (a bottom-up DIB, a sample's buffer) keeps its neighbours.
#include "avlayer/UPixelLayouts.h"

class CAvPictureConverter {
 public:
  CAvPictureConverter() = default;
  CAvPictureConverter(const CAvPictureConverter&) = delete;
  CAvPictureConverter& operator=(const CAvPictureConverter&) = delete;

  // Converts (and scales) a picture of `source` in `sourceFormat` into `target` in
  // `targetFormat`; false when swscale cannot convert the pair.
  bool Convert(AVPixelFormat sourceFormat, const SPicturePlanes& source, int sourceWidth, int sourceHeight,
               AVPixelFormat targetFormat, const SPicturePlanes& target, int targetWidth, int targetHeight);

 private:
  // The padded picture of that layout and size, kept from one conversion to the next.
  AVFrame* Scratch(AVPixelFormat format, int width, int height);

  TAvPtr<SwsContext> mContext;
  TAvPtr<AVFrame> mScratch;
};
