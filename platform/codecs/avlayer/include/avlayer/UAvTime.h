#pragma once
// Times between FFmpeg's time bases and the media time line (100-ns units).
#include <optional>

#include "avlayer/TAvPtr.h"
#include "dshow/Types.h"

class UAvTime {
 public:
  static constexpr AVRational kReferenceBase{1, 10000000};

  // `time` in `base`, less the container's `start` (100-ns units); none for AV_NOPTS_VALUE.
  static std::optional<REFERENCE_TIME> ToMedia(int64_t time, AVRational base, REFERENCE_TIME start);
  // A media time in `base`, with the container's `start` added back.
  static int64_t FromMedia(REFERENCE_TIME time, AVRational base, REFERENCE_TIME start);
  // The length of one frame at `rate` frames per second; 0 for an unknown rate.
  static REFERENCE_TIME FrameTime(AVRational rate);
};
