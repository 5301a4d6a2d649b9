#pragma once
// The folder prompt of the path lines, shared by the folder and the file controllers.
#include "mfc/CString.h"

class UPathPrompts {
 public:
  // The desktop's folder dialog starting on `start`: for an existing folder when `open`, else
  // with the offer to make one. True and the folder in `chosen` when the user picked one.
  static bool PromptFolder(bool open, const char* start, CString& chosen);
};
