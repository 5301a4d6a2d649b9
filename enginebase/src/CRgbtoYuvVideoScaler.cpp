#include "enginebase/CRgbtoYuvVideoScaler.h"

#include "SRgbPixelSource.h"

void CRgbtoYuvVideoScaler::ColorScaleSelf() { ScaleFrom<true>(SRgbPixelSource::For(GetInputColor())); }

void CRgbtoYuvVideoScaler::GreyScaleScaleSelf() { ScaleFrom<false>(SRgbPixelSource::For(GetInputColor())); }
