/*
 * Checks a crash mark kept in the registry. A guard reads the mark as it is made and sets it to 1,
 * and its end writes 0, so a 1 found at the start means that an earlier guard did not end.
 */
#include <gtest/gtest.h>

#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistry.h"
#include "uikit/StCrashGuard.h"

namespace {

class StCrashGuardTest : public ::testing::Test {
 protected:
  // The fallback 99 keeps a missing value from passing for 0 or 1.
  static ULONG Running() { return CRegistry("Crash Guard", "Running").GetValue(99); }

  // Declared first, so it outlives the application id.
  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(StCrashGuardTest, RunningIsSetWhileAGuardLives) {
  EXPECT_FALSE(StCrashGuard::CrashedLastTime()) << "no guard";
  {
    const StCrashGuard guard;
    EXPECT_FALSE(guard.Crashed());
    EXPECT_EQ(Running(), 1u);
  }
  EXPECT_EQ(Running(), 0u);
}

TEST_F(StCrashGuardTest, AGuardFindsTheMarkOfAnInterruptedOne) {
  CRegistry("Crash Guard", "Running").SetValue(1);  // as a crash inside a guard leaves it
  const StCrashGuard first;
  EXPECT_TRUE(first.Crashed());
  EXPECT_TRUE(StCrashGuard::CrashedLastTime());
}

TEST_F(StCrashGuardTest, TheFirstLivingGuardAnswersForAll) {
  const StCrashGuard first;
  {
    const StCrashGuard nested;
    EXPECT_TRUE(nested.Crashed()) << "it reads the 1 the first one wrote";
    EXPECT_FALSE(StCrashGuard::CrashedLastTime());
  }
  EXPECT_EQ(Running(), 0u) << "any guard's end clears the mark";
  EXPECT_FALSE(StCrashGuard::CrashedLastTime());
}

}  // namespace
