#pragma once
// Scales RGB555 and RGB565 frames into the YUV layouts and the luma-only layout, in colour or, without
// the colour flag, with the grey chroma.
#include "enginebase/CRgbFamilytoYuvVideoScaler.h"

class CRgb16toYuvVideoScaler : public CRgbFamilytoYuvVideoScaler {
 protected:
  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;

 private:
  template <bool kColour>
  void ScaleAs();
};
