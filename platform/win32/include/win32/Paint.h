#pragma once
// Painting: each window keeps an update rectangle; WM_PAINT comes while it is not empty.
#include "win32/Window.h"

struct HDC__;
using HDC = HDC__*;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Device contexts of windows draw on the window's own picture, kept between paints (memory DC
// drawing, text by FreeType); EndPaint and ReleaseDC hand what was drawn to the backend to show.
// A picture new or resized starts in the face colour.

// Null rectangles mean the whole client area. InvalidateRect works from any thread and never
// waits for the window's thread.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND window, LPCRECT rect);
// The bounding rectangle of the update area in client coordinates; FALSE when it is empty. A
// pending erase is left to BeginPaint.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Paints now when the window has something to paint.
BOOL UpdateWindow(HWND window);

// Sends WM_ERASEBKGND when an erase is pending, validates the window and hands out a device
// context for the paint, valid until EndPaint.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HWND WindowFromDC(HDC dc);
// Suspends drawing of one window and its children: they get no WM_PAINT and what their DCs draw
// is not shown. One window at a time (FALSE while another is locked); null ends the lock and
// repaints the window that was locked.
BOOL LockWindowUpdate(HWND window);

// A device context on the whole window, released with ReleaseDC (win32/Gdi.h). The core draws no
// frames of its own: the same as GetDC.
HDC GetWindowDC(HWND window);
