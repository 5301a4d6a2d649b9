#pragma once
// The runtime's system profiles: for each of the four format versions, audio-only, video-only
// and audio-with-video stream sets from modem to broadband bitrates.
#include <vector>

#include "SWmProfileData.h"

class UWmSystemProfiles {
 public:
  // Empty for a version that is not one of the four.
  static const std::vector<SWmProfileData>& Profiles(WMT_VERSION version);
};
