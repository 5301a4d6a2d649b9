/*
 * Scales 16-bit RGB to YUV, in colour or grey, by turning the input format into a template
 * argument.
 */
#include "enginebase/CRgb16toYuvVideoScaler.h"

#include "RgbtoYuvWriters.h"

template <bool kColour>
void CRgb16toYuvVideoScaler::ScaleAs() {
  // Any format but kRgb565 is read as kRgb555.
  if (GetInputColor() == kRgb565) {
    ScaleFrom<kColour, rgbpixels::TRgbWord<kRgb565>>();
  } else {
    ScaleFrom<kColour, rgbpixels::TRgbWord<kRgb555>>();
  }
}

void CRgb16toYuvVideoScaler::ColorScaleSelf() { ScaleAs<true>(); }

void CRgb16toYuvVideoScaler::GreyScaleScaleSelf() { ScaleAs<false>(); }
