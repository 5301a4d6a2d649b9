#include "mediadata/CVideoBatch.h"

// Presets in the order container, scaling, audio type.
CVideoBatch::CVideoBatch() {
  GetVideoType().SetSplitterType(kSplitterAvi);
  GetVideoType().GetVideoOutput().SetScaling(kScaleToFit);
  GetAudioType().GetAudioCodec().SetAudioType(kAudioPcm);
}
