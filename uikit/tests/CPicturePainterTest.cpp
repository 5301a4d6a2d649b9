// Text drawn into a picture: its ink stays inside its rectangle, takes the colour asked for over
// the background, and is drawn at twice the size for double-size displays.
#include <gtest/gtest.h>

#include "uikit/CPicturePainter.h"

namespace {

struct SInk {
  int inside = 0, outside = 0, solid = 0;
};

// Pixels that differ from white, inside and outside the rectangle, and those of the full colour.
SInk Count(const SPixels& pixels, int left, int top, int right, int bottom, COLORREF colour) {
  SInk ink;
  const int stride = (pixels.width * 3 + 1) & ~1;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      const BYTE* p = &pixels.bits[static_cast<std::size_t>(y * stride + x * 3)];
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      (x >= left && x < right && y >= top && y < bottom ? ink.inside : ink.outside)++;
      if (p[2] == GetRValue(colour) && p[1] == GetGValue(colour) && p[0] == GetBValue(colour)) ++ink.solid;
    }
  return ink;
}

TEST(CPicturePainterTest, TextStaysInItsRectangleInItsColourAtEitherSize) {
  const COLORREF red = RGB(200, 0, 0);
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    CPicturePainter painter(80, 15, RGB(255, 255, 255), scale);
    painter.DrawText(20, 2, 50, 13, "Convert", 10, red);
    const SPixels pixels = painter.Take();
    const SInk ink = Count(pixels, 20 * scale, 2 * scale, 50 * scale, 13 * scale, red);
    EXPECT_GT(ink.inside, 20 * scale * scale) << "the letters are drawn";
    EXPECT_EQ(ink.outside, 0) << "what does not fit is cut off";
    EXPECT_GT(ink.solid, 0) << "the strokes' middles are the colour itself";
  }
}

}  // namespace
