#pragma once
// Scales 24- and 32-bit RGB to 24- and 32-bit RGB (RGB24, RGBX32, XBGR32, RGBA32, RGB32 on
// both sides). The fourth byte of a 32-bit output pixel is written only by whole-line copies.
#include "enginebase/CRgbFrameScaler.h"

class CRgbVideoScaler : public CRgbFrameScaler {
 public:
  CRgbVideoScaler() = default;
  ~CRgbVideoScaler() override;

 protected:
  FrameFunction GetFrameFunction() const override;
};
