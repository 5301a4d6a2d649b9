#pragma once
// The pixels behind every HBITMAP (device-dependent bitmaps and DIB sections alike), for the
// drawing code of this layer.
#include <memory>
#include <vector>

#include "win32/BitmapInfo.h"
#include "win32/Bitmap.h"

namespace gdi {

struct SMemoryBitmap {
  LONG width;
  LONG height;
  WORD bitsPerPixel;  // 15 is stored in 16-bit words
  LONG rowBytes;
  bool bottomUp = false;  // a DIB section with a positive height
  bool rgb565 = false;    // 16 bits: 5-6-5 rather than 5-5-5
  bool dibSection = false;  // the caller holds a pointer to the bits
  std::vector<RGBQUAD> palette;  // of 1-, 4- and 8-bit DIB sections; empty: a grey ramp
  std::vector<BYTE> bits;
  int scale = 1;  // pixels per layout pixel: 2 for a picture drawn for a double-size display

  // The first byte of row y (0 is the top).
  BYTE* Row(LONG y) {
    return bits.data() + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * rowBytes;
  }
};

HBITMAP AddBitmap(std::unique_ptr<SMemoryBitmap> bitmap);
// Null when the handle is not a live bitmap. Used on the thread that draws into it.
SMemoryBitmap* FindBitmap(const void* handle);
// A new device-dependent bitmap of `depth` holding the source's pixels (colours converted as a
// blit converts them; to 1 bit, white becomes 1); null for an unknown source.
HBITMAP CopyAtDepth(HBITMAP source, UINT depth);

}  // namespace gdi
