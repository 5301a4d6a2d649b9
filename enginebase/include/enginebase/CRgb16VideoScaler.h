#pragma once
// Scales RGB555 and RGB565 to RGB555 and RGB565. Between the two layouts red and the top bits
// of green move by one place; the new low green bit of RGB565 is 0.
#include "enginebase/CRgbFrameScaler.h"

class CRgb16VideoScaler : public CRgbFrameScaler {
 public:
  CRgb16VideoScaler() = default;
  ~CRgb16VideoScaler() override;

 protected:
  FrameFunction GetFrameFunction() const override;
};
