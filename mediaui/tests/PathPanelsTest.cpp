// The folder and file lines without a display: text committed with Enter or by leaving the entry
// reaches the model, refused text snaps back, binding, the prompts (folder or file, and which
// filters), the desktop's opener, the summary, the layouts chosen per application and the
// right-edge alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mediadata/CMediaInfo.h"
#include "mediadata/CPersistFile.h"
#include "mediaui/CDirectoryPathPanel.h"
#include "mediaui/CFilePathPanel.h"
#include "mediaui/CTonecastFilePathPanel.h"
#include "mediaui/UPanelTemplates.h"
#include "uikit/UApplicationUtils.h"
#include "mfc/CWnd.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "uikit/CFilePrompter.h"
#include "win32/CommonDialogs.h"
#include "win32/Windows.h"

namespace {

// Each test creates a panel as a child of one host window, binds it to the shared CPersistFile and
// acts on it through messages: text set in the entry, a key release, a button's command. The
// outcome is read from both sides, the path stored in the file and the text or state of the
// controls. An answer for a prompt has to be queued before the click that opens it, and the
// recorded request is taken afterwards. The layout table needs no window, so it runs outside the
// fixture.
constexpr int IDC_LABEL = 11009, IDC_ENTRY = 11010, IDC_BROWSE = 11011, IDC_PLAY = 11012, IDC_EXPLORE = 11014;
// In the folder line, 11012 is its explore button ("Open").
constexpr int IDC_OPEN = 11012;

// Counts the notifications of one object.
struct SHeard : CListener {
  bool Respond(LONG code, CBroadcaster*, LONG_PTR, LONG_PTR) override {
    codes.push_back(code);
    return true;
  }
  std::vector<LONG> codes;
};

// The panels are locals of the test bodies, so they are gone before TearDown destroys the host and
// before mFile, which they listen to, is destroyed.
class PathPanelsTest : public ::testing::Test {
 protected:
  // The queued answers live outside the fixture, so they are cleared on both sides of a test: one
  // left over would answer the next test's prompt. If the host cannot be made, the fatal assertion
  // keeps the test body from running.
  void SetUp() override {
    ClearDialogAnswers();
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 700, 120, nullptr, nullptr));
  }
  void TearDown() override {
    mHost.DestroyWindow();
    ClearDialogAnswers();
  }
  // A key released in a window, through the thread's pre-translation first, as a pump does.
  static void Release(HWND window, UINT key) {
    // With null as the window to stop at, the walk climbs from the entry through its parents, so
    // the panel gets to see the key although the message names the entry. It is dispatched only
    // when no window took it.
    MSG message{window, WM_KEYUP, key, 0, 0, {}};
    if (!CWnd::WalkPreTranslateTree(nullptr, &message)) DispatchMessage(&message);
  }
  static std::string Text(CWnd& panel, int id) {
    CString text;
    panel.GetDlgItemText(id, text);
    return static_cast<const char*>(text);
  }
  // The user types into the entry and presses Enter.
  static void TypeAndEnter(CWnd& panel, const char* text) {
    HWND entry = ::GetDlgItem(panel.GetSafeHwnd(), IDC_ENTRY);
    ::SetWindowText(entry, text);
    // The new text by itself is only an edit in progress; this key release is what has to carry it
    // to the model.
    Release(entry, VK_RETURN);
  }
  // This sends the panel the notification a button gives its parent. It is sent, not posted, so
  // the prompt has been answered and the path stored when Click returns. The button's own state is
  // not consulted: a disabled one would be clicked too.
  static void Click(CWnd& panel, int id) {
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(panel.GetSafeHwnd(), id)));
  }
  // A control missing from the layout also reads as disabled, since there is no window for its id.
  static bool Enabled(CWnd& panel, int id) { return ::IsWindowEnabled(::GetDlgItem(panel.GetSafeHwnd(), id)); }

  // The prompts remember the filter chosen in the registry: this test's own, not the user's.
  TestEnvironment mEnvironment;
  CWnd mHost;
  CPersistFile mFile;
};

TEST_F(PathPanelsTest, AFolderTypedAndEnteredEndsInOneSlashAndAnEmptyOneDisablesOpen) {
  CDirectoryPathPanel panel(kLustrexApplicationId);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetFile(&mFile);
  struct SCase {
    const char* typed;
    const char* stored;
    bool open;
  };
  // One panel runs through all the cases, so each starts from the path the one before left.
  // "/home/ann/videos" gains a slash, "/home/ann/out/" gets no second one, and the empty text
  // stays empty and does not become "/". The last case shows that Open comes back after the empty
  // path, and that a relative folder is not made absolute.
  for (const SCase& c : {SCase{"/home/ann/videos", "/home/ann/videos/", true}, SCase{"/home/ann/out/", "/home/ann/out/", true},
                         SCase{"", "", false}, SCase{"relative", "relative/", true}}) {
    TypeAndEnter(panel, c.typed);
    EXPECT_EQ(std::string(mFile.GetFilePath()), c.stored) << c.typed;
    EXPECT_EQ(Text(panel, IDC_ENTRY), c.stored) << "the entry shows what was stored";
    EXPECT_EQ(Enabled(panel, IDC_OPEN), c.open) << c.typed;
  }
}

TEST_F(PathPanelsTest, LeavingTheEntryCommitsAsEnterDoes) {
  CDirectoryPathPanel panel(kLustrexApplicationId);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetFile(&mFile);
  ::SetFocus(::GetDlgItem(panel.GetSafeHwnd(), IDC_ENTRY));
  // The focus has to be in the entry already, because moving it on to the browse button is what
  // makes the entry lose it. No Enter is released in this test.
  panel.SetDlgItemText(IDC_ENTRY, "/srv/clips");
  ::SetFocus(::GetDlgItem(panel.GetSafeHwnd(), IDC_BROWSE));
  EXPECT_EQ(std::string(mFile.GetFilePath()), "/srv/clips/");
}

TEST_F(PathPanelsTest, RefusedTextSnapsBackToTheStoredPath) {
  // The path has no ending slash, and the folder line is expected to show it that way too: the
  // slash is added to text the user commits, not to a path that is already stored.
  mFile.SetFilePath("/clips/a.avi");
  for (const bool folder : {false, true}) {
    CFilePathPanel file(0, false);
    CDirectoryPathPanel directory(0);
    // The cast gives the conditional the type CPanel&, to which the file line converts as well.
    // SetFile is still called on the concrete panels below.
    CPanel& panel = folder ? static_cast<CPanel&>(directory) : file;
    ASSERT_TRUE(panel.CreateInWindow(&mHost));
    folder ? directory.SetFile(&mFile) : file.SetFile(&mFile);
    TypeAndEnter(panel, "/clips/b\n.avi");  // a line break cannot be saved in a list file
    EXPECT_EQ(std::string(mFile.GetFilePath()), "/clips/a.avi");
    EXPECT_EQ(Text(panel, IDC_ENTRY), "/clips/a.avi") << (folder ? "folder" : "file");
    panel.DestroyWindow();
  }
}

TEST_F(PathPanelsTest, BindingTheSameFileAgainDoesNothingAndNullLeavesTheControls) {
  CFilePathPanel panel(0, true);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  mFile.SetFilePath("/clips/a.avi");
  panel.SetFile(&mFile);
  EXPECT_EQ(Text(panel, IDC_ENTRY), "/clips/a.avi");
  EXPECT_TRUE(Enabled(panel, IDC_PLAY));
  EXPECT_TRUE(Enabled(panel, IDC_EXPLORE));
  // The entry now differs from the stored path, so a refresh by the second SetFile would be seen:
  // it would bring "/clips/a.avi" back.
  panel.SetDlgItemText(IDC_ENTRY, "typed, not entered");
  panel.SetFile(&mFile);
  EXPECT_EQ(Text(panel, IDC_ENTRY), "typed, not entered") << "the same file again does not refresh";
  panel.SetFile(nullptr);
  // Emptying the path after the unbinding is the probe: a panel still listening would clear its
  // entry and disable Play.
  mFile.SetFilePath("");
  EXPECT_EQ(Text(panel, IDC_ENTRY), "typed, not entered") << "no longer listening; the controls stay";
  EXPECT_TRUE(Enabled(panel, IDC_PLAY));
  // The file is empty at this point, so text that still reached it through the old binding would
  // show.
  TypeAndEnter(panel, "/clips/c.avi");
  EXPECT_EQ(std::string(mFile.GetFilePath()), "") << "nothing bound takes the text";
}

TEST_F(PathPanelsTest, ABindingBeforeThePanelIsMadeShowsOnceItIs) {
  mFile.SetFilePath("/clips/out/");
  CDirectoryPathPanel panel(kLustrexApplicationId);
  // There are no controls yet, so the panel has to remember the file and fill the entry when its
  // window is made.
  panel.SetFile(&mFile);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  EXPECT_EQ(Text(panel, IDC_ENTRY), "/clips/out/");
  mFile.SetFilePath("/elsewhere/");
  EXPECT_EQ(Text(panel, IDC_ENTRY), "/elsewhere/") << "a change by others shows";
}

TEST_F(PathPanelsTest, BrowseAsksForAFolderOrAFileAndTakesTheChoice) {
  mFile.SetFilePath("/clips/a.avi");
  {
    CDirectoryPathPanel panel(kLustrexApplicationId);
    ASSERT_TRUE(panel.CreateInWindow(&mHost));
    panel.SetFile(&mFile);
    // The answer has no ending slash, yet "/media/disk/" is stored: the folder line treats a
    // chosen folder like a typed one.
    QueueFolderDialogAnswer("/media/disk");
    Click(panel, IDC_BROWSE);
    EXPECT_EQ(std::string(mFile.GetFilePath()), "/media/disk/");
    QueueFolderDialogAnswer("");  // cancelled
    Click(panel, IDC_BROWSE);
    EXPECT_EQ(std::string(mFile.GetFilePath()), "/media/disk/");
    EXPECT_EQ(Text(panel, IDC_ENTRY), "/media/disk/");
    // Both clicks left a request, the cancelled one too. Taking them empties the record, which is
    // why the file line's folder prompt below counts as 1 and not 3.
    const std::vector<SFolderDialogRequest> asked = TakeFolderDialogRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].folder, "/media/disk/") << "it starts on the stored folder";
  }
  CFilePathPanel panel(0, false);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetFile(&mFile);
  // In this mode the file line asks for a folder but stores the answer as it came, "/media/other"
  // without a slash, unlike the folder line above.
  panel.SetIsDirectory(true);
  QueueFolderDialogAnswer("/media/other");
  Click(panel, IDC_BROWSE);
  EXPECT_EQ(TakeFolderDialogRequests().size(), 1u) << "a folder line asks for a folder";
  EXPECT_TRUE(TakeFileDialogRequests().empty());
  EXPECT_EQ(std::string(mFile.GetFilePath()), "/media/other");
  panel.SetIsDirectory(false);
  // An answer holds whether the prompt was accepted, the chosen files and the filter index.
  QueueFileDialogAnswer({true, {"/media/other/b.avi"}, 1});
  Click(panel, IDC_BROWSE);
  EXPECT_EQ(std::string(mFile.GetFilePath()), "/media/other/b.avi");
  QueueFileDialogAnswer({false, {}, 1});
  Click(panel, IDC_BROWSE);
  EXPECT_EQ(std::string(mFile.GetFilePath()), "/media/other/b.avi") << "a cancel changes nothing";
  EXPECT_EQ(Text(panel, IDC_ENTRY), "/media/other/b.avi");
}

// The filters each kind of file line offers.
TEST_F(PathPanelsTest, ThePromptsOfferTheFiltersOfTheLinesKindAndContainer) {
  struct SCase {
    const char* name;
    bool tonecast;
    bool open;
    int container;  // 0: no media info
    std::vector<std::string> patterns;
  };
  // The patterns leave out "*.*", which the loop skips. An empty list, as for a sound saved from
  // an AVI, therefore means that no specific filter is offered.
  const std::vector<SCase> cases = {
      {"save, no media info", false, false, 0, {"*.avi"}},
      {"save, Windows Media", false, false, kSplitterWindowsMedia, {"*.wmv"}},
      {"sound save, MP3", true, false, kSplitterMpeg1, {"*.mp3"}},
      {"sound save, WAV", true, false, kSplitterWav, {"*.wav"}},
      {"sound save, AVI", true, false, kSplitterAvi, {}},
      {"sound open", true, true, 0, {"*.mp3", "*.wav"}},
  };
  // Declared outside the loop, so it outlives the panels that are given it. It keeps the type of
  // an earlier case, which does no harm: a case with container 0 never hands it to its panel.
  CMediaInfo info;
  mFile.SetFilePath("/clips/a.avi");
  for (const SCase& c : cases) {
    // Both panels are built on every pass, but only the chosen one gets a window and the file.
    CFilePathPanel plain(0, c.open);
    CTonecastFilePathPanel tonecast(kTonecastApplicationId, c.open);
    CFilePathPanel& panel = c.tonecast ? tonecast : plain;
    ASSERT_TRUE(panel.CreateInWindow(&mHost));
    panel.SetFile(&mFile);
    if (c.container) {
      info.SetSplitterType(static_cast<ESplitterType>(c.container));
      panel.SetMediaInfo(&info);
    }
    // A cancelled prompt still records what it offered, and it leaves the path as it was for the
    // next case.
    QueueFileDialogAnswer({false, {}, 1});
    Click(panel, IDC_BROWSE);
    const std::vector<SFileDialogRequest> asked = TakeFileDialogRequests();
    ASSERT_EQ(asked.size(), 1u) << c.name;
    EXPECT_EQ(asked[0].save, !c.open) << c.name;
    std::vector<std::string> patterns;
    for (const auto& filter : asked[0].filters)
      if (filter.second != "*.*") patterns.push_back(filter.second);
    EXPECT_EQ(patterns, c.patterns) << c.name;
    panel.DestroyWindow();
  }
}

TEST_F(PathPanelsTest, PlayAndExploreOpenTheFileAndItsFolderOnTheDesktop) {
  // The recorder has to exist before the first click. Its arguments are those of the latest
  // opening: after Explore only "/clips" is left, the folder without its ending slash.
  const ShellRecorder opener;
  mFile.SetFilePath("/clips/holiday.avi");
  CFilePathPanel panel(0, true);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetFile(&mFile);
  Click(panel, IDC_PLAY);
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{"/clips/holiday.avi"});
  Click(panel, IDC_EXPLORE);
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{"/clips"});
}

TEST_F(PathPanelsTest, TheFileSummaryIsTheNameAndUnsoundWithoutOne) {
  CFilePathPanel panel(0, false);
  // The flag goes in as true, and a panel with no file must leave it so. No window is made in this
  // test: the summary comes from the bound file alone.
  bool ok = true;
  EXPECT_EQ(std::string(panel.GetDetailedText(ok)), "");
  EXPECT_TRUE(ok) << "nothing bound is not a fault";
  panel.SetFile(&mFile);
  // A path that ends in a slash has no name part, so the summary is empty and the flag goes false.
  mFile.SetFilePath("/clips/");
  EXPECT_EQ(std::string(panel.GetDetailedText(ok)), "");
  EXPECT_FALSE(ok);
  // Set back first, or the false from the call above would remain if a good path leaves the flag
  // alone.
  ok = true;
  mFile.SetFilePath("/clips/out.wmv");
  EXPECT_EQ(std::string(panel.GetDetailedText(ok)), "out.wmv");
  EXPECT_TRUE(ok);
}

TEST_F(PathPanelsTest, DisableAndEnableTheLinesControls) {
  // The empty path gives the last check its meaning: if Enable simply switched every control on,
  // Play would be usable here.
  mFile.SetFilePath("");
  CFilePathPanel panel(0, true);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetFile(&mFile);
  panel.GetController()->Disable();
  EXPECT_FALSE(Enabled(panel, IDC_ENTRY));
  EXPECT_FALSE(Enabled(panel, IDC_BROWSE));
  panel.GetController()->Enable();
  EXPECT_TRUE(Enabled(panel, IDC_ENTRY));
  EXPECT_TRUE(Enabled(panel, IDC_BROWSE));
  EXPECT_FALSE(Enabled(panel, IDC_PLAY)) << "enabling refreshes: still no path to play";
}

TEST_F(PathPanelsTest, AligningWithAWindowMovesTheEntrysRightEdgeOntoIt) {
  CFilePathPanel panel(0, false);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.MoveWindow(0, 0, 600, 30, TRUE);
  CRect entry;
  ::GetWindowRect(::GetDlgItem(panel.GetSafeHwnd(), IDC_ENTRY), &entry);
  // A child window is placed in its parent's client coordinates, so the entry's screen rectangle
  // is converted before the reference's width is worked out from it.
  mHost.ScreenToClient(&entry);
  CWnd reference;
  // The reference starts at 10 and is entry.right + 10 wide, so it ends 20 to the right of the
  // entry. With an entry ending at 500 it is 510 wide and ends at 520. The panel must therefore
  // grow from 600 to 620, its height unchanged.
  ASSERT_TRUE(reference.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 60, entry.right + 20 - 10, 20,
                                 mHost.GetSafeHwnd(), nullptr));
  panel.AlignRightWith(&reference);
  CRect moved;
  panel.GetWindowRect(&moved);
  EXPECT_EQ(moved.Width(), 620);
  EXPECT_EQ(moved.Height(), 30);
  ::GetWindowRect(::GetDlgItem(panel.GetSafeHwnd(), IDC_ENTRY), &entry);
  CRect target;
  reference.GetWindowRect(&target);
  EXPECT_EQ(entry.right, target.right) << "the entry stretched with the panel";
  // With no window to align with, the width already reached stays.
  panel.AlignRightWith(nullptr);
  panel.GetWindowRect(&moved);
  EXPECT_EQ(moved.Width(), 620);
}

// The ids choose dialog templates through plain functions, so no panel or window is needed.
TEST(PanelTemplates, EachApplicationGetsItsLayout) {
  struct SCase {
    UINT (*selector)(ULONG);
    const char* name;
    std::vector<std::pair<ULONG, UINT>> chosen;
  };
  const ULONG main = kLustrexApplicationId, exports = 0, audio = kAudioExportPanelId, recorder = kSoundRecorderApplicationId,
              capture = kScreenCaptureApplicationId, compact = kCompactFilePanelApplicationId, sound = kTonecastApplicationId;
  // Where 0 and the main application share a row they get the same layout, except for the video
  // codec (11023 against 11012) and the folder line (11078 against 11025). Screen capture sides
  // with the recorder for audio output and codec, but with the main application for Windows Media.
  const std::vector<SCase> cases = {
      {GetAudioSourcePanelTemplate, "audio source", {{main, 11032}, {capture, 11032}, {exports, 11032}}},
      {GetAudioOutputPanelTemplate, "audio output", {{audio, 11035}, {recorder, 11035}, {capture, 11035}, {main, 11030}, {exports, 11030}}},
      {GetAudioCodecPanelTemplate, "audio codec", {{audio, 11024}, {recorder, 11024}, {capture, 11024}, {main, 11013}, {sound, 11013}}},
      {GetVideoCodecPanelTemplate, "video codec", {{main, 11012}, {capture, 11040}, {exports, 11023}, {recorder, 11023}}},
      {GetVideoOutputPanelTemplate, "video output", {{main, 11036}, {exports, 11036}}},
      {GetDirectoryPathPanelTemplate, "folder", {{main, 11025}, {recorder, 11025}, {exports, 11078}}},
      {GetFilePathPanelTemplate, "file", {{recorder, 11015}, {capture, 11015}, {compact, 11015}, {sound, 11015}, {main, 11034}, {exports, 11034}}},
      {GetWindowsMediaPanelTemplate, "Windows Media", {{audio, 11026}, {recorder, 11026}, {capture, 11017}, {main, 11017}, {exports, 11017}}},
  };
  for (const SCase& c : cases)
    for (const auto& [id, template_] : c.chosen) EXPECT_EQ(c.selector(id), template_) << c.name << " for " << id;
}

TEST_F(PathPanelsTest, TheFolderLineShowsItsLabelAndAHelpTextGivenBeforeOrAfter) {
  // Id 0 selects folder layout 11078, as the table above has it; control 11155 shows the help text
  // there.
  CDirectoryPathPanel panel(0);
  // Both texts arrive before any control exists, so the panel has to keep them until its window is
  // made. The later calls must reach the controls directly.
  panel.SetHelpText("Given before.");
  panel.SetText("Save to:");
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  EXPECT_EQ(Text(panel, 11155), "Given before.");
  EXPECT_EQ(Text(panel, IDC_LABEL), "Save to:");
  panel.SetText("Output Directory");
  EXPECT_EQ(Text(panel, IDC_LABEL), "Output Directory");
  panel.SetHelpText("Converted files go here.");
  EXPECT_EQ(Text(panel, 11155), "Converted files go here.");
}

}  // namespace
