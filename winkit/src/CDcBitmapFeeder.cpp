#include "winkit/CDcBitmapFeeder.h"

CDcBitmapFeeder::CDcBitmapFeeder() : mDesktop(GetDesktopWindow()), mDesktopDc(GetDC(mDesktop)) {}

CDcBitmapFeeder::~CDcBitmapFeeder() {
  CDcBitmapFeeder::ResetBuffer();
  ReleaseDC(mDesktop, mDesktopDc);
}

unsigned char* CDcBitmapFeeder::GetBuffer() {
  if (mBuffer) return mBuffer;
  const WORD depth = GetColorDepth();
  const LONG height = GetBitmapHeight();
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), GetBitmapWidth(), GetNegativeHeight() ? -height : height, 1, depth,
                 depth == 16 ? BI_BITFIELDS : BI_RGB, GetBufferSize(), 0, 0, 0, 0};
  if (depth == 16) {
    const bool rgb565 = GetColor() == kRgb565;
    info.masks[0] = rgb565 ? 0xF800 : 0x7C00;
    info.masks[1] = rgb565 ? 0x07E0 : 0x03E0;
    info.masks[2] = 0x001F;
  }
  mMemoryDc = CreateCompatibleDC(mDesktopDc);
  void* bits = nullptr;
  mDib = CreateDIBSection(mMemoryDc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!mDib) {
    DeleteDC(mMemoryDc);
    mMemoryDc = nullptr;
  }
  mBuffer = static_cast<unsigned char*>(bits);
  return mBuffer;
}

void CDcBitmapFeeder::ResetBuffer() {
  if (mMemoryDc) DeleteDC(mMemoryDc);
  if (mDib) DeleteObject(mDib);
  mMemoryDc = nullptr;
  mDib = nullptr;
  mBuffer = nullptr;
  SetBufferSize(0);
}
