/*
 * Checks how a producer's blocks travel through two buffers to an output. WriteData stores a
 * block, ReallyWriteData hands it to the output, and ReachEnd reports it finished, which frees its
 * buffer. In queued mode the second block waits for the first to finish; in immediate mode both
 * are with the output together. A recording controller replaces the producer's pause with a wait
 * for a second thread, so that the order of events is the same on every run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "enginebase/CBufferController.h"
#include "enginebase/CDataBuffer.h"

namespace {

std::string Contents(CDataBuffer& buffer) {
  // The length is taken from the buffer, as the stored bytes carry no terminator.
  return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferSize());
}

bool Store(CDataBuffer& buffer, const std::string& block) {
  return buffer.SetData(reinterpret_cast<const unsigned char*>(block.data()),
                        static_cast<ULONG>(block.size()));
}

TEST(CDataBuffer, HoldsOneBlockUntilReleased) {
  CDataBuffer buffer;
  EXPECT_TRUE(buffer.IsAvailable());
  ASSERT_TRUE(Store(buffer, "first block"));
  EXPECT_FALSE(buffer.IsAvailable());
  // A refused block must leave the stored one intact, as the next check shows.
  EXPECT_FALSE(Store(buffer, "second"));
  EXPECT_EQ(Contents(buffer), "first block");

  buffer.ReleaseData();
  ASSERT_TRUE(Store(buffer, "second"));
  EXPECT_EQ(Contents(buffer), "second");
  buffer.ReleaseData();
  // An empty block is a valid one and leaves a size of 0, not the size of the block before.
  ASSERT_TRUE(Store(buffer, ""));
  EXPECT_EQ(buffer.GetBufferSize(), 0u);
}

// Holds a copy of the text, because the buffer is filled again with later blocks. The address
// shows which of the two buffers was used.
struct SHandOver {
  const CDataBuffer* buffer;
  std::string block;
  bool operator==(const SHandOver&) const = default;
};

// Found by GoogleTest through the type's namespace; it shows the text and leaves out the address,
// which changes from run to run.
void PrintTo(const SHandOver& h, std::ostream* os) { *os << '"' << h.block << '"'; }

// An output that records every block handed to it and can refuse to start one. When the
// producer waits for a buffer, its pause lets a second thread, the output's, complete one block;
// the producer looks again only after that completion.
class CRecordingController : public CBufferController {
 public:
  explicit CRecordingController(bool immediateWrite) : CBufferController(immediateWrite) {}

  bool Create() override {
    SetBuffers(std::make_unique<CDataBuffer>(), std::make_unique<CDataBuffer>());
    return true;
  }
  bool ReallyWriteData(CDataBuffer* buffer) override {
    // Recorded before the refusal, so a refused attempt counts as a hand-over too.
    handedOver.push_back({buffer, Contents(*buffer)});
    return !refuse && CBufferController::ReallyWriteData(buffer);
  }

  bool Write(const std::string& block) {
    return WriteData(reinterpret_cast<const unsigned char*>(block.data()),
                     static_cast<ULONG>(block.size()));
  }
  // Runs on the output's thread: one ReachEnd, once the producer waits.
  void CompleteWhileTheProducerWaits() {
    std::unique_lock lock(mMutex);
    // More pauses than completions means that the producer is waiting now, so starting this thread
    // early does no harm.
    Await(lock, [&] { return mPauses > mCompletions; });
    // The mutex guards just the two counters. ReachEnd runs without it, as it can hand over the
    // next block.
    lock.unlock();
    ReachEnd();
    lock.lock();
    // Counted only after ReachEnd has returned, so the producer finds a free buffer when it looks
    // again.
    ++mCompletions;
    mChanged.notify_all();
  }
  int GetPauses() {
    std::lock_guard lock(mMutex);
    return mPauses;
  }
  std::string CurrentBlock() { return Contents(*GetCurrentBuffer()); }
  CDataBuffer& OtherBuffer() { return *GetOtherBuffer(GetCurrentBuffer()); }

  std::vector<SHandOver> handedOver;
  bool refuse = false;

 private:
  void PauseWhileBusy() override {
    std::unique_lock lock(mMutex);
    // Read under the same lock that announces the pause, so a completion cannot slip in between
    // and be missed.
    const int completions = mCompletions;
    ++mPauses;
    mChanged.notify_all();
    Await(lock, [&] { return mCompletions > completions; });
  }
  // A lost wake-up would hang the suite; fail it instead.
  template <class TReady>
  void Await(std::unique_lock<std::mutex>& lock, TReady ready) {
    if (mChanged.wait_for(lock, std::chrono::seconds(30), ready)) return;
    ADD_FAILURE() << "the other thread never came";
    std::abort();
  }

  std::mutex mMutex;
  std::condition_variable mChanged;
  int mPauses = 0;
  int mCompletions = 0;
};

class CBufferControllerTest : public ::testing::Test {
 protected:
  // The output's thread completes one block while the producer waits in this write.
  bool WriteWhileTheOutputCompletes(CRecordingController& c, const std::string& block) {
    std::thread output([&] { c.CompleteWhileTheProducerWaits(); });
    const bool written = c.Write(block);
    // Once the thread has been joined, the test can read the recorded hand-overs without a lock.
    output.join();
    return written;
  }
};

TEST_F(CBufferControllerTest, QueuedModeOutputsOneBlockWhileTheNextWaits) {
  CRecordingController c(false);
  ASSERT_TRUE(c.Create());
  EXPECT_TRUE(c.Write("one"));
  EXPECT_TRUE(c.Write("two"));
  ASSERT_EQ(c.handedOver.size(), 1u);  // "two" waits in the other buffer
  EXPECT_EQ(c.GetPauses(), 0);
  CDataBuffer* first = c.GetCurrentBuffer();

  // Both buffers are taken, so this write pauses. The completion of "one" hands over "two" and
  // frees the first buffer, which then receives "three".
  EXPECT_TRUE(WriteWhileTheOutputCompletes(c, "three"));
  EXPECT_EQ(c.GetPauses(), 1);
  EXPECT_EQ(c.handedOver,
            (std::vector<SHandOver>{{first, "one"}, {c.GetOtherBuffer(first), "two"}}));
  EXPECT_EQ(c.CurrentBlock(), "two");
  EXPECT_FALSE(c.OtherBuffer().IsAvailable());  // "three" waits in the freed buffer
  EXPECT_EQ(Contents(c.OtherBuffer()), "three");

  c.ReachEnd();
  ASSERT_EQ(c.handedOver.size(), 3u);
  EXPECT_EQ(c.handedOver[2], (SHandOver{first, "three"}));
  c.ReachEnd();
  // In queued mode the last completion leaves no current buffer, and that is why the next write
  // goes straight to the output.
  EXPECT_EQ(c.GetCurrentBuffer(), nullptr);

  EXPECT_TRUE(c.Write("four"));  // nothing with the output: handed over at once
  ASSERT_EQ(c.handedOver.size(), 4u);
  EXPECT_EQ(c.handedOver[3].block, "four");
  EXPECT_EQ(c.GetPauses(), 1);
}

TEST_F(CBufferControllerTest, ImmediateModeKeepsTwoBlocksWithTheOutput) {
  CRecordingController c(true);
  ASSERT_TRUE(c.Create());
  EXPECT_TRUE(c.Write("one"));
  EXPECT_TRUE(c.Write("two"));
  ASSERT_EQ(c.handedOver.size(), 2u);
  EXPECT_NE(c.handedOver[0].buffer, c.handedOver[1].buffer);
  EXPECT_EQ(c.GetPauses(), 0);

  // Again both buffers are taken, but here "three" is handed over as soon as "one" has freed its
  // buffer, without waiting for "two".
  EXPECT_TRUE(WriteWhileTheOutputCompletes(c, "three"));  // "one" finishes first
  EXPECT_EQ(c.GetPauses(), 1);
  ASSERT_EQ(c.handedOver.size(), 3u);
  EXPECT_EQ(c.handedOver[2], (SHandOver{c.handedOver[0].buffer, "three"}));

  c.ReachEnd();  // "two", handed over before "three", finishes next
  // The current buffer is the one last handed over, "three", so the completion of "two" must free
  // the other one.
  EXPECT_TRUE(c.OtherBuffer().IsAvailable());
  EXPECT_FALSE(c.GetCurrentBuffer()->IsAvailable());
  c.ReachEnd();
  // Unlike queued mode, the current buffer stays set after the last completion and is merely free.
  EXPECT_TRUE(c.GetCurrentBuffer()->IsAvailable());

  EXPECT_TRUE(c.Write("four"));
  EXPECT_EQ(c.GetPauses(), 1);
  // Writing alternates between the buffers: "three" used the first, so "four" goes into the
  // second.
  EXPECT_EQ(c.handedOver.back(), (SHandOver{c.handedOver[1].buffer, "four"}));
}

// The parameter is the immediate-write flag: false for queued mode, true for immediate mode.
class CBufferControllerFailureTest : public ::testing::TestWithParam<bool> {};

// A block the output could not start keeps its buffer; the next block must not be reported
// written, nor may the old block be handed over a second time.
TEST_P(CBufferControllerFailureTest, BlocksThatAreNotTakenAreReportedLost) {
  CRecordingController c(GetParam());
  ASSERT_TRUE(c.Create());
  c.refuse = true;
  EXPECT_FALSE(c.Write("one"));
  c.refuse = false;
  // No second thread runs here, so a write that paused would end in the abort after 30 seconds. It
  // has to fail without waiting.
  EXPECT_FALSE(c.Write("two"));
  EXPECT_EQ(c.handedOver.size(), 1u);
  EXPECT_EQ(c.GetCurrentBuffer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, CBufferControllerFailureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Immediate" : "Queued"; });

TEST(CBufferController, WithoutBuffersNothingIsWritten) {
  CBufferController plain;
  // The base class brings no buffers of its own, so creating it fails and so does any write.
  EXPECT_FALSE(plain.Create());
  const unsigned char block[] = {1, 2, 3};
  EXPECT_FALSE(plain.WriteData(block, sizeof block));

  CRecordingController released(false);
  released.Create();
  // Release takes away the buffers that Create installed, so the write fails before reaching the
  // output.
  released.Release();
  EXPECT_FALSE(released.Write("one"));
  EXPECT_TRUE(released.handedOver.empty());
}

class COpenCountingController : public CBufferController {
 public:
  // Closes here because a virtual call from the base destructor would no longer reach this class's
  // CloseSelf.
  ~COpenCountingController() override { Close(); }
  bool IsOpen() override { return open; }

  bool open = false;
  int opened = 0;
  int closed = 0;

 protected:
  bool OpenSelf() override {
    ++opened;
    // Sets the flag and returns true in one step; IsOpen then reports the output as open, and a
    // second Open does not call this again.
    return open = true;
  }
  void CloseSelf() override {
    ++closed;
    open = false;
  }
};

TEST(CBufferController, OpensAndClosesTheOutputOnce) {
  COpenCountingController c;
  EXPECT_TRUE(c.Open());
  EXPECT_TRUE(c.Open());
  EXPECT_EQ(c.opened, 1);
  c.Close();
  c.Close();
  EXPECT_EQ(c.closed, 1);

  c.Open();
  // Release closes an output that is still open, which makes this the second close after the one
  // above.
  c.Release();
  EXPECT_EQ(c.closed, 2);
  EXPECT_FALSE(c.open);
}

}  // namespace
