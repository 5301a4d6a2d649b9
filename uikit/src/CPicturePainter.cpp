/*
 * Paints 24-bit pictures in memory and turns them into icon data. Shapes are given in logical
 * units, multiplied by the scale and written through Put, which clips at the picture's edges, so
 * one drawing routine can serve a normal and a doubled size. MaskedIcon takes two finished
 * pictures and derives a 1-bit mask from each by keying out one colour.
 */
#include "uikit/CPicturePainter.h"

#include <algorithm>
#include <cmath>

namespace {

BYTE Mix(int from, int to, double t) { return static_cast<BYTE>(std::lround(from + (to - from) * t)); }

}  // namespace

CPicturePainter::CPicturePainter(int width, int height, COLORREF background, int scale)
    : mPixels{width * scale, height * scale, 24, {}}, mScale(scale) {
  mPixels.bits.resize(static_cast<std::size_t>(Stride() * mPixels.height));
  // The unscaled size is passed on, because FillRect applies the scale itself.
  FillRect(0, 0, width, height, background);
}

void CPicturePainter::Put(int x, int y, COLORREF colour) {
  if (x < 0 || y < 0 || x >= mPixels.width || y >= mPixels.height) return;
  BYTE* pixel = &mPixels.bits[static_cast<std::size_t>(y * Stride() + x * 3)];
  // Bytes lie in the order blue, green, red, as in a 24-bit Windows bitmap.
  pixel[0] = GetBValue(colour);
  pixel[1] = GetGValue(colour);
  pixel[2] = GetRValue(colour);
}

void CPicturePainter::FillRect(double left, double top, double right, double bottom, COLORREF colour) {
  FillGradient(left, top, right, bottom, colour, colour);
}

void CPicturePainter::FillGradient(double left, double top, double right, double bottom, COLORREF from, COLORREF to) {
  // Edges are rounded to pixels and the right and bottom ones are excluded, so rectangles that
  // share an edge neither overlap nor leave a gap. At scale 2, left 1.5 and right 4 fill columns 3
  // to 7.
  const int x0 = static_cast<int>(std::lround(left * mScale)), x1 = static_cast<int>(std::lround(right * mScale));
  const int y0 = static_cast<int>(std::lround(top * mScale)), y1 = static_cast<int>(std::lround(bottom * mScale));
  for (int y = y0; y < y1; ++y) {
    // Dividing by one less than the row count lets the last row reach the end colour: five rows
    // get 0, 0.25, 0.5, 0.75 and 1. A single row would divide by zero, so it takes the start
    // colour.
    const double t = y1 - y0 > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0.0;
    const COLORREF colour = RGB(Mix(GetRValue(from), GetRValue(to), t), Mix(GetGValue(from), GetGValue(to), t),
                                Mix(GetBValue(from), GetBValue(to), t));
    for (int x = x0; x < x1; ++x) Put(x, y, colour);
  }
}

// Even-odd scanline fill: for each pixel row, the edges crossing its centre line are sorted by x
// and filled in pairs. The triangle (0,0), (4,0), (0,4) at scale 1 has crossings 0 and 2.5 in row
// 1, which fills pixels 0 and 1.
void CPicturePainter::FillPolygon(const std::vector<std::pair<double, double>>& points, COLORREF colour) {
  for (int y = 0; y < mPixels.height; ++y) {
    const double sampleY = (y + 0.5) / mScale;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto [ax, ay] = points[i];
      const auto [bx, by] = points[(i + 1) % points.size()];
      // With <= on both ends, a vertex lying on the line is counted consistently and crossings
      // come in pairs. A horizontal edge fails the test, so by - ay is not zero here.
      if ((ay <= sampleY) != (by <= sampleY)) crossings.push_back(ax + (sampleY - ay) * (bx - ax) / (by - ay));
    }
    std::sort(crossings.begin(), crossings.end());
    // The pixels whose centres lie from one crossing up to the next.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(crossings[i] * mScale - 0.5));
           x < static_cast<int>(std::ceil(crossings[i + 1] * mScale - 0.5)); ++x)
        Put(x, y, colour);
  }
}

void CPicturePainter::FillEllipse(double left, double top, double right, double bottom, COLORREF colour) {
  const double cx = (left + right) / 2, cy = (top + bottom) / 2, rx = (right - left) / 2, ry = (bottom - top) / 2;
  for (int y = static_cast<int>(top * mScale); y < static_cast<int>(std::ceil(bottom * mScale)); ++y)
    for (int x = static_cast<int>(left * mScale); x < static_cast<int>(std::ceil(right * mScale)); ++x) {
      // The pixel centre is measured in radii from the middle, so the ellipse becomes a unit
      // circle.
      const double dx = ((x + 0.5) / mScale - cx) / rx, dy = ((y + 0.5) / mScale - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Put(x, y, colour);
    }
}

// The frame lies inside the rectangle and is one logical unit thick, which is as many pixels as
// the scale.
void CPicturePainter::FrameRect(double left, double top, double right, double bottom, COLORREF colour) {
  FillRect(left, top, right, top + 1, colour);
  FillRect(left, bottom - 1, right, bottom, colour);
  FillRect(left, top, left + 1, bottom, colour);
  FillRect(right - 1, top, right, bottom, colour);
}

namespace {

// The 1-bit mask of a 24-bit picture, 1 where it is `transparent`; those pixels are made black,
// so that the picture drawn over the masked background leaves it as it is.
SPixels TakeMask(SPixels& colour, COLORREF transparent) {
  // Rows are padded to 16 bits. A width of 3 needs 9 colour bytes and takes 10; a width of 17
  // takes 4 mask bytes.
  const int colourStride = (colour.width * 3 + 1) & ~1;
  const int maskStride = (colour.width + 15) / 16 * 2;
  SPixels mask{colour.width, colour.height, 1, std::vector<BYTE>(static_cast<std::size_t>(maskStride * colour.height))};
  for (int y = 0; y < colour.height; ++y)
    for (int x = 0; x < colour.width; ++x) {
      BYTE* pixel = &colour.bits[static_cast<std::size_t>(y * colourStride + x * 3)];
      if (RGB(pixel[2], pixel[1], pixel[0]) != transparent) continue;
      pixel[0] = pixel[1] = pixel[2] = 0;
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the second byte of its row.
      mask.bits[static_cast<std::size_t>(y * maskStride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  return mask;
}

}  // namespace

SIconResource MaskedIcon(SPixels normal, SPixels doubled, COLORREF transparent, int hotX, int hotY) {
  SIconResource icon;
  // The masks come first, since TakeMask reads the pictures and blackens their keyed pixels in
  // place before they are moved into the icon.
  icon.mask = TakeMask(normal, transparent);
  icon.doubledMask = TakeMask(doubled, transparent);
  icon.colour = std::move(normal);
  icon.doubledColour = std::move(doubled);
  icon.hotX = hotX;
  icon.hotY = hotY;
  return icon;
}
