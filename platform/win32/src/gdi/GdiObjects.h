#pragma once
// The drawing objects behind HBRUSH, HPEN and HRGN handles (bitmaps are in BitmapStore.h).
#include <memory>
#include <vector>

#include "win32/Gdi.h"
#include "win32/Text.h"

namespace gdi {

enum class EObjectKind { kNone, kBitmap, kBrush, kPen, kRegion, kFont };

// The tile of a pattern brush, its colours by row; a monochrome one holds black and white.
struct SPattern {
  LONG width;
  LONG height;
  bool monochrome;
  std::vector<COLORREF> colours;
};

struct SBrush {
  bool hollow;
  COLORREF colour;
  std::shared_ptr<const SPattern> pattern = nullptr;  // tiles instead of the colour
};

struct SPen {
  int style;
  int width;
  COLORREF colour;
};

struct SFont {
  LOGFONTA logical;
};

// Disjoint rectangles, none empty.
struct SRegion {
  std::vector<RECT> rects;
};

EObjectKind KindOf(const void* handle);
// A copy of the object, read under the table's lock (null handles give a hollow brush, a null pen
// and an empty region). A brush of COLOR_x + 1 is that system colour.
SBrush BrushOf(HBRUSH brush);
SPen PenOf(HPEN pen);
// A null or unknown handle gives the dialog font.
LOGFONTA FontOf(HFONT font);
// Null when the handle is not a region.
SRegion* FindRegion(const void* handle);
// Deletes a brush, pen, region or font that is not a stock object; false otherwise.
bool DeleteGdiObject(const void* handle);
// A memory DC of the screen's format (a 1 x 1 colour bitmap), the desktop's DC: blits from it
// read the display's pixels, and focus rectangles drawn on it show on the display.
HDC CreateScreenDc();

// Region arithmetic.
SRegion Combine(const SRegion& a, const SRegion& b, int mode);
bool Contains(const SRegion& region, int x, int y);
RECT Bounds(const SRegion& region);

}  // namespace gdi
