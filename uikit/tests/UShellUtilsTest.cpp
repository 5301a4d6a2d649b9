/*
 * Passes a path and a web address full of shell characters to Open and checks that the opener
 * receives each as one unchanged argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/ShellRecorder.h"
#include "uikit/UShellUtils.h"

namespace {

TEST(UShellUtils, OpenHandsTheTargetToTheDesktopsOpenerAsItStands) {
  const ShellRecorder opener;
  for (const std::string target :
       {"/videos/a;rm -rf ~.avi", "https://www.zelkin.example/?a=1&b=2"}) {
    UShellUtils::Open(target.c_str());
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{target});
  }
}

}  // namespace
