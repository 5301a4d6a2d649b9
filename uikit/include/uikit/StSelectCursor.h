#pragma once
// The four-arrow cursor while the user drags out a rectangle.
#include "uikit/StCursorGuard.h"

class StSelectCursor : public StCursorGuard {
 public:
  StSelectCursor() : StCursorGuard(IDC_SIZEALL) {}
};
