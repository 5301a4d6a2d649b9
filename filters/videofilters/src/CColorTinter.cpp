/*
 * Keeps the tint as a U and V pair with a strength, and converts an RGB tint colour to that pair
 * in integer arithmetic.
 */
#include "videofilters/CColorTinter.h"

#include <algorithm>

namespace {

BYTE Clip(int value) { return static_cast<BYTE>(std::clamp(value, 0, 255)); }

}  // namespace

void CColorTinter::SetTintColor(BYTE red, BYTE green, BYTE blue) {
  // >> 8 on a negative sum rounds down, as the colour tables do.
  mTintU = Clip((-38 * red - 74 * green + 112 * blue + 32768) >> 8);
  // The 32768 is the neutral 128 times 256. Both rows of factors sum to zero, so any grey gives
  // 128 and 128; pure red gives V = (28560 + 32768) >> 8 = 239.
  mTintV = Clip((112 * red - 94 * green - 18 * blue + 32768) >> 8);
}

void CColorTinter::SetTint(BYTE u, BYTE v) {
  mTintU = u;
  mTintV = v;
}

void CColorTinter::SetStrength(BYTE strength) {
  // Too large a strength is ignored, so mStrength and mComplement keep adding up to kMaxStrength.
  if (strength > kMaxStrength) return;
  mStrength = strength;
  mComplement = static_cast<BYTE>(kMaxStrength - strength);
}

void CColorTinter::GetTint(BYTE& u, BYTE& v) const {
  u = mTintU;
  v = mTintV;
}
