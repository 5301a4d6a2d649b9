#pragma once
// The web addresses the programs open, each under a tag in section "Link" of "settings.ini" in
// the data folder, so they can be changed without a new build.
#include "mfc/CString.h"
#include "win32/Types.h"

// The maker's web address, a setting of the build (LX_DEFAULT_WEB_ADDRESS).
extern const char* const kDefaultWebAddress;

class UWebAddresses {
 public:
  // The tag's address. A tag without one gets kDefaultWebAddress, which is written back under
  // the tag, so the file lists every tag that was asked for.
  static CString GetAddressByTag(const char* tag);

  static CString GetDxDownloadAddress();
  static CString GetWmfDownloadAddress();
  static CString GetAspiDownloadAddress();
  static CString GetOggVorbisDownloadAddress();
  static CString GetAc3DownloadAddress();
  static CString GetDivxDownloadAddress();
  static CString GetQuickTimeDownloadAddress();
  static CString GetTtsEngineDownloadAddress();
  static CString GetXvidDownloadAddress();
  static CString GetLameAcmDownloadAddress();
  static CString GetProductAddress();

  // The address under the application's own tag; 25 hyphens, looked up nowhere, for an id
  // without a tag.
  static CString GetApplicationAddress(ULONG id);
};
