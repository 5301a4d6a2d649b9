/*
 * Looks up web addresses under the "Link" section of settings.ini in the data folder, one entry
 * per tag. The named getters pass fixed tags to GetAddressByTag; applications reach it through the
 * table that maps their ids to tags. A lookup can also write: an empty result is replaced by the
 * default address and stored.
 */
#include "uikit/UWebAddresses.h"

#include "uikit/CIniProfile.h"
#include "uikit/CRegistry.h"
#include "uikit/UApplicationUtils.h"
#include "win32/Folders.h"

const char* const kDefaultWebAddress = LX_DEFAULT_WEB_ADDRESS;

namespace {

struct SApplicationTag {
  ULONG id;
  const char* tag;
};

// The tags are key names in the settings file, so renaming one abandons the address stored under
// the old name.
constexpr SApplicationTag kApplicationTags[] = {
    {kLustrexApplicationId, "Lustrex"},
    {kClipwiseApplicationId, "Clipwise"},
    {kSlideShowApplicationId, "Slide Show"},
    {kSoundRecorderApplicationId, "Sound Recorder"},
    {kAspectConverterApplicationId, "Aspect Converter"},
    {kScreenCaptureApplicationId, "Screen Capture"},
    {kTonecastApplicationId, "Tonecast"},
    {kCompactFilePanelApplicationId, "Compact File Panel"},
};

constexpr const char* kNoAddress = "-------------------------";

}  // namespace

CString UWebAddresses::GetAddressByTag(const char* tag) {
  // Declared before link, which is given its address and so has to be destroyed first.
  CIniProfile settings;
  settings.SetIniFile((GetDataFolder() + "settings.ini").c_str());
  CRegistry link("Link", tag, &settings);
  CString address = link.GetTextValue("");
  if (address.IsEmpty()) {
    address = kDefaultWebAddress;
    // Writing the default gives the entry a value for later lookups to find.
    link.SetTextValue(address);
  }
  return address;
}

CString UWebAddresses::GetDxDownloadAddress() { return GetAddressByTag("Download DX"); }
CString UWebAddresses::GetWmfDownloadAddress() { return GetAddressByTag("Download WMF"); }
CString UWebAddresses::GetAspiDownloadAddress() { return GetAddressByTag("Download ASPI"); }
CString UWebAddresses::GetOggVorbisDownloadAddress() {
  return GetAddressByTag("Download OGG Vorbis");
}
CString UWebAddresses::GetAc3DownloadAddress() { return GetAddressByTag("Download AC3"); }
CString UWebAddresses::GetDivxDownloadAddress() { return GetAddressByTag("Download Divx"); }
CString UWebAddresses::GetQuickTimeDownloadAddress() { return GetAddressByTag("Download QT"); }
CString UWebAddresses::GetTtsEngineDownloadAddress() {
  return GetAddressByTag("Download TTS English");
}
CString UWebAddresses::GetXvidDownloadAddress() { return GetAddressByTag("Download Xvid"); }
CString UWebAddresses::GetLameAcmDownloadAddress() { return GetAddressByTag("Download Lame Acm"); }
CString UWebAddresses::GetProductAddress() { return GetAddressByTag("Product"); }

CString UWebAddresses::GetApplicationAddress(ULONG id) {
  // An id outside the table gets the dashes and leaves the settings file alone.
  for (const SApplicationTag& application : kApplicationTags)
    if (application.id == id) return GetAddressByTag(application.tag);
  return kNoAddress;
}
