// The conversion list on the display, worked by the real pointer and keys and stepped by the
// windows' own events, on clips that ffmpeg writes: a file chosen in the desktop's chooser and
// folders dropped are probed while "Adding files..." shows, the file without video is named in
// one message, the rows read back, a click plays a row and leaving it stops it, a double click
// opens it in the desktop's player; the window answers keys while the checker works and with a
// thousand rows, where one change reads one row's cells; wide cells show whole in the desktop's
// font. Then a whole list converted with the progress dialog, an existing output answered Yes
// with Apply to All, and a broken file in the middle named in the summary while the others
// convert.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopWindow.h"
#include "UiFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "mediadata/CVideoBatch.h"
#include "mediadata/CVideoBatchFileNameMonitor.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaui/CVideoBatchListControl.h"
#include "mediaui/CVideoBatchLoop.h"
#include "mediaui/UDirectShowBridge.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "win32/Shell.h"

#include <wx/msgdlg.h>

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
    mList.SetPlaybackAdministrator(&mPlayer);
  }
  void TearDown() override {
    mPlayer.Stop();
    mPlayer.Release();
    mList.SetObject(nullptr);
    mNames.SetBatch(nullptr);
    mList.DestroyWindow();
    uitest::UiTest::TearDown();
  }

  std::string Clip(const std::string& name, const std::string& video, const std::string& audio) {
    const std::string path = mClips.File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<std::string> options{"-c:v", "mjpeg"};
    if (!audio.empty()) options.insert(options.end(), {"-c:a", "pcm_s16le"});
    if (video.empty()) options = {"-c:a", "pcm_s16le"};
    EXPECT_TRUE(UMediaCommands::Write(path, video, audio, 1, options)) << name;
    return path;
  }
  // The codecs and the program's filters, for probing and converting.
  void Register() {
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
  }
  // The user starts now: the registration and the clips before took their time, which the
  // script's watchdog must not count.
  void BeginScript() { mScript = std::make_unique<uitest::CUserScript>(); }
  void WaitFor(const std::function<bool()>& done) {
    RunModalLoop([&] { return done() || mScript->TimedOut(); });
  }
  bool CheckEnded() { return !mList.IsChecking() && !mList.GetProgressDialog().IsWindowVisible(); }
  // What the backend does with files dropped on the list from another program.
  void Drop(const std::vector<std::string>& paths) {
    PostMessage(mList.GetSafeHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDropFiles(paths)), 0);
  }
  std::string Cell(int row, int column) { return static_cast<const char*>(mList.GetItemText(row, column)); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int row = 0; row < mList.GetItemCount(); ++row) names.push_back(Cell(row, 0));
    return names;
  }
  // The middle of a row's first cell on the screen.
  wxPoint RowOnScreen(int row) {
    CRect cell;
    mList.GetSubItemRect(row, 0, LVIR_BOUNDS, cell);
    const wxRect list = Peer(mList.GetSafeHwnd())->GetScreenRect();
    return {list.x + cell.left + 40, list.y + (cell.top + cell.bottom) / 2};
  }

  TestEnvironment mEnvironment;
  TempFolder mClips;
  CCountingList mList;
  CVideoBatch mBatch;
  CVideoBatchFileNameMonitor mNames;
  CFilePlaybackAdministrator mPlayer;
};

TEST_F(BatchListUiTest, FilesAddedAndDroppedAreProbedShownPlayedAndOpened) {
  Register();
  const std::string first = Clip("first.avi", "160x120:rate=25", "sample_rate=44100");
  const std::string song = Clip("drop/song.wav", "", "sample_rate=22050");
  Clip("drop/folder/b.avi", "320x240:rate=10", "");
  Clip("drop/folder/sub/c.avi", "176x144:rate=10", "");
  std::filesystem::create_directory_symlink(mClips.File("drop/folder"), mClips.File("drop/folder/sub/back"));
  // Enough files that the checker probes for seconds, while the key takes milliseconds.
  std::vector<std::string> copies;
  const std::string copied = Clip("copied.avi", "160x120:rate=10", "");
  std::filesystem::create_directory(mClips.File("many"));
  for (int i = 0; i < 200; ++i) {
    copies.push_back("m" + std::to_string(100 + i) + ".avi");
    std::filesystem::create_hard_link(copied, mClips.File("many/" + copies.back()));
  }
  BeginScript();

  // The chooser: the file's path typed into it.
  mScript->TypeIntoTheChooser(first, [](wxDialog&) {
    EXPECT_TRUE(wxtest::SaveScreenshot(uitest::DesktopWindowRect("Open File"), "batch-list-open-chooser"));
  });
  mList.Add();
  WaitFor([&] { return CheckEnded(); });
  EXPECT_EQ(Names(), std::vector<std::string>{"first.avi"});

  // A drop of a folder and a sound file: the progress dialog shows, and while the checker works
  // the list takes the keyboard.
  bool answeredDuringTheCheck = false;
  mScript->WhenShown("Adding files...", [&] {
    Screenshot(Window("Adding files..."), "batch-list-adding-files");
    // The empty lower right of the list, which the progress dialog leaves free.
    const wxRect list = Peer(mList.GetSafeHwnd())->GetScreenRect();
    mScript->ClickAt(list.GetRight() - 40, list.GetBottom() - 40);
  });
  // The dialog took the keyboard as it showed; the click gives it back to the list's window, but
  // only once the toolkit has handled it: a key sent with the click still reached the dialog.
  mScript->WhenPumped(mList.GetSafeHwnd(), WM_LBUTTONUP, [&] { mScript->Press(WXK_HOME); });
  mScript->WhenReleased(VK_HOME, [&] { answeredDuringTheCheck = mList.IsChecking() && mList.GetItemState(0, LVIS_SELECTED); });
  std::string rejected;
  AnswerTheMessage(rejected, "batch-list-rejected");
  Drop({mClips.File("many"), mClips.File("drop")});
  WaitFor([&] { return CheckEnded() && mScript->Finished(); });
  EXPECT_TRUE(answeredDuringTheCheck) << "the window answered a key while the checker worked";
  EXPECT_EQ(rejected, "The following files do not contain recognizable video:\n\tsong.wav\n");
  // The paths dropped and a folder's entries from the last to the first; the link back into the
  // folder is not followed.
  std::vector<std::string> expected{"first.avi", "c.avi", "b.avi"};
  expected.insert(expected.end(), copies.rbegin(), copies.rend());
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Cell(0, 1), "first.avi");
  EXPECT_EQ(Cell(0, 2), "00:00:01.00");
  EXPECT_EQ(Cell(0, 3), "160x120");
  EXPECT_EQ(Cell(0, 4), "44.10khz");
  EXPECT_EQ(Cell(1, 3), "176x144");
  EXPECT_EQ(Cell(1, 4), "None");
  EXPECT_EQ(Cell(2, 3), "320x240");

  // A click selects a row, Play plays it, a click on another row stops it.
  const wxPoint second = RowOnScreen(1), third = RowOnScreen(2);
  mScript->WhenPainted(mList.GetSafeHwnd(), [&] {
    Screenshot(mThread.m_pMainWnd->GetSafeHwnd(), "batch-list-rows");
    mScript->ClickAt(second.x, second.y);
  });
  bool played = false;
  mScript->WhenPumped(mList.GetSafeHwnd(), WM_LBUTTONUP, [&] {
    mList.Play();
    played = mPlayer.IsPlaying() && std::string(mPlayer.GetFilePath()) == mClips.File("drop/folder/sub/c.avi");
    mScript->ClickAt(third.x, third.y);
  });
  bool stopped = false;
  mScript->WhenPumped(mList.GetSafeHwnd(), WM_LBUTTONUP, [&] {
    stopped = !mPlayer.IsPlaying();
    mScript->DoubleClickAt(third.x, third.y);
  });
  const ShellRecorder shell;
  mScript->WhenPumped(mList.GetSafeHwnd(), WM_LBUTTONDBLCLK, [] {});
  mList.InvalidateRect(nullptr);
  WaitFor([&] { return mScript->Finished(); });
  EXPECT_TRUE(played);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(shell.Arguments(), std::vector<std::string>{mClips.File("drop/folder/b.avi")});
}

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

// The page's part in a run: the progress dialog from the first item on, ended with the run.
class CRunOwner final : public CListener {
 public:
  CRunOwner(CVideoBatchLoop& loop, CProgressDialog& dialog) : mLoop(loop), mDialog(dialog) {
    loop.AddListener(this);
    dialog.AddListener(this);
  }
  bool ListenToMessage(LONG message, const void*, const void*) override {
    if (message == kLoopItemStartedMessage && !mDialog.IsWindowVisible()) {
      mDialog.SetAction(&mLoop);
      mDialog.Start("Converting...");
    }
    if (message == kProgressCanceledMessage) mLoop.Cancel();
    if (message == kLoopFinishedMessage) {
      mDialog.End();
      finished = true;
    }
    return true;
  }
  bool finished = false;

 private:
  CVideoBatchLoop& mLoop;
  CProgressDialog& mDialog;
};

TEST_F(BatchListUiTest, AWholeListConvertsWithApplyToAllAndABrokenFileInTheSummary) {
  Register();
  TempFolder out;
  const std::vector<std::string> inputs = {Clip("one.avi", "160x120:rate=10", "sample_rate=22050"),
                                           mClips.File("broken.avi"),
                                           Clip("two.avi", "160x120:rate=10", "sample_rate=22050"),
                                           Clip("three.avi", "160x120:rate=10", "")};
  std::ofstream(inputs[1]) << "RIFF but nothing a splitter reads";
  out.Write("one.avi", "an older result");
  out.Write("two.avi", "an older result");
  for (const std::string& input : inputs) {
    auto* item = new CAudioReader;
    if (input == inputs[1]) {
      // Probed while it was whole; damaged since.
      item->GetInputFile().SetFilePath(input.c_str());
      item->GetVideoInput().SetSplitterType(kSplitterAvi);
      item->GetVideoInput().SetDuration(1);
      item->GetVideoInput().GetVideoInfo().SetVideoType(kVideoMjpeg);
    } else {
      CFilePlaybackAdministrator probe;
      probe.SetFilePath(input.c_str());
      ASSERT_TRUE(probe.Create()) << input;
      UDirectShowBridge::Apply(probe, *item);
      probe.Release();
    }
    mBatch.AddFile(item);
  }
  CVideoType& type = mBatch.GetVideoType();
  type.SetSplitterType(kSplitterAvi);
  type.GetVideoCodec().SetDisplayName("MJPEG Compressor");
  type.GetAudioCodec().SetDisplayName("PCM");
  type.GetAudioCodec().SetKeepInfo(true);
  type.GetVideoOutput().SetKeepSize(true);
  type.GetVideoOutput().SetKeepFrameRate(true);
  type.GetVideoOutput().SetRegulateTimecode(false);
  mBatch.GetOutputFile().SetFilePath(out.Path().c_str());

  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  CVideoBatchLoop loop;
  CProgressDialog progress;
  CRunOwner owner(loop, progress);
  loop.SetVideoWindow(&window);
  loop.SetBatch(&mBatch);

  BeginScript();
  int questions = 0;
  mScript->WhenShown("Dialog", [&] {
    ++questions;
    Screenshot(Window("Dialog"), "batch-loop-overwrite");
    mScript->Click(Item("Dialog", 10082));  // Apply to All
    mScript->Click(Item("Dialog", IDYES));
  });
  // The dialog shows from the first item on (its text comes with its first poll, a second in).
  mScript->WhenShown("Converting...", [&] { Screenshot(Window("Converting..."), "batch-loop-progress"); });
  std::string summary;
  AnswerTheMessage(summary, "batch-loop-summary");
  loop.Start();
  WaitFor([&] { return owner.finished && mScript->Finished(); });
  EXPECT_EQ(questions, 1) << "Apply to All answered the second existing output";
  EXPECT_EQ(summary,
            "The following files are not converted. Please make sure they exist, and the input file name is different "
            "from the output file name.\n" + inputs[1] + "\n");
  EXPECT_FALSE(out.Exists("broken.avi"));
  for (const char* name : {"one.avi", "two.avi", "three.avi"}) {
    SCOPED_TRACE(name);
    auto video = UMediaCommands::Probe(out.File(name), "v:0", true);
    EXPECT_EQ(video["codec_name"], "mjpeg");
    EXPECT_EQ(video["width"], "160");
    EXPECT_EQ(video["nb_read_frames"], "10");
  }
  EXPECT_EQ(UMediaCommands::Probe(out.File("one.avi"), "a:0")["sample_rate"], "22050");
  EXPECT_EQ(UMediaCommands::Probe(out.File("three.avi"), "a:0")["codec_name"], "");
  window.DestroyWindow();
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
