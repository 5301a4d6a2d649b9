/*
 * Copies a bitmap's raw bytes once, so that later key tests are plain memory comparisons. A pixel
 * size of 0 marks a bitmap that could not be read or whose depth is not handled, and every key
 * test then answers false.
 */
#include "KeyedBits.h"

#include <cstring>

CKeyedBits::CKeyedBits(HBITMAP bitmap) {
  if (!GetObjectA(bitmap, sizeof mSize, &mSize)) return;
  mPixelSize = PixelSize(mSize.bmBitsPixel);
  // The stride comes from the bitmap because rows are padded: 13 pixels of 3 bytes take 40 bytes,
  // not 39.
  mBits.resize(static_cast<std::size_t>(mSize.bmWidthBytes) * static_cast<std::size_t>(mSize.bmHeight));
  if (GetBitmapBits(bitmap, static_cast<LONG>(mBits.size()), mBits.data()) != static_cast<LONG>(mBits.size()))
    mPixelSize = 0;
}

int CKeyedBits::PixelSize(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
  }
}

// Needs a nonzero pixel size and a point inside the bitmap; with a stride of 40 and 3 bytes per
// pixel, (2, 1) is at byte 46.
const BYTE* CKeyedBits::At(int x, int y) const {
  return &mBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(mSize.bmWidthBytes) +
                static_cast<std::size_t>(x * mPixelSize)];
}

bool CKeyedBits::IsKey(int x, int y) const {
  if (mPixelSize == 0 || x < 0 || y < 0 || x >= mSize.bmWidth || y >= mSize.bmHeight) return false;
  return std::memcmp(At(x, y), At(0, 0), static_cast<std::size_t>(mPixelSize)) == 0;
}

void CutPixel(CRgn& region, int x, int y) {
  CRgn pixel;
  pixel.CreateRectRgn(x, y, x + 1, y + 1);
  // Exclusive-or removes the pixel only if the region holds it; cutting the same pixel twice puts
  // it back.
  region.CombineRgn(&region, &pixel, RGN_XOR);
}
