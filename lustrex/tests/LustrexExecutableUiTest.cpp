// The executable itself, started as `make run` starts it, in a new data folder and with its own
// folder as the application folder, and worked from outside as a user works it: only the keyboard
// and the pointer of the X desktop (XTest), and another program dropping files; each step waits
// for what the desktop says (a window shown or gone, a file written, the program's end). The
// in-process program test covers the details; this proves the program as shipped.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CDesktopUser.h"
#include "COtherProgramDrop.h"
#include "DesktopWindow.h"
#include "DisplayCheck.h"
#include "ProgramMedia.h"
#include "Screen.h"
#include "WxTest.h"
#include "codecstestsupport/MediaFixtures.h"
#include "lustrex/ResourceIds.h"
#include "mediadata/CVideoBatch.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"

extern char** environ;

namespace {

constexpr const char* kTitle = "Zelkin Lustrex 3.5.2";
// The menus of the menu bar, from the first.
constexpr int kFileMenu = 0, kVideoMenu = 2, kSizeMenu = 3;
// Video / Convert and File / Exit: each the last item of its menu, whichever items above it are
// greyed (the arrows pass over those).
const std::vector<std::string> kLastItem{"End"};
// The toolbar's pictures: 63 x 15 each, in the order of their buttons.
constexpr int kButtonWidth = 63, kButtonHeight = 15, kConvertButton = 4;
// The page's template: the list holds its upper left.
constexpr int kPageWidthUnits = 353, kListMiddleUnits = 115, kFolderTextUnits = 67;
// The second file's length: its conversion outlasts the progress dialog's first poll, so the
// dialog is pictured with the run under way, before the summary box comes over it.
constexpr int kLongSeconds = 60;
// The progress dialog's upper left, which holds the run's text once polled, and how dark the sum
// of a pixel's colours is where a letter is drawn (the dialog's face is far lighter).
const wxPoint kTextCorner{100, 40};
constexpr int kTextDarkness = 300;
// The save chooser's bottom right corner, which holds its Save button.
const wxPoint kChooserCorner{120, 45};

class LustrexExecutableUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LX_SKIP_WITHOUT_DISPLAY();
    // The desktop of the other display tests (no animations), as the user's own settings.
    wxtest::WriteWhole(mEnvironment.Config().Path() + "gtk-3.0/settings.ini", "[Settings]\n" + wxtest::kTestDesktop);
    ASSERT_TRUE(mUser.Connected());
  }
  void TearDown() override {
    if (mChild > 0 && waitpid(mChild, nullptr, WNOHANG) == 0) {
      kill(mChild, SIGTERM);
      waitpid(mChild, nullptr, 0);
    }
  }

  // The program started as `make run` starts it; true once its frame is shown and drawn, pictured.
  bool Start(const std::string& shot) {
    mUser.Mark();
    char program[] = LX_PROGRAM;
    char* argv[] = {program, nullptr};
    if (posix_spawn(&mChild, LX_PROGRAM, nullptr, nullptr, argv, environ) != 0) return false;
    mUser.Follow(mChild);
    if (!mUser.WaitShown(kTitle) || !mUser.WaitDrawn(kTitle)) return false;
    mFrame = uitest::DesktopWindowRect(kTitle);
    return Shot(mFrame, shot);
  }
  // The frame closed as a window manager's close box closes it; the program's exit status.
  int Close() {
    if (!uitest::CloseDesktopWindow(kTitle)) return -1;
    const int status = mUser.WaitForExit();
    mChild = 0;
    return status;
  }
  bool Shot(const wxRect& area, const std::string& name) { return wxtest::SaveRootScreenshot(area, "exe-" + name); }
  // The window titled `title` pictured once drawn `drawings` times, where it is then (a dialog is
  // placed after it shows); its rectangle, empty when it was not drawn.
  wxRect ShotWhenDrawn(const std::string& title, const std::string& name, int drawings = 1) {
    int drawn = 0;
    return ShotWhenDrawnSo(title, name, [&] { return ++drawn >= drawings; });
  }
  // The same once a drawing of it holds `shows`.
  wxRect ShotWhenDrawnSo(const std::string& title, const std::string& name, const std::function<bool()>& shows) {
    const bool shown = mUser.WaitDrawn(title, shows);
    const wxRect window = shown ? uitest::DesktopWindowRect(title) : wxRect();
    EXPECT_TRUE(Shot(window, name)) << title;
    return window;
  }
  // The progress dialog pictured while the run goes on (no summary box, which comes when it
  // ends, has shown since the mark): once it shows the run's text, which its first poll, a second
  // after it shows, writes at its upper left; or, for a run over sooner, as it first draws.
  void ShotOfTheRun(const std::string& name, bool polled = true) {
    const auto written = [] {
      const wxRect dialog = uitest::DesktopWindowRect("Converting...");
      if (dialog.width < 2 * kTextCorner.x || dialog.height < kTextCorner.y) return false;
      return ShowsText(wxRect(dialog.GetPosition(), wxSize(dialog.width / 2, kTextCorner.y)));
    };
    if (polled) ShotWhenDrawnSo("Converting...", name, written);
    else ShotWhenDrawn("Converting...", name);
    EXPECT_EQ(mUser.TimesShown("Error"), 0) << name << ": pictured while the run goes on";
  }
  // Text drawn in that area of the screen: a pixel as dark as letters are.
  static bool ShowsText(const wxRect& area) {
    const wxImage image = wxtest::RootImage(area);
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < kTextDarkness) return true;
    return false;
  }
  // The output folder's entry shows a typed folder: its first letters, in the entry's share of
  // the page's width, on its row above the status bar.
  bool TheFolderShows() const {
    return ShowsText(wxRect(mFrame.x + mFrame.width * kFolderTextUnits / kPageWidthUnits, mFrame.y + mFrame.height - 58,
                            mFrame.width * 30 / kPageWidthUnits, 14));
  }
  // Keys go to the window under the pointer where no window manager gives the focus: the
  // pointer rests on the frame's bottom edge (the status bar, which has no tips to pop up).
  void PointAtFrame() { mUser.PointAt(mFrame.x + mFrame.width / 4, mFrame.y + mFrame.height - 4); }
  void PointAt(const wxRect& window) { mUser.PointAt(window.x + window.width / 2, window.y + window.height / 2); }
  // The menu bar from the keyboard: Alt+F opens the File menu at its first item, Right the next
  // menus (and a submenu); then the keys in the menu and Enter. Each menu is waited for as it shows.
  void ChooseFromMenu(int menu, const std::vector<std::string>& keys) {
    PointAtFrame();
    mUser.Mark();
    int menus = 1;
    mUser.Press("alt+f");
    ASSERT_TRUE(mUser.WaitMenus(menus)) << "the File menu";
    for (int next = 0; next < menu; ++next) {
      mUser.Press("Right");
      ASSERT_TRUE(mUser.WaitMenus(++menus));
    }
    for (const std::string& key : keys) {
      mUser.Press(key);
      if (key == "Right") {
        ASSERT_TRUE(mUser.WaitMenus(++menus));
      }
    }
    mUser.Press("Return");
  }
  // The list's middle: it holds the page's upper left and grows with the frame, so the middle of
  // its share of the width, at the frame's middle height, is on it whatever the bars take.
  wxPoint ListMiddle() const {
    return {mFrame.x + mFrame.width * kListMiddleUnits / kPageWidthUnits, mFrame.y + mFrame.height / 2};
  }
  // A click on the list's empty middle puts the focus there; Tab goes on from it in the page's
  // order: the folder's entry, its two buttons, the file type list.
  void FocusTheList(int tabs) {
    const wxPoint list = ListMiddle();
    mUser.ClickAt(list.x, list.y);
    for (int i = 0; i < tabs; ++i) mUser.Press("Tab");
  }
  // Where the toolbar shows the button's picture (the program's own toolbar bitmap), in the
  // frame; its middle.
  wxPoint ToolbarButton(int index) {
    lustrex::RegisterResources();
    HBITMAP strip = LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<int>(lustrex::kToolBarId)));
    BITMAP info{};
    GetObjectA(strip, sizeof info, &info);
    std::vector<BYTE> bits(static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight);
    GetBitmapBits(strip, static_cast<LONG>(bits.size()), bits.data());
    DeleteObject(strip);
    const int bytes = info.bmBitsPixel / 8;
    wxImage picture(kButtonWidth, kButtonHeight);
    for (int y = 0; y < kButtonHeight; ++y)
      for (int x = 0; x < kButtonWidth; ++x) {
        const BYTE* pixel = bits.data() + y * info.bmWidthBytes + (index * kButtonWidth + x) * bytes;
        picture.SetRGB(x, y, pixel[2], pixel[1], pixel[0]);
      }
    // The picture's button face shows the bar's own background.
    const wxPoint found = wxtest::FindPicture(wxtest::RootImage(mFrame), picture, GetSysColor(COLOR_BTNFACE));
    if (found == wxDefaultPosition) return found;
    return {mFrame.x + found.x + kButtonWidth / 2, mFrame.y + found.y + kButtonHeight / 2};
  }
  // The overwrite question answered Yes with Apply to All (Shift+Tab reaches the box from Yes).
  void ApplyToAll(const char* shot) {
    ASSERT_TRUE(mUser.WaitShown("Dialog")) << "the overwrite question";
    PointAt(ShotWhenDrawn("Dialog", shot));
    mUser.Press("shift+Tab");
    mUser.Press("space");
    mUser.Press("Return");
  }
  // The summary box: its text copied as a user copies it (Tab selects the text, Ctrl+C), then
  // Enter closes it; the run ends with the progress dialog.
  std::string ReadTheSummary(const char* shot) {
    if (!mUser.WaitShown("Error")) return "(no summary)";
    PointAt(ShotWhenDrawn("Error", shot));
    mUser.Press("Tab");
    const std::string text = mUser.Copied("ctrl+c");
    mUser.Press("Return");
    EXPECT_TRUE(mUser.WaitGone("Converting..."));
    return text;
  }
  std::string Clip(const std::string& name, double seconds = 1) { return programtest::WriteClip(mClips, name, seconds); }
  // An AVI output at the VCD PAL size and rate, in the default compressors of a new list.
  void ExpectConverted(const std::string& name, int frames) {
    SCOPED_TRACE(name);
    auto video = UMediaCommands::Probe(mOut.File(name), "v:0", true);
    EXPECT_EQ(video["codec_name"], "mjpeg");
    EXPECT_EQ(UMediaCommands::Probe(mOut.File(name), "a:0")["sample_rate"], "44100");
    EXPECT_EQ(video["width"], "352");
    EXPECT_EQ(video["height"], "288");
    EXPECT_EQ(video["avg_frame_rate"], "25/1");
    EXPECT_NEAR(std::stoi("0" + video["nb_read_frames"]), frames, 1);
  }

  TestEnvironment mEnvironment;
  const ScopedEnvironment mOwnFolder{"LX_APP_DIR", nullptr};
  TempFolder mClips;
  TempFolder mOut;
  uitest::CDesktopUser mUser{120};
  wxRect mFrame;
  pid_t mChild = 0;
};

TEST_F(LustrexExecutableUiTest, TheFirstStartRegistersTheModulesAndACloseKeepsTheState) {
  ASSERT_TRUE(Start("first-start")) << "the frame shows under the program's title";
  EXPECT_EQ(Close(), 0) << "the program ends cleanly";

  EXPECT_TRUE(std::filesystem::exists(mEnvironment.DataFolder() + "Lustrex.ini")) << "the state is kept on closing";
  std::ostringstream classes, settings;
  classes << std::ifstream(mEnvironment.MakerFolder() + "classes.reg").rdbuf();
  settings << std::ifstream(mEnvironment.MakerFolder() + "registry.reg").rdbuf();
  EXPECT_NE(classes.str().find("lxcodecs"), std::string::npos) << "the codecs module is registered";
  EXPECT_NE(settings.str().find(std::filesystem::path(LX_PROGRAM).parent_path().string()), std::string::npos)
      << "the folder registered from is kept, so the next start registers nothing";
}

TEST_F(LustrexExecutableUiTest, AUserConvertsAListThreeWaysAndFindsItAgainAfterARestart) {
  const std::string one = Clip("one.avi"), two = Clip("two.avi", kLongSeconds), three = Clip("three.avi");
  mOut.Write("one.avi", "an older result");
  mOut.Write("two.avi", "an older result");
  mUser.WatchFolder(mOut.Path());
  const ShellRecorder player;  // the desktop's opener, for the program started from here on
  ASSERT_TRUE(Start("started"));

  // Video / Add...: the desktop's chooser with the path typed, then the file's check.
  ChooseFromMenu(kVideoMenu, {});
  ASSERT_TRUE(mUser.WaitShown("Open File")) << "the chooser";
  PointAt(ShotWhenDrawn("Open File", "add-chooser"));
  mUser.Type(one);
  mUser.Press("Return");
  ASSERT_TRUE(mUser.WaitCameAndWent("Adding files...")) << "the file's check";

  // Two files dropped on the list by another program, checked in turn.
  uitest::COtherProgramDrop drop;
  const wxPoint list = ListMiddle();
  mUser.Mark();
  ASSERT_TRUE(drop.Start(LX_XDND_DROP, list.x, list.y, {three, two}));
  EXPECT_EQ(drop.Result(), 0) << "the list takes the drop";
  ASSERT_TRUE(mUser.WaitCameAndWent("Adding files...")) << "the file's check";

  // Size / VCD / PAL, and the output folder typed into its entry (Tab from the list).
  ChooseFromMenu(kSizeMenu, {"Down", "Down", "Right", "Down"});
  FocusTheList(1);
  mUser.Type(mOut.Path());
  PointAtFrame();
  // The damage comes after the check: the file is in the list, broken.
  std::ofstream(three, std::ios::trunc) << "RIFF but nothing a splitter reads";

  // Convert on the toolbar: the first existing output answered Apply to All, the progress
  // dialog, the broken file named in the summary while the others convert.
  // The toolbar shows it once the menus that covered it are gone and it is drawn again; the
  // frame is pictured once it shows the folder typed too.
  wxPoint convert = wxDefaultPosition;
  ASSERT_TRUE(mUser.WaitDrawn(kTitle, [&] {
    return (convert = ToolbarButton(kConvertButton)) != wxDefaultPosition && TheFolderShows();
  })) << "the Convert button shows its picture, the entry the folder";
  EXPECT_TRUE(Shot(mFrame, "ready-to-convert"));
  mUser.Mark();
  mUser.ClickAt(convert.x, convert.y);
  ApplyToAll("overwrite");
  ASSERT_TRUE(mUser.WaitShown("Converting...")) << "the progress dialog";
  ShotOfTheRun("converting");
  const std::string summary = ReadTheSummary("failure-summary");
  EXPECT_EQ(summary,
            "The following files are not converted. Please make sure they exist, and the input file name is different "
            "from the output file name.\n" + three + "\n");
  EXPECT_EQ(mUser.TimesShown("Dialog"), 1) << "Apply to All answered the second existing output";
  ExpectConverted("one.avi", 25);
  ExpectConverted("two.avi", 25 * kLongSeconds);
  EXPECT_FALSE(mOut.Exists("three.avi"));

  // Windows Media, one step down the file type list from the keyboard, and the list converted
  // again from the Video menu: at the size of the profile the program chose.
  FocusTheList(4);
  mUser.Press("Down");
  ChooseFromMenu(kVideoMenu, kLastItem);
  ASSERT_TRUE(mUser.WaitShown("Converting...")) << "the progress dialog";
  ShotOfTheRun("windows-media", false);  // written within the dialog's first second
  EXPECT_EQ(ReadTheSummary("windows-media-summary"), summary);
  EXPECT_EQ(mUser.TimesShown("Dialog"), 0) << "no output of that type was there";
  for (const char* name : {"one.wmv", "two.wmv"}) {
    SCOPED_TRACE(name);
    auto video = UMediaCommands::Probe(mOut.File(name), "v:0", true);
    EXPECT_EQ(video["codec_name"].rfind("wmv", 0), 0u) << video["codec_name"];
    const std::string sound = UMediaCommands::Probe(mOut.File(name), "a:0")["codec_name"];
    EXPECT_EQ(sound.rfind("wma", 0), 0u) << sound;
    EXPECT_EQ(video["width"], "176");
    EXPECT_EQ(video["height"], "144");
    EXPECT_GT(std::stoi("0" + video["nb_read_frames"]), 0);
  }
  EXPECT_FALSE(mOut.Exists("three.wmv"));

  // Back to AVI, and that run cancelled from the progress dialog (Esc) once the first file is
  // written: no summary comes.
  FocusTheList(4);
  mUser.Press("Up");
  mOut.Write("one.avi", "an older result");
  ChooseFromMenu(kVideoMenu, kLastItem);
  ApplyToAll("overwrite-again");
  ASSERT_TRUE(mUser.WaitWritten(mOut.File("one.avi")));
  ASSERT_TRUE(mUser.WaitShown("Converting...")) << "the progress dialog";
  PointAt(ShotWhenDrawn("Converting...", "cancelling"));
  mUser.Press("Escape");
  EXPECT_TRUE(mUser.WaitGone("Converting..."));
  EXPECT_EQ(mUser.TimesShown("Error"), 0) << "a cancelled run has no summary";
  ExpectConverted("one.avi", 25);

  // File / Save Conversion List... to a path typed into the save chooser, which gives it the
  // list's extension; read back, it holds the rows, the folder and the size.
  const std::string kept = mClips.File("kept");
  mUser.WatchFolder(mClips.Path());
  ChooseFromMenu(kFileMenu, {"Down"});
  ASSERT_TRUE(mUser.WaitShown("Save File")) << "the save chooser";
  const wxRect chooser = ShotWhenDrawn("Save File", "save-list");
  PointAt(chooser);
  // The chooser takes a typed name on its own time: Enter waits until its corner, where Save
  // is, has been drawn anew (enabled).
  const wxRect corner(chooser.GetRight() - kChooserCorner.x, chooser.GetBottom() - kChooserCorner.y, kChooserCorner.x,
                      kChooserCorner.y);
  const wxImage disabled = wxtest::RootImage(corner);
  mUser.Type(kept);
  ASSERT_TRUE(mUser.WaitDrawn("Save File", [&] {
    const wxImage now = wxtest::RootImage(corner);
    return !std::equal(now.GetData(), now.GetData() + corner.width * corner.height * 3, disabled.GetData());
  })) << "Save is enabled";
  mUser.Press("Return");
  ASSERT_TRUE(mUser.WaitWritten(kept + ".lxb"));
  CVideoBatch saved;
  programtest::ReadBack(saved, kept + ".lxb");
  ASSERT_EQ(saved.GetFileCount(), 3);
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(std::string(saved.GetFile(row)->GetInputFile().GetFilePath()), (std::vector{one, two, three})[row]);
  EXPECT_EQ(std::string(saved.GetOutputFile().GetFilePath()), mOut.Path());
  EXPECT_EQ(saved.GetVideoType().GetVideoOutput().GetWidth(), 352);

  // Closed from the desktop and started again: the list and its settings are back, so a Convert
  // writes the same outputs again.
  EXPECT_EQ(Close(), 0);
  std::ostringstream state;
  state << std::ifstream(mEnvironment.DataFolder() + "Lustrex.ini").rdbuf();
  for (const std::string& kept : {one, two, three, mOut.Path()})
    EXPECT_NE(state.str().find(kept), std::string::npos) << kept << " is kept in the state";
  for (const char* name : {"one.avi", "two.avi"}) std::filesystem::remove(mOut.File(name));
  ASSERT_TRUE(Start("restarted"));
  ChooseFromMenu(kVideoMenu, kLastItem);
  ASSERT_TRUE(mUser.WaitShown("Converting...")) << "the progress dialog";
  ShotOfTheRun("restarted-converting");
  EXPECT_EQ(ReadTheSummary("restarted-summary"), summary);
  ExpectConverted("one.avi", 25);
  ExpectConverted("two.avi", 25 * kLongSeconds);

  // The first row chosen from the keyboard and Video / Preview: the desktop's player gets it.
  FocusTheList(0);
  mUser.Press("Home");
  ChooseFromMenu(kVideoMenu, {"Down", "Down", "Down"});
  EXPECT_EQ(player.Arguments(), std::vector<std::string>{one});

  // File / Exit ends it as the close box does.
  ChooseFromMenu(kFileMenu, kLastItem);
  EXPECT_EQ(mUser.WaitForExit(), 0);
  mChild = 0;
}

}  // namespace
