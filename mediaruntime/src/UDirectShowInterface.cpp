/*
 * Checks that DirectX, and Windows Media Format when asked for, are recent enough. The first
 * overload reads the versions and the second compares them, so it can also be called with given
 * numbers. DirectX comes first, and a refusal there means the second check is not reached.
 */
#include "mediaruntime/UDirectShowInterface.h"

#include "mediaruntime/UMediaPrompts.h"
#include "mediatypes/UDirectShowUtils.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWebAddresses.h"

namespace {

constexpr ULONG kLeastDirectX = 0x800;
constexpr ULONG kLeastWindowsMedia = 0x900;

// Shows the message, opens the download page and returns false, so that a check can return its
// result directly.
bool Refuse(const char* text, const CString& download) {
  UMediaPrompts::ShowMessage(text);
  UShellUtils::Open(download);
  return false;
}

}  // namespace

bool UDirectShowInterface::CheckValidVersion(bool checkWindowsMedia) {
  return CheckValidVersion(checkWindowsMedia, UDirectShowUtils::GetDXVersion(), UDirectShowUtils::GetWMFVersion());
}

bool UDirectShowInterface::CheckValidVersion(bool checkWindowsMedia, ULONG dxVersion, ULONG wmfVersion) {
  if (dxVersion < kLeastDirectX)
    return Refuse("This software requires DirectX 8.0 and above to run. Please install the latest version of DirectX.",
                  UWebAddresses::GetDxDownloadAddress());
  if (checkWindowsMedia && wmfVersion < kLeastWindowsMedia)
    return Refuse(
        "This software requires Windows Media Format 9.0 and above to run. Please install the latest version of WMF.",
        UWebAddresses::GetWmfDownloadAddress());
  return true;
}
