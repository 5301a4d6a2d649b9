#pragma once
// Scales YUV and luma-only frames into RGB555 or RGB565 like CYuvtoRgbVideoScaler, except that a
// luma-only input is converted in colour too, with the grey chroma bytes as its chroma.
#include "enginebase/CYuvtoRgbVideoScaler.h"

class CYuvtoRgb16VideoScaler : public CYuvtoRgbVideoScaler {
 public:
  CYuvtoRgb16VideoScaler();
  ~CYuvtoRgb16VideoScaler() override;

 protected:
  void ColorScaleSelf() override;
};
