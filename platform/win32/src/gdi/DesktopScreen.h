#pragma once
// The X display behind the desktop's device context: its size and depth, its pixels, the
// pointer and its image, and drawing that XORs onto the screen. One connection of its own,
// opened at the first call from $DISPLAY and used under a lock, so that any thread (a capture
// source's worker) may read the screen. Without a display every call answers false.
#include <cstdint>
#include <vector>

#include "win32/Rect.h"

namespace gdi::desktop {

bool ScreenSize(SIZE* size);
// The bits a pixel of the screen takes in an image (32 for a 24-bit display); 0 without one.
int BitsPerPixel();
// `area` of the screen as 32-bit B, G, R, unused pixels, top-down rows of its width; what lies
// off the screen is black.
bool ReadPixels(const RECT& area, BYTE* bgrx);

struct SCursorImage {
  POINT position{};
  POINT hotSpot{};
  LONG width = 0;
  LONG height = 0;
  std::vector<uint32_t> argb;  // non-premultiplied A, R, G, B per pixel, top-down rows
  unsigned long serial = 0;    // changes when the shape does
};
// The pointer's position and the shape the screen shows it with now.
bool ReadCursor(SCursorImage* cursor);

// Inverts every other pixel along the rectangle's border on the screen itself, above every
// window; drawn twice it leaves the screen as it was.
bool InvertFocusRect(const RECT& rect);

}  // namespace gdi::desktop
