#pragma once
// The pixel loops of the YUV-to-RGB scalers: mapped YUV lines to 16-, 24- and 32-bit RGB through the
// integer formulas of UColorSpace, with the same results bit for bit.
#include <cstddef>

#include "enginebase/CYuvInputVideoScaler.h"

struct SYuvToRgbFrame {
  SYuvInputView y, u, v;
  EYuvLineSteps steps;           // of the planes the loop reads (luma only in grey)
  SYuvPositions positions;       // of the samples inside a packed input group
  unsigned char* out;            // first pixel of the output rectangle
  std::ptrdiff_t lineSize;       // from one output line to the next
  USHORT width, height;          // of the output rectangle
  unsigned char* gathered;       // 3 x width bytes for the samples of one mapped line
  const CVideoScaler* mask;      // whose GetMask decides each pixel; null: every pixel is written
};

// The loops for one output colour, in colour and in grey; null for a colour they do not write.
struct SYuvToRgbLoops {
  void (*colour)(const SYuvToRgbFrame&);
  void (*grey)(const SYuvToRgbFrame&);
};

class UYuvToRgb {
 public:
  // The loops that write the rectangle in the output colour (101 to 107), in colour or with every
  // pixel the RGB grey of its luma, at the vector level in force (UVectorLevel).
  static SYuvToRgbLoops Choose(EColorFormat output);
};
