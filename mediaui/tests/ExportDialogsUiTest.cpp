// The export dialogs on the display over the machine's own catalogue, worked by the real pointer
// and keys: the pages stepped with "Next >>" and "<< Previous" and chosen from the page chooser,
// OK without a path answered on the path's page and with a typed one taken, and the caller's
// objects left as they were. A picture of each step and of the message.
#include <string>

#include "InstalledCodecsUiTest.h"
#include "ListTexts.h"
#include "TemplateLayout.h"
#include "enginebase/StApplicationId.h"
#include "mediaui/CExportAudioDialog.h"
#include "mediaui/CExportVideoDialog.h"
#include "testsupport/TestFolders.h"
#include "uikit/UApplicationUtils.h"

#include <wx/textctrl.h>

namespace {

using codecsui::Sign;
using codecsui::TSigningPanel;
using listtexts::Selected;

constexpr int IDC_PAGES = CExportDialog::kPagesId, IDC_PREVIOUS = CExportDialog::kPreviousId;
constexpr int IDC_NEXT = CExportDialog::kNextId, IDC_PATH = 11010, IDC_BROWSE = 11011, IDC_TYPES = 11092;

// Signs each new path of the dialog's file: the model's own notification.
class CPathSigns final : public CListener {
 public:
  CPathSigns(CPersistFile& file, uitest::CUserScript& script) : mScript(script) { file.AddListener(this); }
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override {
    if (code == kPersistFileFilePathCode) mScript.Sign("path");
    return CListener::Respond(code, sender, value1, value2);
  }

 private:
  uitest::CUserScript& mScript;
};

class ExportDialogsUiTest : public codecsui::InstalledCodecsUiTest {
 protected:
  void SetUp() override {
    InstalledCodecsUiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mType.GetVideoCodec().SetDisplayName("MJPEG Compressor");
    mType.GetAudioCodec().SetDisplayName("PCM");
  }
  static HWND Control(int id) { return Item("Export", id); }
  // The control of that id on the page shown.
  static HWND OnPage(int id) {
    for (HWND page = ::GetWindow(Window("Export"), GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT))
      if (HWND control = ::GetDlgItem(page, id); control && Visible(page)) return control;
    return nullptr;
  }
  static CComboBox& List(HWND control) { return *static_cast<CComboBox*>(CWnd::FromHandle(control)); }
  std::function<void()> ClickOn(int id) {
    return [this, id] { mScript->Click(Control(id)); };
  }
  // The page chosen, the buttons that can be pressed, and a control that only that page has.
  std::function<void(const std::string&)> Shows(const char* page, bool previous, bool next, int pageControl) {
    return [page, previous, next, pageControl](const std::string& what) {
      EXPECT_EQ(Selected(List(Control(IDC_PAGES))), page) << what;
      // As the program has them, and as the desktop's buttons take the pointer.
      EXPECT_EQ(::IsWindowEnabled(Control(IDC_PREVIOUS)) != FALSE, previous) << what;
      EXPECT_EQ(::IsWindowEnabled(Control(IDC_NEXT)) != FALSE, next) << what;
      EXPECT_EQ(Peer(Control(IDC_PREVIOUS))->IsEnabled(), previous) << what;
      EXPECT_EQ(Peer(Control(IDC_NEXT))->IsEnabled(), next) << what;
      EXPECT_TRUE(OnPage(pageControl) && Visible(OnPage(pageControl))) << what << ": its panel shows";
      wxtest::ExpectTextsWhole(Window("Export"));
    };
  }
  // The slicing editor's, which shows the output picture on the video settings page.
  StApplicationId mApplication{kClipwiseApplicationId};
  TempFolder mFolder;
  CVideoType mType;
  CPersistFile mFile;
};

TEST_F(ExportDialogsUiTest, AVideoExportIsSteppedThroughAndAPathAskedForOnOk) {
  const std::string path = mFolder.File("clip.avi");
  TSigningPanel<CExportVideoDialog> dialog(mThread.m_pMainWnd);
  dialog.script = mScript.get();
  dialog.SetFile(mFile);
  dialog.SetVideoType(mType);
  const CPathSigns signs(dialog.GetFile(), *mScript);
  std::string message;
  const std::string next = Sign(IDC_NEXT, BN_CLICKED), previous = Sign(IDC_PREVIOUS, BN_CLICKED);
  mScript->WhenShown("Export", [&] {
    Screenshot(Window("Export"), "export-video-shown");
    Shows("Output File", false, true, IDC_BROWSE)("shown");
    Begin(dialog, "export-video",
          {
              {"Next", ClickOn(IDC_NEXT), next, Shows("Video Settings", true, true, CVideoCodecPanel::kCompressorsId)},
              {"Next to the last", ClickOn(IDC_NEXT), next,
               Shows("Audio Settings", true, false, CAudioCodecPanel::kRatesId)},
              {"Previous", ClickOn(IDC_PREVIOUS), previous,
               Shows("Video Settings", true, true, CVideoCodecPanel::kCompressorsId)},
              {"the first page chosen", [&] { Choose(List(Control(IDC_PAGES)), "Output File"); },
               Sign(IDC_PAGES, CBN_SELCHANGE), Shows("Output File", false, true, IDC_BROWSE)},
              {"Next again", ClickOn(IDC_NEXT), next, Shows("Video Settings", true, true, CVideoCodecPanel::kCompressorsId)},
              {"OK without a path", ClickOn(IDOK), Sign(IDOK, BN_CLICKED),
               [&](const std::string& what) {
                 EXPECT_EQ(message, "Please enter a file path.") << what;
                 Shows("Output File", false, true, IDC_BROWSE)(what + ": the path's page");
               },
               [&] { AnswerTheMessage(message, "export-video-no-path"); }},
          },
          // Then the path typed into its entry and Enter, which takes it, and OK.
          [&] {
            mScript->WhenSigned("path", [&] { mScript->Click(Control(IDOK)); });
            mScript->Click(OnPage(IDC_PATH));
            mScript->Type(path);
            mScript->Press(WXK_RETURN);
          });
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ExpectAllCame();
  EXPECT_EQ(std::string(dialog.GetFile().GetFilePath()), path);
  EXPECT_EQ(std::string(mFile.GetFilePath()), "") << "the caller's file is the caller's to set";
}

TEST_F(ExportDialogsUiTest, AnAudioExportsFileFollowsTheTypeAndCancelLeavesTheCallersObjects) {
  mFile.SetFilePath(mFolder.File("song.wav").c_str());
  mType.SetSplitterType(kSplitterWav);
  TSigningPanel<CExportAudioDialog> dialog(mThread.m_pMainWnd);
  dialog.script = mScript.get();
  dialog.SetFile(mFile);
  dialog.SetVideoType(mType);
  const CPathSigns signs(dialog.GetFile(), *mScript);
  const std::string mp3 = mFolder.File("song.mp3");
  mScript->WhenShown("Export", [&] {
    Screenshot(Window("Export"), "export-audio-shown");
    Shows("Audio Settings", false, true, IDC_TYPES)("shown");
    Begin(dialog, "export-audio",
          {
              {"MP3", [&] { Choose(List(OnPage(IDC_TYPES)), "MP3 - MPEG Layer3"); }, "path",
               [&](const std::string& what) {
                 EXPECT_EQ(std::string(dialog.GetFile().GetFilePath()), mp3) << what << ": the extension follows";
                 EXPECT_EQ(dialog.GetVideoType().GetSplitterType(), kSplitterMpeg1) << what;
               }},
              {"Next", ClickOn(IDC_NEXT), Sign(IDC_NEXT, BN_CLICKED),
               [&](const std::string& what) {
                 Shows("Output File", true, false, IDC_BROWSE)(what);
                 EXPECT_EQ(std::string(static_cast<wxTextCtrl*>(Peer(OnPage(IDC_PATH)))->GetValue().utf8_str()), mp3)
                     << what << ": the path's entry shows it";
               }},
          },
          [&] { mScript->Click(Control(IDCANCEL)); });
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ExpectAllCame();
  EXPECT_EQ(std::string(mFile.GetFilePath()), mFolder.File("song.wav"));
  EXPECT_EQ(mType.GetSplitterType(), kSplitterWav);
  EXPECT_EQ(std::string(mType.GetAudioCodec().GetDisplayName()), "PCM");
}

}  // namespace
