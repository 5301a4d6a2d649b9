/*
 * Holds one pixel buffer, made on demand and kept while width, height, colour depth, row direction
 * and byte size stay as they were. RememberLayout records these when the buffer is made, and a
 * later GetBuffer compares them and makes a new one if any differs.
 */
#include "winkit/CBitmapFeeder.h"

#include <new>

#include "enginebase/UColorSpace.h"

CBitmapFeeder::~CBitmapFeeder() { CBitmapFeeder::ResetBuffer(); }

unsigned char* CBitmapFeeder::GetBuffer() {
  // The qualified call frees only this class's array and does not run an override of ResetBuffer.
  if (mBuffer && !BufferFitsLayout()) CBitmapFeeder::ResetBuffer();
  if (!mBuffer) {
    RememberLayout();
    // A failed allocation leaves null, and the next GetBuffer tries again.
    mBuffer = new (std::nothrow) unsigned char[mMadeFor.bytes];
  }
  return mBuffer;
}

bool CBitmapFeeder::BufferFitsLayout() { return mMadeFor == CurrentLayout(); }

void CBitmapFeeder::RememberLayout() { mMadeFor = CurrentLayout(); }

CBitmapFeeder::SLayout CBitmapFeeder::CurrentLayout() {
  return {GetBitmapWidth(), GetBitmapHeight(), GetColorDepth(), mNegativeHeight, GetBufferSize()};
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
  // A size set explicitly wins over the one computed from the layout.
  if (mBufferSize != 0) return mBufferSize;
  return UColorSpace::GetImageSize(GetColorDepth(), GetBitmapWidth(), GetBitmapHeight());
}
