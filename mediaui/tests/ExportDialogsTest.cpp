// The export dialogs without a display: the pages each export gets, the page chooser and the
// buttons that step through them, OK without a path, and the caller's objects left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureCatalogue.h"
#include "mediaui/CExportAudioDialog.h"
#include "mediaui/CExportVideoDialog.h"
#include "mfc/CWnd.h"
#include "win32/CommonDialogs.h"
#include "win32/Dialog.h"
#include "win32/Windows.h"

namespace {

using EAction = SDialogAnswer::EAction;
using Texts = std::vector<std::string>;

// IDC_TYPES is the same id by which KindOf knows the audio output page, so a choice made in it
// acts on that page.
constexpr int IDC_PAGES = CExportDialog::kPagesId, IDC_PREVIOUS = CExportDialog::kPreviousId;
constexpr int IDC_NEXT = CExportDialog::kNextId, IDC_PATH = 11010, IDC_TYPES = 11092;

// What a page panel is, by a control that it holds and the panels before it do not.
std::string KindOf(HWND panel) {
  // The first match wins, so the order of the rows is part of the answer: a panel that holds
  // controls from two rows gets the earlier name. A panel with none of them shows up as "[?]" in
  // the recorded look.
  const struct {
    int control;
    const char* kind;
  } kinds[] = {{11033, "video codec"}, {11092, "audio output"}, {11089, "windows media"},
               {11005, "audio codec"},  {11155, "folder"},       {11014, "file"}};
  for (const auto& k : kinds)
    if (::GetDlgItem(panel, k.control)) return k.kind;
  return "?";
}

// The dialog as it shows after each thing the user did: the chosen page, whether "<< Previous"
// and "Next >>" can be pressed, and the page panels shown.
template <class Dialog>
class TWatchedDialog final : public Dialog {
 public:
  using Dialog::Dialog;
  // One entry is added for each WM_INITDIALOG or WM_COMMAND, repeats included, while pages is
  // rebuilt each time and ends up with the chooser's last contents. Both are read after DoModal
  // has returned.
  Texts seen;
  Texts pages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The dialog handles the message first, so the look taken afterwards shows the result of a
    // press or choice and not the state before it.
    const LRESULT result = Dialog::WindowProc(message, wParam, lParam);
    if (message == WM_INITDIALOG || message == WM_COMMAND) Look();
    return result;
  }

 private:
  void Look() {
    HWND dialog = this->GetSafeHwnd();
    HWND chooser = ::GetDlgItem(dialog, IDC_PAGES);
    pages.clear();
    for (int i = 0; i < ::SendMessage(chooser, CB_GETCOUNT, 0, 0); ++i) {
      // CB_GETLBTEXT is not told the size of the buffer, so a page title has to stay under 64
      // characters.
      char text[64] = "";
      ::SendMessage(chooser, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      pages.emplace_back(text);
    }
    // With nothing selected the message returns CB_ERR, which is -1. As a size_t that becomes the
    // largest value, fails the range test below and gives "(none)".
    const auto index = static_cast<std::size_t>(::SendMessage(chooser, CB_GETCURSEL, 0, 0));
    std::string look = index < pages.size() ? pages[index] : "(none)";
    // The two button marks meet in the middle: "->" on the first page, "<>" between, "<-" on the
    // last. A first page reads "Output File -> [file]".
    look += ::IsWindowEnabled(::GetDlgItem(dialog, IDC_PREVIOUS)) ? " <" : " -";
    look += ::IsWindowEnabled(::GetDlgItem(dialog, IDC_NEXT)) ? "> " : "- ";
    // Page panels are recognised as child windows of the dialog class. The panel's own WS_VISIBLE
    // style is tested because IsWindowVisible also needs the parent to be visible, which it need
    // not be yet during WM_INITDIALOG. Two panels shown at once would give two bracketed names.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      char type[32] = "";
      ::GetClassName(child, type, sizeof type);
      if (std::string(type) == WC_DIALOG && (::GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE)) look += "[" + KindOf(child) + "]";
    }
    seen.push_back(look);
  }
};

// What showed after each change, repeats left out.
Texts Changes(const Texts& seen) {
  // Only neighbours are compared, so a page that is returned to is kept: A, A, B, A becomes A, B,
  // A.
  Texts changes;
  for (const std::string& look : seen)
    if (changes.empty() || changes.back() != look) changes.push_back(look);
  return changes;
}

// An answer is a list of things done to controls and then the button pressed. Where a button of 0
// is passed below, nothing is pressed and the dialog goes on to the next queued answer.
SDialogAnswer Press(int button) { return {{}, button}; }
SDialogAnswer Choose(int control, const char* entry, int button) { return {{{control, EAction::Choose, entry}}, button}; }
SDialogAnswer Type(int control, const char* text, int button) { return {{{control, EAction::Type, text}}, button}; }

class ExportDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queues are reached through free functions and do not belong to the fixture, so answers
    // left unused by a failed test would be played in the next one. They are cleared both before
    // and after.
    ClearModalDialogAnswers();
    ClearDialogAnswers();
    mCatalogue.AddVideo("Xvid MPEG-4 Codec", 1);
    mCatalogue.AddAudio("PCM", {kSplitterAvi, kSplitterWav}, {{44100, 2, 16, 1411200}});
    mCatalogue.AddAudio("MPEG Layer-3", {kSplitterAvi, kSplitterMpeg1}, {{44100, 2, 16, 128000}});
    mCatalogue.AddProfile(8, "Video for broadband", 256000, true, true);
    mCatalogue.AddProfile(8, "Music for broadband", 128000, false, true);
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    mType.GetVideoCodec().SetDisplayName("Xvid MPEG-4 Codec");
    mType.GetAudioCodec().SetDisplayName("PCM");
  }
  void TearDown() override {
    mHost.DestroyWindow();
    ClearModalDialogAnswers();
    ClearDialogAnswers();
  }
  static void Queue(const std::vector<SDialogAnswer>& answers) {
    for (const SDialogAnswer& answer : answers) QueueDialogAnswer(answer);
  }
  // Reading the messages also takes them away, which lets one test run several dialogs and expect
  // exactly one message from each.
  static Texts Messages() {
    Texts texts;
    for (const SMessageBoxRequest& request : TakeMessageBoxRequests()) texts.push_back(request.text);
    return texts;
  }

  CFixtureCatalogue mCatalogue;
  CWnd mHost;
  CVideoType mType;
  CPersistFile mFile;
};

TEST_F(ExportDialogsTest, AVideoExportsPagesFollowItsContainerAndTheButtonsStepThroughThem) {
  const struct {
    const char* what;
    bool acceptFile;
    ESplitterType type;
    Texts pages;
    Texts seen;  // opened, Next, Next, Next, Previous, the first page chosen, Previous
  } cases[] = {
      {"a file of AVI", true, kSplitterAvi, {"Output File", "Video Settings", "Audio Settings"},
       {"Output File -> [file]", "Video Settings <> [video codec]", "Audio Settings <- [audio codec]",
        "Video Settings <> [video codec]", "Output File -> [file]"}},
      {"a folder of AVI", false, kSplitterAvi, {"Output Directory", "Video Settings", "Audio Settings"},
       {"Output Directory -> [folder]", "Video Settings <> [video codec]", "Audio Settings <- [audio codec]",
        "Video Settings <> [video codec]", "Output Directory -> [folder]"}},
      {"a file of Windows Media", true, kSplitterWindowsMedia, {"Output File", "Windows Media Settings"},
       {"Output File -> [file]", "Windows Media Settings <- [windows media]", "Output File -> [file]"}},
      {"a folder of Windows Media", false, kSplitterWindowsMedia, {"Output Directory", "Windows Media Settings"},
       {"Output Directory -> [folder]", "Windows Media Settings <- [windows media]", "Output Directory -> [folder]"}},
  };
  // With three pages, the third Next finds its button disabled and adds no change. With two, the
  // second and third do nothing, and Previous already reaches the first page, so choosing it again
  // is a repeat that Changes drops. That is why AVI has five looks and Windows Media three.
  for (const auto& c : cases) {
    mType.SetSplitterType(c.type);
    TWatchedDialog<CExportVideoDialog> dialog(&mHost);
    dialog.SetAcceptFile(c.acceptFile);
    dialog.SetVideoType(mType);
    // Next until the last page (a disabled button takes no press), back once, the first page
    // from the chooser, and Previous there, which is disabled.
    Queue({Press(IDC_NEXT), Press(IDC_NEXT), Press(IDC_NEXT), Press(IDC_PREVIOUS), Choose(IDC_PAGES, c.pages[0].c_str(), 0),
           Press(IDC_PREVIOUS), Press(IDCANCEL)});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.what;
    EXPECT_EQ(dialog.pages, c.pages) << c.what;
    EXPECT_EQ(Changes(dialog.seen), c.seen) << c.what;
  }
}

// There are two pages here, so the second Next is pressed on the last one, where it is disabled,
// and leaves no trace in the looks.
TEST_F(ExportDialogsTest, AnAudioExportsPagesAreItsSettingsThenItsFile) {
  TWatchedDialog<CExportAudioDialog> dialog(&mHost);
  dialog.SetVideoType(mType);
  Queue({Press(IDC_NEXT), Press(IDC_NEXT), Press(IDC_PREVIOUS), Press(IDCANCEL)});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.pages, (Texts{"Audio Settings", "Output File"}));
  EXPECT_EQ(Changes(dialog.seen),
            (Texts{"Audio Settings -> [audio output]", "Output File <- [file]", "Audio Settings -> [audio output]"}));
}

TEST_F(ExportDialogsTest, OkWithoutAPathAsksForOneOnThePathsPageAndKeepsTheDialogOpen) {
  // The looks are passed separately because the dialog comes in as its base class, which does not
  // have them. They are a reference to the dialog's own member, filled while DoModal runs.
  const auto run = [&](CExportDialog& dialog, Texts& seen, const char* path, const char* page, const std::string& stored) {
    dialog.SetFile(mFile);
    dialog.SetVideoType(mType);
    // From the last page, OK with nothing typed; then the path typed and OK.
    Queue({Press(IDC_NEXT), Press(IDC_NEXT), Press(IDOK), Type(IDC_PATH, path, IDOK)});
    // IDOK comes from the second OK. The first one must leave the dialog open, or the typed path
    // would never be used.
    EXPECT_EQ(dialog.DoModal(), IDOK) << page;
    EXPECT_EQ(Messages(), (Texts{"Please enter a file path."})) << page;
    // Collects the looks at the path's page that directly follow a settings page. The video
    // dialogs stand on "Audio Settings" when OK is pressed, and no Previous is queued, so only OK
    // can bring them back to the first page. The loop starts at 1 because it looks one entry back.
    Texts afterOk;
    for (std::size_t i = 1; i < seen.size(); ++i)
      if (seen[i - 1].find("Settings") != std::string::npos && seen[i].rfind(page, 0) == 0) afterOk.push_back(seen[i]);
    EXPECT_FALSE(afterOk.empty()) << page << ": the path's page is shown with the message";
    EXPECT_EQ(std::string(dialog.GetFile().GetFilePath()), stored) << page;
  };
  {
    TWatchedDialog<CExportVideoDialog> video(&mHost);
    run(video, video.seen, "/exports/clip.avi", "Output File", "/exports/clip.avi");
  }
  {
    TWatchedDialog<CExportVideoDialog> folder(&mHost);
    folder.SetAcceptFile(false);
    // A folder path is stored with a slash at its end, and the ".old" in its name is kept as part
    // of the name.
    run(folder, folder.seen, "/exports/clips.old", "Output Directory", "/exports/clips.old/");
  }
  {
    mType.SetSplitterType(kSplitterWav);
    TWatchedDialog<CExportAudioDialog> audio(&mHost);
    run(audio, audio.seen, "/exports/song.wav", "Output File", "/exports/song.wav");
  }
}

TEST_F(ExportDialogsTest, TheDialogsEditCopiesSoCancelLeavesTheCallersObjects) {
  mFile.SetFilePath("/exports/song.wav");
  mType.SetSplitterType(kSplitterWav);
  // WMA chosen on the settings page renames the dialog's file and changes its codec.
  const std::vector<SDialogAnswer> chooseWma{Choose(IDC_TYPES, "WMA - Windows Media Audio", 0)};
  // The caller's objects must stay as they were after OK as well as after Cancel. A caller that
  // wants the changes has to fetch them through GetFile and GetVideoType.
  for (const int button : {IDCANCEL, IDOK}) {
    CExportAudioDialog dialog(&mHost);
    dialog.SetFile(mFile);
    dialog.SetVideoType(mType);
    Queue(chooseWma);
    Queue({Press(button)});
    EXPECT_EQ(dialog.DoModal(), button);
    EXPECT_EQ(std::string(mFile.GetFilePath()), "/exports/song.wav") << button;
    EXPECT_EQ(mType.GetSplitterType(), kSplitterWav) << button;
    EXPECT_EQ(std::string(mType.GetAudioCodec().GetDisplayName()), "PCM") << button;
    // The dialog's own copies hold what the user did, for the caller to take after OK.
    EXPECT_EQ(std::string(dialog.GetFile().GetFilePath()), "/exports/song.wma") << button;
    EXPECT_EQ(dialog.GetVideoType().GetSplitterType(), kSplitterWindowsMedia) << button;
  }
  // A folder keeps its name whatever the container.
  mFile.SetFilePath("/exports/clips.avi/");
  // The same container turns "song.wav" into "song.wma" above, but the ".avi" here belongs to a
  // folder's name and must survive.
  mType.SetSplitterType(kSplitterWindowsMedia);
  CExportVideoDialog folder(&mHost);
  folder.SetAcceptFile(false);
  folder.SetFile(mFile);
  folder.SetVideoType(mType);
  Queue({Press(IDOK)});
  EXPECT_EQ(folder.DoModal(), IDOK);
  EXPECT_EQ(std::string(folder.GetFile().GetFilePath()), "/exports/clips.avi/");
}

}  // namespace
