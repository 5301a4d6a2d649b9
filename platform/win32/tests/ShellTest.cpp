#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/TestFolders.h"
#include "win32/Shell.h"

namespace {

// Stands in for xdg-open: records its arguments, NUL-terminated, after their count.
const char* const kRecorder =
    "#!/bin/sh\n"
    "out=\"$LX_SHELL_RECORD\"\n"
    "printf '%s\\n' \"$#\" > \"$out.part\"\n"
    "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
    "mv \"$out.part\" \"$out\"\n";

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder.Write("recorder", kRecorder);
    chmod(mFolder.File("recorder").c_str(), 0700);
  }

  // The arguments the opener received, after waiting for it to finish.
  std::vector<std::string> Arguments() {
    for (int i = 0; i < 1000 && !mFolder.Exists("record"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string record = mFolder.Read("record");
    unlink(mFolder.File("record").c_str());
    const std::size_t newline = record.find('\n');
    if (newline == std::string::npos) return {};
    std::vector<std::string> arguments;
    for (std::size_t start = newline + 1; start < record.size();) {
      const std::size_t end = record.find('\0', start);
      arguments.push_back(record.substr(start, end - start));
      start = end + 1;
    }
    EXPECT_EQ(std::to_string(arguments.size()), record.substr(0, newline));
    return arguments;
  }

  TempFolder mFolder;
  ScopedEnvironment mOpener{"LX_SHELL_OPEN", mFolder.File("recorder").c_str()};
  ScopedEnvironment mRecord{"LX_SHELL_RECORD", mFolder.File("record").c_str()};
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
