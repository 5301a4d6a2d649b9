// The executable itself, started as `make run` starts it, in a new data folder and with its own
// folder as the application folder: the first start registers the filter modules beside it, the
// window shows under the program's title, and a close from the desktop ends the program cleanly
// with the automatic state written.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DesktopWindow.h"
#include "DisplayCheck.h"
#include "testsupport/TestFolders.h"

extern char** environ;

namespace {

TEST(LustrexExecutableUiTest, TheFirstStartRegistersTheModulesAndACloseKeepsTheState) {
  LX_SKIP_WITHOUT_DISPLAY();
  TestEnvironment environment;
  const ScopedEnvironment ownFolder("LX_APP_DIR", nullptr);
  char program[] = LX_PROGRAM;
  char* argv[] = {program, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, LX_PROGRAM, nullptr, nullptr, argv, environ), 0);

  const bool shown = uitest::WaitForDesktopWindow("Zelkin Lustrex 3.5.2", 120);
  EXPECT_TRUE(shown) << "the frame shows under the program's title";
  if (!shown || !uitest::CloseDesktopWindow("Zelkin Lustrex 3.5.2")) kill(child, SIGTERM);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  EXPECT_TRUE(std::filesystem::exists(environment.DataFolder() + "Lustrex.ini")) << "the state is kept on closing";
  std::ostringstream classes, settings;
  classes << std::ifstream(environment.MakerFolder() + "classes.reg").rdbuf();
  settings << std::ifstream(environment.MakerFolder() + "registry.reg").rdbuf();
  EXPECT_NE(classes.str().find("lxcodecs"), std::string::npos) << "the codecs module is registered";
  EXPECT_NE(settings.str().find(std::filesystem::path(LX_PROGRAM).parent_path().string()), std::string::npos)
      << "the folder registered from is kept, so the next start registers nothing";
}

}  // namespace
