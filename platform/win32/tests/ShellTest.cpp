/*
 * Checks how ShellExecuteA passes a target to an external opener and what it returns when it
 * can't. A recorder stands in for the opener and gives back the arguments it received, so the
 * tests compare what arrived and not just the result code. Results above 32 mean success, as is
 * usual for this call, and the SE_ERR values mean failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "win32/Shell.h"
#include "win32/Thread.h"

namespace {

// GoogleTest builds a new fixture for each test, so recorded arguments and created files don't
// carry over from one test to the next.
class ShellTest : public ::testing::Test {
 protected:
  std::vector<std::string> Arguments() const { return mRecorder.Arguments(); }

  ShellRecorder mRecorder;
  TempFolder mFolder;
};

TEST_F(ShellTest, TheTargetReachesTheOpenerAsOneArgument) {
  // Commands that a shell would run create files in the test's folder, wherever the opener runs.
  const std::string touch = "touch " + mFolder.File("semicolon");
  const std::string substituted = "$(touch " + mFolder.File("substituted") + ")";
  const std::string backquoted = "`touch " + mFolder.File("backquoted") + "`";
  // Most targets must arrive unchanged, spaces and quotes included. Two are adjusted: a pair of
  // quotes around the whole target is removed, and a leading dash gets "./" in front so that the
  // opener can't take the file name for an option.
  const struct {
    std::string target;
    std::string argument;
  } cases[] = {
      {"/videos/a b.avi", "/videos/a b.avi"},
      {"/videos/a;" + touch + ";.avi", "/videos/a;" + touch + ";.avi"},
      {"/videos/it's \"quoted\" " + substituted + " " + backquoted + ".avi",
       "/videos/it's \"quoted\" " + substituted + " " + backquoted + ".avi"},
      {"\"/opt/lustrex/help.chm\"", "/opt/lustrex/help.chm"},
      {"-v.avi", "./-v.avi"},
      {"https://example.invalid/?a=1&b=2", "https://example.invalid/?a=1&b=2"},
  };
  for (const auto& c : cases) {
    const HINSTANCE result = ShellExecuteA(nullptr, "open", c.target.c_str(), nullptr, nullptr, SW_SHOW);
    EXPECT_GT(reinterpret_cast<LONG_PTR>(result), 32) << c.target;
    // Comparing the whole vector also proves the count: a target split at its space would give two
    // entries. It expects the latest call's arguments alone, not a growing list.
    EXPECT_EQ(Arguments(), std::vector<std::string>{c.argument}) << c.target;
  }
  // Had a shell interpreted a target, its touch command would have left one of these files behind.
  for (const char* injected : {"semicolon", "substituted", "backquoted"})
    EXPECT_FALSE(mFolder.Exists(injected)) << injected;
}

// A verb other than open, or any parameters, gives SE_ERR_NOASSOC. A null target and a pair of
// quotes with nothing between them both count as file not found, since the second is empty once
// its quotes are removed.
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
  // Overrides the opener's path until the end of the test. The null operation below is treated as
  // open: it gets as far as the missing program instead of failing with SE_ERR_NOASSOC.
  const ScopedEnvironment missing("LX_SHELL_OPEN", "/nonexistent/opener");
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(ShellExecuteA(nullptr, nullptr, "/a.avi", nullptr, nullptr, SW_SHOW)),
            SE_ERR_FNF);
}

// The opener is reaped by a thread of its own: without one, nothing is started and the caller hears
// of it, instead of an exception out of the call or a child never reaped.
TEST_F(ShellTest, WithoutAThreadToReapItTheOpenerIsNotStarted) {
  {
    // Refusal ends with this block, so the next call can create its thread and succeed.
    const StRefuseThreadCreation refuse;
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(ShellExecuteA(nullptr, "open", "/a.avi", nullptr, nullptr, SW_SHOW)),
              SE_ERR_OOM);
  }
  EXPECT_GT(reinterpret_cast<LONG_PTR>(ShellExecuteA(nullptr, "open", "/b.avi", nullptr, nullptr, SW_SHOW)), 32);
  EXPECT_EQ(Arguments(), std::vector<std::string>{"/b.avi"}) << "the refused call started no opener";
}

}  // namespace
