/*
 * Reads web addresses from the settings file of a test environment and checks what that does to
 * the file. A configured address comes back as it is and leaves the file alone, while a missing or
 * empty one gives the default address and puts it into the file under its tag. The fixture seeds
 * the file with WriteSettings and reads it back with Settings, so the tests compare its whole
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/UApplicationUtils.h"
#include "uikit/UWebAddresses.h"

namespace {

class UWebAddressesTest : public ::testing::Test {
 protected:
  std::string Settings() const { return mEnvironment.Config().Read("Zelkin/Lustrex/settings.ini"); }
  void WriteSettings(const std::string& content) const {
    // The folder is made first, so that a test can seed the file before anything else has created
    // it.
    std::filesystem::create_directories(mEnvironment.DataFolder());
    mEnvironment.Config().Write("Zelkin/Lustrex/settings.ini", content);
  }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(UWebAddressesTest, AMissingAddressIsTheMakersAndIsWrittenBackUnderItsTag) {
  EXPECT_STREQ(UWebAddresses::GetDxDownloadAddress(), kDefaultWebAddress);
  EXPECT_EQ(Settings(), std::string("[Link]\nDownload DX=") + kDefaultWebAddress + "\n");
  // The empty tag is filled in on its own line, before Product, instead of being added a second
  // time.
  WriteSettings("[Link]\nDownload DX=\nProduct=https://lustrex.example/\n");
  EXPECT_STREQ(UWebAddresses::GetDxDownloadAddress(), kDefaultWebAddress)
      << "an empty address counts as missing";
  EXPECT_STREQ(UWebAddresses::GetProductAddress(), "https://lustrex.example/");
  EXPECT_EQ(Settings(), std::string("[Link]\nDownload DX=") + kDefaultWebAddress +
                            "\nProduct=https://lustrex.example/\n");
}

TEST_F(UWebAddressesTest, EachGetterReadsItsOwnTag) {
  const struct {
    CString (*getter)();
    const char* tag;
  } cases[] = {
      {&UWebAddresses::GetDxDownloadAddress, "Download DX"},
      {&UWebAddresses::GetWmfDownloadAddress, "Download WMF"},
      {&UWebAddresses::GetAspiDownloadAddress, "Download ASPI"},
      {&UWebAddresses::GetOggVorbisDownloadAddress, "Download OGG Vorbis"},
      {&UWebAddresses::GetAc3DownloadAddress, "Download AC3"},
      {&UWebAddresses::GetDivxDownloadAddress, "Download Divx"},
      {&UWebAddresses::GetQuickTimeDownloadAddress, "Download QT"},
      {&UWebAddresses::GetTtsEngineDownloadAddress, "Download TTS English"},
      {&UWebAddresses::GetXvidDownloadAddress, "Download Xvid"},
      {&UWebAddresses::GetLameAcmDownloadAddress, "Download Lame Acm"},
      {&UWebAddresses::GetProductAddress, "Product"},
  };
  std::string settings = "[Link]\n";
  // Each address ends in its own tag, so a getter that read another one's tag would return the
  // wrong text.
  for (const auto& c : cases) settings += std::string(c.tag) + "=https://x.example/" + c.tag + "\n";
  WriteSettings(settings);
  for (const auto& c : cases)
    EXPECT_EQ(std::string(c.getter()), std::string("https://x.example/") + c.tag);
  EXPECT_EQ(Settings(), settings) << "configured addresses are not written";
}

TEST_F(UWebAddressesTest, ApplicationsHaveTagsOfTheirOwn) {
  WriteSettings("[Link]\nLustrex=https://lustrex.example/\n");
  EXPECT_STREQ(UWebAddresses::GetApplicationAddress(kLustrexApplicationId),
               "https://lustrex.example/");
  EXPECT_STREQ(UWebAddresses::GetApplicationAddress(kTonecastApplicationId), kDefaultWebAddress);
  // An id without a tag gets a row of hyphens rather than the default address, and no line is
  // added for it.
  EXPECT_STREQ(UWebAddresses::GetApplicationAddress(12345), "-------------------------");
  EXPECT_EQ(Settings(), std::string("[Link]\nLustrex=https://lustrex.example/\nTonecast=") +
                            kDefaultWebAddress + "\n")
      << "an id without a tag looks nothing up";
}

}  // namespace
