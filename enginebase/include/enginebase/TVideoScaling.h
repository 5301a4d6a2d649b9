#pragma once
// How a picture is placed on an output of another aspect ratio. The values are stored in saved
// files, so the type is 32 bits wide and holds whatever a file gives.
#include "win32/Types.h"

enum TVideoScaling : LONG {
  kScaleToFit = 0,  // stretched to the whole output
  kPanScan = 1,     // fills the output, cropping what does not fit
  kLetterBox = 2,   // whole picture, bars where it does not fill the output
};
