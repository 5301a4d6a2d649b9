#pragma once
// A rectangle of a frame in pixels: left and top edges, width and height.
#include "win32/Types.h"

class CArea {
 public:
  CArea() = default;
  CArea(const CArea&) = default;
  CArea& operator=(const CArea&) = default;
  virtual ~CArea();

  void SetLeft(USHORT left) { mLeft = left; }
  void SetTop(USHORT top) { mTop = top; }
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  void Set(USHORT left, USHORT top, USHORT width, USHORT height);

  USHORT GetLeft() const { return mLeft; }
  USHORT GetTop() const { return mTop; }
  USHORT GetWidth() const { return mWidth; }
  USHORT GetHeight() const { return mHeight; }
  // Integer halving: the centre of an even-sized area is the first pixel of its right or lower half.
  USHORT GetXCenter() const { return static_cast<USHORT>(mLeft + mWidth / 2); }
  USHORT GetYCenter() const { return static_cast<USHORT>(mTop + mHeight / 2); }

 private:
  USHORT mLeft = 0;
  USHORT mTop = 0;
  USHORT mWidth = 0;
  USHORT mHeight = 0;
};
