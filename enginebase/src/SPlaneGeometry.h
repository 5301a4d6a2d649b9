#pragma once
// How the luma and chroma samples of one pixel format lie in memory; shared by the input side of
// CVideoProcessor and the output side of CVideoScaler so that both read one table.
#include "enginebase/EColorFormat.h"
#include "win32/Types.h"

struct SPlaneGeometry {
  BYTE yStep;           // bytes from one luma sample to the next
  BYTE cStep;           // bytes from one chroma sample (group) to the next; 0: one fixed byte
  BYTE yLine;           // luma line size = yLine x line width
  BYTE cLineFactor;     // chroma line size = cLineFactor x line width / cLineDivisor
  BYTE cLineDivisor;
  BYTE cColumns;        // pixel columns per chroma column (for starts and input plane widths)
  BYTE cRows;           // picture lines per chroma line (for starts and input plane heights)
  BYTE outColumns;      // output plane width = width / outColumns; 0: the output has no chroma plane
  BYTE outRows;         // output plane height = height / outRows; 0: no chroma plane
  bool planar;          // chroma planes follow the luma plane in the buffer
  bool uFirst;          // the U plane comes right after the luma plane (else the V plane)
  BYTE secondFactor;    // the second chroma plane starts at luma size x secondFactor / secondDivisor
  BYTE secondDivisor;

  // Returns the offset of the U or V plane behind a luma plane of lumaSize bytes.
  ULONG PlaneOffset(bool u, ULONG lumaSize) const {
    return u == uFirst ? lumaSize : lumaSize * secondFactor / secondDivisor;
  }

  static constexpr SPlaneGeometry For(EColorFormat color) {
    switch (color) {
      case kAyuv: return {4, 4, 4, 4, 1, 1, 1, 1, 1, false, true, 0, 1};
      case kUyvy: case kYuy2: case kYvyu: return {2, 4, 2, 2, 1, 2, 1, 2, 1, false, true, 0, 1};
      case kIyuv: return {1, 1, 1, 1, 2, 2, 2, 2, 2, true, true, 5, 4};
      case kYv12: return {1, 1, 1, 1, 2, 2, 2, 2, 2, true, false, 5, 4};
      case kYvu9: return {1, 1, 1, 1, 4, 4, 4, 4, 4, true, false, 17, 16};
      case kYOnly: return {1, 0, 1, 0, 1, 1, 1, 0, 0, false, true, 0, 1};
      default: return {4, 4, 2, 2, 1, 1, 1, 2, 1, false, true, 0, 1};
    }
  }
};
