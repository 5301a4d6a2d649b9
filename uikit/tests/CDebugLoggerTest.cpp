/*
 * Drives the logger through its settings and reads the resulting ini file back as text, so key
 * numbers and their order are checked exactly. A logger writes its last line when it is destroyed,
 * which is why inner scopes end before the file is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CDebugLogger.h"
#include "uikit/CRegistry.h"

namespace {

class CDebugLoggerTest : public ::testing::Test {
 protected:
  std::string Log() const { return mEnvironment.Config().Read("Zelkin/Lustrex/log.ini"); }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(CDebugLoggerTest, OnlyAnEnableOfOneTurnsTheLogOn) {
  for (const ULONG enable : {0u, 2u, 0xFFFFFFFFu}) {
    CRegistry("Debug", "Enable").SetValue(enable);
    {
      CDebugLogger logger;
      CDebugLogger::Log("line");
    }
    EXPECT_FALSE(mEnvironment.Config().Exists("Zelkin/Lustrex/log.ini")) << enable;
  }
}

TEST_F(CDebugLoggerTest, EachTextIsTheNextNumberedKeyAndARunEndsWithEndLog) {
  CRegistry("Debug", "Enable").SetValue(1);
  {
    CDebugLogger logger;
    CDebugLogger::Log("Start");
    logger.LogText("Graph built");
  }
  EXPECT_EQ(Log(), "[Debug]\n1=Start\n2=Graph built\n3=End Log\n");
  { CDebugLogger logger; }
  // The second run has just its closing line, which replaces key 1; keys 2 and 3 are left from the
  // first run.
  EXPECT_EQ(Log(), "[Debug]\n1=End Log\n2=Graph built\n3=End Log\n")
      << "a run overwrites from 1 upwards";
  CDebugLogger::Log("no logger");
  EXPECT_EQ(Log().find("no logger"), std::string::npos);
}

TEST_F(CDebugLoggerTest, TheFirstLivingLoggerTakesTheStaticLog) {
  CRegistry("Debug", "Enable").SetValue(1);
  CDebugLogger first;
  {
    CDebugLogger second;
    CDebugLogger::Log("to the first");
  }
  CDebugLogger::Log("still the first");
  // The first logger is still alive here, so its own End Log is not yet written; key 2 shows that
  // it had already counted one line.
  EXPECT_EQ(Log(), "[Debug]\n1=End Log\n2=still the first\n")
      << "both number their own lines: the second's End Log took key 1 after the first's";
}

}  // namespace
