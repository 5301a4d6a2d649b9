/*
 * Removes one field of an interlaced picture by copying a line of each pair over the other, in
 * place. SetVideoFrame describes the frame, then Process picks the packed or planar path by colour
 * format and leaves the picture alone for formats it does not list.
 */
#include "enginebase/CFieldRemover.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

void CFieldRemover::SetVideoFrame(unsigned char* data, EColorFormat color, int width, int height,
                                  bool secondField) {
  const auto w = static_cast<USHORT>(width);
  // A negative height marks a flipped frame: -480 gives h = 480 and sets the flip. Negating as
  // unsigned avoids overflow for the lowest int.
  const auto h = static_cast<USHORT>(height < 0 ? 0u - static_cast<unsigned>(height) : height);
  SetInputImageWidth(static_cast<SHORT>(w));
  SetOriginalWidth(w);
  SetInputX(0);
  SetInputWidth(w);
  SetInputImageHeight(static_cast<SHORT>(h));
  SetOriginalHeight(h);
  SetInputY(0);
  SetInputHeight(h);
  SetFlip(height < 0);
  SetInputColor(color);
  SetInputData(data);
  mSecondField = secondField;
}

void CFieldRemover::Process() {
  switch (GetInputColor()) {
    case kRgb555: case kRgb565: case kRgb24: case kRgbx32: case kXbgr32: case kRgba32: case kRgb32:
    case kAyuv: case kUyvy: case kYuy2: case kYvyu:
      ProcessSimple();
      break;
    case kIyuv: case kYv12:
      ProcessPlanar();
      break;
    default:
      break;
  }
}

void CFieldRemover::ProcessSimple() { DoubleLines(GetInputDataStart(), GetInputLineSize(), GetInputHeight()); }

// Only the Y plane is doubled; the chroma planes keep both fields.
void CFieldRemover::ProcessPlanar() {
  DoubleLines(GetInputYDataStart(), GetInputYLineSize(), GetInputYHeight());
}

// The line size is negative for bottom-up frames, so stepping by it from the top line walks the
// picture downward either way.
void CFieldRemover::DoubleLines(unsigned char* top, SHORT lineSize, USHORT lines) const {
  const std::size_t bytes = static_cast<std::size_t>(std::abs(lineSize));
  // With an odd number of lines the last one has no partner and stays as it is.
  for (int i = 0; i + 1 < lines; i += 2) {
    unsigned char* first = top + std::ptrdiff_t{lineSize} * i;
    unsigned char* second = first + lineSize;
    if (mSecondField) {
      std::memcpy(first, second, bytes);
    } else {
      std::memcpy(second, first, bytes);
    }
  }
}
