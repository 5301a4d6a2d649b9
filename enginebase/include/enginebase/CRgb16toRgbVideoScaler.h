#pragma once
// Scales RGB555 and RGB565 to 24- and 32-bit RGB. Each component lands in the top bits of its
// byte; the low bits are 0 (RGB555 white gives 248, 248, 248).
#include "enginebase/CRgbFrameScaler.h"

class CRgb16toRgbVideoScaler : public CRgbFrameScaler {
 public:
  CRgb16toRgbVideoScaler() = default;
  ~CRgb16toRgbVideoScaler() override;

 protected:
  FrameFunction GetFrameFunction() const override;
};
