#pragma once
// The sensitivity list of the motion and effect pages: "1" to "10".
#include <span>

#include "filterbase/TSettingsPage.h"
#include "filters/VideoFilters.h"

class USensitivityChoices {
 public:
  static std::span<const SPageChoice> Get();
};
