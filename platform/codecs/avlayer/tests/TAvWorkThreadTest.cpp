// Frames handed to a work thread: taken in order on a thread of their own, each a reference of
// its own, at most the depth waiting; the first error is kept and refuses the rest until a reset;
// a drop or a stop lets go of what waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CEventLog.h"
#include "avlayer/TAvWorkThread.h"

namespace {

constexpr size_t kDepth = 2;

// The work of the thread: it records the pts of each frame ("drain" for none) and the events in
// order, takes each frame only once the test lets it through, and fails on the pts it is told to.
class CGatedWork {
 public:
  int operator()(const AVFrame* frame) {
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [this] { return mAllowed > 0; });
    --mAllowed;
    const std::string what = frame ? std::to_string(frame->pts) : "drain";
    mTaken.push_back(what);
    mChanged.notify_all();
    mLog.Log("took " + what);
    return frame && frame->pts == mFailAt ? AVERROR(EIO) : 0;
  }
  void Allow(int frames) {
    const std::lock_guard lock(mLock);
    mAllowed += frames;
    mChanged.notify_all();
  }
  // Waits until the work took `count` frames in all.
  void AwaitTaken(size_t count) {
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [&] { return mTaken.size() >= count; });
  }
  void Log(const std::string& event) { mLog.Log(event); }
  void AwaitEvent(const std::string& event) { mLog.Await(event); }
  std::vector<std::string> Taken() {
    const std::lock_guard lock(mLock);
    return mTaken;
  }
  std::vector<std::string> Events() { return mLog.Events(); }
  int64_t mFailAt = -1;

 private:
  std::mutex mLock;
  std::condition_variable mChanged;
  int mAllowed = 0;
  std::vector<std::string> mTaken;
  CEventLog mLog;
};

class TAvWorkThreadTest : public ::testing::Test {
 protected:
  TAvWorkThreadTest() : mThread([this](const AVFrame* frame) { return mWork(frame); }, kDepth) {
    mFrame->format = AV_PIX_FMT_YUV420P;
    mFrame->width = 16;
    mFrame->height = 16;
    EXPECT_EQ(av_frame_get_buffer(mFrame.get(), 0), 0);
    mThread.Start();
  }
  // A frame of `pts` pushed (the one frame reused, as the framer reuses its own).
  int Push(int64_t pts) {
    mFrame->pts = pts;
    return mThread.Push(mFrame.get());
  }

  CGatedWork mWork;
  TAvPtr<AVFrame> mFrame{av_frame_alloc()};
  TAvWorkThread<AVFrame> mThread;
};

TEST_F(TAvWorkThreadTest, FramesReachTheWorkInOrderAsTheyWereWhenPushedAndAWaitEndsBehindTheDrain) {
  mWork.Allow(100);
  for (int64_t pts = 0; pts < 5; ++pts) ASSERT_EQ(Push(pts), 0);
  ASSERT_EQ(mThread.Push(nullptr), 0);
  EXPECT_EQ(mThread.Wait(), 0);
  EXPECT_EQ(mWork.Taken(), (std::vector<std::string>{"0", "1", "2", "3", "4", "drain"}))
      << "each frame keeps the pts it had when pushed, though the caller reused its frame";
}

TEST_F(TAvWorkThreadTest, APushWaitsWhileTheDepthOfFramesWaitsBehindTheOneInHand) {
  // The work holds frame 0 at its gate; two more fit behind it, the fourth waits for room.
  ASSERT_EQ(Push(0), 0);
  std::thread pusher([&] {
    for (int64_t pts = 1; pts <= 3; ++pts) {
      EXPECT_EQ(Push(pts), 0);
      mWork.Log("pushed " + std::to_string(pts));
    }
  });
  mWork.AwaitEvent("pushed 2");
  mWork.Allow(1);
  mWork.AwaitTaken(1);
  mWork.Allow(3);
  pusher.join();
  EXPECT_EQ(mThread.Wait(), 0);
  const std::vector<std::string> events = mWork.Events();
  const auto at = [&](const std::string& event) { return std::find(events.begin(), events.end(), event) - events.begin(); };
  EXPECT_LT(at("took 0"), at("pushed 3")) << "frame 3 found room only once the work was done with frame 0";
  EXPECT_EQ(mWork.Taken(), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(TAvWorkThreadTest, TheFirstErrorRefusesTheRestUntilAResetAndFramesAfterItGoNowhere) {
  mWork.mFailAt = 1;
  mWork.Allow(100);
  ASSERT_EQ(Push(0), 0);
  ASSERT_EQ(Push(1), 0);
  EXPECT_EQ(mThread.Wait(), AVERROR(EIO));
  EXPECT_EQ(Push(2), AVERROR(EIO)) << "a frame after the error is refused with it";
  EXPECT_EQ(mThread.Push(nullptr), AVERROR(EIO));
  EXPECT_EQ(mWork.Taken(), (std::vector<std::string>{"0", "1"}));
  mThread.Reset();
  ASSERT_EQ(Push(3), 0);
  EXPECT_EQ(mThread.Wait(), 0) << "a reset forgets the error";
  EXPECT_EQ(mWork.Taken(), (std::vector<std::string>{"0", "1", "3"}));
}

TEST_F(TAvWorkThreadTest, ADropLetsGoOfTheWaitingFramesAndAStopOfAWaitingPush) {
  // Frame 0 at the work's gate, 1 and 2 waiting behind it (a third push would wait for room).
  ASSERT_EQ(Push(0), 0);
  ASSERT_EQ(Push(1), 0);
  ASSERT_EQ(Push(2), 0);
  mThread.Drop();
  mWork.Allow(1);
  EXPECT_EQ(mThread.Wait(), 0);
  EXPECT_EQ(mWork.Taken(), (std::vector<std::string>{"0"})) << "the frames that waited were dropped";

  // Frame 3 at the gate and two waiting: a fourth push waits, and the stop lets it go.
  ASSERT_EQ(Push(3), 0);
  ASSERT_EQ(Push(4), 0);
  ASSERT_EQ(Push(5), 0);
  int refused = 0;
  std::thread pusher([&] { refused = Push(6); });
  std::thread stopper([&] { mThread.Stop(); });
  // The push returns once the stop began; the stop then waits for the frame in hand.
  pusher.join();
  mWork.Allow(1);
  stopper.join();
  EXPECT_EQ(refused, AVERROR_EXIT);
  EXPECT_EQ(mWork.Taken(), (std::vector<std::string>{"0", "3"})) << "nothing after the frame in hand";
  // A start runs again.
  mThread.Start();
  mWork.Allow(1);
  ASSERT_EQ(Push(7), 0);
  EXPECT_EQ(mThread.Wait(), 0);
  EXPECT_EQ(mWork.Taken(), (std::vector<std::string>{"0", "3", "7"}));
}

}  // namespace
