#pragma once
// Scales 24- and 32-bit RGB to RGB555 and RGB565: each component keeps its top 5 bits (6 for the
// green of RGB565).
#include "enginebase/CRgbFrameScaler.h"

class CRgbtoRgb16VideoScaler : public CRgbFrameScaler {
 public:
  CRgbtoRgb16VideoScaler() = default;
  ~CRgbtoRgb16VideoScaler() override;

 protected:
  FrameFunction GetFrameFunction() const override;
};
