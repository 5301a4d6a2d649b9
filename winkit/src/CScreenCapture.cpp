/*
 * Copies a part of the screen into the feeder's DIB: the whole screen, a rectangle, a window or
 * the surroundings of the mouse. Size and origin are not stored but worked out at each call from
 * the mode, the settings and the present window or mouse position. Capture takes the size first,
 * then the buffer, then the origin, and copies the screen before it adds the cursor and the white
 * margins.
 */
#include "winkit/CScreenCapture.h"

#include <algorithm>

#include "win32/Cursor.h"
#include "win32/Icon.h"

namespace {

EColorFormat ColorOfDepth(int bits) {
  switch (bits) {
    case 16: return kRgb565;
    case 24: return kRgb24;
    case 32: return kRgb32;
    default: return static_cast<EColorFormat>(0);
  }
}

unsigned short Clamped(LONG value) { return static_cast<unsigned short>(std::clamp<LONG>(value, 0, 0xFFFF)); }

// Where the mouse is on the screen; false when that cannot be read.
// The top-level window that has the keyboard.
HWND ForegroundWindow() {
  // The focus may be on a child control, so its parents are followed to the top. Without a focus
  // the result is null.
  HWND window = GetFocus();
  while (window && GetParent(window)) window = GetParent(window);
  return window;
}

bool MousePosition(POINT* position) {
  CURSORINFO info{sizeof(CURSORINFO), 0, nullptr, {}};
  if (!GetCursorInfo(&info)) return false;
  *position = info.ptScreenPos;
  return true;
}

}  // namespace

CScreenCapture::CScreenCapture() {
  HDC screen = GetDC(nullptr);
  mScreenWidth = Clamped(GetDeviceCaps(screen, HORZRES));
  mScreenHeight = Clamped(GetDeviceCaps(screen, VERTRES));
  SetColor(ColorOfDepth(GetDeviceCaps(screen, BITSPIXEL)));
  ReleaseDC(nullptr, screen);
}

unsigned short CScreenCapture::GetBitmapWidth() {
  const unsigned short set = CDcBitmapFeeder::GetBitmapWidth();
  // A bitmap width of 0 means that the bitmap follows the capture width.
  return set != 0 ? set : GetWidth();
}

unsigned short CScreenCapture::GetBitmapHeight() {
  const unsigned short set = CDcBitmapFeeder::GetBitmapHeight();
  return set != 0 ? set : GetHeight();
}

void CScreenCapture::SetCapture(EScreenCapture mode) {
  mMode = mode;
  SetBitmapWidth(0);
  SetBitmapHeight(0);
  // A window chosen earlier stays; the foreground window is only the fallback.
  if (mode == kCaptureWindow && !mWindow) SetWindow(ForegroundWindow());
}

void CScreenCapture::SetWindow(HWND window) {
  mWindow = window;
  RECT rect{};
  // The window's size is noted now and later compared with its present size. If it cannot be read,
  // the old size stays.
  if (window && GetWindowRect(window, &rect)) {
    mWidth = Clamped(rect.right - rect.left);
    mHeight = Clamped(rect.bottom - rect.top);
  }
}

void CScreenCapture::SetWidth(unsigned short width) {
  mWidth = width;
  SetBitmapWidth(0);
}

void CScreenCapture::SetHeight(unsigned short height) {
  mHeight = height;
  SetBitmapHeight(0);
}

void CScreenCapture::SetBlockSize(unsigned short size) {
  // Only powers of two from 1 to 64 are taken; other values keep the old block size.
  if (size != 0 && size <= 64 && (size & (size - 1)) == 0) mBlockSize = size;
}

unsigned short CScreenCapture::AdjustWidth(unsigned short value, bool up) const {
  if (value < 32) return 32;
  if (mBlockSize == 0 || value % mBlockSize == 0) return value;
  const unsigned down = value - value % mBlockSize;
  // With blocks of 16, 100 becomes 96 or, rounded up, 112. Rounding up stops at the largest
  // multiple that fits 16 bits, 65,520, where it would otherwise wrap.
  return static_cast<unsigned short>(up ? std::min(down + mBlockSize, 0xFFFFu - 0xFFFFu % mBlockSize) : down);
}

bool CScreenCapture::CapturableWindow(RECT* rect) const {
  return mWindow && IsWindowVisible(mWindow) && GetWindowRect(mWindow, rect);
}

unsigned short CScreenCapture::SizeInEffect(const SAxis& axis, LONG windowSize) {
  // The screen is rounded down: 1,366 gives 1,360 with blocks of 16. A rectangle of 1,365 would
  // round up to 1,376 and is held to the same 1,360.
  const unsigned short whole = AdjustWidth(axis.screen, false);
  switch (mMode) {
    case kCaptureRect:
    case kCaptureCursor:
      // Rounded up, a size just below the screen's would reach past it: it is kept on the screen.
      return axis.size != 0 && axis.size < axis.screen ? std::min(AdjustWidth(axis.size, true), whole) : whole;
    case kCaptureWindow:
      // A window that cannot be captured (-1) or has grown past its noted size gives 0, which
      // makes Capture fail. A smaller one keeps the noted size.
      return windowSize < 0 || windowSize > axis.size ? 0 : AdjustWidth(axis.size, true);
    default:
      return whole;
  }
}

unsigned short CScreenCapture::OriginInEffect(const SAxis& axis, unsigned short size, LONG windowEdge, LONG mouse) {
  switch (mMode) {
    case kCaptureRect:
      // If either side is unset, both origins are 0.
      if (mWidth == 0 || mHeight == 0) return 0;
      if (axis.origin + size <= axis.screen) return axis.origin;
      // Moved back to fit: origin 1,000 with size 400 on a screen of 1,280 becomes 880.
      return size <= axis.screen ? axis.screen - size : 0;
    case kCaptureWindow:
      return Clamped(windowEdge);
    case kCaptureCursor: {
      // Centred on the mouse but kept on the screen: with size 400 on 1,280, a mouse at 640 gives
      // 440, at 1,200 gives 880 and at 100 gives 0.
      const LONG half = size / 2;
      if (mouse + half > axis.screen) return size <= axis.screen ? axis.screen - size : 0;
      return mouse < half ? 0 : Clamped(mouse - half);
    }
    default:
      return 0;
  }
}

unsigned short CScreenCapture::GetWidth() {
  RECT rect{};
  const bool window = mMode == kCaptureWindow && CapturableWindow(&rect);
  return SizeInEffect({mX, mWidth, mScreenWidth}, window ? rect.right - rect.left : -1);
}

unsigned short CScreenCapture::GetHeight() {
  RECT rect{};
  const bool window = mMode == kCaptureWindow && CapturableWindow(&rect);
  return SizeInEffect({mY, mHeight, mScreenHeight}, window ? rect.bottom - rect.top : -1);
}

unsigned short CScreenCapture::GetX() {
  RECT rect{};
  POINT mouse{};
  const LONG edge = mMode == kCaptureWindow && mWindow && GetWindowRect(mWindow, &rect) ? rect.left : 0;
  if (mMode == kCaptureCursor) MousePosition(&mouse);
  return OriginInEffect({mX, mWidth, mScreenWidth}, GetWidth(), edge, mouse.x);
}

unsigned short CScreenCapture::GetY() {
  RECT rect{};
  POINT mouse{};
  const LONG edge = mMode == kCaptureWindow && mWindow && GetWindowRect(mWindow, &rect) ? rect.top : 0;
  if (mMode == kCaptureCursor) MousePosition(&mouse);
  return OriginInEffect({mY, mHeight, mScreenHeight}, GetHeight(), edge, mouse.y);
}

HICON CScreenCapture::GetCurrentCursor() {
  CURSORINFO info{sizeof(CURSORINFO), 0, nullptr, {}};
  // A hidden cursor counts as none.
  return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) ? info.hCursor : nullptr;
}

bool CScreenCapture::Capture() {
  const unsigned short width = GetWidth(), height = GetHeight();
  if (width == 0 || height == 0) return false;
  // Without a bitmap there is no picture: the caller must not take the buffer for one.
  if (!GetBuffer()) return false;
  const unsigned short x = GetX(), y = GetY();
  HDC dc = GetDc();
  mSavedObject = SelectObject(dc, GetBitmap());
  HDC screen = GetDC(nullptr);
  BitBlt(dc, 0, 0, width, height, screen, x, y, SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (mWantCursor) DrawCursor(dc, x, y);
  FillMargins(dc, width, height);
  // The DIB must leave the DC before it can be deleted or selected elsewhere.
  SelectObject(dc, mSavedObject);
  mSavedObject = nullptr;
  return true;
}

void CScreenCapture::DrawCursor(HDC dc, unsigned short x, unsigned short y) {
  POINT mouse{};
  if (!MousePosition(&mouse)) return;
  HICON cursor = GetCurrentCursor();
  ICONINFO info{};
  if (!cursor || !GetIconInfo(cursor, &info)) return;
  // GetIconInfo makes new bitmaps for the caller; left undeleted, they would pile up with each
  // capture.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  // The hot spot, not the icon's corner, sits at the mouse: mouse 500, hot spot 4 and capture
  // origin 100 draw at 396.
  DrawIcon(dc, mouse.x - static_cast<LONG>(info.xHotspot) - x, mouse.y - static_cast<LONG>(info.yHotspot) - y, cursor);
}

void CScreenCapture::FillMargins(HDC dc, unsigned short width, unsigned short height) {
  const LONG bitmapWidth = GetBitmapWidth(), bitmapHeight = GetBitmapHeight();
  auto* white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // A bitmap set larger than the capture has its rest painted white: 640 x 480 in 800 x 600 leaves
  // a right band from 640 and a bottom band from 480.
  if (bitmapWidth > width) {
    const RECT band{width, 0, bitmapWidth, bitmapHeight};
    FillRect(dc, &band, white);
  }
  if (bitmapHeight > height) {
    const RECT band{0, height, bitmapWidth, bitmapHeight};
    FillRect(dc, &band, white);
  }
}
