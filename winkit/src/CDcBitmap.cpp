/*
 * Copies a bitmap into a 32-bit DIB section of its own, so that its pixels can be reached through
 * mBits. A copy that exists is kept: ResetBuffer must come before another CopyBitmap.
 */
#include "winkit/CDcBitmap.h"

#include <cstdlib>

#include "DibSurface.h"

CDcBitmap::CDcBitmap() : mDesktop(GetDesktopWindow()), mDesktopDc(GetDC(mDesktop)) {}

CDcBitmap::~CDcBitmap() {
  CDcBitmap::ResetBuffer();
  ReleaseDC(mDesktop, mDesktopDc);
}

void CDcBitmap::CopyBitmap(HBITMAP source, int width, int height) {
  if (mBits) return;
  const int rows = std::abs(height);
  BITMAPINFO info{};
  // The sign of the height sets the row order, and the size uses the plain row count: 10 x -5
  // gives 200 bytes.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, static_cast<DWORD>(width * rows * 4),
                    0, 0, 0, 0};
  void* bits = nullptr;
  if (!dibsurface::Make(mDesktopDc, &info, &mMemoryDc, &mDib, &bits)) return;
  mBits = static_cast<unsigned char*>(bits);
  mSavedObject = SelectObject(mMemoryDc, mDib);
  HDC sourceDc = CreateCompatibleDC(mDesktopDc);
  HGDIOBJ sourceSaved = SelectObject(sourceDc, source);
  BitBlt(mMemoryDc, 0, 0, width, rows, sourceDc, 0, 0, SRCCOPY);
  // A bitmap selected into a DC cannot be deleted, so both are selected out again.
  SelectObject(sourceDc, sourceSaved);
  DeleteDC(sourceDc);
  SelectObject(mMemoryDc, mSavedObject);
}

void CDcBitmap::ResetBuffer() {
  dibsurface::Free(&mMemoryDc, &mDib);
  mBits = nullptr;
  mSavedObject = nullptr;
}
