// The program on the display as a user works it, from the first start in a new data folder with
// the executable's folder as the application folder: the frame with its menu, toolbar and status
// bar; a file added in the desktop's chooser and two dropped by another program, probed into rows;
// a size preset from the Size menu; the output folder typed; a conversion to AVI with an existing
// output answered Apply to All, a file broken since it was added named in the summary and a drop
// refused while it runs; one to Windows Media; one cancelled in the middle; the list and the
// settings saved to paths typed into the chooser, and the list cleared and opened again; the
// program closed and started again with the list and settings restored; a row opened in the
// desktop's player. Every
// output is read back by ffprobe. Each step is driven by real input and stepped by the windows'
// own events; each screen is saved as a picture.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "COtherProgramDrop.h"
#include "CUserScript.h"
#include "DesktopWindow.h"
#include "ProgramMedia.h"
#include "Screen.h"
#include "WxTest.h"
#include "codecstestsupport/MediaFixtures.h"
#include "lustrex/CLustrexApp.h"
#include "lustrex/CLustrexFrame.h"
#include "mediadata/CVideoBatch.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "win32/Shell.h"

#include <wx/msgdlg.h>

namespace {

constexpr int IDC_FOLDER_ENTRY = 11010;
constexpr int kApplyToAll = 10082;
constexpr const char* kTitle = "Zelkin Lustrex 3.5.2";

// The middle of the Convert button, from the toolbar's left edge: the buttons are 63 pixels wide
// with the toolkit's padding, in groups of three, one and one.
constexpr int kConvertAt = 372;
// The menu bar's titles, from the frame's left edge.
constexpr int kMenuBarMiddle = 12, kFileMenuAt = 20, kVideoMenuAt = 106, kSizeMenuAt = 154;
constexpr int kLongSeconds = 60;
constexpr int IDC_FILE_TYPES = 11092;

constexpr int IDC_PROGRESS_TEXT = 10021;

class LustrexProgramUiTest : public wxtest::WxTest {
 protected:
  void SetUp() override {
    wxtest::WxTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mApp = std::make_unique<CLustrexApp>();
  }
  void TearDown() override {
    if (mScript) {
      EXPECT_FALSE(mScript->TimedOut()) << "a step waited for what never came";
    }
    mScript.reset();
    if (Frame()) Frame()->DestroyWindow();
    if (mStarted) mApp->ExitInstance();
    mApp.reset();
    wxtest::WxTest::TearDown();
  }

  // The start `make run` makes: the application's own InitInstance, which registers the modules of
  // its folder on the first start and opens the frame.
  // Xvfb has no window manager to place the frame: it is put where its menu bar is on the screen.
  CLustrexFrame* Start() {
    EXPECT_TRUE(mApp->InitInstance());
    mStarted = true;
    if (Frame()) Frame()->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return Frame();
  }
  CLustrexFrame* Frame() const { return mApp ? dynamic_cast<CLustrexFrame*>(mApp->m_pMainWnd) : nullptr; }
  CLustrexPanel& Page() { return Frame()->mPanel; }
  // Once the frame is shown and its page has drawn: pictured.
  void WhenDrawn(const char* shot) {
    mScript->WhenShown(kTitle, [this, shot] {
      mScript->WhenPainted(Page().GetSafeHwnd(), [this, shot] { Shot(Frame()->GetSafeHwnd(), shot); });
    });
  }
  void BeginScript() {
    if (mScript) {
      EXPECT_FALSE(mScript->TimedOut()) << "a step waited for what never came";
    }
    mScript = std::make_unique<uitest::CUserScript>();
  }
  void WaitFor(const std::function<bool()>& done) {
    RunModalLoop([&] { return done() || mScript->TimedOut(); });
  }
  static HWND Window(const char* caption) { return FindWindow(nullptr, caption); }
  static wxRect OnScreen(HWND window) {
    wxWindow* widget = static_cast<wxWindow*>(GetWindowPeer(window));
    return widget ? widget->GetScreenRect() : wxRect();
  }
  static wxRect TopOnScreen(HWND window) {
    wxWindow* widget = static_cast<wxWindow*>(GetWindowPeer(window));
    while (widget && widget->GetParent() && !widget->IsTopLevel()) widget = widget->GetParent();
    return widget ? widget->GetScreenRect() : wxRect();
  }
  void Shot(HWND window, const std::string& name) { EXPECT_TRUE(wxtest::SaveScreenshot(TopOnScreen(window), name)) << name; }
  void ClickToolbar(int at) {
    const wxRect bar = OnScreen(Frame()->mToolBar.GetSafeHwnd());
    mScript->ClickAt(bar.x + at, bar.y + bar.height / 2);
  }
  // A menu of the menu bar opened by a click on its title (`at` pixels from the frame's left
  // edge), then the keys walk to the item and Enter chooses it.
  void Menu(int at, const std::vector<int>& keys) {
    const wxRect frame = TopOnScreen(Frame()->GetSafeHwnd());
    mScript->ClickAt(frame.x + at, frame.y + kMenuBarMiddle);
    for (int key : keys) mScript->Press(key);
    mScript->Press(WXK_RETURN);
  }
  // The desktop's message box, read, pictured and closed with Enter.
  void AnswerTheMessage(std::string& text, const char* shot) {
    mScript->WhenDesktopDialogUp([&text, shot, this] {
      auto* box = dynamic_cast<wxMessageDialog*>(mScript->DesktopDialog());
      ASSERT_TRUE(box);
      text = box->GetMessage().utf8_str();
      const wxRect rect = uitest::DesktopWindowRect(std::string(box->GetTitle().utf8_str()));
      EXPECT_TRUE(wxtest::SaveScreenshot(rect, shot));
      mScript->PointAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
      mScript->Press(WXK_RETURN);
    });
  }
  // The desktop's file chooser with a path typed into it.
  void AnswerTheChooser(const char* title, const std::string& path, const char* shot) {
    mScript->TypeIntoTheChooser(path, [=](wxDialog&) {
      EXPECT_TRUE(wxtest::SaveScreenshot(uitest::DesktopWindowRect(title), shot)) << shot;
    });
  }
  // Once the page has drawn, a command of a menu whose chooser (titled `title`) takes the path
  // typed into it.
  void ChooseFromTheMenu(int at, const std::vector<int>& keys, const char* title, const std::string& path,
                         const char* shot) {
    mScript->WhenPainted(Page().GetSafeHwnd(), [this, at, keys] { Menu(at, keys); });
    AnswerTheChooser(title, path, shot);
    Page().Invalidate();
    WaitFor([&] { return mScript->Finished() && !mScript->DesktopDialog(); });
  }
  std::string Clip(const std::string& name, double seconds = 1) { return programtest::WriteClip(mClips, name, seconds); }
  // Another program drops the paths on the middle of the list; mDrop.Result() waits for its word.
  void DropOnTheList(const std::vector<std::string>& paths) {
    const wxRect list = OnScreen(Page().GetList().GetSafeHwnd());
    ASSERT_TRUE(mDrop.Start(LX_XDND_DROP, list.x + list.width / 2, list.y + list.height / 2, paths));
  }
  // The progress dialog's text at each tick of the timers on the main window, which poll it,
  // until it reads the second file: then it is pictured and `then` adds the next steps (steps
  // come in order, each after the one before). The dialog is one window for every run, shown
  // again: it is looked for at each tick.
  void WhenTheSecondFileConverts(std::string& text, const char* shot, std::function<void()> then) {
    mPoll = [out = &text, shot, then, this] {
      HWND dialog = Window("Converting...");
      char read[128] = "";
      ::GetDlgItemText(dialog, IDC_PROGRESS_TEXT, read, sizeof read);
      *out = read;
      if (*out != "Converting 2 out of 3 files...") {
        mScript->WhenPumped(Frame()->GetSafeHwnd(), WM_TIMER, mPoll);
        return;
      }
      Shot(dialog, shot);
      then();
    };
    mScript->WhenPumped(Frame()->GetSafeHwnd(), WM_TIMER, mPoll);
  }
  // The file type list worked by the keyboard: focused, one step up or down.
  void ChooseFileType(int key, ESplitterType wanted) {
    HWND types = ::GetDlgItem(Page().GetSettingsPanel().GetSafeHwnd(), IDC_FILE_TYPES);
    mScript->WhenPainted(Page().GetSafeHwnd(), [this, types, key] {
      ::SetFocus(types);
      mScript->Press(key);
    });
    Page().Invalidate();
    WaitFor([&] { return Page().GetBatch().GetVideoType().GetSplitterType() == wanted || mScript->TimedOut(); });
  }
  // The page's shown controls, and those of the panels on it, that do not lie wholly in the
  // frame's client area.
  std::vector<std::string> ControlsOutsideTheFrame() {
    CRect client;
    Frame()->GetClientRect(&client);
    Frame()->ClientToScreen(&client);
    std::vector<std::string> outside;
    const auto check = [&](HWND parent, const auto& self, int depth) -> void {
      for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        CRect place, common;
        ::GetWindowRect(child, &place);
        if (!common.IntersectRect(&place, &client) || common != place) {
          char text[64] = "";
          ::GetWindowText(child, text, sizeof text);
          outside.push_back(std::to_string(::GetDlgCtrlID(child)) + " '" + text + "'");
        }
        if (depth < 1) self(child, self, depth + 1);
      }
    };
    check(Page().GetSafeHwnd(), check, 0);
    return outside;
  }
  std::string Cell(int row, int column) { return static_cast<const char*>(Page().GetList().GetItemText(row, column)); }
  bool Idle() { return !Page().IsConverting() && !Page().GetList().IsChecking(); }

  TestEnvironment mEnvironment;
  ScopedEnvironment mAppFolder{"LX_APP_DIR", LX_PROGRAM_DIR};
  TempFolder mClips;
  TempFolder mOut;
  std::unique_ptr<CLustrexApp> mApp;
  bool mStarted = false;
  std::unique_ptr<uitest::CUserScript> mScript;
  uitest::COtherProgramDrop mDrop;
  std::function<void()> mPoll;
};

TEST_F(LustrexProgramUiTest, AUserConvertsAListThreeWaysAndFindsItAgainAfterARestart) {
  // The second file is long enough that the progress dialog, which polls once a second, shows it.
  const std::string one = Clip("one.avi"), two = Clip("two.avi", kLongSeconds), three = Clip("three.avi");
  mOut.Write("one.avi", "an older result");
  mOut.Write("two.avi", "an older result");

  // The frame with its menu, toolbar and status bar.
  BeginScript();
  WhenDrawn("program-started");
  CLustrexFrame* frame = Start();
  ASSERT_TRUE(frame);
  WaitFor([&] { return mScript->Finished(); });
  EXPECT_TRUE(OnScreen(frame->mStatusBar.GetSafeHwnd()).Intersects(TopOnScreen(frame->GetSafeHwnd())))
      << "the status bar is inside the frame";
  EXPECT_TRUE(static_cast<wxWindow*>(GetWindowPeer(frame->mStatusBar.GetSafeHwnd()))->IsShownOnScreen());
  // Unplaced, the frame opens with room for the page's template, and nothing at its right is cut.
  CRect page;
  Page().GetClientRect(&page);
  EXPECT_GE(page.Width(), Page().GetNativeRect().Width());
  EXPECT_GE(page.Height(), Page().GetNativeRect().Height());
  EXPECT_EQ(ControlsOutsideTheFrame(), std::vector<std::string>{});

  // Video / Add...: the chooser, then the check.
  ChooseFromTheMenu(kVideoMenuAt, {WXK_DOWN}, "Open File", one, "program-add-chooser");
  WaitFor([&] { return Page().GetBatch().GetFileCount() == 1 && Idle(); });
  ASSERT_EQ(Page().GetBatch().GetFileCount(), 1);

  // Two files dropped on the list by another program; a drop joins the list from its last file.
  DropOnTheList({three, two});
  WaitFor([&] { return Page().GetBatch().GetFileCount() == 3 && Idle(); });
  EXPECT_EQ(mDrop.Result(), 0);
  ASSERT_EQ(Page().GetBatch().GetFileCount(), 3);
  EXPECT_EQ(Cell(0, 0), "one.avi");
  EXPECT_EQ(Cell(0, 2), "00:00:01.00");
  EXPECT_EQ(Cell(0, 3), "160x120");
  EXPECT_EQ(Cell(0, 4), "22.05khz");
  EXPECT_EQ(Cell(1, 0), "two.avi");
  EXPECT_EQ(Cell(2, 0), "three.avi");

  // Size / VCD / PAL from the menu bar, then the output folder typed into its field.
  CVideoOutput& output = Page().GetBatch().GetVideoType().GetVideoOutput();
  Menu(kSizeMenuAt, {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RIGHT, WXK_DOWN});
  WaitFor([&] { return output.GetHeight() == 288 || mScript->TimedOut(); });
  EXPECT_EQ(output.GetWidth(), 352);
  EXPECT_EQ(output.GetHeight(), 288);
  EXPECT_DOUBLE_EQ(output.GetFrameRate(), 25);
  HWND entry = ::GetDlgItem(Page().GetFolderPanel().GetSafeHwnd(), IDC_FOLDER_ENTRY);
  mScript->WhenPainted(Page().GetSafeHwnd(), [&] {
    mScript->Click(entry);
    mScript->Type(mOut.Path());
    Shot(frame->GetSafeHwnd(), "program-ready-to-convert");
  });
  Page().Invalidate();
  WaitFor([&] { return mScript->Finished(); });
  // The damage comes after the check: the file is in the list, broken.
  std::ofstream(three, std::ios::trunc) << "RIFF but nothing a splitter reads";

  // Convert to AVI: the overwrite question answered Apply to All, the second file in the
  // progress dialog, the broken one in the summary; a drop meanwhile is refused.
  int questions = 0;
  mScript->WhenShown("Dialog", [&] {
    ++questions;
    Shot(Window("Dialog"), "program-overwrite");
    mScript->Click(::GetDlgItem(Window("Dialog"), kApplyToAll));
    mScript->Click(::GetDlgItem(Window("Dialog"), IDYES));
  });
  std::string progress, summary;
  WhenTheSecondFileConverts(progress, "program-converting", [&] {
    DropOnTheList({one});
    AnswerTheMessage(summary, "program-failure-summary");
  });
  ClickToolbar(kConvertAt);
  WaitFor([&] { return mScript->Finished() && Idle(); });
  EXPECT_EQ(mDrop.Result(), 1) << "a drop during the run is refused";
  EXPECT_EQ(Page().GetBatch().GetFileCount(), 3);
  EXPECT_EQ(questions, 1) << "Apply to All answered the second existing output";
  EXPECT_EQ(progress, "Converting 2 out of 3 files...");
  EXPECT_EQ(summary,
            "The following files are not converted. Please make sure they exist, and the input file name is different "
            "from the output file name.\n" + three + "\n");
  for (const auto& [name, frames] : {std::pair{"one.avi", 25}, std::pair{"two.avi", 25 * kLongSeconds}}) {
    SCOPED_TRACE(name);
    auto video = UMediaCommands::Probe(mOut.File(name), "v:0", true);
    EXPECT_EQ(video["width"], "352");
    EXPECT_EQ(video["height"], "288");
    EXPECT_EQ(video["avg_frame_rate"], "25/1");
    EXPECT_NEAR(std::stoi("0" + video["nb_read_frames"]), frames, 1);
    EXPECT_EQ(UMediaCommands::Probe(mOut.File(name), "a:0")["sample_rate"], "44100") << "a new list's sound";
  }
  EXPECT_FALSE(mOut.Exists("three.avi"));

  // Windows Media chosen in the file type list, and the list converted again: the files at the
  // size of the profile the monitor chose, the broken one named again.
  ChooseFileType(WXK_DOWN, kSplitterWindowsMedia);
  ASSERT_EQ(Page().GetBatch().GetVideoType().GetSplitterType(), kSplitterWindowsMedia);
  std::string wmSummary;
  mScript->WhenShown("Converting...", [&] { Shot(Window("Converting..."), "program-windows-media"); });
  AnswerTheMessage(wmSummary, "program-windows-media-summary");
  ClickToolbar(kConvertAt);
  WaitFor([&] { return mScript->Finished() && Idle(); });
  EXPECT_EQ(wmSummary, summary);
  for (const char* name : {"one.wmv", "two.wmv"}) {
    SCOPED_TRACE(name);
    auto video = UMediaCommands::Probe(mOut.File(name), "v:0", true);
    EXPECT_EQ(video["codec_name"].rfind("wmv", 0), 0u) << video["codec_name"];
    EXPECT_EQ(video["width"], "176");
    EXPECT_EQ(video["height"], "144");
    EXPECT_GT(std::stoi("0" + video["nb_read_frames"]), 0);
  }
  EXPECT_FALSE(mOut.Exists("three.wmv"));

  // Back to AVI, and that run cancelled while the second file converts: no summary comes, and
  // the first file is written again.
  ChooseFileType(WXK_UP, kSplitterAvi);
  std::ofstream(mOut.File("one.avi"), std::ios::trunc) << "an older result";
  mScript->WhenShown("Dialog", [&] {
    mScript->Click(::GetDlgItem(Window("Dialog"), kApplyToAll));
    mScript->Click(::GetDlgItem(Window("Dialog"), IDYES));
  });
  std::string cancelledAt;
  WhenTheSecondFileConverts(cancelledAt, "program-cancelling", [&] {
    mScript->Click(::GetDlgItem(Window("Converting..."), IDCANCEL));
  });
  ClickToolbar(kConvertAt);
  WaitFor([&] { return mScript->Finished() && Idle(); });
  EXPECT_EQ(cancelledAt, "Converting 2 out of 3 files...");
  EXPECT_FALSE(Page().GetProgressDialog().IsWindowVisible());
  EXPECT_NEAR(std::stoi("0" + UMediaCommands::Probe(mOut.File("one.avi"), "v:0", true)["nb_read_frames"]), 25, 1);

  // File / Save Conversion List... and Save Settings...: each to a path typed into the save
  // chooser, which gives it its one filter's extension. Read back, the list holds the rows and
  // the settings, the settings file the settings alone. The script's time starts again here.
  BeginScript();
  const std::string list = mClips.File("kept"), settings = mClips.File("kept settings");
  ChooseFromTheMenu(kFileMenuAt, {WXK_DOWN, WXK_DOWN}, "Save File", list, "program-save-list");
  ChooseFromTheMenu(kFileMenuAt, {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN}, "Save File", settings,
                    "program-save-settings");
  CVideoBatch savedList;
  programtest::ReadBack(savedList, list + ".lxb");
  ASSERT_EQ(savedList.GetFileCount(), 3);
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(std::string(savedList.GetFile(row)->GetInputFile().GetFilePath()), (std::vector{one, two, three})[row]);
  EXPECT_EQ(std::string(savedList.GetOutputFile().GetFilePath()), mOut.Path());
  CVideoType savedSettings;
  programtest::ReadBack(savedSettings, settings + ".lxs");
  for (const CVideoType* saved : {&savedList.GetVideoType(), &savedSettings}) {
    EXPECT_EQ(saved->GetVideoOutput().GetWidth(), 352);
    EXPECT_EQ(saved->GetVideoOutput().GetHeight(), 288);
    EXPECT_DOUBLE_EQ(saved->GetVideoOutput().GetFrameRate(), 25);
  }

  // Video / Clear empties the list; File / Open Conversion List... brings its rows back. No row is
  // selected, so the arrows pass over the greyed Remove.
  ASSERT_EQ(Page().GetList().GetSelectedCount(), 0u);
  mScript->WhenPainted(Page().GetSafeHwnd(), [&] { Menu(kVideoMenuAt, {WXK_DOWN, WXK_DOWN}); });
  Page().Invalidate();
  WaitFor([&] { return Page().GetList().GetItemCount() == 0 || mScript->TimedOut(); });
  ASSERT_EQ(Page().GetBatch().GetFileCount(), 0);
  ChooseFromTheMenu(kFileMenuAt, {WXK_DOWN}, "Open File", list + ".lxb", "program-open-list");
  WaitFor([&] { return Page().GetList().GetItemCount() == 3 && Idle(); });
  ASSERT_EQ(Page().GetList().GetItemCount(), 3);
  EXPECT_EQ(Cell(0, 0), "one.avi");
  EXPECT_EQ(Cell(0, 3), "160x120");
  EXPECT_EQ(Cell(1, 0), "two.avi");
  EXPECT_EQ(Cell(2, 0), "three.avi");
  mScript->WhenPainted(Page().GetList().GetSafeHwnd(), [&] { Shot(frame->GetSafeHwnd(), "program-list-opened"); });
  Page().GetList().Invalidate();
  WaitFor([&] { return mScript->Finished(); });

  // The frame closed as the desktop's close box closes it (Xvfb has no window manager to draw
  // one), and the program started again: the list and its settings are back.
  HWND closed = frame->GetSafeHwnd();
  ::PostMessage(closed, WM_CLOSE, 0, 0);
  WaitFor([&] { return !::IsWindow(closed) || mScript->TimedOut(); });
  ASSERT_FALSE(::IsWindow(closed));
  EXPECT_TRUE(std::filesystem::exists(mEnvironment.DataFolder() + CLustrexPanel::kStateFile));
  mApp->ExitInstance();
  BeginScript();
  WhenDrawn("program-restarted");
  frame = Start();
  ASSERT_TRUE(frame);
  WaitFor([&] { return mScript->Finished(); });
  ASSERT_EQ(Page().GetBatch().GetFileCount(), 3);
  EXPECT_EQ(Cell(1, 0), "two.avi");
  EXPECT_EQ(std::string(Page().GetBatch().GetOutputFile().GetFilePath()), mOut.Path());
  EXPECT_EQ(Page().GetBatch().GetVideoType().GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(Page().GetBatch().GetVideoType().GetVideoOutput().GetWidth(), 352);

  // A row double-clicked: the desktop's player (the opener, a recorder here) gets its file.
  const ShellRecorder player;
  const wxRect rows = OnScreen(Page().GetList().GetSafeHwnd());
  mScript->WhenPainted(Page().GetList().GetSafeHwnd(), [&] {
    CRect cell;
    Page().GetList().GetSubItemRect(1, 0, LVIR_BOUNDS, cell);
    mScript->DoubleClickAt(rows.x + cell.left + 30, rows.y + (cell.top + cell.bottom) / 2);
  });
  mScript->WhenPumped(Page().GetList().GetSafeHwnd(), WM_LBUTTONDBLCLK, [] {});
  Page().GetList().Invalidate();
  WaitFor([&] { return mScript->Finished(); });
  EXPECT_EQ(player.Arguments(), std::vector<std::string>{two});
}

}  // namespace
