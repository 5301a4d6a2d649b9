/*
 * Keeps one shared set of fonts and brushes and offers small drawing helpers on top of GDI. The
 * set is made while the library loads, and the getters call Initialize again in case they run
 * before that. Callers get pointers and references to the shared objects, so they must not delete
 * or change them. Rectangles given to the fill and frame helpers include their right and bottom
 * edges.
 */
#include "uikit/UDrawingUtils.h"

#include <cmath>
#include <limits>

CFont UDrawingUtils::sFont;
CFont UDrawingUtils::sSmallFont;
CFont UDrawingUtils::sCourier18Bold;
CBrush UDrawingUtils::sBlackBrush;
CBrush UDrawingUtils::sLightYellowBrush;
CBrush UDrawingUtils::sLightBlueBrush;
CBrush UDrawingUtils::sRedBrush;
CBrush UDrawingUtils::sWhiteBrush;
// Made while the library loads, after the objects above.
bool UDrawingUtils::sInitialized = UDrawingUtils::Initialize();

namespace {

// A font of that character height (passed as a negative height), weight and face, with the
// default precisions, quality and pitch (0).
void MakeFont(CFont& font, int height, int weight, const char* face, unsigned char charSet) {
  font.CreateFont(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charSet, 0, 0, 0, 0, face);
}

// GDI leaves out the right and bottom edges, so {0, 0, 9, 9} is widened to cover 10 by 10 pixels.
RECT Inclusive(const RECT& rect) { return RECT{rect.left, rect.top, rect.right + 1, rect.bottom + 1}; }

// Converting an out-of-range double to an integer is undefined in C++, so such values are clamped
// first. The negated comparisons also catch NaN, which gives the minimum. Fractions drop towards
// zero: -2.7 becomes -2.
LONG Truncated(double value) {
  if (!(value > std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
  if (!(value < std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  return static_cast<LONG>(value);
}

}  // namespace

bool UDrawingUtils::Initialize() {
  // If a getter ran before this file's objects were constructed, the load-time call returns false
  // here, and that value becomes sInitialized. The next getter then makes the fonts and brushes
  // again.
  if (sInitialized) return false;
  const unsigned char charSet = GetDefaultCharSet();
  MakeFont(sFont, 12, FW_NORMAL, "Arial", charSet);
  MakeFont(sSmallFont, 10, FW_NORMAL, "Arial", charSet);
  MakeFont(sCourier18Bold, 18, FW_BOLD, "Courier New", charSet);
  sBlackBrush.CreateSolidBrush(RGB(0, 0, 0));
  sLightYellowBrush.CreateSolidBrush(RGB(255, 255, 128));
  sLightBlueBrush.CreateSolidBrush(RGB(174, 174, 255));
  sRedBrush.CreateSolidBrush(RGB(255, 0, 0));
  sWhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
  sInitialized = true;
  return true;
}

unsigned char UDrawingUtils::GetDefaultCharSet() {
  HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  const auto charSet = static_cast<unsigned char>(GetTextCharset(dc));
  ReleaseDC(desktop, dc);
  return charSet;
}

CFont* UDrawingUtils::GetFont() {
  Initialize();
  return &sFont;
}

CFont* UDrawingUtils::GetSmallFont() {
  Initialize();
  return &sSmallFont;
}

CFont* UDrawingUtils::GetCourier18Bold() {
  Initialize();
  return &sCourier18Bold;
}

CBrush& UDrawingUtils::GetLightBlueBrush() {
  Initialize();
  return sLightBlueBrush;
}

CBrush& UDrawingUtils::GetRedBrush() {
  Initialize();
  return sRedBrush;
}

CBrush& UDrawingUtils::GetWhiteBrush() {
  Initialize();
  return sWhiteBrush;
}

void UDrawingUtils::FillRect(CDC* dc, const RECT& rect, COLORREF colour) {
  const RECT area = Inclusive(rect);
  dc->FillSolidRect(&area, colour);
}

void UDrawingUtils::FillRect(CDC* dc, const RECT& rect, CBrush* brush) {
  const RECT area = Inclusive(rect);
  ::FillRect(dc->GetSafeHdc(), &area, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

// Takes the black brush without calling Initialize, so it relies on the load-time call.
void UDrawingUtils::FrameRect(CDC* dc, const RECT& rect) { FrameRect(dc, rect, &sBlackBrush); }

void UDrawingUtils::FrameRect(CDC* dc, const RECT& rect, CBrush* brush) {
  const RECT area = Inclusive(rect);
  ::FrameRect(dc->GetSafeHdc(), &area, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

void UDrawingUtils::Line(CDC* dc, POINT from, POINT to) {
  dc->MoveTo(from.x, from.y);
  // LineTo does not paint its end point; in LineWithArrow the tip of the head covers it.
  dc->LineTo(to.x, to.y);
}

void UDrawingUtils::LineWithArrow(CDC* dc, POINT from, POINT to, int size) {
  Line(dc, from, to);
  // For equal points atan2 gives 0, so the head points right.
  const double angle = std::atan2(to.y - from.y, to.x - from.x);
  // The half width is an integer division: size 5 gives 2. From (0, 0) to (100, 0) with size 10,
  // the back corners are (90, 5) and (90, -5).
  const double a = size, h = size / 2;
  const double cosine = std::cos(angle), sine = std::sin(angle);
  const POINT corners[] = {
      to,
      {to.x + Truncated(-a * cosine - h * sine), to.y + Truncated(-a * sine + h * cosine)},
      {to.x + Truncated(-a * cosine + h * sine), to.y + Truncated(-a * sine - h * cosine)},
  };
  // The head takes its outline and fill from the pen and brush currently selected in dc.
  dc->Polygon(corners, 3);
}

void UDrawingUtils::Refresh(CWnd* window) {
  // FALSE skips erasing the background, which avoids flicker; the painting itself happens later.
  if (window) window->InvalidateRect(nullptr, FALSE);
}

POINT UDrawingUtils::TranslatePoint(RealPoint point) { return POINT{Truncated(point.x), Truncated(point.y)}; }

RealPoint UDrawingUtils::TranslatePoint(POINT point) { return RealPoint{static_cast<double>(point.x), static_cast<double>(point.y)}; }

// Exact comparison without tolerance, so results of different calculations may differ by rounding.
bool UDrawingUtils::Equal(const RealPoint& a, const RealPoint& b) { return a.x == b.x && a.y == b.y; }

void UDrawingUtils::DrawBitmap(CDC* dc, CBitmap* bitmap, short x, short y) {
  BITMAP size{};
  if (!bitmap || !bitmap->GetBitmap(&size)) return;
  CDC source;
  source.CreateCompatibleDC(dc);
  const HGDIOBJ previous = source.SelectObject(bitmap);
  // (x, y) is the centre of the picture: one 13 wide at x 100 starts at 94.
  dc->BitBlt(x - size.bmWidth / 2, y - size.bmHeight / 2, size.bmWidth, size.bmHeight, &source, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before that is destroyed, and a bitmap can be selected
  // into only one DC at a time.
  source.SelectObject(previous);
}
