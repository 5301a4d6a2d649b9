#pragma once
// The start-up check of the media platform's versions.
#include "win32/Types.h"

class UDirectShowInterface {
 public:
  UDirectShowInterface() = delete;

  // Whether the media platform (and, when asked, the Windows Media runtime) is recent enough for
  // the program; when not, the user is told and offered the download, and start-up ends.
  static bool CheckValidVersion(bool checkWindowsMedia);
  // The same over versions found by another probe.
  static bool CheckValidVersion(bool checkWindowsMedia, ULONG dxVersion, ULONG wmfVersion);
};
