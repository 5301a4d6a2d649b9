#pragma once
// Shows a standard cursor for its scope and, when it goes, the cursor shown before it: guards
// nest, each giving back the one it found.
#include "win32/Cursor.h"

class StCursorGuard {
 public:
  StCursorGuard(const StCursorGuard&) = delete;
  StCursorGuard& operator=(const StCursorGuard&) = delete;
  virtual ~StCursorGuard();

 protected:
  // One of the IDC_ names.
  explicit StCursorGuard(LPCSTR standardCursor);

 private:
  HCURSOR mPrevious;
};
