// The video conversion list without a display, on clips that ffmpeg writes: files chosen in the
// open prompt or dropped (folders expanded, links back into a folder not followed) are probed by
// the checker on its worker while the progress dialog shows "Adding files..."; the accepted ones
// become rows in order, the rejected ones are named in one message, a cancel adds nothing, and a
// drop during a check is ignored. The rows' cells, Play, the desktop's opener, Remove and Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "mediadata/CVideoBatch.h"
#include "mediadata/CVideoBatchFileNameMonitor.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaui/CAudioBatchListControl.h"
#include "mediaui/CVideoBatchListControl.h"
#include "win32/SystemMetrics.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "win32/CommonDialogs.h"
#include "win32/Shell.h"

namespace {

// Wakes the test's loop when the checker ends: the end arrives as a message sent from the worker,
// handled inside the loop's wait, which then goes on waiting.
class CWaker final : public CListener {
 public:
  explicit CWaker(HWND window) : mWindow(window) {}
  bool ListenToMessage(LONG message, const void*, const void*) override {
    if (message == kThreadFinishedMessage) PostMessage(mWindow, WM_NULL, 0, 0);
    return false;
  }

 private:
  HWND mWindow;
};

class BatchListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
    ClearDialogAnswers();
    ASSERT_TRUE(mParent.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, nullptr, nullptr));
    ASSERT_TRUE(mList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, RECT{0, 0, 640, 400}, &mParent, 1000));
    mNames.SetBatch(&mBatch);
    mList.SetObject(&mBatch);
    mList.SetPlaybackAdministrator(&mPlayer);
    mWaker = std::make_unique<CWaker>(mParent.GetSafeHwnd());
    mList.GetChecker().AddListener(mWaker.get());
  }
  void TearDown() override {
    mList.GetChecker().RemoveListener(mWaker.get());
    mPlayer.Stop();
    mPlayer.Release();
    mList.SetObject(nullptr);
    mNames.SetBatch(nullptr);
    mParent.DestroyWindow();
    ClearDialogAnswers();
  }
  std::string Clip(const std::string& name, const std::string& video, const std::string& audio,
                   std::vector<std::string> options) {
    const std::string path = mClips.File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(UMediaCommands::Write(path, video, audio, 1, options)) << name;
    return path;
  }
  // Until the checker's end has reached the list.
  void WaitForTheCheck() {
    RunModalLoop([&] { return !mList.IsChecking() && !mList.GetProgressDialog().IsWindowVisible(); });
  }
  void Drop(const std::vector<std::string>& paths) {
    mList.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDropFiles(paths)));
  }
  std::string Cell(int row, int column) { return static_cast<const char*>(mList.GetItemText(row, column)); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int row = 0; row < mList.GetItemCount(); ++row) names.push_back(Cell(row, 0));
    return names;
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const SMessageBoxRequest& request : TakeMessageBoxRequests()) texts.push_back(request.text);
    return texts;
  }

  TestEnvironment mEnvironment;
  TempFolder mClips;
  CWnd mParent;
  CVideoBatchListControl mList;
  CVideoBatch mBatch;
  CVideoBatchFileNameMonitor mNames;  // the output names, as the main page has them
  CFilePlaybackAdministrator mPlayer;
  std::unique_ptr<CWaker> mWaker;
};

// The columns open at their own widths where the list is wide enough for them, a figures' column
// wider where its widest text needs it; in a narrower list they fit its width, less a vertical
// bar, so no horizontal bar shows: the figures' columns as wide as their headings and widest
// texts, the names' columns sharing the rest; no heading is cut even where the list is too narrow
// for all of them.
TEST_F(BatchListTest, TheColumnsFitTheListsFirstWidthWithoutCuttingTheirTexts) {
  struct SExpected {
    std::vector<int> own;               // the columns' own widths at this font
    std::vector<const char*> widest;    // each column's widest figure, none for names
  };
  const SExpected video{{160, 160, 70, 60, 80}, {nullptr, nullptr, "00:00:00.00", "0000x0000", "00.00khz"}};
  const SExpected audio{{160, 160, 80, 80, 80, 80}, {nullptr, nullptr, "00:00:00.00", "00000", "Stereo", "00 bits"}};
  const struct {
    const char* what;
    const SExpected& expected;
    int width;
    bool own;    // at the columns' own widths
    bool fits;   // within the list's width
  } cases[] = {{"a wide video list", video, 640, true, true},   {"a narrower video list", video, 420, false, true},
               {"a narrow video list", video, 150, false, false}, {"a wide audio list", audio, 720, true, true},
               {"a narrower audio list", audio, 560, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CListCtrl> list;
    if (&c.expected == &video) list = std::make_unique<CVideoBatchListControl>();
    else list = std::make_unique<CAudioBatchListControl>();
    ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, c.width, 300}, &mParent, 1001));
    CRect client;
    list->GetClientRect(&client);
    const auto cell = [&](const char* text) { return list->GetStringWidth(text) + 12; };
    int total = 0;
    std::vector<int> names;
    for (std::size_t column = 0; column < c.expected.own.size(); ++column) {
      const int width = list->GetColumnWidth(static_cast<int>(column));
      LVCOLUMN info{};
      char heading[64] = "";
      info.mask = LVCF_TEXT;
      info.pszText = heading;
      info.cchTextMax = sizeof heading;
      ASSERT_TRUE(list->SendMessage(LVM_GETCOLUMN, column, reinterpret_cast<LPARAM>(&info)));
      const char* widest = c.expected.widest[column];
      if (c.own) {
        const int own = c.expected.own[column];
        EXPECT_EQ(width, widest ? std::max({own, cell(widest), cell(heading)}) : own) << heading;
      } else {
        EXPECT_GE(width, cell(heading)) << heading << " whole";
      }
      if (widest) {
        EXPECT_GE(width, cell(widest)) << heading << ": " << widest << " whole";
      } else {
        names.push_back(width);
      }
      total += width;
    }
    EXPECT_EQ(total <= client.Width() - GetSystemMetrics(SM_CXVSCROLL), c.fits) << total << " of " << client.Width();
    if (c.fits && !c.own) {
      EXPECT_EQ(names.front(), names.back()) << "the names share alike";
    }
    list->DestroyWindow();
  }
}

TEST_F(BatchListTest, ChosenFilesAreProbedOnTheWorkerAndTheRejectedNamedInOneMessage) {
  const std::string a = Clip("a.avi", "160x120:rate=25", "sample_rate=44100", {"-c:v", "mjpeg", "-c:a", "pcm_s16le"});
  const std::string song = Clip("song.wav", "", "sample_rate=22050", {"-c:a", "pcm_s16le"});
  const std::string b = Clip("b.mpg", "320x240:rate=25", "", {"-c:v", "mpeg1video"});
  QueueFileDialogAnswer({true, {a, song, b}, 1});
  mList.Add();
  const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].flags & OFN_ALLOWMULTISELECT);
  ASSERT_TRUE(mList.IsChecking() || mList.GetProgressDialog().IsWindowVisible());
  char title[64] = "";
  ::GetWindowText(mList.GetProgressDialog().GetSafeHwnd(), title, sizeof title);
  EXPECT_STREQ(title, "Adding files...");
  EXPECT_EQ(mList.GetItemCount(), 0) << "nothing joins the list before the check ends";
  WaitForTheCheck();

  EXPECT_EQ(Names(), (std::vector<std::string>{"a.avi", "b.mpg"}));
  EXPECT_EQ(Cell(0, 1), "a.avi");
  EXPECT_EQ(Cell(0, 2), "00:00:01.00");
  EXPECT_EQ(Cell(0, 3), "160x120");
  EXPECT_EQ(Cell(0, 4), "44.10khz");
  EXPECT_EQ(Cell(1, 3), "320x240");
  EXPECT_EQ(Cell(1, 4), "None");
  EXPECT_EQ(std::string(mList.GetObjectText(mBatch.GetFile(0), 0, true)), a);
  EXPECT_EQ(mList.GetObjectImage(mBatch.GetFile(0)), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"The following files do not contain recognizable video:\n\tsong.wav\n"});
}

TEST_F(BatchListTest, DroppedFoldersAreExpandedWithoutFollowingLinksAndACancelAddsNothing) {
  const std::string x = Clip("folder/x.avi", "160x120:rate=10", "", {"-c:v", "mjpeg"});
  const std::string y = Clip("folder/sub/y.avi", "160x120:rate=10", "", {"-c:v", "mjpeg"});
  const std::string z = Clip("z.avi", "160x120:rate=10", "", {"-c:v", "mjpeg"});
  std::filesystem::create_directory_symlink(mClips.File("folder"), mClips.File("folder/sub/loop"));
  Drop({mClips.File("folder"), z});
  // A second drop while the first is checked is not taken.
  Drop({z});
  WaitForTheCheck();
  // The last dropped first; a folder's entries from its last to its first.
  EXPECT_EQ(Names(), (std::vector<std::string>{"z.avi", "x.avi", "y.avi"}));
  EXPECT_TRUE(Messages().empty());

  Drop({x, y, z});
  ASSERT_TRUE(mList.IsChecking());
  mList.GetProgressDialog().SendMessage(WM_COMMAND, IDCANCEL);
  WaitForTheCheck();
  EXPECT_EQ(mList.GetItemCount(), 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(BatchListTest, RowsArePlayedOpenedRemovedAndCleared) {
  for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
    auto* item = new CAudioReader;
    item->GetInputFile().SetFilePath(Clip(name, "160x120:rate=10", "", {"-c:v", "mjpeg"}).c_str());
    item->GetVideoInput().SetSplitterType(kSplitterAvi);
    item->GetVideoInput().GetVideoInfo().SetVideoType(kVideoMjpeg);
    item->GetVideoInput().GetAudioInfo().SetAudioType(kAudioNone);
    item->GetOutputFile().SetFilePath(name);
    mBatch.AddFile(item);
  }
  mList.Play();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Please select a file to play."});
  mList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  mList.Play();
  EXPECT_TRUE(mPlayer.IsPlaying());
  EXPECT_EQ(std::string(mPlayer.GetFilePath()), mClips.File("b.avi"));
  mList.Pause();
  EXPECT_TRUE(mPlayer.IsPaused());
  mList.Play();
  EXPECT_TRUE(mPlayer.IsPlaying());
  // Leaving the playing row stops it.
  mList.SetItemState(1, 0, LVIS_SELECTED);
  EXPECT_FALSE(mPlayer.IsPlaying());

  const ShellRecorder shell;
  mList.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  mList.ShellOpen();
  EXPECT_EQ(shell.Arguments(), std::vector<std::string>{mClips.File("c.avi")});

  // The output name's change redraws the row's cell.
  mBatch.GetFile(2)->GetOutputFile().SetFilePath("renamed.avi");
  EXPECT_EQ(Cell(2, 1), "renamed.avi");
  mList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  mList.Remove();
  EXPECT_EQ(Names(), std::vector<std::string>{"b.avi"});
  mList.Clear();
  EXPECT_EQ(mBatch.GetFileCount(), 0);
  mList.Clear();
  mList.Remove();
  EXPECT_EQ(mList.GetItemCount(), 0);
}

}  // namespace
