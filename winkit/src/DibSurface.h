#pragma once
// A DIB section on a memory DC made compatible with the desktop's: what the DC feeders and the
// DC bitmap hold.
#include "win32/Gdi.h"

namespace dibsurface {

// Makes the memory DC and the DIB described by `info`; false (both null) when the DIB cannot be
// made. *bits points at the DIB's pixels.
inline bool Make(HDC desktopDc, const BITMAPINFO* info, HDC* memoryDc, HBITMAP* dib, void** bits) {
  *memoryDc = CreateCompatibleDC(desktopDc);
  *dib = CreateDIBSection(*memoryDc, info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (*dib) return true;
  DeleteDC(*memoryDc);
  *memoryDc = nullptr;
  return false;
}

// Deletes both (either may be null) and nulls them.
inline void Free(HDC* memoryDc, HBITMAP* dib) {
  if (*memoryDc) DeleteDC(*memoryDc);
  if (*dib) DeleteObject(*dib);
  *memoryDc = nullptr;
  *dib = nullptr;
}

}  // namespace dibsurface
