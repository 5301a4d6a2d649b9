/*
 * Keeps the feeder's pixels in a DIB section, so that the same memory can be written directly and
 * drawn on through a memory DC. GetBuffer makes the DIB when there is none or the layout has
 * changed, which also replaces the DC and bitmap handles.
 */
#include "winkit/CDcBitmapFeeder.h"

#include "DibSurface.h"

CDcBitmapFeeder::CDcBitmapFeeder() : mDesktop(GetDesktopWindow()), mDesktopDc(GetDC(mDesktop)) {}

CDcBitmapFeeder::~CDcBitmapFeeder() {
  CDcBitmapFeeder::ResetBuffer();
  ReleaseDC(mDesktop, mDesktopDc);
}

unsigned char* CDcBitmapFeeder::GetBuffer() {
  if (mBuffer && BufferFitsLayout()) return mBuffer;
  // A changed layout makes a new DIB; an explicit buffer size still holds.
  dibsurface::Free(&mMemoryDc, &mDib);
  mBuffer = nullptr;
  RememberLayout();
  const WORD depth = GetColorDepth();
  const LONG height = GetBitmapHeight();
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } info{};
  // A negative height makes the DIB top-down. Sixteen bits need explicit masks, since BI_RGB at
  // that depth would mean 5-5-5 even for kRgb565.
  info.header = {sizeof(BITMAPINFOHEADER), GetBitmapWidth(), GetNegativeHeight() ? -height : height, 1, depth,
                 depth == 16 ? BI_BITFIELDS : BI_RGB, GetBufferSize(), 0, 0, 0, 0};
  if (depth == 16) {
    const bool rgb565 = GetColor() == kRgb565;
    info.masks[0] = rgb565 ? 0xF800 : 0x7C00;
    info.masks[1] = rgb565 ? 0x07E0 : 0x03E0;
    info.masks[2] = 0x001F;
  }
  void* bits = nullptr;
  dibsurface::Make(mDesktopDc, reinterpret_cast<const BITMAPINFO*>(&info), &mMemoryDc, &mDib, &bits);
  mBuffer = static_cast<unsigned char*>(bits);
  return mBuffer;
}

void CDcBitmapFeeder::ResetBuffer() {
  dibsurface::Free(&mMemoryDc, &mDib);
  // The pixels belonged to the DIB, so the pointer is cleared and not deleted.
  mBuffer = nullptr;
  SetBufferSize(0);
}
