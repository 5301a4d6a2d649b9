#pragma once
// Located windows and their places after the parent's resize: each edge moves by
// ⌊W·weight/256⌋ − ⌊W0·weight/256⌋ of the width (or height) before and after.
#include "mfc/CRect.h"
#include "win32/Types.h"

struct SLocatorCase {
  const char* what;
  WORD left, right, top, bottom;
  CRect window;
  SIZE before, after;
  CRect placed;
};

inline const SLocatorCase kLocatorCases[] = {
    {"stretches", 0, 256, 0, 256, {10, 10, 110, 60}, {200, 100}, {300, 160}, {10, 10, 210, 120}},
    {"moves right", 256, 256, 0, 0, {10, 10, 110, 60}, {200, 100}, {300, 160}, {110, 10, 210, 60}},
    {"defaults", 0, 100, 0, 100, {10, 10, 110, 60}, {200, 100}, {300, 160}, {10, 10, 149, 83}},
    // ⌊300·128/256⌋ − ⌊201·128/256⌋ = 150 − 100, not ⌊(300 − 201)/2⌋ = 49.
    {"odd halves", 128, 128, 128, 128, {10, 10, 110, 60}, {201, 101}, {300, 151}, {60, 35, 160, 85}},
    {"odd shrink", 128, 256, 0, 128, {10, 10, 110, 60}, {201, 101}, {150, 60}, {-15, 10, 59, 40}},
    {"left of the parent", 128, 128, 256, 256, {-20, -10, 50, 40}, {200, 100}, {150, 75}, {-45, -35, 25, 15}},
    {"unchanged", 77, 200, 3, 255, {-20, -10, 50, 40}, {200, 100}, {200, 100}, {-20, -10, 50, 40}},
};
