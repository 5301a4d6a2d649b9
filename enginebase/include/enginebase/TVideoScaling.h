#pragma once
// How a picture is placed in an output frame of another display aspect ratio.
#include "win32/Types.h"

enum TVideoScaling : LONG {
  kScaleToFit = 0,  // the whole input stretched over the whole output frame
  kPanScan = 1,     // the input cropped to the output aspect ratio, filling the output frame
  kLetterBox = 2,   // the whole input at its own aspect ratio, with black bars around it
};
