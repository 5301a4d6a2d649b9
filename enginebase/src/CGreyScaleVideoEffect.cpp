/*
 * Stores where the input format keeps its luma, so that later processing need not look it up.
 */
#include "enginebase/CGreyScaleVideoEffect.h"

#include "SLumaLayout.h"

void CGreyScaleVideoEffect::InitializeSelf() {
  const SLumaLayout luma = SLumaLayout::For(GetInputColor());
  mHasLuma = luma.present;
  mYPosition = luma.position;
  mYBytePerPixel = GetInputYBytePerPixel();
  mYLineSize = GetInputYLineSize();
}
