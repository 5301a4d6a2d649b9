#include "win32/Cursor.h"

#include <atomic>

#include "win32/WindowBackend.h"

namespace {
std::atomic<HCURSOR> sCursor{nullptr};
}

HCURSOR SetCursor(HCURSOR cursor) {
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
