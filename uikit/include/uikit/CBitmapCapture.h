#pragma once
// Turns one raw video frame of any format the converter reads into a 32-bit device-dependent
// bitmap of the same size (rows top-down, as the converter reads and writes them).
#include <memory>

#include "enginebase/CVideoConverter.h"
#include "mfc/CGdiObject.h"

class CBitmapCapture : public CVideoConverter {
 public:
  // The caller's bitmap, or null when the frame cannot be converted: a side of 0, a height past
  // the converter's 65,535 lines, or lines longer than its scalers step over (32,767 bytes of a
  // frame line, 65,535 of a 32-bit line: 16,383 pixels).
  std::unique_ptr<CBitmap> MakeBitmap(unsigned char* frame, EColorFormat format, unsigned width, unsigned height);

 protected:
  // The whole frame to a target of its own size in kRgba32, then the converter's own set-up.
  void Initialize() override;
};
