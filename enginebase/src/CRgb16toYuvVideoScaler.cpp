#include "enginebase/CRgb16toYuvVideoScaler.h"

#include "SRgbPixelSource.h"

void CRgb16toYuvVideoScaler::ColorScaleSelf() { ScaleFrom<true>(SRgb16PixelSource::For(GetInputColor())); }

void CRgb16toYuvVideoScaler::GreyScaleScaleSelf() { ScaleFrom<false>(SRgb16PixelSource::For(GetInputColor())); }
