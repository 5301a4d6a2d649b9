/*
 * Checks the names looked up by application id: the registry name, the display name, and the title
 * with the version's first three parts.
 */
#include <gtest/gtest.h>

#include "uikit/UApplicationUtils.h"

namespace {

// The ids 0 and 12345 are not among the named applications, and both get the general "Software"
// names.
TEST(UApplicationUtils, NamesApplicationsById) {
  const struct {
    ULONG id;
    const char* registryName;
    const char* displayName;
  } cases[] = {
      {kLustrexApplicationId, "Lustrex", "Zelkin Lustrex"},
      {kScreenCaptureApplicationId, "Screen Capture", "Zelkin Screen Capture"},
      {0, "Software", "Zelkin Software"},
      {12345, "Software", "Zelkin Software"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(UApplicationUtils::GetRegistryName(c.id), c.registryName) << c.id;
    EXPECT_STREQ(UApplicationUtils::GetApplicationName(c.id), c.displayName) << c.id;
  }
}

TEST(UApplicationUtils, TheTitleCarriesTheExecutablesVersion) {
  // Every executable of the build carries the product's file version, 3.5.2.40402.
  EXPECT_STREQ(UApplicationUtils::GetApplicationNameWithVersion(kLustrexApplicationId), "Zelkin Lustrex 3.5.2");
}

}  // namespace
