#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "win32/Shell.h"

namespace {

class ShellTest : public ::testing::Test {
 protected:
  std::vector<std::string> Arguments() const { return mRecorder.Arguments(); }

  ShellRecorder mRecorder;
  TempFolder mFolder;
};

TEST_F(ShellTest, TheTargetReachesTheOpenerAsOneArgument) {
  const struct {
    std::string target;
    std::string argument;
  } cases[] = {
      {"/videos/a b.avi", "/videos/a b.avi"},
      {"/videos/a;rm -rf ~.avi", "/videos/a;rm -rf ~.avi"},
      {"/videos/it's \"quoted\" $(touch x) `id`.avi", "/videos/it's \"quoted\" $(touch x) `id`.avi"},
      {"\"/opt/lustrex/help.chm\"", "/opt/lustrex/help.chm"},
      {"-v.avi", "./-v.avi"},
      {"https://example.invalid/?a=1&b=2", "https://example.invalid/?a=1&b=2"},
  };
  for (const auto& c : cases) {
    const HINSTANCE result = ShellExecuteA(nullptr, "open", c.target.c_str(), nullptr, nullptr, SW_SHOW);
    EXPECT_GT(reinterpret_cast<LONG_PTR>(result), 32) << c.target;
    EXPECT_EQ(Arguments(), std::vector<std::string>{c.argument}) << c.target;
  }
  EXPECT_FALSE(mFolder.Exists("x"));
}

TEST_F(ShellTest, OnlyOpeningIsKnown) {
  const struct {
    const char* operation;
    const char* target;
    const char* parameters;
    LONG_PTR result;
  } cases[] = {
      {"print", "/a.avi", nullptr, SE_ERR_NOASSOC},
      {"open", "/a.avi", "--flag", SE_ERR_NOASSOC},
      {"open", nullptr, nullptr, SE_ERR_FNF},
      {"open", "\"\"", nullptr, SE_ERR_FNF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(ShellExecuteA(nullptr, c.operation, c.target, c.parameters, nullptr, SW_SHOW)),
              c.result);
}

TEST_F(ShellTest, AMissingOpenerIsReported) {
  const ScopedEnvironment missing("LX_SHELL_OPEN", "/nonexistent/opener");
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(ShellExecuteA(nullptr, nullptr, "/a.avi", nullptr, nullptr, SW_SHOW)),
            SE_ERR_FNF);
}

}  // namespace
