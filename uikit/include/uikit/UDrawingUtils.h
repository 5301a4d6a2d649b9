#pragma once
// The toolkit's shared fonts and brushes, made once while the library loads and never deleted by
// callers, and drawing on inclusive rectangles: a rectangle's right and bottom edges are its own
// pixels, one more each way than the device context's own calls fill.
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/CWnd.h"

struct RealPoint {
  double x;
  double y;
};

class UDrawingUtils {
 public:
  // Makes the fonts and brushes when they do not exist yet; false (and nothing made) when they do.
  static bool Initialize();
  // The character set of the text a device context of the desktop draws.
  static unsigned char GetDefaultCharSet();

  // Shared objects: select them, never delete them.
  static CFont* GetFont();             // "Arial", 12 pixels high
  static CFont* GetSmallFont();        // "Arial", 10 pixels high
  static CFont* GetCourier18Bold();    // "Courier New", 18 pixels high, bold
  static CBrush& GetLightBlueBrush();  // 174, 174, 255
  static CBrush& GetRedBrush();
  static CBrush& GetWhiteBrush();

  // The inclusive rectangle in a colour or with a brush (a null brush draws nothing).
  static void FillRect(CDC* dc, const RECT& rect, COLORREF colour);
  static void FillRect(CDC* dc, const RECT& rect, CBrush* brush);
  // The inclusive rectangle's outline, in black or with a brush.
  static void FrameRect(CDC* dc, const RECT& rect);
  static void FrameRect(CDC* dc, const RECT& rect, CBrush* brush);
  // A line in the current pen, without its end point.
  static void Line(CDC* dc, POINT from, POINT to);
  // The line, then a triangle `size` long in the current pen and brush with its tip at `to`,
  // pointing along the line.
  static void LineWithArrow(CDC* dc, POINT from, POINT to, int size);
  // Invalidates the window's client area without erasing it; nothing for null.
  static void Refresh(CWnd* window);
  // Each coordinate truncated towards zero; and back.
  static POINT TranslatePoint(RealPoint point);
  static RealPoint TranslatePoint(POINT point);
  static bool Equal(const RealPoint& a, const RealPoint& b);
  // The whole bitmap, unscaled, centred on (x, y): its top left at (x - width / 2, y - height / 2).
  static void DrawBitmap(CDC* dc, CBitmap* bitmap, short x, short y);

  static CFont sFont;
  static CFont sSmallFont;
  static CFont sCourier18Bold;
  static CBrush sBlackBrush;
  static CBrush sLightYellowBrush;
  static CBrush sLightBlueBrush;
  static CBrush sRedBrush;
  static CBrush sWhiteBrush;
  static bool sInitialized;
};
