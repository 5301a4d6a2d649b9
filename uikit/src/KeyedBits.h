#pragma once
// The pixels of a bitmap, read once, compared with its key colour: the colour of its top-left
// pixel, byte for byte. The shaped controls leave the key-coloured pixels out of their regions.
#include <vector>

#include "mfc/CGdiObject.h"

class CKeyedBits {
 public:
  explicit CKeyedBits(HBITMAP bitmap);

  // Bytes per pixel of a depth: 8 → 1, 15 and 16 → 2, 24 → 3, 32 → 4, else 0.
  static int PixelSize(int bitsPerPixel);

  int Width() const { return mSize.bmWidth; }
  int Height() const { return mSize.bmHeight; }
  // Never for a depth of no known pixel size.
  bool IsKey(int x, int y) const;

 private:
  const BYTE* At(int x, int y) const;

  BITMAP mSize{};
  int mPixelSize = 0;
  std::vector<BYTE> mBits;
};

// Takes the pixel at (x, y) out of the region (by exclusive-or, as one rectangle each).
void CutPixel(CRgn& region, int x, int y);
