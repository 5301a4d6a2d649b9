// The conversion page without a display: Convert's checks in their order, the size presets, the
// commands that are off from a started conversion to its end (and drops refused), a cancel from
// the progress dialog, the automatic state saved on closing and restored by the next page (not
// after a crash), and closing while files are being checked or converted.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "lustrex/CLustrexPanel.h"
#include "lustrex/ResourceIds.h"
#include "mfc/CCmdUI.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistry.h"
#include "win32/CommonDialogs.h"
#include "win32/Shell.h"

namespace {

constexpr int IDC_FOLDER_ENTRY = 11010;

// The enabled state a command's update handler gives.
class CEnableProbe final : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on != FALSE; }
  bool enabled = true;
};

class LustrexPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearDialogAnswers();
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, nullptr, nullptr));
  }
  void TearDown() override {
    if (mPage && mPage->GetSafeHwnd()) mPage->DestroyWindow();
    mPage.reset();
    mHost.DestroyWindow();
    ClearDialogAnswers();
  }
  void Register() {
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
  }
  CLustrexPanel& Open() {
    mPage = std::make_unique<CLustrexPanel>();
    EXPECT_TRUE(mPage->CreateInWindow(&mHost));
    return *mPage;
  }
  // The page closed as the frame closes it: WM_CLOSE while its windows are there, then destroyed.
  void Close() {
    mPage->SendMessage(WM_CLOSE);
    mPage->DestroyWindow();
    mPage.reset();
  }
  bool Enabled(UINT command) {
    CEnableProbe probe;
    probe.m_nID = command;
    probe.DoUpdate(mPage.get(), FALSE);
    return probe.enabled;
  }
  void Command(UINT command) { mPage->SendMessage(WM_COMMAND, command); }
  std::string Clip(const std::string& name, const std::string& video = "160x120:rate=10") {
    const std::string path = mClips.File(name);
    EXPECT_TRUE(UMediaCommands::Write(path, video, "sample_rate=22050", 1, {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}))
        << name;
    return path;
  }
  // An item as the checker makes it, without probing.
  void AddItem(const std::string& input, double seconds = 1) {
    auto* item = new CAudioReader;
    item->GetInputFile().SetFilePath(input.c_str());
    item->GetVideoInput().SetSplitterType(kSplitterAvi);
    item->GetVideoInput().SetDuration(seconds);
    item->GetVideoInput().GetVideoInfo().SetVideoType(kVideoMjpeg);
    mPage->GetBatch().AddFile(item);
  }
  // Settings that convert without a catalogue to choose the compressors, into the test's folder.
  void ConvertibleSettings() {
    CVideoType& type = mPage->GetBatch().GetVideoType();
    type.GetVideoCodec().SetDisplayName("MJPEG Compressor");
    type.GetAudioCodec().SetDisplayName("PCM");
    type.GetAudioCodec().SetKeepInfo(true);
    mPage->GetBatch().GetOutputFile().SetFilePath(mOut.Path().c_str());
  }
  void TypeFolder(const std::string& folder) {
    ::SetWindowText(::GetDlgItem(mPage->GetFolderPanel().GetSafeHwnd(), IDC_FOLDER_ENTRY), folder.c_str());
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const SMessageBoxRequest& request : TakeMessageBoxRequests()) texts.push_back(request.text);
    return texts;
  }
  bool AcceptsDrops() const { return (mPage->GetList().GetExStyle() & WS_EX_ACCEPTFILES) != 0; }
  void WaitForTheRun() {
    RunModalLoop([&] { return !mPage->IsConverting() && !mPage->GetProgressDialog().IsWindowVisible(); });
  }

  TestEnvironment mEnvironment;
  TempFolder mClips;
  TempFolder mOut;
  CWnd mHost;
  std::unique_ptr<CLustrexPanel> mPage;
};

TEST_F(LustrexPanelTest, ConvertChecksTheListFirstThenTheFolderAndTakesATypedFolder) {
  struct SCase {
    int items;
    const char* typed;
    std::vector<std::string> messages;
  };
  const SCase cases[] = {
      {0, "", {"The file list is empty. Please add files you want to convert."}},
      {0, "/somewhere/", {"The file list is empty. Please add files you want to convert."}},
      {1, "", {"Please enter a output directory path."}},
  };
  for (const SCase& c : cases) {
    CLustrexPanel& page = Open();
    for (int i = 0; i < c.items; ++i) AddItem(mClips.File("never-made.avi"));
    TypeFolder(c.typed);
    page.Convert();
    EXPECT_EQ(Messages(), c.messages) << c.items << " '" << c.typed << "'";
    EXPECT_FALSE(page.IsConverting());
    mPage->DestroyWindow();
    mPage.reset();
  }

  // A folder typed and not entered is the one converted into: the item fails there, by its
  // name, and no progress dialog comes for a run that started nothing.
  CLustrexPanel& page = Open();
  AddItem(mClips.File("never-made.avi"));
  TypeFolder(mOut.Path());
  page.Convert();
  EXPECT_EQ(std::string(page.GetBatch().GetOutputFile().GetFilePath()), mOut.Path());
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(mClips.File("never-made.avi")), std::string::npos) << messages[0];
  EXPECT_FALSE(page.IsConverting());
  EXPECT_FALSE(page.GetProgressDialog().GetSafeHwnd() && page.GetProgressDialog().IsWindowVisible());
  EXPECT_TRUE(AcceptsDrops());
  EXPECT_TRUE(Enabled(lustrex::kConvertCommand));
}

TEST_F(LustrexPanelTest, EachSizePresetSetsTheSizeAndRateAtOnce) {
  struct SCase {
    UINT command;
    int width, height;
    double rate;
  };
  const SCase cases[] = {
      {32779, 720, 480, 29.97}, {32784, 704, 480, 29.97}, {32785, 352, 480, 29.97}, {32786, 352, 240, 29.97},
      {32787, 720, 576, 25},    {32788, 704, 576, 25},    {32789, 352, 576, 25},    {32790, 352, 288, 25},
      {32791, 480, 480, 29.97}, {32792, 480, 576, 25},    {32794, 352, 240, 29.97}, {32795, 352, 288, 25},
      {32796, 720, 480, 29.97}, {32797, 720, 576, 25},
  };
  CLustrexPanel& page = Open();
  CVideoOutput& output = page.GetBatch().GetVideoType().GetVideoOutput();
  output.SetKeepSize(true);
  output.SetKeepFrameRate(true);
  for (const SCase& c : cases) {
    Command(c.command);
    EXPECT_EQ(output.GetWidth(), c.width) << c.command;
    EXPECT_EQ(output.GetHeight(), c.height) << c.command;
    EXPECT_DOUBLE_EQ(output.GetFrameRate(), c.rate) << c.command;
    EXPECT_FALSE(output.GetKeepSize()) << c.command;
    EXPECT_FALSE(output.GetKeepFrameRate()) << c.command;
  }
  // The ids between the presets are other commands (settings files, the web site, 32793 none):
  // the page leaves the web site to the application and changes no size for the others.
  EXPECT_FALSE(page.OnCmdMsg(32783, CN_COMMAND, nullptr, nullptr));
  Command(32793);
  EXPECT_EQ(output.GetWidth(), 720);
  EXPECT_EQ(output.GetHeight(), 576);
}

TEST_F(LustrexPanelTest, AConversionTurnsOffWhatChangesTheListUntilItsCancelEndsIt) {
  Register();
  CLustrexPanel& page = Open();
  AddItem(Clip("one.avi"));
  AddItem(Clip("two.avi"));
  page.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);  // so that Remove and Preview act
  ConvertibleSettings();
  const UINT offWhileConverting[] = {lustrex::kAddCommand, lustrex::kRemoveCommand, lustrex::kClearCommand,
                                     lustrex::kConvertCommand, 57601, 32781, 32779, 32790, 32797};
  const UINT alwaysOn[] = {57603, 32780, 32783, lustrex::kPreviewCommand};
  for (UINT command : offWhileConverting) EXPECT_TRUE(Enabled(command)) << command;
  EXPECT_TRUE(AcceptsDrops());

  page.Convert();
  ASSERT_TRUE(page.IsConverting());
  EXPECT_TRUE(page.GetProgressDialog().IsWindowVisible());
  for (UINT command : offWhileConverting) EXPECT_FALSE(Enabled(command)) << command;
  for (UINT command : alwaysOn) EXPECT_TRUE(Enabled(command)) << command;
  EXPECT_FALSE(AcceptsDrops());
  // A command that comes all the same changes nothing.
  Command(lustrex::kClearCommand);
  Command(32779);
  EXPECT_EQ(page.GetBatch().GetFileCount(), 2);
  EXPECT_EQ(page.GetBatch().GetVideoType().GetVideoOutput().GetWidth(), 320);

  // The progress dialog's Cancel.
  page.GetProgressDialog().SendMessage(WM_COMMAND, IDCANCEL);
  WaitForTheRun();
  EXPECT_TRUE(Messages().empty()) << "a cancelled run has no failure summary";
  for (UINT command : offWhileConverting) EXPECT_TRUE(Enabled(command)) << command;
  EXPECT_TRUE(AcceptsDrops());
  EXPECT_EQ(page.GetBatch().GetFileCount(), 2);
}

// A command that would do nothing is greyed: Remove and Preview without a selected row, Clear on
// an empty list.
TEST_F(LustrexPanelTest, RemoveClearAndPreviewAreOfferedOnlyWithRowsToActOn) {
  const struct {
    const char* what;
    int rows;
    bool selected;
    bool remove, clear, preview;
  } cases[] = {{"an empty list", 0, false, false, false, false},
               {"rows, none selected", 2, false, false, true, false},
               {"a row selected", 2, true, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CLustrexPanel& page = Open();
    for (int row = 0; row < c.rows; ++row) AddItem("/clips/clip" + std::to_string(row) + ".avi");
    if (c.selected) page.GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Enabled(lustrex::kRemoveCommand), c.remove);
    EXPECT_EQ(Enabled(lustrex::kClearCommand), c.clear);
    EXPECT_EQ(Enabled(lustrex::kPreviewCommand), c.preview);
    EXPECT_TRUE(Enabled(lustrex::kAddCommand));
    page.GetBatch().Clean();  // the next case starts from an empty list
    Close();
  }
}

TEST_F(LustrexPanelTest, TheStateIsSavedOnClosingAndRestoredByTheNextPageButNotAfterACrash) {
  CLustrexPanel& page = Open();
  AddItem("/clips/holiday.avi", 12.5);
  page.GetBatch().GetOutputFile().SetFilePath("/videos/out/");
  Command(32787);  // DVD PAL at full size
  Close();
  const std::string state = mEnvironment.DataFolder() + CLustrexPanel::kStateFile;
  ASSERT_TRUE(std::filesystem::exists(state));
  const auto written = std::filesystem::last_write_time(state);

  CLustrexPanel& again = Open();
  ASSERT_EQ(again.GetBatch().GetFileCount(), 1);
  EXPECT_EQ(std::string(again.GetBatch().GetFile(0)->GetInputFile().GetFilePath()), "/clips/holiday.avi");
  EXPECT_DOUBLE_EQ(again.GetBatch().GetFile(0)->GetVideoInput().GetDuration(), 12.5);
  EXPECT_EQ(std::string(again.GetBatch().GetFile(0)->GetOutputFile().GetFilePath()), "holiday.avi");
  EXPECT_EQ(std::string(again.GetBatch().GetOutputFile().GetFilePath()), "/videos/out/");
  EXPECT_EQ(again.GetBatch().GetVideoType().GetVideoOutput().GetWidth(), 720);
  EXPECT_EQ(again.GetBatch().GetVideoType().GetVideoOutput().GetHeight(), 576);
  EXPECT_EQ(again.GetList().GetItemCount(), 1) << "the restored item is a row";
  mPage->DestroyWindow();
  mPage.reset();

  // The last run ended inside its load: this start keeps the defaults and leaves the file alone.
  CRegistry("Crash Guard", "Running").SetValueInRegistry(1);
  CLustrexPanel& afterCrash = Open();
  EXPECT_EQ(afterCrash.GetBatch().GetFileCount(), 0);
  EXPECT_EQ(afterCrash.GetBatch().GetVideoType().GetVideoOutput().GetWidth(), 320);
  EXPECT_EQ(std::filesystem::last_write_time(state), written);
  mPage->DestroyWindow();
  mPage.reset();
}

TEST_F(LustrexPanelTest, ClosingWhileFilesAreCheckedOrConvertedStopsThemAndStillSaves) {
  Register();
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) paths.push_back(Clip("clip" + std::to_string(i) + ".avi"));

  // Files dropped and still being checked when the window closes.
  CLustrexPanel& page = Open();
  page.GetList().SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDropFiles(paths)));
  ASSERT_TRUE(page.GetList().IsChecking());
  mPage->SendMessage(WM_CLOSE);
  EXPECT_FALSE(page.GetList().IsChecking()) << "the close waited for the checker's end";
  EXPECT_EQ(page.GetBatch().GetFileCount(), 0) << "a cancelled check adds nothing";
  Close();
  const std::string state = mEnvironment.DataFolder() + CLustrexPanel::kStateFile;
  EXPECT_TRUE(std::filesystem::exists(state));

  // A conversion running when the window closes.
  CLustrexPanel& converting = Open();
  AddItem(paths[0]);
  AddItem(paths[1]);
  ConvertibleSettings();
  converting.Convert();
  ASSERT_TRUE(converting.IsConverting());
  Close();
  EXPECT_TRUE(Messages().empty()) << "closing cancels without a failure summary";
  EXPECT_FALSE(std::filesystem::exists(mOut.File("clip1.avi"))) << "the second item never started";
  CLustrexPanel& restored = Open();
  EXPECT_EQ(restored.GetBatch().GetFileCount(), 2) << "the list was saved as it was";
}

}  // namespace
