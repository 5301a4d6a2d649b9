// The conversion list on the display with a thousand rows, worked by the real pointer and keys
// and stepped by the windows' own events: a paint reads a page of cells, not the thousand rows',
// the list answers the keyboard, and one item's change reads its own row's cells only.
#include <cstring>
#include <string>

#include "UiFixture.h"
#include "mediadata/CVideoBatch.h"
#include "mediadata/CVideoBatchFileNameMonitor.h"
#include "mediaui/CVideoBatchListControl.h"
#include "testsupport/TestFolders.h"

namespace {

constexpr int kListId = 1000;
// The list, counting the cells it is asked for.
class CCountingList final : public CVideoBatchListControl {
 public:
  CString GetObjectText(CPersistObject* object, int column, bool fullText) override {
    ++reads;
    return CVideoBatchListControl::GetObjectText(object, column, fullText);
  }
  int reads = 0;
};

class BatchListUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CWnd* frame = mThread.m_pMainWnd;
    CRect client;
    frame->GetClientRect(&client);
    ASSERT_TRUE(mList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                             RECT{8, 8, client.right - 8, client.bottom - 8}, frame, kListId));
    mNames.SetBatch(&mBatch);
    mList.SetObject(&mBatch);
  }
  void TearDown() override {
    mList.SetObject(nullptr);
    mNames.SetBatch(nullptr);
    mList.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  // The user starts now: filling the list took its time, which the script's watchdog must not
  // count.
  void BeginScript() { mScript = std::make_unique<uitest::CUserScript>(); }
  void WaitFor(const std::function<bool()>& done) {
    RunModalLoop([&] { return done() || mScript->TimedOut(); });
  }
  std::string Cell(int row, int column) { return static_cast<const char*>(mList.GetItemText(row, column)); }

  TempFolder mClips;
  CCountingList mList;
  CVideoBatch mBatch;
  CVideoBatchFileNameMonitor mNames;  // the output names, as the main page has them
};

TEST_F(BatchListUiTest, AThousandRowsAnswerKeysAndOneChangeReadsOneRow) {
  for (int i = 0; i < 1000; ++i) {
    auto* item = new CAudioReader;
    item->GetInputFile().SetFilePath(mClips.File("clip" + std::to_string(i) + ".avi").c_str());
    item->GetVideoInput().SetDuration(i);
    item->GetVideoInput().GetVideoInfo().SetVideoType(kVideoMjpeg);
    item->GetVideoInput().GetVideoInfo().SetWidth(320);
    item->GetVideoInput().GetVideoInfo().SetHeight(240);
    mBatch.AddFile(item);
  }
  ASSERT_EQ(mList.GetItemCount(), 1000);
  BeginScript();
  int firstPaint = 0, changePaint = 0;
  mScript->WhenPainted(mList.GetSafeHwnd(), [&] {
    firstPaint = mList.reads;
    Screenshot(mThread.m_pMainWnd->GetSafeHwnd(), "batch-list-thousand");
    mScript->Click(mList.GetSafeHwnd());
    mScript->Press(WXK_END);
  });
  bool atTheEnd = false;
  mScript->WhenReleased(VK_END, [&] { atTheEnd = mList.GetItemState(999, LVIS_SELECTED) != 0; });
  // Once the last page shows, one row changes.
  mScript->WhenPainted(mList.GetSafeHwnd(), [&] {
    mList.reads = 0;
    mBatch.GetFile(998)->GetOutputFile().SetFilePath("renamed.avi");
  });
  mScript->WhenPainted(mList.GetSafeHwnd(), [&] {
    changePaint = mList.reads;
    Screenshot(mThread.m_pMainWnd->GetSafeHwnd(), "batch-list-thousand-end");
  });
  mList.InvalidateRect(nullptr);
  WaitFor([&] { return mScript->Finished(); });
  EXPECT_GT(firstPaint, 0);
  EXPECT_LT(firstPaint, 5 * 100) << "a page of rows is read, not the thousand rows' 5,000 cells";
  EXPECT_TRUE(atTheEnd);
  EXPECT_EQ(changePaint, 5) << "the changed row's five cells";
  EXPECT_EQ(Cell(998, 1), "renamed.avi");
}

// The width a text takes in the list: in the list's font, 6 pixels in from each side of its cell.
int DrawnWidth(HWND list, const char* text) {
  constexpr int kTextPadding = 6;
  HDC dc = GetDC(list);
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0));
  const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return extent.cx + 2 * kTextPadding;
}

TEST_F(BatchListUiTest, TheHeadingsAndTheCellsOfWideFilesShowWholeInTheDesktopsFont) {
  // The widest of what the cells show: a long duration, a large picture, each kind of audio.
  const struct {
    int width, height;
    EAudioType audio;
    double seconds;
  } files[] = {{1920, 1080, kAudioPcm, 5025.96}, {3840, 2160, kAudioNone, 35999.96}, {720, 576, kAudioMp3, 0}};
  for (const auto& file : files) {
    auto* item = new CAudioReader;
    item->GetInputFile().SetFilePath(mClips.File("holiday.avi").c_str());
    item->GetVideoInput().SetDuration(file.seconds);
    item->GetVideoInput().GetVideoInfo().SetVideoType(kVideoMjpeg);
    item->GetVideoInput().GetVideoInfo().SetWidth(file.width);
    item->GetVideoInput().GetVideoInfo().SetHeight(file.height);
    item->GetVideoInput().GetAudioInfo().SetAudioType(file.audio);
    item->GetVideoInput().GetAudioInfo().SetSampleRate(file.audio == kAudioPcm ? 44100 : 48000);
    mBatch.AddFile(item);
  }
  BeginScript();
  mScript->WhenPainted(mList.GetSafeHwnd(), [&] { Screenshot(mThread.m_pMainWnd->GetSafeHwnd(), "batch-list-wide-cells"); });
  mList.InvalidateRect(nullptr);
  WaitFor([&] { return mScript->Finished(); });

  // Each heading, and each cell but the file names (as long as the files' own), fits its column.
  const auto heading = [&](int column, std::string* text) {
    char buffer[64] = {};
    LVCOLUMN asked{LVCF_TEXT, 0, 0, buffer, sizeof buffer, 0, 0, 0};
    const bool known = mList.SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&asked));
    *text = buffer;
    return known;
  };
  int columns = 0;
  for (std::string title; heading(columns, &title); ++columns) {
    const int width = mList.GetColumnWidth(columns);
    EXPECT_LE(DrawnWidth(mList.GetSafeHwnd(), title.c_str()), width) << "the heading " << title;
    for (int row = 0; columns > 0 && row < mList.GetItemCount(); ++row) {
      const std::string cell = Cell(row, columns);
      EXPECT_LE(DrawnWidth(mList.GetSafeHwnd(), cell.c_str()), width) << title << " of row " << row << ": " << cell;
    }
  }
  EXPECT_EQ(columns, 5);
}

}  // namespace
