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
