#pragma once
// A feeder whose picture is taken from the screen: the whole screen, a rectangle, one window or
// a rectangle centred on the mouse, at sizes of at least 32 rounded to the block size, with the
// mouse cursor drawn in when wanted. The bitmap follows the capture size unless a size was set on
// the feeder; where it is larger, the rest is white. Sizes and the origin always stay on the
// screen. Each call reads the window and the mouse anew. The window mode takes the program's own
// windows: a hidden one captures nothing.
#include "win32/Window.h"
#include "winkit/CDcBitmapFeeder.h"
#include "winkit/EScreenCapture.h"

class CScreenCapture : public CDcBitmapFeeder {
 public:
  // Reads the screen's size and takes its colour from the display's depth (16 bits RGB565, 24
  // RGB24, 32 RGB32, any other 0).
  CScreenCapture();

  // The bitmap's size: the feeder's when set, else the capture's.
  unsigned short GetBitmapWidth() override;
  unsigned short GetBitmapHeight() override;

  // Clears the bitmap's size; the window mode without a window takes the foreground window.
  void SetCapture(EScreenCapture mode);
  // Stores the window and, when its rectangle can be read, its outer size.
  void SetWindow(HWND window);
  void SetX(unsigned short x) { mX = x; }
  void SetY(unsigned short y) { mY = y; }
  // Store and clear the bitmap's width or height.
  void SetWidth(unsigned short width);
  void SetHeight(unsigned short height);
  void SetWantCursor(bool want) { mWantCursor = want; }
  // 1, 2, 4, 8, 16, 32 or 64; any other value is ignored.
  void SetBlockSize(unsigned short size);

  EScreenCapture GetCapture() const { return mMode; }
  HWND GetWindow() const { return mWindow; }
  unsigned short GetScreenWidth() const { return mScreenWidth; }
  unsigned short GetScreenHeight() const { return mScreenHeight; }
  bool GetWantCursor() const { return mWantCursor; }
  unsigned short GetBlockSize() const { return mBlockSize; }

  // Below 32: 32; else rounded to a multiple of the block size, up or down.
  unsigned short AdjustWidth(unsigned short value, bool up) const;
  // The rectangle in effect for the mode: 0 width or height when nothing can be captured (a
  // minimised window, one larger now than when it was set).
  unsigned short GetX();
  unsigned short GetY();
  unsigned short GetWidth();
  unsigned short GetHeight();

  // Copies the rectangle of the screen into the bitmap, draws the cursor, fills the margins
  // white. False when there is nothing to capture or no bitmap could be made.
  bool Capture();
  // The shape the mouse shows on the desktop now, over whichever program's window; null when
  // it cannot be read.
  HICON GetCurrentCursor();

 private:
  // One axis of the rectangle: the stored origin and size, the screen's size and the window's
  // outer edges on that axis.
  struct SAxis {
    unsigned short origin;
    unsigned short size;
    unsigned short screen;
  };
  unsigned short SizeInEffect(const SAxis& axis, LONG windowSize);
  unsigned short OriginInEffect(const SAxis& axis, unsigned short size, LONG windowEdge, LONG mouse);
  // The window's rectangle when it can be captured (shown, not minimised).
  bool CapturableWindow(RECT* rect) const;
  void DrawCursor(HDC dc, unsigned short x, unsigned short y);
  void FillMargins(HDC dc, unsigned short width, unsigned short height);

  EScreenCapture mMode = kCaptureScreen;
  HWND mWindow = nullptr;
  unsigned short mScreenWidth = 0;
  unsigned short mScreenHeight = 0;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  bool mWantCursor = false;
  unsigned short mBlockSize = 4;
};
