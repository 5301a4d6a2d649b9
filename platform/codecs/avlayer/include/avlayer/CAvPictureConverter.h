#pragma once
// Pictures from one layout and size to another, over libswscale; the context is kept while the
// formats stay the same. A picture of the same layout and size is copied plane by plane.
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
  TAvPtr<SwsContext> mContext;
};
