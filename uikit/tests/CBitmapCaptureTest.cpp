// Frames to 32-bit bitmaps: every format the converter reads, at the frame's own size, and sizes
// it cannot hold refused instead of written past a buffer.
#include <gtest/gtest.h>

#include <vector>

#include "uikit/CBitmapCapture.h"

namespace {

BITMAP DescriptionOf(const CBitmap& bitmap) {
  BITMAP description{};
  bitmap.GetBitmap(&description);
  return description;
}

TEST(BitmapCapture, EveryFormatItReadsGivesABitmapOfTheFramesSizeAt32Bits) {
  const EColorFormat formats[] = {kRgb555, kRgb565, kRgb24, kRgbx32, kXbgr32, kRgba32, kRgb32, kAyuv,
                                  kUyvy,   kYuy2,   kYvyu,  kIyuv,   kYv12,   kYvu9,   kYOnly};
  CBitmapCapture capture;
  for (EColorFormat format : formats) {
    std::vector<unsigned char> frame(CVideoConverter::GetBufferSize(format, 320, 240), 0x80);
    const std::unique_ptr<CBitmap> bitmap = capture.MakeBitmap(frame.data(), format, 320, 240);
    ASSERT_TRUE(bitmap && bitmap->GetSafeHandle()) << format;
    const BITMAP description = DescriptionOf(*bitmap);
    EXPECT_EQ(description.bmWidth, 320) << format;
    EXPECT_EQ(description.bmHeight, 240) << format;
    EXPECT_EQ(description.bmBitsPixel, 32) << format;
  }
}

TEST(BitmapCapture, ThePixelsAreTheFramesTopRowFirst) {
  // A 3 x 2 RGB24 frame: a red top row and a blue bottom one (lines padded to 12 bytes).
  std::vector<unsigned char> frame(24, 0);
  for (int x = 0; x < 3; ++x) {
    frame[static_cast<std::size_t>(3 * x + 2)] = 255;
    frame[static_cast<std::size_t>(12 + 3 * x)] = 255;
  }
  CBitmapCapture capture;
  const std::unique_ptr<CBitmap> bitmap = capture.MakeBitmap(frame.data(), kRgb24, 3, 2);
  ASSERT_TRUE(bitmap);
  std::vector<unsigned char> bits(24);
  ASSERT_EQ(GetBitmapBits(*bitmap, 24, bits.data()), 24);
  EXPECT_EQ((std::vector<unsigned char>(bits.begin(), bits.begin() + 3)), (std::vector<unsigned char>{0, 0, 255}));
  EXPECT_EQ((std::vector<unsigned char>(bits.begin() + 12, bits.begin() + 15)), (std::vector<unsigned char>{255, 0, 0}));
  // The same converter makes the next frame at another size.
  std::vector<unsigned char> grey(CVideoConverter::GetBufferSize(kYuy2, 64, 48), 0x80);
  const std::unique_ptr<CBitmap> second = capture.MakeBitmap(grey.data(), kYuy2, 64, 48);
  ASSERT_TRUE(second);
  EXPECT_EQ(DescriptionOf(*second).bmWidth, 64);
}

TEST(BitmapCapture, SizesTheConverterCannotHoldAreRefused) {
  std::vector<unsigned char> frame(4 * 16384 * 2, 0x80);
  const struct {
    EColorFormat format;
    unsigned width, height;
    bool made;
  } cases[] = {
      {kRgb32, 0, 10, false},         {kRgb32, 10, 0, false},
      {kRgb32, 8191, 2, true},        {kRgb32, 8192, 2, false},  // a frame line of 32,768 bytes
      {kYOnly, 16383, 2, true},       {kYOnly, 16384, 2, false},  // a bitmap line of 65,536 bytes
      {kRgb32, 2, 65536, false},      // once taken as 16 bits: a buffer of no lines
      {kRgb32, 2, 65536 + 240, false},  // once a buffer of 240 lines for 65,776 written
  };
  CBitmapCapture capture;
  for (const auto& c : cases)
    EXPECT_EQ(capture.MakeBitmap(frame.data(), c.format, c.width, c.height) != nullptr, c.made) << c.width << " x " << c.height;
  EXPECT_EQ(capture.MakeBitmap(nullptr, kRgb32, 8, 8), nullptr);
}

}  // namespace
