#include "enginebase/CRgbtoYuvVideoScaler.h"

#include "RgbtoYuvWriters.h"

template <bool kColour>
void CRgbtoYuvVideoScaler::ScaleAs() {
  switch (GetInputColor()) {
    case kRgb24: ScaleFrom<kColour, TRgbPixels<kRgb24>>(); break;
    case kRgbx32: ScaleFrom<kColour, TRgbPixels<kRgbx32>>(); break;
    case kXbgr32: ScaleFrom<kColour, TRgbPixels<kXbgr32>>(); break;
    case kRgba32: case kRgb32: ScaleFrom<kColour, TRgbPixels<kRgb32>>(); break;  // alpha is not read
    default: break;  // not an input of this scaler
  }
}

void CRgbtoYuvVideoScaler::ColorScaleSelf() { ScaleAs<true>(); }

void CRgbtoYuvVideoScaler::GreyScaleScaleSelf() { ScaleAs<false>(); }
