/*
 * Turns single pixels of a memory bitmap into COLORREFs and back. Reading and writing both find
 * the row first and then branch on the depth: 24 and 32 bits hold the colour itself, 15 and 16
 * bits hold it packed in a word, and lower depths hold an index. Indexes become colours through
 * the palette or a grey ramp, and colours become indexes by a search for the nearest entry. The
 * two switches must agree on byte order and bit positions, or a written pixel reads back as
 * another colour.
 */
#include "Pixels.h"

#include <cstdlib>
#include <limits>

namespace gdi {
namespace {

// A COLORREF keeps red in its lowest byte, then green, then blue.
int Red(COLORREF c) { return c & 0xFF; }
int Green(COLORREF c) { return (c >> 8) & 0xFF; }
int Blue(COLORREF c) { return (c >> 16) & 0xFF; }

// Entry `index` of the palette; without one, 2^depth greys from black to white.
COLORREF PaletteColour(const SMemoryBitmap& bitmap, unsigned index) {
  if (!bitmap.palette.empty()) {
    // An index past the end of a short palette reads as black.
    if (index >= bitmap.palette.size()) return 0;
    const RGBQUAD& entry = bitmap.palette[index];
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
  }
  // The highest index maps to 255: at 4 bits top is 15, so index 5 gives 5 * 255 / 15 = 85.
  const unsigned top = (1u << bitmap.bitsPerPixel) - 1;
  const int grey = static_cast<int>(index * 255 / top);
  return RGB(grey, grey, grey);
}

// Compares squared RGB distances over the whole table. On a tie the lowest index wins, because
// only a smaller distance replaces the best.
unsigned NearestIndex(const SMemoryBitmap& bitmap, COLORREF colour) {
  const unsigned count = bitmap.palette.empty() ? 1u << bitmap.bitsPerPixel
                                                : static_cast<unsigned>(bitmap.palette.size());
  unsigned best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (unsigned i = 0; i < count; ++i) {
    const COLORREF entry = PaletteColour(bitmap, i);
    const int dr = Red(entry) - Red(colour), dg = Green(entry) - Green(colour),
              db = Blue(entry) - Blue(colour);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// Repeats the top bits in the freed low ones so that full intensity stays full: 5-bit 31 gives 248
// | 7 = 255. Needs 4 to 8 bits, since a smaller count makes the second shift negative.
int Expand(unsigned value, int bits) { return static_cast<int>((value << (8 - bits)) | (value >> (2 * bits - 8))); }

}  // namespace

COLORREF ReadPixel(SMemoryBitmap& bitmap, LONG x, LONG y) {
  const BYTE* row = bitmap.Row(y);
  switch (bitmap.bitsPerPixel) {
    case 32:
    case 24: {
      // The bytes lie in memory as blue, green, red.
      const BYTE* p = row + x * (bitmap.bitsPerPixel / 8);
      return RGB(p[2], p[1], p[0]);
    }
    case 16:
    case 15: {
      const unsigned word = row[x * 2] | (row[x * 2 + 1] << 8);
      if (bitmap.rgb565)
        return RGB(Expand(word >> 11, 5), Expand((word >> 5) & 0x3F, 6), Expand(word & 0x1F, 5));
      return RGB(Expand((word >> 10) & 0x1F, 5), Expand((word >> 5) & 0x1F, 5), Expand(word & 0x1F, 5));
    }
    default: {
      const int depth = bitmap.bitsPerPixel;
      const LONG bit = x * depth;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, which is
      // byte 1 with shift 8 - 4 - 4 = 0, the low half.
      const unsigned shift = static_cast<unsigned>(8 - depth - bit % 8);
      return PaletteColour(bitmap, (row[bit / 8] >> shift) & ((1u << depth) - 1));
    }
  }
}

void WritePixel(SMemoryBitmap& bitmap, LONG x, LONG y, COLORREF colour) {
  BYTE* row = bitmap.Row(y);
  switch (bitmap.bitsPerPixel) {
    case 32:
    case 24: {
      BYTE* p = row + x * (bitmap.bitsPerPixel / 8);
      p[0] = static_cast<BYTE>(Blue(colour));
      p[1] = static_cast<BYTE>(Green(colour));
      p[2] = static_cast<BYTE>(Red(colour));
      if (bitmap.bitsPerPixel == 32) p[3] = 0;
      return;
    }
    case 16:
    case 15: {
      // The low bits of each channel are dropped, so a colour may come back changed: red 200 is
      // stored as 25 and reads as 206.
      const unsigned word =
          bitmap.rgb565 ? ((Red(colour) >> 3) << 11) | ((Green(colour) >> 2) << 5) | (Blue(colour) >> 3)
                        : ((Red(colour) >> 3) << 10) | ((Green(colour) >> 3) << 5) | (Blue(colour) >> 3);
      row[x * 2] = static_cast<BYTE>(word & 0xFF);
      row[x * 2 + 1] = static_cast<BYTE>(word >> 8);
      return;
    }
    default: {
      const int depth = bitmap.bitsPerPixel;
      const LONG bit = x * depth;
      const unsigned shift = static_cast<unsigned>(8 - depth - bit % 8);
      const unsigned mask = ((1u << depth) - 1) << shift;
      BYTE& target = row[bit / 8];
      // The byte is shared with neighbouring pixels, so only the bits under the mask change.
      target = static_cast<BYTE>((target & ~mask) | ((NearestIndex(bitmap, colour) << shift) & mask));
    }
  }
}

}  // namespace gdi
