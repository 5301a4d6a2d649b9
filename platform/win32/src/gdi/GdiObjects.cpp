// Brushes, pens, regions, stock objects and the system colours.
#include "GdiObjects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <set>

#include "../THandleTable.h"
#include "BitmapStore.h"
#include "Pixels.h"

namespace gdi {
namespace {

// Keeps brushes, pens, regions and fonts in one handle table per kind and resolves their handles
// for the drawing code. The create calls add objects; BrushOf, PenOf and FontOf copy them out with
// a fallback for unknown handles, while FindRegion points at the table's own region, so CombineRgn
// and OffsetRgn change it in place. Stock objects live in the same tables, are made together on
// the first call of Stock(), and are recorded there so that DeleteGdiObject refuses them. Region
// set arithmetic goes through Combine, which EqualRgn also uses.
THandleTable<SBrush> sBrushes;
THandleTable<SPen> sPens;
THandleTable<SRegion> sRegions;
THandleTable<SFont> sFonts;

LOGFONTA DialogFont() {
  LOGFONTA font{};
  font.lfHeight = -11;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(font.lfFaceName, "MS Sans Serif");
  return font;
}

// Light theme colours, by COLOR_ index, until a backend reads the desktop's.
constexpr std::array<COLORREF, 25> kSysColours = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225)};

// Win32 accepts COLOR_x + 1 in place of a brush handle, so the values 1 to 25 are colour indexes
// and not table handles. Null is 0 and stays out.
bool IsSysColourBrush(const void* handle) {
  const auto value = reinterpret_cast<ULONG_PTR>(handle);
  return value >= 1 && value <= kSysColours.size();
}

// `objects` is indexed by the stock object number, `colourBrushes` by the COLOR_ index; `all`
// repeats their handles and the font's for the lookup in DeleteGdiObject.
struct SStock {
  std::array<HGDIOBJ, 9> objects{};
  std::array<HBRUSH, kSysColours.size()> colourBrushes{};
  HFONT dialogFont = nullptr;
  std::set<const void*> all;
};

// The local static is initialised once, even when several threads arrive together, and the SStock
// it points to is not freed.
const SStock& Stock() {
  static const SStock* stock = [] {
    auto* made = new SStock;
    const auto brush = [](bool hollow, COLORREF colour) {
      return static_cast<HGDIOBJ>(sBrushes.Add(std::make_unique<SBrush>(SBrush{hollow, colour})));
    };
    const auto pen = [](int style, COLORREF colour) {
      return static_cast<HGDIOBJ>(sPens.Add(std::make_unique<SPen>(SPen{style, 1, colour})));
    };
    // The order is the index GetStockObject uses: brushes from WHITE_BRUSH (0) to the hollow one
    // (5), then the pens, with BLACK_PEN at 7.
    made->objects = {brush(false, RGB(255, 255, 255)), brush(false, RGB(192, 192, 192)),
                     brush(false, RGB(128, 128, 128)), brush(false, RGB(64, 64, 64)),
                     brush(false, RGB(0, 0, 0)),       brush(true, 0),
                     pen(PS_SOLID, RGB(255, 255, 255)), pen(PS_SOLID, RGB(0, 0, 0)),
                     pen(PS_NULL, 0)};
    for (std::size_t i = 0; i < kSysColours.size(); ++i)
      made->colourBrushes[i] = static_cast<HBRUSH>(brush(false, kSysColours[i]));
    made->dialogFont = reinterpret_cast<HFONT>(sFonts.Add(std::make_unique<SFont>(SFont{DialogFont()})));
    // A handle left out of this set could be deleted by a caller, and later GetStockObject or
    // GetSysColorBrush calls would hand out a dead handle.
    made->all.insert(made->dialogFont);
    made->all.insert(made->objects.begin(), made->objects.end());
    made->all.insert(made->colourBrushes.begin(), made->colourBrushes.end());
    return made;
  }();
  return *stock;
}

}  // namespace

EObjectKind KindOf(const void* handle) {
  if (!handle) return EObjectKind::kNone;
  if (FindBitmap(handle)) return EObjectKind::kBitmap;
  if (sBrushes.Find(handle)) return EObjectKind::kBrush;
  if (sPens.Find(handle)) return EObjectKind::kPen;
  if (sRegions.Find(handle)) return EObjectKind::kRegion;
  if (sFonts.Find(handle)) return EObjectKind::kFont;
  return EObjectKind::kNone;
}

// The colour index test comes before the table lookup: handle value 6 means index 5, RGB(255, 255,
// 255). The copy shares its pattern through the shared_ptr, so it outlives deletion of the brush.
SBrush BrushOf(HBRUSH brush) {
  if (IsSysColourBrush(brush))
    return {false, GetSysColor(static_cast<int>(reinterpret_cast<ULONG_PTR>(brush)) - 1)};
  return sBrushes.Copy(brush).value_or(SBrush{true, 0});
}

SPen PenOf(HPEN pen) { return sPens.Copy(pen).value_or(SPen{PS_NULL, 0, 0}); }

LOGFONTA FontOf(HFONT font) {
  const std::optional<SFont> found = sFonts.Copy(font);
  return found ? found->logical : DialogFont();
}

SRegion* FindRegion(const void* handle) { return sRegions.Find(handle); }

bool DeleteGdiObject(const void* handle) {
  if (Stock().all.count(handle)) return false;
  return sBrushes.Delete(handle) || sPens.Delete(handle) || sRegions.Delete(handle) ||
         sFonts.Delete(handle);
}

// UnionRect ignores an empty rectangle, so the zero start box does not pull in the origin: {5, 5,
// 9, 9} alone gives itself. An empty region gives all zeros.
RECT Bounds(const SRegion& region) {
  RECT box{0, 0, 0, 0};
  for (const RECT& rect : region.rects) UnionRect(&box, &box, &rect);
  return box;
}

// PtInRect counts the left and top edges as inside and the right and bottom as outside: {0, 0, 10,
// 10} holds (9, 9) but not (10, 10).
bool Contains(const SRegion& region, int x, int y) {
  const POINT point{x, y};
  return std::any_of(region.rects.begin(), region.rects.end(),
                     [&](const RECT& rect) { return PtInRect(&rect, point); });
}

// Walks the cells row by row and joins neighbouring ones that are in the result into runs. For
// RGN_XOR of {0, 0, 10, 10} and {5, 0, 15, 10} the x edges are 0, 5, 10, 15; the middle cell is in
// both, so the result is {0, 0, 5, 10} and {10, 0, 15, 10}.
SRegion Combine(const SRegion& a, const SRegion& b, int mode) {
  if (mode == RGN_COPY) return a;
  // Cut the plane along every edge of both; each cell lies wholly inside or outside each region.
  std::vector<LONG> xs, ys;
  for (const SRegion* region : {&a, &b})
    for (const RECT& rect : region->rects) {
      xs.insert(xs.end(), {rect.left, rect.right});
      ys.insert(ys.end(), {rect.top, rect.bottom});
    }
  // Sorting first lets unique drop every repeat, so neighbouring edges differ and no cell is
  // empty.
  for (auto* edges : {&xs, &ys}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  SRegion result;
  // Written as row + 1 < size because two empty regions leave no edges, and size() - 1 would wrap
  // round.
  for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
    RECT run{0, ys[row], 0, ys[row + 1]};
    bool open = false;
    for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
      // The top left corner can stand for the whole cell, since Contains includes those edges and
      // no rectangle's edge runs through a cell.
      const bool inA = Contains(a, xs[column], ys[row]);
      const bool inB = Contains(b, xs[column], ys[row]);
      const bool in = mode == RGN_AND ? inA && inB
                      : mode == RGN_OR ? inA || inB
                      : mode == RGN_XOR ? inA != inB
                                        : inA && !inB;
      if (in && !open) run.left = xs[column];
      if (!in && open) {
        run.right = xs[column];
        result.rects.push_back(run);
      }
      open = in;
    }
    // A run that reaches the last column has no outside cell after it to close it.
    if (open) {
      run.right = xs.back();
      result.rects.push_back(run);
    }
  }
  return result;
}

}  // namespace gdi

using gdi::SRegion;

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= static_cast<int>(gdi::kSysColours.size())) return 0;
  return gdi::kSysColours[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= static_cast<int>(gdi::kSysColours.size())) return nullptr;
  return gdi::Stock().colourBrushes[static_cast<std::size_t>(index)];
}

// DEFAULT_GUI_FONT is tested first because its number lies beyond the end of the array.
HGDIOBJ GetStockObject(int kind) {
  if (kind == DEFAULT_GUI_FONT) return gdi::Stock().dialogFont;
  const auto& objects = gdi::Stock().objects;
  if (kind < 0 || kind >= static_cast<int>(objects.size()) || kind == 3) return nullptr;
  return objects[static_cast<std::size_t>(kind)];
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return reinterpret_cast<HBRUSH>(gdi::sBrushes.Add(std::make_unique<gdi::SBrush>(gdi::SBrush{false, colour})));
}

// Copies the pixels by row, so the bitmap may be changed or deleted afterwards without touching
// the brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  gdi::SMemoryBitmap* tile = gdi::FindBitmap(bitmap);
  if (!tile) return nullptr;
  auto pattern = std::make_shared<gdi::SPattern>();
  pattern->width = tile->width;
  pattern->height = tile->height;
  pattern->monochrome = tile->bitsPerPixel == 1 && tile->palette.empty();
  for (LONG y = 0; y < tile->height; ++y)
    for (LONG x = 0; x < tile->width; ++x) pattern->colours.push_back(gdi::ReadPixel(*tile, x, y));
  // Braced initialisers run left to right, so the first colour is read before the pattern is moved
  // away.
  gdi::SBrush brush{false, pattern->colours.front(), std::move(pattern)};
  return reinterpret_cast<HBRUSH>(gdi::sBrushes.Add(std::make_unique<gdi::SBrush>(std::move(brush))));
}

// A width of 0 or less becomes 1, which Rectangle relies on when it works out its inset.
HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_DOT && style != PS_NULL) return nullptr;
  return reinterpret_cast<HPEN>(
      gdi::sPens.Add(std::make_unique<gdi::SPen>(gdi::SPen{style, std::max(width, 1), colour})));
}

namespace {

int KindOfRegion(const SRegion& region) {
  return region.rects.empty() ? NULLREGION : region.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// The corners may come in either order: (10, 10, 0, 0) gives {0, 0, 10, 10}. An empty rectangle
// still gives a handle, to a region with no rectangles.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<SRegion>();
  RECT rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  if (!IsRectEmpty(&rect)) region->rects.push_back(rect);
  return reinterpret_cast<HRGN>(gdi::sRegions.Add(std::move(region)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  SRegion* target = gdi::FindRegion(dest);
  const SRegion* first = gdi::FindRegion(a);
  // RGN_COPY ignores `b`, which may then be null; using `first` here lets the check below pass.
  // Combine returns a new region, so `dest` may also be `a` or `b`.
  const SRegion* second = mode == RGN_COPY ? first : gdi::FindRegion(b);
  if (!target || !first || !second || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  *target = gdi::Combine(*first, *second, mode);
  return KindOfRegion(*target);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  SRegion* found = gdi::FindRegion(region);
  if (!found) return ERROR;
  for (RECT& rect : found->rects) OffsetRect(&rect, dx, dy);
  return KindOfRegion(*found);
}

int GetRgnBox(HRGN region, LPRECT box) {
  const SRegion* found = gdi::FindRegion(region);
  if (!found || !box) return ERROR;
  *box = gdi::Bounds(*found);
  return KindOfRegion(*found);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  const SRegion* found = gdi::FindRegion(region);
  return found && gdi::Contains(*found, x, y) ? TRUE : FALSE;
}

// Compares areas, not lists: {0, 0, 10, 10} equals the pair {0, 0, 10, 5} and {0, 5, 10, 10}, as
// their XOR is empty.
BOOL EqualRgn(HRGN a, HRGN b) {
  const SRegion* first = gdi::FindRegion(a);
  const SRegion* second = gdi::FindRegion(b);
  if (!first || !second) return FALSE;
  return gdi::Combine(*first, *second, RGN_XOR).rects.empty() ? TRUE : FALSE;
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  gdi::SFont made{*font};
  // The caller's name may fill the array without a terminator; this cuts it to a proper C string.
  made.logical.lfFaceName[LF_FACESIZE - 1] = '\0';
  return reinterpret_cast<HFONT>(gdi::sFonts.Add(std::make_unique<gdi::SFont>(made)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA font{height, width, escapement, orientation, weight,
                static_cast<BYTE>(italic), static_cast<BYTE>(underline),
                static_cast<BYTE>(strikeOut), static_cast<BYTE>(charSet),
                static_cast<BYTE>(outPrecision), static_cast<BYTE>(clipPrecision),
                static_cast<BYTE>(quality), static_cast<BYTE>(pitchAndFamily), {}};
  // The array starts as zeros and its last byte is not written, so a long name still ends in a
  // terminator.
  if (face) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&font);
}

int GetObjectA(HFONT font, int size, LOGFONTA* description) {
  const std::optional<gdi::SFont> found = gdi::sFonts.Copy(font);
  if (!found || !description || size < static_cast<int>(sizeof(LOGFONTA))) return 0;
  *description = found->logical;
  return sizeof(LOGFONTA);
}
