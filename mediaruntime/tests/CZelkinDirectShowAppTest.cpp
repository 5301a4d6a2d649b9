// The DirectShow application: the catalogue and COM it brings up and tears down in order, the
// runtime's prompts in the toolkit's dialogs while it runs, and the download commands.
#include <memory>
#include <string>
#include <vector>

#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "mediaruntime/CAudioWriterAdministrator.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mediaruntime/CZelkinDirectShowApp.h"
#include "testsupport/ShellRecorder.h"
#include "uikit/UWebAddresses.h"
#include "win32/Dialog.h"
#include "win32/Folders.h"
#include "win32/Profile.h"

namespace {

// Sets the probes and the Windows Media flag before InitInstance brings up the catalogue that
// depends on them. The probes are kept by address and so must outlive the application. mComGuard
// is made public for the checks below.
class CTestApp : public CZelkinDirectShowApp {
 public:
  CTestApp(CCatalogueProbes& probes, bool windowsMedia) {
    mProbes = &probes;
    mWindowsMedia = windowsMedia;
  }
  using CZelkinDirectShowApp::mComGuard;
};

// Hears the catalogue go and notes whether COM was still kept then.
class CCatalogueEnd final : public CListener {
 public:
  explicit CCatalogueEnd(const CTestApp& app) : mApp(app) {}
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    // Looks at the guard at the moment the message arrives, in the middle of ExitInstance.
    // `comKept` starts as false, so the test also fails if the message never comes.
    if (message == kBroadcasterGoneMessage) comKept = mApp.mComGuard != nullptr;
    return CListener::ListenToMessage(message, p1, p2);
  }
  bool comKept = false;

 private:
  const CTestApp& mApp;
};

class DirectShowAppTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Queued answers and recorded dialogs are not part of the fixture object, so they are cleared
    // before and after each test to keep one test's leftovers out of the next.
    ClearModalDialogAnswers();
  }
  void TearDown() override { ClearModalDialogAnswers(); }

  CNoCompressorProbes mProbes;
};

TEST_F(DirectShowAppTest, TheCatalogueFollowsTheWindowsMediaFlagAndGoesBeforeCom) {
  for (const bool windowsMedia : {true, false}) {
    SCOPED_TRACE(windowsMedia ? "Windows Media" : "plain");
    CTestApp app(mProbes, windowsMedia);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(CDirectShowSystem::sSystem);
    // The plain catalogue also exists, as the check above shows, and only its type tells the two
    // cases apart.
    EXPECT_EQ(dynamic_cast<CWindowsMediaSystem*>(CDirectShowSystem::sSystem) != nullptr, windowsMedia);
    EXPECT_TRUE(app.mComGuard);
    CCatalogueEnd end(app);
    CDirectShowSystem::sSystem->AddListener(&end);
    app.ExitInstance();
    EXPECT_TRUE(end.comKept) << "the catalogue goes while COM is still kept";
    EXPECT_FALSE(CDirectShowSystem::sSystem);
    EXPECT_FALSE(app.mComGuard);
  }
}

TEST_F(DirectShowAppTest, WhileItRunsTheRuntimesErrorsShowInTheErrorBox) {
  const ShellRecorder opener;
  CTestApp app(mProbes, false);
  ASSERT_TRUE(app.InitInstance());
  CAudioWriterAdministrator writer;
  writer.SetSplitterType(kSplitterWav);
  // The answer has to be queued before the prompt, because the dialog is modal and
  // PromptConnectFailure returns only after it has been answered.
  QueueDialogAnswer({{}, IDOK});  // the download offer is chosen
  writer.PromptConnectFailure();
  const std::vector<SDialogSeen> seen = TakeDialogsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Error");
  // The offer is the IDOK button under another label, so the id and the text are checked together.
  bool offered = false;
  for (const auto& [id, text] : seen[0].controls) offered |= id == IDOK && text == "Install DX";
  EXPECT_TRUE(offered);
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(UWebAddresses::GetDxDownloadAddress())});
  EXPECT_TRUE(mPrompter.prompts.empty());

  app.ExitInstance();
  // The same call as before, but with the application gone it reaches the fixture's prompter,
  // which had received nothing while the application ran.
  writer.PromptConnectFailure();
  EXPECT_EQ(mPrompter.prompts.size(), 1u) << "the prompter before it is back";
}

TEST_F(DirectShowAppTest, EachDownloadOpensTheLinkOfItsTag) {
  const struct {
    void (CZelkinDirectShowApp::*command)();
    const char* tag;
  } commands[] = {
      {&CZelkinDirectShowApp::DownloadDirectShow, "Download DX"},
      {&CZelkinDirectShowApp::DownloadWindowsMediaFormat, "Download WMF"},
      {&CZelkinDirectShowApp::DownloadAspi, "Download ASPI"},
      {&CZelkinDirectShowApp::DownloadOggVorbis, "Download OGG Vorbis"},
      {&CZelkinDirectShowApp::DownloadAc3Decoder, "Download AC3"},
      {&CZelkinDirectShowApp::DownloadDivxCodec, "Download Divx"},
      {&CZelkinDirectShowApp::DownloadQuickTime, "Download QT"},
      {&CZelkinDirectShowApp::DownloadTtsEngine, "Download TTS English"},
      {&CZelkinDirectShowApp::DownloadXvidCodec, "Download Xvid"},
      {&CZelkinDirectShowApp::DownloadLameAcm, "Download Lame Acm"},
  };
  const std::string settings = GetDataFolder() + "settings.ini";
  const ShellRecorder opener;
  CTestApp app(mProbes, false);
  for (const auto& c : commands) {
    SCOPED_TRACE(c.tag);
    const std::string link = std::string("https://downloads.example/") + c.tag;
    // Each command looks its link up in the "Link" section under its own tag. A link that contains
    // the tag shows at once if a command reads the wrong key.
    WritePrivateProfileStringA("Link", c.tag, link.c_str(), settings.c_str());
    (app.*c.command)();
    // One opener serves all the commands, yet exactly one entry is expected each time, so reading
    // the arguments must also clear them.
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{link});
    WritePrivateProfileStringA("Link", c.tag, "", settings.c_str());
    (app.*c.command)();
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{kDefaultWebAddress}) << "an empty link has the default";
  }
}

}  // namespace
