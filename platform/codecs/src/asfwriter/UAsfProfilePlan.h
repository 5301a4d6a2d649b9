#pragma once
// What the writer makes of one profile stream: the encoder and its figures.
#include <vector>

#include "avlayer/CAvEncoder.h"
#include "dshow/Types.h"
#include "wmformat/WmFormat.h"

struct SAsfStreamPlan {
  bool video = false;
  WORD number = 0;
  SAvVideoSettings videoSettings;  // video streams
  SAvAudioSettings audioSettings;  // audio streams
  REFERENCE_TIME timePerFrame = 0;  // video streams
};

class UAsfProfilePlan {
 public:
  // One plan per video or audio stream of the profile, in profile order; empty when the profile
  // cannot be read or has no such stream. Codecs that FFmpeg cannot write (the version-9 ones,
  // unknown codes) are written with the version-8 codecs at the profile's figures.
  static std::vector<SAsfStreamPlan> Read(IWMProfile* profile);
};
