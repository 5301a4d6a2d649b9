/*
 * Keeps the program's current cursor and turns the display's own cursor into a handle that callers
 * can draw. SetCursor and GetCursor share one atomic handle, while position queries and moves go
 * straight to the window backend. GetCursorInfo reads the display's image instead and caches the
 * cursor made from it until the image's serial changes.
 */
#include "win32/Cursor.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "gdi/DesktopScreen.h"
#include "win32/Bitmap.h"
#include "win32/Icon.h"
#include "win32/WindowBackend.h"

namespace {
std::atomic<HCURSOR> sCursor{nullptr};

// A cursor of the display's shape: pixels at least half opaque show in their colour, the rest is
// transparent.
HCURSOR MakeCursor(const gdi::desktop::SCursorImage& image) {
  std::vector<DWORD> colour(image.argb.size()), mask(image.argb.size());
  for (std::size_t i = 0; i < image.argb.size(); ++i) {
    // Alpha 0x80 is shown and 0x7F is not. A hidden pixel gets colour 0 and a white mask, which
    // leaves the background unchanged when the mask is ANDed and the colour XORed.
    const bool shown = (image.argb[i] >> 24) >= 0x80;
    colour[i] = shown ? image.argb[i] & 0xFFFFFF : 0;
    mask[i] = shown ? 0 : 0xFFFFFF;
  }
  const DWORD bytes = static_cast<DWORD>(colour.size() * sizeof(DWORD));
  ICONINFO info{FALSE, static_cast<DWORD>(image.hotSpot.x), static_cast<DWORD>(image.hotSpot.y),
                CreateBitmap(image.width, image.height, 1, 32, nullptr), CreateBitmap(image.width, image.height, 1, 32, nullptr)};
  SetBitmapBits(info.hbmMask, bytes, mask.data());
  SetBitmapBits(info.hbmColor, bytes, colour.data());
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return cursor;
}

}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  // The exchange gives each caller the handle it really replaced, and the backend hears of real
  // changes only.
  const HCURSOR previous = sCursor.exchange(cursor);
  if (previous != cursor) GetWindowBackend().CursorChanged(cursor);
  return previous;
}

HCURSOR GetCursor() { return sCursor.load(); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = GetWindowBackend().CursorPosition();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) { return GetWindowBackend().MoveCursor(POINT{x, y}) ? TRUE : FALSE; }

BOOL GetCursorInfo(PCURSORINFO info) {
  if (!info || info->cbSize != sizeof(CURSORINFO)) return FALSE;
  gdi::desktop::SCursorImage image;
  if (!gdi::desktop::ReadCursor(&image)) return FALSE;
  // The shape last made, kept while the display shows it.
  static std::mutex lock;
  static unsigned long serial = 0;
  static HCURSOR shape = nullptr;
  const std::lock_guard<std::mutex> hold(lock);
  // A new serial replaces the cached cursor and destroys the old one, so a handle returned earlier
  // must not be kept across calls. An image without area leaves no shape and is reported as
  // hidden.
  if (!shape || serial != image.serial) {
    if (shape) DestroyIcon(shape);
    shape = image.width > 0 && image.height > 0 ? MakeCursor(image) : nullptr;
    serial = image.serial;
  }
  info->flags = shape ? CURSOR_SHOWING : 0;
  info->hCursor = shape;
  info->ptScreenPos = image.position;
  return TRUE;
}
