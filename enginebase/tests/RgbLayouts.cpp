/*
 * Turns pixels into channel values and back from one table of byte positions. Layout answers for
 * the 24- and 32-bit formats, and the size, spare byte and pixel functions build on it. The 16-bit
 * formats have no byte positions, so PutRgb and GetRgb handle them in cases of their own, through
 * Word and PutWord.
 */
#include "RgbLayouts.h"

#include <gtest/gtest.h>

namespace {

// Bytes per pixel and channel positions. 16-bit layouts have no byte positions.
struct SLayout {
  int bytes, red, green, blue;
};

SLayout Layout(EColorFormat color) {
  switch (color) {
    // The -1 positions must not be used as indexes; both pixel functions branch on these two
    // formats before they ask for a layout.
    case kRgb555: case kRgb565: return {2, -1, -1, -1};
    case kRgb24: return {3, 2, 1, 0};
    case kRgbx32: return {4, 0, 1, 2};
    case kXbgr32: return {4, 3, 2, 1};
    case kRgba32: case kRgb32: return {4, 2, 1, 0};
    default:
      ADD_FAILURE() << "not an RGB layout: " << color;
      // ADD_FAILURE fails the test but lets it run on, so callers still need a size and offsets
      // they can use.
      return {1, 0, 0, 0};
  }
}

int Word(const unsigned char* p) { return p[0] | p[1] << 8; }

void PutWord(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>(v >> 8 & 0xFF);
}

}  // namespace

int RgbPixelSize(EColorFormat color) { return Layout(color).bytes; }

int RgbLineSize(EColorFormat color, int width) {
  const int bytes = RgbPixelSize(color) * width;
  // Rounds up to a multiple of 4: three pixels take 9 bytes and become 12, four take 12 and stay.
  // Other formats are not padded, so three 16-bit pixels stay at 6 bytes.
  return color == kRgb24 ? (bytes + 3) & ~3 : bytes;
}

int RgbSpareByte(EColorFormat color) {
  const SLayout l = Layout(color);
  // The four byte positions 0 to 3 add up to 6, so what the channels leave is the spare one: 6 - 0
  // - 1 - 2 = 3 for kRgbx32, 6 - 3 - 2 - 1 = 0 for kXbgr32. This holds for 4-byte pixels only.
  return 6 - l.red - l.green - l.blue;
}

void PutRgb(EColorFormat color, unsigned char* p, SRgbValue c) {
  switch (color) {
    case kRgb555: PutWord(p, (c.red >> 3) << 10 | (c.green >> 3) << 5 | c.blue >> 3); break;
    // Red 255, green 0, blue 8 become 31, 0 and 1, which pack into 0xF801.
    case kRgb565: PutWord(p, (c.red >> 3) << 11 | (c.green >> 2) << 5 | c.blue >> 3); break;
    default: {
      const SLayout l = Layout(color);
      p[l.red] = static_cast<unsigned char>(c.red);
      p[l.green] = static_cast<unsigned char>(c.green);
      p[l.blue] = static_cast<unsigned char>(c.blue);
    }
  }
}

SRgbValue GetRgb(EColorFormat color, const unsigned char* p) {
  const int v = Word(p);
  switch (color) {
    // The masks drop the unused top bit, and the low three bits come back as zero: 0x13 is stored
    // as 2 and returns as 0x10.
    case kRgb555: return {(v >> 10 & 31) << 3, (v >> 5 & 31) << 3, (v & 31) << 3};
    case kRgb565: return {(v >> 11 & 31) << 3, (v >> 5 & 63) << 2, (v & 31) << 3};
    default: {
      const SLayout l = Layout(color);
      return {p[l.red], p[l.green], p[l.blue]};
    }
  }
}
