#include "winkit/CBitmapFeeder.h"

#include <new>

#include "enginebase/UColorSpace.h"

CBitmapFeeder::~CBitmapFeeder() { CBitmapFeeder::ResetBuffer(); }

unsigned char* CBitmapFeeder::GetBuffer() {
  if (!mBuffer) mBuffer = new (std::nothrow) unsigned char[GetBufferSize()];
  return mBuffer;
}

void CBitmapFeeder::ResetBuffer() {
  delete[] mBuffer;
  mBuffer = nullptr;
}

unsigned short CBitmapFeeder::GetColorDepth() const {
  switch (mColor) {
    case kRgb555: case kRgb565: return 16;
    case kRgb24: return 24;
    default: return 32;
  }
}

ULONG CBitmapFeeder::GetBufferSize() {
  if (mBufferSize != 0) return mBufferSize;
  return UColorSpace::GetImageSize(GetColorDepth(), GetBitmapWidth(), GetBitmapHeight());
}
