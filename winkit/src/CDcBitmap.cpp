#include "winkit/CDcBitmap.h"

#include <cstdlib>

CDcBitmap::CDcBitmap() : mDesktop(GetDesktopWindow()), mDesktopDc(GetDC(mDesktop)) {}

CDcBitmap::~CDcBitmap() {
  CDcBitmap::ResetBuffer();
  ReleaseDC(mDesktop, mDesktopDc);
}

void CDcBitmap::CopyBitmap(HBITMAP source, int width, int height) {
  if (mBits) return;
  const int rows = std::abs(height);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, static_cast<DWORD>(width * rows * 4),
                    0, 0, 0, 0};
  mMemoryDc = CreateCompatibleDC(mDesktopDc);
  void* bits = nullptr;
  mDib = CreateDIBSection(mMemoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!mDib) {
    ResetBuffer();
    return;
  }
  mBits = static_cast<unsigned char*>(bits);
  mSavedObject = SelectObject(mMemoryDc, mDib);
  HDC sourceDc = CreateCompatibleDC(mDesktopDc);
  HGDIOBJ sourceSaved = SelectObject(sourceDc, source);
  BitBlt(mMemoryDc, 0, 0, width, rows, sourceDc, 0, 0, SRCCOPY);
  SelectObject(sourceDc, sourceSaved);
  DeleteDC(sourceDc);
  SelectObject(mMemoryDc, mSavedObject);
}

void CDcBitmap::ResetBuffer() {
  if (mMemoryDc) DeleteDC(mMemoryDc);
  if (mDib) DeleteObject(mDib);
  mMemoryDc = nullptr;
  mDib = nullptr;
  mBits = nullptr;
  mSavedObject = nullptr;
}
