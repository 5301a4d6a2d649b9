#pragma once
// Whether a pixel format carries luma, and the byte of the first luma sample inside its pixel group.
// The processor's luma accessors count from the start of each group; AYUV and UYVY lead with a byte
// that is not luma, so readers of luma add this position.
#include "enginebase/CVideoScaler.h"
#include "enginebase/EColorFormat.h"
#include "win32/Types.h"

struct SLumaLayout {
  bool present;
  BYTE position;

  static constexpr SLumaLayout For(EColorFormat color) {
    switch (color) {
      case kAyuv: case kUyvy: case kYuy2: case kYvyu: case kIyuv: case kYv12: case kYvu9: case kYOnly:
        return {true, CVideoScaler::GetYuvPositions(color).y};
      default:  // RGB, palette and the named-only layouts
        return {false, 0};
    }
  }
};
