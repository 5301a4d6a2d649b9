#pragma once
// Shows the wait cursor for its scope and the cursor shown before it afterwards. Guards nest:
// each gives back the one it found.
#include "win32/Cursor.h"

class CWaitCursor {
 public:
  CWaitCursor() : mPrevious(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
  ~CWaitCursor() { SetCursor(mPrevious); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // Shows the wait cursor again (after a message box showed another one).
  void Restore() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

 private:
  HCURSOR mPrevious;
};
