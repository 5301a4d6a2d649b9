/*
 * Allocates the pixel buffer of a bitmap, uninitialised, from its line size and absolute height.
 */
#include "enginebase/CBitmapImage.h"

#include <cstddef>
#include <cstdlib>

#include "enginebase/UColorSpace.h"

// GetInputLineSize reads mColor, mWidth and mBitmapWidth, so the class has to declare them before
// mBuffer.
CBitmapImage::CBitmapImage(EColorFormat color, SHORT width, SHORT height, SHORT bitmapWidth)
    : mColor(color),
      mWidth(width),
      mHeight(height),
      mBitmapWidth(bitmapWidth),
      mBuffer(std::make_unique_for_overwrite<unsigned char[]>(std::size_t{GetInputLineSize()} *
                                                              static_cast<std::size_t>(std::abs(height)))) {}

CBitmapImage::~CBitmapImage() = default;

USHORT CBitmapImage::GetInputLineSize() const {
  const SHORT lineWidth = mBitmapWidth ? mBitmapWidth : mWidth;
  return static_cast<USHORT>(UColorSpace::GetLineSize(mColor, static_cast<USHORT>(lineWidth)));
}
