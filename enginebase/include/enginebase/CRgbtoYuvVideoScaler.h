#pragma once
// Scales 24- and 32-bit RGB frames (kRgb24 to kRgb32) into the YUV layouts and the luma-only layout,
// in colour or, without the colour flag, with the grey chroma.
#include "enginebase/CRgbFamilytoYuvVideoScaler.h"

class CRgbtoYuvVideoScaler : public CRgbFamilytoYuvVideoScaler {
 protected:
  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;

 private:
  template <bool kColour>
  void ScaleAs();
};
