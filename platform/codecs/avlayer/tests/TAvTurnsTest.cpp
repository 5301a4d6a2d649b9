// Lanes in turn: what a later group makes is handed on only after the groups before it, in order;
// a lane keeps at most its bound and then waits for its turn; an abandon lets a waiting lane go.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CEventLog.h"
#include "avlayer/TAvPtr.h"
#include "avlayer/TAvTurns.h"

namespace {

class TAvTurnsTest : public ::testing::Test {
 protected:
  TAvTurnsTest()
      : mTurns([this](std::string& item) {
          Log("delivered " + item);
          return 0;
        }) {}

  void Log(const std::string& event) { mLog.Log(event); }
  void AwaitEvent(const std::string& event) { mLog.Await(event); }
  bool Logged(const std::string& event) { return mLog.Logged(event); }
  std::vector<std::string> Delivered() {
    std::vector<std::string> delivered;
    for (const std::string& event : mLog.Events())
      if (event.rfind("delivered ", 0) == 0) delivered.push_back(event.substr(10));
    return delivered;
  }

  CEventLog mLog;  // before the turns, which log into it
  TAvTurns<std::string> mTurns;
};

TEST_F(TAvTurnsTest, ALaterGroupWaitsForItsTurnOnceItKeepsItsBoundAndComesOutInOrder) {
  mTurns.Restart(2, 2);
  ASSERT_EQ(mTurns.HandOn(0, "a0"), 0);
  std::thread later([&] {
    EXPECT_EQ(mTurns.HandOn(1, "b0"), 0);
    EXPECT_EQ(mTurns.HandOn(1, "b1"), 0);
    Log("kept two");
    // The third waits for the turn, and is handed on before this returns.
    EXPECT_EQ(mTurns.HandOn(1, "b2"), 0);
    EXPECT_TRUE(Logged("delivered b2")) << "a lane past its bound waits for its turn";
    EXPECT_EQ(mTurns.EndGroup(1), 0);
  });
  AwaitEvent("kept two");
  EXPECT_EQ(Delivered(), std::vector<std::string>{"a0"}) << "nothing of a later group before its turn";
  ASSERT_EQ(mTurns.HandOn(0, "a1"), 0);
  ASSERT_EQ(mTurns.EndGroup(0), 0);
  later.join();
  // Lane 0 goes on with group 2, which has the turn now.
  ASSERT_EQ(mTurns.HandOn(0, "c0"), 0);
  EXPECT_EQ(Delivered(), (std::vector<std::string>{"a0", "a1", "b0", "b1", "b2", "c0"}));
}

TEST_F(TAvTurnsTest, AnAbandonLetsAWaitingLaneGoWithTheFirstError) {
  mTurns.Restart(2, 0);
  std::thread later([&] {
    EXPECT_EQ(mTurns.HandOn(1, "b0"), AVERROR(EIO)) << "the failure it gives up with";
    Log("gave up");
  });
  mTurns.Abandon(AVERROR(EIO));
  later.join();
  mTurns.Abandon(AVERROR(EPIPE));
  EXPECT_EQ(mTurns.EndGroup(1), AVERROR(EIO)) << "the first failure stays until a restart";
  mTurns.Restart(2, 0);
  EXPECT_EQ(mTurns.HandOn(0, "a0"), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"a0"}) << "what waited when abandoned is gone";
}

}  // namespace
