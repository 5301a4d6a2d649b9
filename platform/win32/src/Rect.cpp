/*
 * Works on half-open rectangles: left and top lie inside, right and bottom just outside. A null
 * pointer makes a call return FALSE, except that IsRectEmpty counts it as empty.
 */
#include "win32/Rect.h"

#include <algorithm>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL IsRectEmpty(LPCRECT rect) {
  // An inverted rectangle is as empty as one of zero width or height.
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
                 a->bottom == b->bottom
             ? TRUE
             : FALSE;
}

BOOL IntersectRect(LPRECT result, LPCRECT a, LPCRECT b) {
  if (!result || !a || !b) return FALSE;
  const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom)};
  // Rectangles that merely touch do not intersect: 0..10 and 10..20 give left 10 and right 10, so
  // result is zeroed and FALSE returned.
  if (IsRectEmpty(&r)) return SetRectEmpty(result) && FALSE;
  *result = r;
  return TRUE;
}

BOOL UnionRect(LPRECT result, LPCRECT a, LPCRECT b) {
  if (!result || !a || !b) return FALSE;
  if (IsRectEmpty(a) && IsRectEmpty(b)) return SetRectEmpty(result) && FALSE;
  // An empty operand must not stretch the union: {0,0,0,0} with {5,5,9,9} gives {5,5,9,9}, not
  // {0,0,9,9}.
  if (IsRectEmpty(a)) {
    *result = *b;
  } else if (IsRectEmpty(b)) {
    *result = *a;
  } else {
    *result = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
               std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

BOOL PtInRect(LPCRECT rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}
