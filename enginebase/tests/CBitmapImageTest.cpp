#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "enginebase/CBitmapImage.h"

namespace {

// The buffer must hold |height| lines of the line size: writing all of them stays inside it.
TEST(CBitmapImage, HoldsItsLinesWhateverTheRowOrder) {
  const struct {
    EColorFormat color;
    SHORT width, height, bitmapWidth;
    USHORT lineSize;
  } cases[] = {
      {kRgb24, 3, -2, 0, 12},  // 9 bytes padded to 12
      {kRgb24, 3, 2, 5, 16},   // the bitmap width sets the line
      {kRgb565, 3, 4, 0, 6},
      {kRgb32, 2, -3, 0, 8},
      {kYuy2, 4, 1, 0, 8},
      {kRgb8, 5, 0, 0, 5},
  };
  for (const auto& c : cases) {
    CBitmapImage image(c.color, c.width, c.height, c.bitmapWidth);
    EXPECT_EQ(image.GetInputLineSize(), c.lineSize) << c.color;
    EXPECT_EQ(image.GetHeight(), c.height) << c.color;
    std::fill_n(image.GetBuffer(), std::size_t{c.lineSize} * static_cast<std::size_t>(std::abs(c.height)), 0x5A);
  }
}

}  // namespace
