#include "enginebase/CRgbtoYuvVideoScaler.h"

#include "RgbtoYuvWriters.h"

namespace {

// The writers store bytes.
template <EColorFormat kColor>
using TReader = rgbpixels::TRgbBytes<kColor, rgbpixels::EReads::kBytes>;

}  // namespace

template <bool kColour>
void CRgbtoYuvVideoScaler::ScaleAs() {
  switch (GetInputColor()) {
    case kRgb24: ScaleFrom<kColour, TReader<kRgb24>>(); break;
    case kRgbx32: ScaleFrom<kColour, TReader<kRgbx32>>(); break;
    case kXbgr32: ScaleFrom<kColour, TReader<kXbgr32>>(); break;
    case kRgba32: case kRgb32: ScaleFrom<kColour, TReader<kRgb32>>(); break;  // alpha is not read
    default: break;  // not an input of this scaler
  }
}

void CRgbtoYuvVideoScaler::ColorScaleSelf() { ScaleAs<true>(); }

void CRgbtoYuvVideoScaler::GreyScaleScaleSelf() { ScaleAs<false>(); }
