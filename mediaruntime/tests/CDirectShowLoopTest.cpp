// The run loop: its protocol around the subclass's hooks over an administrator without a graph,
// whose ends the test sends; then whole lists through real graphs, the video window and the
// message pump, with a run that aborts in the middle and a cancel while a graph runs.
#include <memory>
#include <string>
#include <vector>

#include "GraphEvents.h"
#include "LoggedSets.h"
#include "RuntimeFixture.h"
#include "mediaruntime/CAudioFileHandler.h"
#include "mediaruntime/CDirectShowLoop.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CEncodingPass.h"

namespace {

// An administrator without a graph that logs the loop's calls.
class CFakeAdministrator final : public CDirectShowAdministrator {
 public:
  explicit CFakeAdministrator(SLog& log) : mLog(log) {}
  ~CFakeAdministrator() override { mLog.Add("~admin"); }
  bool Stop() override {
    mLog.Add("Stop");
    return CDirectShowAdministrator::Stop();
  }
  // The base's Release stops as well.
  void Release() override {
    mLog.Add("Release");
    CDirectShowAdministrator::Release();
  }

 private:
  SLog& mLog;
};

// The loop's announcements, into the log.
class CAnnouncements final : public CListener {
 public:
  explicit CAnnouncements(SLog& log) : mLog(log) {}
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kLoopItemStartedMessage) mLog.Add("[started]");
    if (message == kLoopFinishedMessage) mLog.Add("[finished]");
    return CListener::ListenToMessage(message, p1, p2);
  }

 private:
  SLog& mLog;
};

// Items that start ('o') or fail to start ('x'); every hook logged.
class CFakeLoop final : public CDirectShowLoop {
 public:
  CFakeLoop(SLog& log, std::string items, bool hasAdministrator = true)
      : mLog(log), mItems(std::move(items)), mHasAdministrator(hasAdministrator) {}
  CDirectShowAdministrator* CreateAdministrator() override {
    mLog.Add("CreateAdministrator");
    return mHasAdministrator ? new CFakeAdministrator(mLog) : nullptr;
  }
  bool NextItem() override { return ++mIndex < static_cast<int>(mItems.size()); }
  bool ProcessItem() override {
    mLog.Add(("Process" + std::to_string(mIndex)).c_str());
    return mItems[static_cast<std::size_t>(mIndex)] == 'o';
  }
  void FailItem() override { mLog.Add(("Fail" + std::to_string(mIndex)).c_str()); }
  void FinishLoop() override { mLog.Add("FinishLoop"); }
  // Back before the first item, for another run.
  void Rewind() { mIndex = -1; }

 private:
  SLog& mLog;
  std::string mItems;
  bool mHasAdministrator;
  int mIndex = -1;
};

// What the test does to the loop: 'S' Start, 'C' Cancel, 'R' rewind the items, and the
// administrator's relayed ends: 'c' complete (1002), 'e' error (1004); a late end after Cancel
// goes to the loop itself, as a broadcast that was already under way would.
void Drive(CFakeLoop& loop, SLog& log, const std::string& steps) {
  for (char step : steps) {
    CDirectShowAdministrator* administrator = loop.GetAdministrator();
    SGraphErrorData error{EC_ERRORABORT, E_FAIL, 1};
    switch (step) {
      case 'S':
        log.Add(loop.Start() ? "=true" : "=false");
        break;
      case 'C':
        loop.Cancel();
        break;
      case 'R':
        loop.Rewind();
        break;
      case 'c':
        if (administrator) administrator->Broadcast(kGraphCompleteMessage, administrator, nullptr);
        else EXPECT_TRUE(loop.ListenToMessage(kGraphCompleteMessage, nullptr, nullptr));
        break;
      case 'e':
        if (administrator) administrator->Broadcast(kGraphErrorMessage, administrator, &error);
        else EXPECT_TRUE(loop.ListenToMessage(kGraphErrorMessage, nullptr, &error));
        break;
    }
  }
}

TEST(DirectShowLoop, SequencesOfItemsEndsAndCancels) {
  const struct {
    const char* name;
    const char* items;
    bool hasAdministrator;
    const char* steps;
    const char* log;
  } table[] = {
      {"no administrator", "o", false, "S", "CreateAdministrator =false"},
      {"no items", "", true, "S", "CreateAdministrator FinishLoop [finished] =false"},
      {"ok, fail, ok", "oxo", true, "Scc",
       "CreateAdministrator Process0 [started] =true Stop Release Stop Process1 Fail1 Process2 [started] "
       "Stop Release Stop FinishLoop [finished]"},
      {"none starts", "xx", true, "S", "CreateAdministrator Process0 Fail0 Process1 Fail1 FinishLoop [finished] =false"},
      {"a run aborts in the middle", "ooo", true, "Scec",
       "CreateAdministrator Process0 [started] =true Stop Release Stop Process1 [started] Stop Release Stop Fail1 "
       "Process2 [started] Stop Release Stop FinishLoop [finished]"},
      {"cancel while running, then a late end", "oo", true, "SCce",
       "CreateAdministrator Process0 [started] =true Stop Release Stop ~admin [finished]"},
      {"cancel when idle", "o", true, "C", ""},
      {"cancel twice", "o", true, "SCC", "CreateAdministrator Process0 [started] =true Stop Release Stop ~admin [finished]"},
      {"a second run reuses the administrator", "o", true, "ScRSc",
       "CreateAdministrator Process0 [started] =true Stop Release Stop FinishLoop [finished] Process0 [started] =true "
       "Stop Release Stop FinishLoop [finished]"},
      {"a new run after a cancel makes a new administrator", "o", true, "SCRS",
       "CreateAdministrator Process0 [started] =true Stop Release Stop ~admin [finished] CreateAdministrator Process0 "
       "[started] =true"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    SLog log;
    CAnnouncements announcements(log);
    {
      CFakeLoop loop(log, c.items, c.hasAdministrator);
      loop.AddListener(&announcements);
      Drive(loop, log, c.steps);
      EXPECT_EQ(log.text, c.log);
      if (loop.GetAdministrator()) {
        EXPECT_EQ(loop.GetAdministrator()->GetListenerCount(), 1);
      }
      loop.RemoveListener(&announcements);
    }
  }
}

TEST(DirectShowLoop, TheAudioFileHandlerCopiesItsThreeValues) {
  CAudioFileHandler source;
  source.SetAudioFile("/music/Theme.mp3");
  source.SetAudioFileSplitterType(kSplitterMpeg1);
  source.SetAudioFileAudioType(kAudioMp3);
  CAudioFileHandler target;
  EXPECT_EQ(target.mAudioFileSplitterType, kSplitterAuto);
  EXPECT_EQ(target.mAudioFileAudioType, kAudioNone);
  source.CopyAudioInfoTo(&target);
  source.CopyAudioInfoTo(nullptr);
  EXPECT_STREQ(target.mAudioFile, "/music/Theme.mp3");
  EXPECT_EQ(target.mAudioFileSplitterType, kSplitterMpeg1);
  EXPECT_EQ(target.mAudioFileAudioType, kAudioMp3);
}

TEST(DirectShowLoop, AnEncodingPassTakesNoPassAndReportsNothing) {
  CWindowsProgressAction pass;
  CEncodingPass passes;
  passes.AddPass(&pass);
  EXPECT_FALSE(passes.HasDetail());
  EXPECT_STREQ(passes.GetText(), "");
  EXPECT_EQ(passes.GetProgress(), 0.0);
  passes.Reset();
  EXPECT_EQ(passes.GetChildAction(), nullptr);
}  // the pass is the caller's: nothing deletes it twice

// Items of frames from the test source: each runs to its end, or aborts at `failAt` (-1: none).
struct SFrameItem {
  LONG frames;
  LONG failAt;
};

class CFrameLoop final : public CDirectShowLoop {
 public:
  explicit CFrameLoop(std::vector<SFrameItem> items) : mItems(std::move(items)) {}
  CDirectShowAdministrator* CreateAdministrator() override { return new CLoggedAdministrator(mLog, {}); }
  bool NextItem() override { return ++mIndex < static_cast<int>(mItems.size()); }
  bool ProcessItem() override {
    auto* administrator = static_cast<CLoggedAdministrator*>(GetAdministrator());
    if (!administrator->Create()) return false;
    const SFrameItem& item = mItems[static_cast<std::size_t>(mIndex)];
    administrator->Input()->SetFrameCount(item.frames);
    if (item.failAt >= 0) administrator->Input()->SetFailure(item.failAt, E_FAIL);
    administrator->GetGraph()->TurnOffReferenceClock();
    graphs.push_back(administrator->GetGraph());
    return administrator->Play();
  }
  void FailItem() override { failed.push_back(mIndex); }
  void FinishLoop() override { finished = true; }
  // What the sink had when each item ended, read before the loop releases it.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if ((message == kGraphCompleteMessage || message == kGraphErrorMessage) && GetAdministrator())
      received.push_back(static_cast<CLoggedAdministrator*>(GetAdministrator())->Output()->Counts().samples);
    return CDirectShowLoop::ListenToMessage(message, p1, p2);
  }

  std::vector<int> failed;
  std::vector<LONG> received;
  std::vector<CDirectShowGraph*> graphs;  // of each started item, while it runs
  bool finished = false;

 private:
  SLog mLog;
  std::vector<SFrameItem> mItems;
  int mIndex = -1;
};

class CCountingListener final : public CListener {
 public:
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    started += message == kLoopItemStartedMessage;
    finishedCount += message == kLoopFinishedMessage;
    return CListener::ListenToMessage(message, p1, p2);
  }
  int started = 0;
  int finishedCount = 0;
};

using DirectShowLoopRunTest = RuntimeTest;

TEST_F(DirectShowLoopRunTest, AnAbortedGraphFailsItsItemAndTheListGoesOn) {
  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  CFrameLoop loop({{kFrames, -1}, {kFrames, 10}, {kFrames, -1}});
  CCountingListener announcements;
  loop.AddListener(&announcements);
  loop.SetVideoWindow(&window);
  ASSERT_TRUE(loop.Start());
  EXPECT_EQ(window.GetGraph(), loop.GetAdministrator()->GetGraph());
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return announcements.finishedCount > 0; }));
  EXPECT_TRUE(loop.finished);
  EXPECT_EQ(loop.failed, std::vector<int>{1});
  ASSERT_EQ(loop.received.size(), 3u);
  EXPECT_EQ(loop.received[0], kFrames);
  EXPECT_EQ(loop.received[1], 10);  // the frames before the failing one
  EXPECT_EQ(loop.received[2], kFrames);
  EXPECT_EQ(announcements.started, 3);
  EXPECT_EQ(announcements.finishedCount, 1);
  EXPECT_EQ(loop.GetAdministrator()->GetGraph(), nullptr);  // released after the last
  EXPECT_EQ(window.GetGraph(), nullptr);
  loop.RemoveListener(&announcements);
}

TEST_F(DirectShowLoopRunTest, CancelWhileAGraphRunsStopsAtOnceAndALateEndDoesNothing) {
  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  CFrameLoop loop({{1000000, -1}, {kFrames, -1}});
  CCountingListener announcements;
  loop.AddListener(&announcements);
  loop.SetVideoWindow(&window);
  ASSERT_TRUE(loop.Start());
  auto* administrator = static_cast<CLoggedAdministrator*>(loop.GetAdministrator());
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return administrator->Output()->Counts().samples > 0; }));
  loop.Cancel();
  EXPECT_EQ(loop.GetAdministrator(), nullptr);
  EXPECT_EQ(window.GetGraph(), nullptr);
  EXPECT_EQ(announcements.finishedCount, 1);
  EXPECT_FALSE(loop.finished);
  // A notification already posted for the cancelled graph finds nothing.
  window.SendMessage(WM_GRAPH_NOTIFY, 0, 0);
  EXPECT_TRUE(loop.ListenToMessage(kGraphCompleteMessage, nullptr, nullptr));
  DispatchPendingMessages();
  EXPECT_EQ(announcements.started, 1);
  EXPECT_EQ(announcements.finishedCount, 1);
  EXPECT_TRUE(loop.failed.empty());
  loop.RemoveListener(&announcements);
}

}  // namespace
