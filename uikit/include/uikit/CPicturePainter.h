#pragma once
// Draws the toolkit's pictures into resource pixels (24-bit, top-down, rows padded to 2 bytes),
// in units of the picture's normal size: a painter made with scale 2 draws the same picture at
// twice the size, for double-size displays.
#include <utility>
#include <vector>

#include "win32/Gdi.h"
#include "win32/Resource.h"

class CPicturePainter {
 public:
  // A picture of `width` x `height` units in `background`.
  CPicturePainter(int width, int height, COLORREF background, int scale = 1);

  void FillRect(double left, double top, double right, double bottom, COLORREF colour);
  // Top to bottom from one colour to the other.
  void FillGradient(double left, double top, double right, double bottom, COLORREF from, COLORREF to);
  // The polygon's inside by the even-odd rule, sampled at pixel centres.
  void FillPolygon(const std::vector<std::pair<double, double>>& points, COLORREF colour);
  void FillEllipse(double left, double top, double right, double bottom, COLORREF colour);
  // A frame one unit wide inside the rectangle.
  void FrameRect(double left, double top, double right, double bottom, COLORREF colour);

  SPixels Take() { return std::move(mPixels); }

 private:
  void Put(int x, int y, COLORREF colour);
  int Stride() const { return (mPixels.width * 3 + 1) & ~1; }

  SPixels mPixels;
  int mScale;
};

// The picture drawn at its size and again at twice its size.
template <class Draw>
SBitmapResource DrawnTwice(int width, int height, COLORREF background, Draw draw) {
  CPicturePainter normal(width, height, background, 1), doubled(width, height, background, 2);
  draw(normal);
  draw(doubled);
  return {normal.Take(), doubled.Take()};
}

// An icon, or a cursor with its hot spot, drawn at its size and at twice its size: every pixel
// left in `transparent` shows what lies beneath.
SIconResource MaskedIcon(SPixels normal, SPixels doubled, COLORREF transparent, int hotX = 0, int hotY = 0);

template <class Draw>
SIconResource DrawnIcon(int size, COLORREF transparent, Draw draw, int hotX = 0, int hotY = 0) {
  SBitmapResource pictures = DrawnTwice(size, size, transparent, draw);
  return MaskedIcon(std::move(pictures.normal), std::move(pictures.doubled), transparent, hotX, hotY);
}
