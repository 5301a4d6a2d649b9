// The executable itself, started as `make run` starts it, in a new data folder and with its own
// folder as the application folder, watched from outside as a user sees it: each step waits for
// what the desktop says (a window shown or gone, the program's end).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CDesktopUser.h"
#include "DesktopWindow.h"
#include "DisplayCheck.h"
#include "Screen.h"
#include "WxTest.h"
#include "testsupport/TestFolders.h"

extern char** environ;

namespace {

constexpr const char* kTitle = "Zelkin Lustrex 3.5.2";

class LustrexExecutableUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LX_SKIP_WITHOUT_DISPLAY();
    // The desktop of the other display tests (no animations), as the user's own settings.
    wxtest::WriteWhole(mEnvironment.Config().Path() + "gtk-3.0/settings.ini", "[Settings]\n" + wxtest::kTestDesktop);
    ASSERT_TRUE(mUser.Connected());
  }
  void TearDown() override {
    if (mChild > 0 && waitpid(mChild, nullptr, WNOHANG) == 0) {
      kill(mChild, SIGTERM);
      waitpid(mChild, nullptr, 0);
    }
  }

  // The program started as `make run` starts it; true once its frame is shown and drawn, pictured.
  bool Start(const std::string& shot) {
    mUser.Mark();
    char program[] = LX_PROGRAM;
    char* argv[] = {program, nullptr};
    if (posix_spawn(&mChild, LX_PROGRAM, nullptr, nullptr, argv, environ) != 0) return false;
    mUser.Follow(mChild);
    mFrame = mUser.WaitShown(kTitle);
    return !mFrame.IsEmpty() && mUser.WaitDrawn(kTitle) && Shot(mFrame, shot);
  }
  // The frame closed as a window manager's close box closes it; the program's exit status.
  int Close() {
    if (!uitest::CloseDesktopWindow(kTitle)) return -1;
    const int status = mUser.WaitForExit();
    mChild = 0;
    return status;
  }
  bool Shot(const wxRect& area, const std::string& name) { return wxtest::SaveRootScreenshot(area, "exe-" + name); }

  TestEnvironment mEnvironment;
  const ScopedEnvironment mOwnFolder{"LX_APP_DIR", nullptr};
  uitest::CDesktopUser mUser;
  wxRect mFrame;
  pid_t mChild = 0;
};

TEST_F(LustrexExecutableUiTest, TheFirstStartRegistersTheModulesAndACloseKeepsTheState) {
  ASSERT_TRUE(Start("first-start")) << "the frame shows under the program's title";
  EXPECT_EQ(Close(), 0) << "the program ends cleanly";

  EXPECT_TRUE(std::filesystem::exists(mEnvironment.DataFolder() + "Lustrex.ini")) << "the state is kept on closing";
  std::ostringstream classes, settings;
  classes << std::ifstream(mEnvironment.MakerFolder() + "classes.reg").rdbuf();
  settings << std::ifstream(mEnvironment.MakerFolder() + "registry.reg").rdbuf();
  EXPECT_NE(classes.str().find("lxcodecs"), std::string::npos) << "the codecs module is registered";
  EXPECT_NE(settings.str().find(std::filesystem::path(LX_PROGRAM).parent_path().string()), std::string::npos)
      << "the folder registered from is kept, so the next start registers nothing";
}

}  // namespace
