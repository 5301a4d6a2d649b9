#pragma once
// The module's presets (pins and filter parts by class id) and its counts of objects made.
#include <vector>

#include "lxfakefilters/FakeFilters.h"

struct SFakePreset {
  std::vector<SLxFakePin> pins;  // the names point into the test's own data
  DWORD parts = 0;
};

class UPresets {
 public:
  static void Set(REFCLSID clsid, SFakePreset preset);
  static void Clear();
  // The preset of the class (none: no pins and no parts), counting one more object made.
  static SFakePreset TakeForNew(REFCLSID clsid);
  static LONG Created(REFCLSID clsid);
};
