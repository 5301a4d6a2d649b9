// The start-up version check and the registration of the application folder's filter modules.
#include <gtest/gtest.h>
#include <unistd.h>

#include "RuntimeFixture.h"
#include "mediaruntime/StFilterRegistration.h"
#include "mediaruntime/UDirectShowInterface.h"
#include "testsupport/Deadlines.h"
#include "testsupport/ShellRecorder.h"
#include "uikit/UWebAddresses.h"
#include "win32/Time.h"

namespace {

TEST(VersionCheck, TooOldAPlatformIsRefusedWithItsDownload) {
  TestEnvironment environment;
  CRecordingPrompter prompter;
  EXPECT_TRUE(UDirectShowInterface::CheckValidVersion(true));
  // With the Windows Media check off, a format version of 0 does not matter; 0x800 is the lowest
  // DirectX version accepted.
  EXPECT_TRUE(UDirectShowInterface::CheckValidVersion(false, 0x800, 0));
  EXPECT_TRUE(prompter.messages.empty());

  struct SCase {
    bool checkWindowsMedia;
    ULONG dx, wmf;
    const char* text;
    CString download;
  };
  // Each row is too old in one respect only, so the message shows which check refused it: 0x700
  // fails DirectX while 0x900 would pass, and 0x801 passes DirectX while 0x800 fails Windows
  // Media.
  const SCase table[] = {
      {false, 0x700, 0x900,
       "This software requires DirectX 8.0 and above to run. Please install the latest version of DirectX.",
       UWebAddresses::GetDxDownloadAddress()},
      {true, 0x801, 0x800,
       "This software requires Windows Media Format 9.0 and above to run. Please install the latest version of WMF.",
       UWebAddresses::GetWmfDownloadAddress()},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.text);
    // A new recorder for each row, and the messages cleared, so that exactly one message and one
    // opened address are expected per refusal.
    ShellRecorder opener;
    prompter.messages.clear();
    EXPECT_FALSE(UDirectShowInterface::CheckValidVersion(c.checkWindowsMedia, c.dx, c.wmf));
    EXPECT_EQ(prompter.messages, std::vector<std::string>{c.text});
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(c.download)});
  }
}

TEST(FilterRegistration, ModulesOfTheApplicationFolderAreRegisteredByTheirPath) {
  TestEnvironment environment;
  const auto creatable = [] {
    TComRef<ILxFakeControl> control;
    return SUCCEEDED(CoCreateInstance(CLSID_LxFakeControl, nullptr, CLSCTX_INPROC_SERVER, IID_ILxFakeControl,
                                      control.ReceiveVoid()));
  };
  // Has to fail first, or the wait at the end would prove nothing about the registration.
  ASSERT_FALSE(creatable());
  // A name a shell would split and run: it reaches the tool whole.
  ASSERT_EQ(symlink(LX_REGSVR, environment.App().File("lx-regsvr").c_str()), 0);
  ASSERT_EQ(symlink(LX_FAKE_FILTERS, environment.App().File("fake filters;exit 1.so").c_str()), 0);
  // A file that is no module lies beside the real one and must not keep it from being registered.
  environment.App().Write("readme.txt", "not a module");
  StFilterRegistration registration;
  // Polled, since the constructor may return before the tool has finished registering the module.
  EXPECT_TRUE(WaitUntil(creatable));
}

}  // namespace
