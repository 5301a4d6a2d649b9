/*
 * Checks bitmap objects through the Win32 calls: the row size they report, the copying of raw bits
 * in and out, and the arguments and handles that are refused. The bitmaps are 3 by 2 pixels where
 * sizes matter, because an odd width makes the padding of rows to 16 bits visible.
 */
#include <gtest/gtest.h>

#include <vector>

#include "win32/Bitmap.h"

namespace {

TEST(Bitmap, DescribesItselfWithWordAlignedRows) {
  const struct {
    UINT bitsPerPixel;
    // Rows round up to an even number of bytes: three pixels of 24 bits need 9 and take 10, three
    // of 1 bit take 2.
    LONG rowBytes;
  } cases[] = {{1, 2}, {8, 4}, {15, 6}, {16, 6}, {24, 10}, {32, 12}};
  for (const auto& c : cases) {
    const HBITMAP bitmap = CreateBitmap(3, 2, 1, c.bitsPerPixel, nullptr);
    ASSERT_NE(bitmap, nullptr);
    BITMAP description {};
    ASSERT_EQ(GetObjectA(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 3);
    EXPECT_EQ(description.bmHeight, 2);
    EXPECT_EQ(description.bmBitsPixel, c.bitsPerPixel);
    EXPECT_EQ(description.bmWidthBytes, c.rowBytes) << c.bitsPerPixel;
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST(Bitmap, CopiesBitsInAndOutWithinItsSize) {
  // Two rows of 10 bytes, padding included.
  std::vector<BYTE> bits(20);
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i);
  const HBITMAP bitmap = CreateBitmap(3, 2, 1, 24, bits.data());
  std::vector<BYTE> out(64, 0xEE);
  EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(out.size()), out.data()), 20);
  EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + 20), bits);
  // The buffer is larger than the bitmap, and the byte after the copied 20 must keep its filler.
  EXPECT_EQ(out[20], 0xEE);
  const std::vector<BYTE> ones(64, 1);
  EXPECT_EQ(SetBitmapBits(bitmap, static_cast<DWORD>(ones.size()), ones.data()), 20);
  DeleteObject(bitmap);
}

TEST(Bitmap, RefusesUnknownFormatsAndObjects) {
  // Each call spoils one argument: the depth, the width, then the number of planes.
  EXPECT_EQ(CreateBitmap(3, 2, 1, 12, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(0, 2, 1, 24, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(3, 2, 2, 24, nullptr), nullptr);
  const HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, nullptr);
  EXPECT_TRUE(DeleteObject(bitmap));
  // The handle is dead after the first delete, so a second delete and a query both fail.
  EXPECT_FALSE(DeleteObject(bitmap));
  BITMAP description {};
  EXPECT_EQ(GetObjectA(bitmap, sizeof description, &description), 0);
}

}  // namespace
