#pragma once
// Tests on the display: without one they are skipped, except where a display is required
// (LX_REQUIRE_DISPLAY, which make test sets as it runs the suite under xvfb-run), where a missing
// display fails them instead of letting them pass unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

inline bool IsDisplayRequired() {
  const char* required = std::getenv("LX_REQUIRE_DISPLAY");
  return required && *required && std::strcmp(required, "0") != 0;
}

// In a test body or SetUp.
#define LX_SKIP_WITHOUT_DISPLAY()                                                          \
  if (!HasDisplay()) {                                                                   \
    if (IsDisplayRequired()) FAIL() << "no display, and LX_REQUIRE_DISPLAY asks for one"; \
    GTEST_SKIP() << "needs a display: make test runs it under xvfb-run";                \
  }
