#pragma once
// Reading and writing one pixel of a memory bitmap as a colour, in any of its formats.
#include "BitmapStore.h"
#include "win32/CommonControls.h"

namespace gdi {

// The point must lie inside the bitmap.
COLORREF ReadPixel(SMemoryBitmap& bitmap, LONG x, LONG y);
// Low-depth bitmaps take the nearest colour of their palette (or grey ramp).
void WritePixel(SMemoryBitmap& bitmap, LONG x, LONG y, COLORREF colour);

}  // namespace gdi
