/*
 * Applies an effect, running its one-time setup first when still pending.
 */
#include "enginebase/CVideoEffect.h"

CVideoEffect::~CVideoEffect() = default;

void CVideoEffect::Apply() {
  Initialize();
  ApplySelf();
}

void CVideoEffect::Initialize() {
  if (mInitialized) return;
  InitializeSelf();
  mInitialized = true;
}
