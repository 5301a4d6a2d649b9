#pragma once
// Relief look: each luma sample becomes low, middle or high by how its right neighbour compares
// with it. With s the sensitivity, a neighbour below sample - s gives low, one from sample - s up to
// below sample + s middle, and sample + s or above high. The whole frame is changed (not only the
// input rectangle); the last column and the chroma stay.
#include <array>

#include "enginebase/CGreyScaleVideoEffect.h"

class CSculptureVideoEffect : public CGreyScaleVideoEffect {
 public:
  CSculptureVideoEffect() = default;

  // Takes effect when the table is next built: after ResetFlags or a change of the frame layout.
  void SetSensitivity(SHORT sensitivity) { mSensitivity = sensitivity; }

 protected:
  CSculptureVideoEffect(BYTE low, BYTE high, BYTE middle, SHORT sensitivity);

  void InitializeSelf() override;
  void ApplySelf() override;

 private:
  BYTE mLow = 16;
  BYTE mHigh = 239;
  BYTE mMiddle = 192;
  SHORT mSensitivity = 16;
  // [sample][right neighbour]: the per-sample work is one load.
  std::array<std::array<BYTE, 256>, 256> mTable{};
};
