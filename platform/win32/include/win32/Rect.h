#pragma once
// Points, sizes and rectangles in pixels. A rectangle excludes its right and bottom edges.
#include "win32/Types.h"

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL IsRectEmpty(LPCRECT rect);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves each edge outwards by dx and dy (inwards when negative).
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL EqualRect(LPCRECT a, LPCRECT b);
// Both return FALSE and an empty result when the result is empty.
BOOL IntersectRect(LPRECT result, LPCRECT a, LPCRECT b);
// An empty operand does not widen the union.
BOOL UnionRect(LPRECT result, LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rect, POINT point);
