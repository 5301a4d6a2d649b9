/*
 * Builds small in-memory GDI bitmaps from literal bytes, passes them to MakeMonochrome and
 * compares the raw bytes read back. Row and Bits are the two ends of that path, so expectations
 * are written in stored order: blue, green, red for 24-bit pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "winkit/UBitmapUtils.h"

namespace {

// A one-row bitmap of the given pixels' bytes; the caller deletes it.
HBITMAP Row(UINT bitsPerPixel, const std::vector<BYTE>& bytes, int width) {
  // GDI pads each row to an even byte count, and the data must cover that: five 24-bit pixels take
  // 15 bytes, so 16 are read.
  return CreateBitmap(width, 1, 1, bitsPerPixel, bytes.data());
}

std::vector<BYTE> Bits(HBITMAP bitmap, std::size_t size) {
  // The buffer starts zeroed, so a failed read shows up as zeros.
  std::vector<BYTE> bits(size);
  GetBitmapBits(bitmap, static_cast<LONG>(size), bits.data());
  return bits;
}

TEST(UBitmapUtils, BytesPerPixel) {
  // 15 bits still occupy two bytes; depths of 8 and below give 0.
  const std::pair<unsigned short, unsigned char> cases[] = {{15, 2}, {16, 2}, {24, 3}, {32, 4}, {8, 0}, {1, 0}};
  for (const auto& [bits, bytes] : cases) EXPECT_EQ(UBitmapUtils::GetBytesPerPixel(bits), bytes) << bits;
}

TEST(UBitmapUtils, GreysTrueColourPixelsButKeepsOutlines) {
  // Black, the darkest kept grey (luma 30), the next one (31), dark red, white, 4th byte padding.
  const std::vector<BYTE> pixels = {0, 0, 0, 17, 17, 17, 18, 18, 18, 0, 0, 200, 255, 255, 255, 0, 0};
  HBITMAP bitmap = Row(24, pixels, 5);
  UBitmapUtils::MakeMonochrome(bitmap);
  const std::vector<BYTE> expected = {0, 0, 0, 17, 17, 17, 130, 130, 130, 130, 130, 130, 254, 254, 254, 0, 0};
  EXPECT_EQ(Bits(bitmap, 16), std::vector<BYTE>(expected.begin(), expected.begin() + 16));
  DeleteObject(bitmap);
}

TEST(UBitmapUtils, KeepsTheFourthByteOfThirtyTwoBitPixels) {
  HBITMAP bitmap = Row(32, {255, 255, 255, 0x5A, 0, 0, 0, 0xA5}, 2);
  UBitmapUtils::MakeMonochrome(bitmap);
  EXPECT_EQ(Bits(bitmap, 8), (std::vector<BYTE>{254, 254, 254, 0x5A, 0, 0, 0, 0xA5}));
  DeleteObject(bitmap);
}

TEST(UBitmapUtils, WritesSixteenBitPixelsBackInTheirOwnPacking) {
  const struct {
    UINT bitsPerPixel;
    WORD white;
    WORD grey;
  } cases[] = {{15, 0x7FFF, 0x7BDE}, {16, 0xFFFF, 0xFFDF}};
  // The second pixel is black and must stay 0. White becomes 30 in each five-bit field (0x7BDE),
  // or 31, 62, 31 in 5-6-5 (0xFFDF).
  for (const auto& c : cases) {
    HBITMAP bitmap = Row(c.bitsPerPixel, {BYTE(c.white & 0xFF), BYTE(c.white >> 8), 0, 0}, 2);
    UBitmapUtils::MakeMonochrome(bitmap);
    EXPECT_EQ(Bits(bitmap, 4), (std::vector<BYTE>{BYTE(c.grey & 0xFF), BYTE(c.grey >> 8), 0, 0})) << c.bitsPerPixel;
    DeleteObject(bitmap);
  }
}

TEST(UBitmapUtils, LeavesOtherBitmapsAlone) {
  HBITMAP palette = Row(8, {255, 255}, 2);
  UBitmapUtils::MakeMonochrome(palette);
  EXPECT_EQ(Bits(palette, 2), (std::vector<BYTE>{255, 255}));
  DeleteObject(palette);
  // Neither a null nor a deleted handle has bits to compare, so these calls only have to return.
  HBITMAP none = nullptr;
  UBitmapUtils::MakeMonochrome(none);
  HBITMAP deleted = Row(24, {255, 255, 255, 0}, 1);
  DeleteObject(deleted);
  UBitmapUtils::MakeMonochrome(deleted);
}

}  // namespace
