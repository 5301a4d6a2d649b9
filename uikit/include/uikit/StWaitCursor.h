#pragma once
// The hourglass for the length of an operation.
#include "uikit/StCursorGuard.h"

class StWaitCursor : public StCursorGuard {
 public:
  StWaitCursor() : StCursorGuard(IDC_WAIT) {}
};
