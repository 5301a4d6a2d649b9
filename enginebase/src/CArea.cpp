/*
 * Stores a rectangle as its left and top plus its size.
 */
#include "enginebase/CArea.h"

CArea::~CArea() = default;

void CArea::Set(USHORT left, USHORT top, USHORT width, USHORT height) {
  mLeft = left;
  mTop = top;
  mWidth = width;
  mHeight = height;
}
