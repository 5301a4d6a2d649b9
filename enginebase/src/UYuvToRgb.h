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

class UYuvToRgb {
 public:
  // Writes the rectangle in the output colour (101 to 107; nothing for any other code), in colour or
  // with every pixel the RGB grey of its luma.
  static void Convert(EColorFormat output, const SYuvToRgbFrame& frame, bool grey);

  // Whether the AVX2 loops run: at first whether the processor has AVX2. Cleared, the SSE2 loops run
  // instead (where there is SSE2), which lets their results be checked on any machine.
  static bool sWide;
};
