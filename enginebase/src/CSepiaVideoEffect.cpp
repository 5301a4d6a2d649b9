/*
 * Tints the scaler's grey output by setting its grey U and V to constants.
 */
#include "enginebase/CSepiaVideoEffect.h"

#include "enginebase/CVideoScaler.h"

void CSepiaVideoEffect::SetupVideoScaler(CVideoScaler* scaler) {
  CVideoEffect::SetupVideoScaler(scaler);
  if (!scaler) return;
  scaler->SetGreyU(kSepiaU);
  scaler->SetGreyV(kSepiaV);
}
