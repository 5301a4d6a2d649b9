#pragma once
// The tint of the colour tint filter: a tint colour as YUV chroma and a strength of 0 to 16.
// Apply leaves every sample as it is, whatever the tint and strength.
#include "enginebase/CVideoProcessor.h"

class CColorTinter : public CVideoProcessor {
 public:
  static constexpr BYTE kMaxStrength = 16;

  // The chroma of an RGB colour (BT.601, 8-bit integer coefficients, clipped to 0..255).
  void SetTintColor(BYTE red, BYTE green, BYTE blue);
  void SetTint(BYTE u, BYTE v);
  // Up to 16; a larger value is ignored.
  void SetStrength(BYTE strength);
  void GetTint(BYTE& u, BYTE& v) const;
  BYTE GetStrength() const { return mStrength; }
  BYTE GetComplement() const { return mComplement; }

  // The frame in the input data passes unchanged.
  void Apply() {}

 private:
  BYTE mTintU = 128;
  BYTE mTintV = 128;
  BYTE mStrength = 0;
  BYTE mComplement = kMaxStrength;
};
