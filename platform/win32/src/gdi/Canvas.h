#pragma once
// The state of a memory DC and the pixel-level drawing every operation goes through.
#include <cstdlib>
#include <optional>

#include "GdiObjects.h"
#include "Pixels.h"

namespace gdi {

struct SMemoryDc {
  HBITMAP bitmap;
  HBITMAP ownBitmap;  // the 1 x 1 monochrome bitmap a new DC holds
  HBRUSH brush;
  HPEN pen;
  COLORREF text = RGB(0, 0, 0);
  COLORREF background = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT position{0, 0};
  HFONT font;
  std::optional<SRegion> clip;
  bool screen = false;  // the desktop's: blits from it read the display, focus rectangles draw on it
};

// Null when the handle is not a memory DC.
SMemoryDc* Dc(HDC dc);

// What a drawing call works on: the DC and its bitmap, with bounds and clip checks.
class CCanvas {
 public:
  explicit CCanvas(HDC handle) : mDc(Dc(handle)), mBitmap(mDc ? FindBitmap(mDc->bitmap) : nullptr) {}
  explicit operator bool() const { return mBitmap != nullptr; }
  SMemoryDc& State() { return *mDc; }
  SMemoryBitmap& Bitmap() { return *mBitmap; }

  bool Inside(LONG x, LONG y) const {
    return x >= 0 && y >= 0 && x < mBitmap->width && y < mBitmap->height &&
           (!mDc->clip || Contains(*mDc->clip, x, y));
  }
  COLORREF Read(LONG x, LONG y) { return ReadPixel(*mBitmap, x, y); }
  void Plot(LONG x, LONG y, COLORREF colour) {
    if (Inside(x, y)) WritePixel(*mBitmap, x, y, colour);
  }
  void Invert(LONG x, LONG y) {
    if (Inside(x, y)) WritePixel(*mBitmap, x, y, Read(x, y) ^ 0xFFFFFF);
  }
  // The brush's colour at a point: its own, or its tile's there (a monochrome tile in the DC's
  // text and background colours).
  COLORREF BrushColour(const SBrush& brush, LONG x, LONG y) const {
    if (!brush.pattern) return brush.colour;
    const SPattern& tile = *brush.pattern;
    const LONG column = ((x % tile.width) + tile.width) % tile.width;
    const LONG row = ((y % tile.height) + tile.height) % tile.height;
    const COLORREF colour = tile.colours[static_cast<std::size_t>(row * tile.width + column)];
    if (!tile.monochrome) return colour;
    return colour ? mDc->background : mDc->text;
  }
  void Fill(const RECT& rect, const SBrush& brush) {
    if (brush.hollow) return;
    RECT bounds{0, 0, mBitmap->width, mBitmap->height};
    RECT area;
    if (!IntersectRect(&area, &rect, &bounds)) return;
    for (LONG y = area.top; y < area.bottom; ++y)
      for (LONG x = area.left; x < area.right; ++x) Plot(x, y, BrushColour(brush, x, y));
  }
  // A pen's dot: a square of its width around the point.
  void Dot(LONG x, LONG y, const SPen& pen) {
    const LONG before = (pen.width - 1) / 2;
    for (LONG dy = 0; dy < pen.width; ++dy)
      for (LONG dx = 0; dx < pen.width; ++dx) Plot(x - before + dx, y - before + dy, pen.colour);
  }
  // Bresenham, the end point excluded; dotted pens draw every other pixel.
  void Line(POINT from, POINT to, const SPen& pen) {
    if (pen.style == PS_NULL) return;
    const LONG dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const LONG sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    LONG error = dx + dy;
    for (int step = 0; from.x != to.x || from.y != to.y; ++step) {
      if (pen.style != PS_DOT || step % 2 == 0) Dot(from.x, from.y, pen);
      const LONG twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        from.x += sx;
      }
      if (twice <= dx) {
        error += dx;
        from.y += sy;
      }
    }
  }

 private:
  SMemoryDc* mDc;
  SMemoryBitmap* mBitmap;
};

}  // namespace gdi
