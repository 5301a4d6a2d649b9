#pragma once
// What lies downstream of an output pin: the filters its samples reach through the connections
// after it. A filter asks before it streams, to suit what it does to the filters that take its
// samples (a decoder whose pictures go to an encoder needs fewer threads).
#include "dshow/Filters.h"
#include "dshow/Pins.h"

class UDownstream {
 public:
  UDownstream() = delete;

  // Whether a filter that the samples of `output` reach has an output pin that answers `iid` (a
  // video compressor's IAMVideoCompression). Looks at most 16 filters deep.
  static bool HasOutputPinWith(IPin* output, REFIID iid);
};
