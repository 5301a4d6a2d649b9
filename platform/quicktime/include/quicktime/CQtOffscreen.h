#pragma once
// An offscreen picture that decoded frames are drawn into, top-down, in one pixel format named
// by its four-character code: 'BGRA' (blue, green, red, alpha bytes), 'RGBA', 'ABGR', '24BG'
// (blue, green, red), 'L555', 'L565', 'UYVY', 'yuvs' (YUY2) and 'YVYU'. Lines of 24-bit
// pictures are padded to four bytes; the others are not padded.
#include <vector>

#include "avlayer/CAvPictureConverter.h"

class CQtOffscreen {
 public:
  // False for an unknown format or an empty size.
  bool Create(DWORD pixelFormat, LONG width, LONG height);
  void Dispose();
  bool Exists() const { return !mPixels.empty(); }
  // Converts and scales the frame into the picture; false when it cannot.
  bool Draw(const AVFrame& frame);
  const BYTE* BaseAddress() const { return mPixels.data(); }
  LONG RowBytes() const { return mRowBytes; }

 private:
  CAvPictureConverter mConverter;
  AVPixelFormat mFormat = AV_PIX_FMT_NONE;
  LONG mWidth = 0, mHeight = 0, mRowBytes = 0;
  std::vector<BYTE> mPixels;
};
