// The DirectShow application on the display: a refused connection of the runtime shows the error
// box with its download offer, which the user takes or declines with the pointer.
#include <string>
#include <vector>

#include "NoCompressorProbes.h"
#include "UiFixture.h"
#include "mediaruntime/CAudioWriterAdministrator.h"
#include "mediaruntime/CZelkinDirectShowApp.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestFolders.h"
#include "uikit/UWebAddresses.h"

namespace {

// Takes its probes from the test and turns mWindowsMedia off before InitInstance runs.
class CTestApp : public CZelkinDirectShowApp {
 public:
  explicit CTestApp(CCatalogueProbes& probes) {
    // Only the address is kept, so the probes must outlive the application; the test declares them
    // first, which destroys them last.
    mProbes = &probes;
    mWindowsMedia = false;
  }
};

using DirectShowAppUiTest = uitest::UiTest;

TEST_F(DirectShowAppUiTest, TheDownloadOfferOfAFailedConnectionIsTakenFromTheErrorBox) {
  const TestEnvironment environment;
  const ShellRecorder opener;
  CNoCompressorProbes probes;
  CTestApp app(probes);
  app.InitInstance();
  CAudioWriterAdministrator writer;
  writer.SetSplitterType(kSplitterWav);
  const struct {
    int button;
    const char* shot;
  } answers[] = {{IDOK, "connect-failure-offer"}, {IDCANCEL, ""}};
  std::string offered;
  for (const auto& answer : answers) {
    // Registered before the prompt, since the check after PromptConnectFailure needs the caption
    // this step reads while the box is up.
    mScript->WhenShown("Error", [&] {
      offered = Shown(Item("Error", IDOK));
      // An empty shot name skips the picture, so only the IDOK round takes one.
      if (*answer.shot) Screenshot(Window("Error"), answer.shot);
      mScript->Click(Item("Error", answer.button));
    });
    writer.PromptConnectFailure();
    EXPECT_EQ(offered, "Install DX") << answer.button;
  }
  EXPECT_TRUE(mScript->Finished());
  // One recorder spans both rounds: IDOK adds the address and IDCANCEL must add nothing, so a
  // single entry proves both answers.
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(UWebAddresses::GetDxDownloadAddress())})
      << "the offer taken opens the download once";
  app.ExitInstance();
}

}  // namespace
