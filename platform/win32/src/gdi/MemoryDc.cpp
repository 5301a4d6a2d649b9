// Memory device contexts: drawing into the pixels of the selected bitmap.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "../THandleTable.h"
#include "BitmapStore.h"
#include "GdiObjects.h"
#include "Canvas.h"
#include "DesktopScreen.h"
#include "Pixels.h"
#include "win32/Gdi.h"
#include "win32/WindowBackend.h"

namespace gdi {
namespace {

// Draws into bitmaps held in memory, each DC being a table entry with the selected bitmap, brush,
// pen, font, colours, position and clip. State calls change that entry directly, while pixel calls
// wrap the DC in a CCanvas and test it before use. BitBlt, PatBlt, InvertRect and the DIB calls
// all come down to StretchBlt, which handles raster operations, scaling, mirroring and colour
// conversion pixel by pixel, with a row copy for the plain 32-bit case. A blit from a DC marked
// `screen` first reads the display into a temporary bitmap and then runs as usual.
constexpr LONG kMaxSide = 1 << 15;

THandleTable<SMemoryDc> sDcs;

}  // namespace

// Points at the table's own entry, so writes through it change the DC; null for an unknown handle.
SMemoryDc* Dc(HDC dc) { return sDcs.Find(dc); }

namespace {

// One raster operation on a destination and a source colour (and the brush's for PATCOPY).
COLORREF Raster(DWORD rop, COLORREF dest, COLORREF source, COLORREF pattern) {
  // SRCCOPY falls to the default. A COLORREF uses its low 24 bits, and the masks keep the top byte
  // clear. SRCINVERT undoes itself: 0x0000FF with 0x00FFFF gives 0x00FF00, and once more gives
  // 0x0000FF.
  switch (rop) {
    case SRCPAINT: return dest | source;
    case SRCAND: return dest & source;
    case SRCINVERT: return (dest ^ source) & 0xFFFFFF;
    case PATCOPY: return pattern;
    case PATINVERT: return (dest ^ pattern) & 0xFFFFFF;
    case DSTINVERT: return dest ^ 0xFFFFFF;
    case BLACKNESS: return RGB(0, 0, 0);
    case WHITENESS: return RGB(255, 255, 255);
    default: return source;
  }
}

bool UsesSource(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT;
}

// CreateDIBSection gives a 1-bit section a palette, so such a section counts as a colour bitmap
// and goes through no monochrome conversion.
bool IsMonochrome(const SMemoryBitmap& bitmap) {
  return bitmap.bitsPerPixel == 1 && bitmap.palette.empty();
}

// A source colour as the destination sees it: the monochrome conversions of the blits.
COLORREF Converted(CCanvas& source, CCanvas& dest, COLORREF colour) {
  // Going from monochrome to colour, set bits take the destination's background colour and clear
  // bits its text colour. Going the other way, pixels equal to the source's background colour turn
  // white and the rest black, which is how a mask is made from a key colour. Two bitmaps of the
  // same sort pass the colour on unchanged.
  const bool fromMono = IsMonochrome(source.Bitmap());
  const bool toMono = IsMonochrome(dest.Bitmap());
  if (fromMono && !toMono) return colour ? dest.State().background : dest.State().text;
  if (toMono && !fromMono)
    return colour == source.State().background ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return colour;
}

}  // namespace

}  // namespace gdi

using gdi::CCanvas;

HDC CreateCompatibleDC(HDC) {
  HBITMAP mono = CreateBitmap(1, 1, 1, 1, nullptr);
  auto dc = std::make_unique<gdi::SMemoryDc>();
  // SelectObject changes `bitmap` only. `ownBitmap` keeps naming the 1 x 1 placeholder, so
  // DeleteDC can free it whatever is selected by then.
  dc->bitmap = dc->ownBitmap = mono;
  dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return reinterpret_cast<HDC>(gdi::sDcs.Add(std::move(dc)));
}

BOOL DeleteDC(HDC dc) {
  gdi::SMemoryDc* found = gdi::Dc(dc);
  if (!found) return FALSE;
  // Read before the entry goes, since `found` is of no use after the table's Delete. A bitmap the
  // caller selected is left to the caller.
  HBITMAP own = found->ownBitmap;
  gdi::sDcs.Delete(dc);
  DeleteObject(own);
  return TRUE;
}

HWND GetDesktopWindow() {
  // An address of its own: never a handle of the window table.
  static char desktop;
  return reinterpret_cast<HWND>(&desktop);
}

namespace gdi {

// SRCCOPY between two fresh DCs does the conversion: whole rows when both bitmaps have 32 bits,
// otherwise pixel by pixel through StretchBlt. The caller owns the copy.
HBITMAP CopyAtDepth(HBITMAP source, UINT depth) {
  const SMemoryBitmap* from = FindBitmap(source);
  if (!from) return nullptr;
  HBITMAP copy = CreateBitmap(from->width, from->height, 1, depth, nullptr);
  if (!copy) return nullptr;
  HDC reading = CreateCompatibleDC(nullptr), writing = CreateCompatibleDC(nullptr);
  HGDIOBJ oldReading = SelectObject(reading, source), oldWriting = SelectObject(writing, copy);
  BitBlt(writing, 0, 0, from->width, from->height, reading, 0, 0, SRCCOPY);
  SelectObject(reading, oldReading);
  SelectObject(writing, oldWriting);
  DeleteDC(reading);
  DeleteDC(writing);
  return copy;
}

HDC CreateScreenDc() {
  // The screen's format is colour: what is made compatible with it has 32 bits.
  HDC dc = CreateCompatibleDC(nullptr);
  SMemoryDc* found = Dc(dc);
  // The monochrome placeholder is replaced in both fields, so the new bitmap is the selected one
  // and also the one DeleteDC frees.
  DeleteObject(found->ownBitmap);
  found->bitmap = found->ownBitmap = CreateBitmap(1, 1, 1, 32, nullptr);
  found->screen = true;
  return dc;
}

}  // namespace gdi

HDC CreateDCA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  return driver && strcasecmp(driver, "DISPLAY") == 0 ? gdi::CreateScreenDc() : nullptr;
}

// The DC is ignored: the answer describes the display. The window backend's rectangle stands in
// when the desktop gives no size, and 32 when it gives no depth.
int GetDeviceCaps(HDC, int index) {
  SIZE screen{};
  if (!gdi::desktop::ScreenSize(&screen)) {
    const RECT rect = GetWindowBackend().ScreenRect();
    screen = {rect.right - rect.left, rect.bottom - rect.top};
  }
  switch (index) {
    case HORZRES: return screen.cx;
    case VERTRES: return screen.cy;
    case BITSPIXEL: return gdi::desktop::BitsPerPixel() ? gdi::desktop::BitsPerPixel() : 32;
    case PLANES: return 1;
    default: return 0;
  }
}

// The depth follows the bitmap selected at the moment of the call: 1 bit when that is monochrome,
// otherwise 32, also for a null or unknown DC.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  const gdi::SMemoryDc* found = gdi::Dc(dc);
  gdi::SMemoryBitmap* selected = found ? gdi::FindBitmap(found->bitmap) : nullptr;
  const bool mono = selected && gdi::IsMonochrome(*selected);
  return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
  // Cleared first, so the caller finds null here after each of the failure returns below.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const WORD depth = header.biBitCount;
  const bool knownDepth = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 ||
                          depth == 32;
  const bool fields = header.biCompression == BI_BITFIELDS && (depth == 16 || depth == 32);
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || !knownDepth ||
      (header.biCompression != BI_RGB && !fields) || header.biWidth <= 0 ||
      header.biWidth > gdi::kMaxSide || header.biHeight == 0 ||
      std::abs(header.biHeight) > gdi::kMaxSide)
    return nullptr;
  auto bitmap = std::make_unique<gdi::SMemoryBitmap>();
  bitmap->width = header.biWidth;
  bitmap->height = std::abs(header.biHeight);
  bitmap->bitsPerPixel = depth;
  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 is 4
  // words, so 16 bytes.
  bitmap->rowBytes = (header.biWidth * depth + 31) / 32 * 4;
  bitmap->bottomUp = header.biHeight > 0;
  bitmap->dibSection = true;
  if (fields) {
    // With BI_BITFIELDS the colour masks sit where the palette would be. The second is green, and
    // 0x07E0 has the six bits of a 5-6-5 layout where 5-5-5 has five.
    const auto* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
    bitmap->rgb565 = depth == 16 && masks[1] == 0x07E0;
  }
  if (depth <= 8) {
    // A count of 0 means the full table, 256 entries at 8 bits. A larger count is capped, so 300
    // at 4 bits reads 16 entries.
    const DWORD entries = header.biClrUsed ? std::min<DWORD>(header.biClrUsed, 1u << depth) : 1u << depth;
    bitmap->palette.assign(info->bmiColors, info->bmiColors + entries);
  }
  // The cast widens the product before it can overflow: 32768 rows of 131072 bytes are 4 GiB, more
  // than 32 bits hold. The new pixels start as zeros.
  bitmap->bits.resize(static_cast<std::size_t>(bitmap->rowBytes) * bitmap->height);
  // Moving the unique_ptr leaves the vector's buffer where it is, so this pointer stays good for
  // the caller. Resizing `bits` later would leave it dangling.
  BYTE* pixels = bitmap->bits.data();
  HBITMAP handle = gdi::AddBitmap(std::move(bitmap));
  if (bits) *bits = pixels;
  return handle;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  gdi::SMemoryDc* found = gdi::Dc(dc);
  if (!found) return nullptr;
  // One lambda serves the four slot types and returns the handle it replaces, which callers select
  // back before they delete their own object.
  const auto swap = [&](auto& slot) {
    HGDIOBJ previous = slot;
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(object);
    return previous;
  };
  switch (gdi::KindOf(object)) {
    case gdi::EObjectKind::kBitmap: return swap(found->bitmap);
    case gdi::EObjectKind::kBrush: return swap(found->brush);
    case gdi::EObjectKind::kPen: return swap(found->pen);
    case gdi::EObjectKind::kFont: return swap(found->font);
    case gdi::EObjectKind::kRegion:
      // A region has no slot: it is copied into the DC's clip, so there is no earlier handle to
      // return and the region may be deleted afterwards.
      SelectClipRgn(dc, static_cast<HRGN>(object));
      return object;
    default: return nullptr;
  }
}

// Defines a setter and getter for one field of the DC. The setter returns the value it replaces,
// so a caller can put it back; `fallback` is the answer for an unknown DC.
#define LX_STATE_ACCESSORS(Set, Get, Type, field, fallback)             \
  Type Set(HDC dc, Type value) {                                        \
    gdi::SMemoryDc* found = gdi::Dc(dc);                                \
    if (!found) return fallback;                                        \
    return std::exchange(found->field, value);                          \
  }                                                                     \
  Type Get(HDC dc) {                                                    \
    const gdi::SMemoryDc* found = gdi::Dc(dc);                          \
    return found ? found->field : fallback;                             \
  }
LX_STATE_ACCESSORS(SetTextColor, GetTextColor, COLORREF, text, CLR_INVALID)
LX_STATE_ACCESSORS(SetBkColor, GetBkColor, COLORREF, background, CLR_INVALID)
LX_STATE_ACCESSORS(SetBkMode, GetBkMode, int, bkMode, 0)
#undef LX_STATE_ACCESSORS

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  CCanvas canvas(dc);
  if (!canvas || !canvas.Inside(x, y)) return CLR_INVALID;
  canvas.Plot(x, y, colour);
  // Reads the pixel back because a bitmap of low depth may store a different colour from the one
  // asked for.
  return canvas.Read(x, y);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  CCanvas canvas(dc);
  if (!canvas || !canvas.Inside(x, y)) return CLR_INVALID;
  return canvas.Read(x, y);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  CCanvas canvas(dc);
  if (!canvas || !rect) return 0;
  canvas.Fill(*rect, gdi::BrushOf(brush));
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  CCanvas canvas(dc);
  if (!canvas || !rect || IsRectEmpty(rect)) return 0;
  const gdi::SBrush paint = gdi::BrushOf(brush);
  const LONG l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  // The right and bottom edges are exclusive, so for {0, 0, 10, 10} the lower edge is row 9 and
  // the right one column 9. Corners are filled twice with the same paint.
  for (const RECT& edge : {RECT{l, t, r, t + 1}, RECT{l, b - 1, r, b}, RECT{l, t, l + 1, b},
                           RECT{r - 1, t, r, b}})
    canvas.Fill(edge, paint);
  return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  CCanvas canvas(dc);
  if (!canvas) return FALSE;
  const gdi::SPen pen = gdi::PenOf(canvas.State().pen);
  // With no pen, (0, 0, 10, 10) fills columns and rows 0 to 8.
  if (pen.style == PS_NULL) {
    // Without an outline the fill keeps to where the outline's inner edge would be.
    canvas.Fill(RECT{left, top, right - 1, bottom - 1}, gdi::BrushOf(canvas.State().brush));
    return TRUE;
  }
  // The fill begins inside the outline: a pen of width 3 on (0, 0, 10, 10) leaves {3, 3, 7, 7} for
  // the brush.
  const LONG inset = pen.width;
  canvas.Fill(RECT{left + inset, top + inset, right - inset, bottom - inset},
              gdi::BrushOf(canvas.State().brush));
  // The lines are drawn inset so that a thick outline stays within the rectangle. For width 3 on
  // (0, 0, 10, 10), `half` is 1 and the lines run at 1 and 8, to cover 0 to 2 and 7 to 9. For
  // width 2 they run at 0 and 8, the odd pixel going to the right and below.
  const LONG half = (pen.width - 1) / 2;
  const LONG l = left + half, t = top + half, r = right - 1 - (pen.width - 1 - half),
             b = bottom - 1 - (pen.width - 1 - half);
  canvas.Line({l, t}, {r, t}, pen);
  canvas.Line({r, t}, {r, b}, pen);
  canvas.Line({r, b}, {l, b}, pen);
  canvas.Line({l, b}, {l, t}, pen);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  CCanvas canvas(dc);
  if (!canvas || !points || count < 2) return FALSE;
  const gdi::SBrush brush = gdi::BrushOf(canvas.State().brush);
  if (!brush.hollow) {
    LONG top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
      top = std::min(top, points[i].y);
      bottom = std::max(bottom, points[i].y);
    }
    // Even-odd, sampling each pixel at its centre.
    for (LONG y = top; y < bottom; ++y) {
      const double centre = y + 0.5;
      std::vector<double> crossings;
      for (int i = 0; i < count; ++i) {
        const POINT a = points[i], b = points[(i + 1) % count];
        // Vertices have whole coordinates and `centre` ends in .5, so no vertex lies on the
        // sampling line. Horizontal edges are skipped here too, which keeps the division below
        // from dividing by zero.
        if ((a.y <= centre) == (b.y <= centre)) continue;
        crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      // A closed outline crosses the line an even number of times, so the sorted crossings pair up
      // as entry and exit.
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Gives the first pixel whose centre is at or right of the crossing. Crossings at 2.0 and
        // 5.0 paint pixels 2, 3 and 4, so polygons that share an edge neither overlap nor leave a
        // gap there.
        const auto from = static_cast<LONG>(std::ceil(crossings[i] - 0.5));
        const auto to = static_cast<LONG>(std::ceil(crossings[i + 1] - 0.5));
        for (LONG x = from; x < to; ++x) canvas.Plot(x, y, brush.colour);
      }
    }
  }
  // The outline comes after the fill, so the pen's pixels lie on top. The modulo below joins the
  // last point to the first.
  const gdi::SPen pen = gdi::PenOf(canvas.State().pen);
  for (int i = 0; i < count; ++i) canvas.Line(points[i], points[(i + 1) % count], pen);
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  gdi::SMemoryDc* found = gdi::Dc(dc);
  if (!found) return FALSE;
  if (previous) *previous = found->position;
  found->position = {x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  CCanvas canvas(dc);
  if (!canvas) return FALSE;
  canvas.Line(canvas.State().position, {x, y}, gdi::PenOf(canvas.State().pen));
  // The end becomes the next start, so a run of LineTo calls after one MoveToEx draws a connected
  // path.
  canvas.State().position = {x, y};
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  const gdi::SMemoryDc* found = gdi::Dc(dc);
  // The desktop's DC has only a 1 x 1 bitmap of its own, so its focus rectangles go to the display
  // instead.
  if (found && found->screen && rect) return gdi::desktop::InvertFocusRect(*rect) ? TRUE : FALSE;
  CCanvas canvas(dc);
  if (!canvas || !rect || IsRectEmpty(rect)) return FALSE;
  const LONG l = rect->left, t = rect->top, r = rect->right - 1, b = rect->bottom - 1;
  // Every other pixel of the border, each drawn once (the corners are shared).
  for (LONG x = l; x <= r; x += 2) {
    canvas.Invert(x, t);
    // Inverting a pixel twice restores it, so a rectangle one pixel high must not be done again as
    // its own bottom row. For the same reason, drawing the same focus rectangle a second time
    // removes it.
    if (b != t) canvas.Invert(x, b);
  }
  // Row t is done above, so the sides start at t + 2 and stop before b. {0, 0, 5, 4} inverts
  // columns 0, 2 and 4 in rows 0 and 3, then columns 0 and 4 in row 2.
  for (LONG y = t + 2; y < b; y += 2) {
    canvas.Invert(l, y);
    if (r != l) canvas.Invert(r, y);
  }
  return TRUE;
}

namespace {

// The source area of a blit from the desktop's DC, read from the display into a bitmap of its
// own; a display that gives nothing leaves it black.
HBITMAP ReadScreenArea(int x, int y, int width, int height) {
  // Normalises a mirrored area: x 100 with width -20 becomes left 80 and w 20. The caller owns the
  // returned bitmap.
  const int left = width < 0 ? x + width : x, top = height < 0 ? y + height : y;
  const int w = std::abs(width), h = std::abs(height);
  if (w == 0 || h == 0 || w > gdi::kMaxSide || h > gdi::kMaxSide) return nullptr;
  HBITMAP area = CreateBitmap(w, h, 1, 32, nullptr);
  gdi::SMemoryBitmap* pixels = gdi::FindBitmap(area);
  if (pixels) gdi::desktop::ReadPixels({left, top, left + w, top + h}, pixels->bits.data());
  return area;
}

// A plain copy between two 32-bit bitmaps at one size, without clip: whole rows at once.
bool CopyRows(CCanvas& to, CCanvas& from, int x, int y, int width, int height, int sourceX, int sourceY) {
  gdi::SMemoryBitmap& dest = to.Bitmap();
  gdi::SMemoryBitmap& source = from.Bitmap();
  // False sends StretchBlt on to its pixel loop. A destination clip rules out whole rows, since it
  // may cut through them.
  if (dest.bitsPerPixel != 32 || source.bitsPerPixel != 32 || to.State().clip || width <= 0 || height <= 0) return false;
  // x - sourceX is where the source's column 0 lands, so the range is cut to both bitmaps: x 10
  // with sourceX -3 starts at 13. An empty overlap copies nothing and still counts as done.
  const int left = std::max({0, x, x - sourceX}), right = std::min({dest.width, x + width, x + source.width - sourceX});
  for (int row = std::max({0, y, y - sourceY}); row < std::min({dest.height, y + height, y + source.height - sourceY}); ++row)
    if (left < right)
      std::memcpy(dest.Row(row) + left * 4, source.Row(sourceY + row - y) + (sourceX + left - x) * 4,
                  static_cast<std::size_t>(right - left) * 4);
  return true;
}

}  // namespace

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
  const gdi::SMemoryDc* sourceDc = gdi::Dc(source);
  // Operations without a source skip this, as they need nothing from the display. The nested call
  // reads from an ordinary DC, so it does not come back here.
  if (sourceDc && sourceDc->screen && gdi::UsesSource(rop)) {
    HBITMAP area = ReadScreenArea(sourceX, sourceY, sourceWidth, sourceHeight);
    if (!area) return FALSE;
    HDC reading = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(reading, area);
    // The bitmap holds just the normalised area, so a mirrored read starts at its far edge: width
    // -20 gives fromX 20, which the nested call turns back into columns 0 to 19.
    const int fromX = sourceWidth < 0 ? -sourceWidth : 0, fromY = sourceHeight < 0 ? -sourceHeight : 0;
    const BOOL done = StretchBlt(dest, x, y, width, height, reading, fromX, fromY, sourceWidth, sourceHeight, rop);
    SelectObject(reading, old);
    DeleteDC(reading);
    DeleteObject(area);
    return done;
  }
  CCanvas to(dest);
  if (!to) return FALSE;
  CCanvas from(source);
  if (rop == SRCCOPY && from && width > 0 && height > 0 && width == sourceWidth && height == sourceHeight &&
      CopyRows(to, from, x, y, width, height, sourceX, sourceY))
    return TRUE;
  // `from` may be unusable up to here because PatBlt passes a null source; that matters only to
  // operations that read one.
  if (gdi::UsesSource(rop) && (!from || sourceWidth == 0 || sourceHeight == 0)) return FALSE;
  const gdi::SBrush brush = gdi::BrushOf(to.State().brush);
  // A negative extent on either side mirrors; the pixels land in the normalised rectangle.
  const bool mirrorX = (width < 0) != (sourceWidth < 0), mirrorY = (height < 0) != (sourceHeight < 0);
  // A width of -4 at x 10 lands on columns 6 to 9. When both source and destination extents are
  // negative the two mirrorings cancel out.
  const int left = width < 0 ? x + width : x, top = height < 0 ? y + height : y;
  const int w = std::abs(width), h = std::abs(height);
  const int sl = sourceWidth < 0 ? sourceX + sourceWidth : sourceX;
  const int st = sourceHeight < 0 ? sourceY + sourceHeight : sourceY;
  const int sw = std::abs(sourceWidth), sh = std::abs(sourceHeight);
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) {
      const int tx = left + column, ty = top + row;
      if (!to.Inside(tx, ty)) continue;
      COLORREF colour = 0;
      if (gdi::UsesSource(rop)) {
        const int i = mirrorX ? w - 1 - column : column, j = mirrorY ? h - 1 - row : row;
        // Picks the nearest source pixel by integer scaling: 2 columns onto 4 give 0, 0, 1, 1, and
        // 4 onto 2 give 0 and 2. The product is taken in 64 bits so large extents do not overflow.
        const int sx = sl + static_cast<int>(static_cast<long long>(i) * sw / w);
        const int sy = st + static_cast<int>(static_cast<long long>(j) * sh / h);
        // Pixels that would come from beyond the source bitmap leave the destination as it was.
        if (sx < 0 || sy < 0 || sx >= from.Bitmap().width || sy >= from.Bitmap().height) continue;
        colour = gdi::Converted(from, to, from.Read(sx, sy));
      }
      // The brush colour is asked for by position because a pattern brush tiles and varies from
      // pixel to pixel.
      to.Plot(tx, ty, gdi::Raster(rop, to.Read(tx, ty), colour, to.BrushColour(brush, tx, ty)));
    }
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  // Source operations are refused since there is no source DC to read; the others get null and
  // zero extents, which StretchBlt accepts.
  if (gdi::UsesSource(rop)) return FALSE;
  return StretchBlt(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  if (!rect) return FALSE;
  return PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

namespace {

// A DIB section laid out as `info` says, selected into a DC of its own, for the DIB calls: blits
// in and out of it convert between the formats.
class CDibScratch {
 public:
  // Builds a private header, since the caller's is const and may carry another height. If the
  // section cannot be made, the object converts to false, and RowBytes and Size must not be
  // called.
  CDibScratch(const BITMAPINFO& info, LONG height) {
    // The header as given, with the height asked for (keeping the row order).
    struct {
      BITMAPINFOHEADER header;
      // Room for the largest palette straight after the header, as in BITMAPINFO, so that the
      // struct can be passed as one.
      RGBQUAD colours[256];
    } layout{};
    // Counts the entries that follow the header: the palette up to 8 bits, 256 for an 8-bit header
    // with biClrUsed 0, three masks for BI_BITFIELDS, otherwise none.
    const std::size_t colours = info.bmiHeader.biBitCount <= 8 ? (info.bmiHeader.biClrUsed ? info.bmiHeader.biClrUsed : 1u << info.bmiHeader.biBitCount)
                                : info.bmiHeader.biCompression == BI_BITFIELDS ? 3 : 0;
    // The cap of 256 keeps a large biClrUsed from writing past `layout`.
    std::memcpy(&layout, &info, sizeof(BITMAPINFOHEADER) + std::min<std::size_t>(colours, 256) * sizeof(RGBQUAD));
    layout.header.biSize = sizeof(BITMAPINFOHEADER);
    layout.header.biHeight = info.bmiHeader.biHeight < 0 ? -height : height;
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateDIBSection(mDc, reinterpret_cast<const BITMAPINFO*>(&layout), DIB_RGB_COLORS, &mBits, nullptr, 0);
    if (mBitmap) mOld = SelectObject(mDc, mBitmap);
  }
  ~CDibScratch() {
    // The bitmap is taken out of the DC before either is deleted.
    if (mBitmap) SelectObject(mDc, mOld);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
  }
  explicit operator bool() const { return mBitmap != nullptr; }
  HDC Dc() const { return mDc; }
  // Points into the section's own pixels, so it is good only while this object lives.
  BYTE* Bits() const { return static_cast<BYTE*>(mBits); }
  LONG RowBytes() const { return gdi::FindBitmap(mBitmap)->rowBytes; }
  std::size_t Size() const { return gdi::FindBitmap(mBitmap)->bits.size(); }

 private:
  HDC mDc;
  HBITMAP mBitmap;
  HGDIOBJ mOld = nullptr;
  void* mBits = nullptr;
};

}  // namespace

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  const gdi::SMemoryBitmap* source = gdi::FindBitmap(bitmap);
  if (!source || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  // Without a buffer the call only describes the bitmap. A depth already in the header is kept and
  // used for the image size; a 15-bit bitmap reports 16.
  if (!bits) {
    const WORD depth = header.biBitCount ? header.biBitCount : (source->bitsPerPixel == 15 ? 16 : source->bitsPerPixel);
    header.biWidth = source->width;
    header.biHeight = source->height;
    header.biPlanes = 1;
    header.biBitCount = depth;
    header.biSizeImage = static_cast<DWORD>((source->width * depth + 31) / 32 * 4 * source->height);
    return source->height;
  }
  if (header.biWidth != source->width) return 0;
  // The scratch covers the full height even for a few lines, so that `start` can index its rows
  // directly.
  CDibScratch rows(*info, source->height);
  if (!rows || start >= static_cast<UINT>(source->height)) return 0;
  HDC from = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(from, bitmap);
  BitBlt(rows.Dc(), 0, 0, source->width, source->height, from, 0, 0, SRCCOPY);
  SelectObject(from, old);
  DeleteDC(from);
  // Lines past the end are dropped: start 8 of 10 rows with 5 asked for copies 2. Rows count in
  // memory order, which for a positive biHeight begins at the bottom.
  const UINT copied = std::min<UINT>(lines, static_cast<UINT>(source->height) - start);
  std::memcpy(bits, rows.Bits() + static_cast<std::size_t>(start) * rows.RowBytes(), static_cast<std::size_t>(copied) * rows.RowBytes());
  return static_cast<int>(copied);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop) {
  if (!bits || !info || usage != DIB_RGB_COLORS) return 0;
  const LONG rows = std::abs(info->bmiHeader.biHeight);
  CDibScratch source(*info, rows);
  if (!source) return 0;
  // Copies the whole image whatever part is drawn, so `bits` must hold |biHeight| full rows,
  // padding included.
  std::memcpy(source.Bits(), bits, source.Size());
  // A bottom-up DIB counts its rows from the bottom.
  const int top = info->bmiHeader.biHeight > 0 ? static_cast<int>(rows) - sourceY - sourceHeight : sourceY;
  // With 100 bottom-up rows, sourceY 10 and sourceHeight 20, `top` is 70 in rows counted from the
  // top.
  if (!StretchBlt(dc, x, y, width, height, source.Dc(), sourceX, top, sourceWidth, sourceHeight, rop)) return 0;
  return std::min<int>(std::abs(sourceHeight), rows);
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  CCanvas canvas(dc);
  const gdi::SRegion* found = gdi::FindRegion(region);
  if (!canvas || !found) return FALSE;
  const gdi::SBrush paint = gdi::BrushOf(brush);
  // A region's rectangles are disjoint, so no pixel is filled twice.
  for (const RECT& rect : found->rects) canvas.Fill(rect, paint);
  return TRUE;
}

int SelectClipRgn(HDC dc, HRGN region) {
  gdi::SMemoryDc* found = gdi::Dc(dc);
  if (!found) return ERROR;
  // Null takes the clip away, unlike an empty region, which leaves a clip set that holds no
  // rectangles.
  if (!region) {
    found->clip.reset();
    return SIMPLEREGION;
  }
  const gdi::SRegion* clip = gdi::FindRegion(region);
  if (!clip) return ERROR;
  // The DC keeps a copy, so moving, combining or deleting the region later does not alter the
  // clip.
  found->clip = *clip;
  return clip->rects.empty() ? NULLREGION : clip->rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
