#include "enginebase/CSculptureVideoEffect.h"

#include <cstddef>
#include <cstdlib>

CSculptureVideoEffect::CSculptureVideoEffect(BYTE low, BYTE high, BYTE middle, SHORT sensitivity)
    : mLow(low), mHigh(high), mMiddle(middle), mSensitivity(sensitivity) {}

void CSculptureVideoEffect::InitializeSelf() {
  CGreyScaleVideoEffect::InitializeSelf();
  for (int v = 0; v < 256; ++v) {
    for (int n = 0; n < 256; ++n) {
      mTable[v][n] = n < v - mSensitivity ? mLow : n < v + mSensitivity ? mMiddle : mHigh;
    }
  }
}

void CSculptureVideoEffect::ApplySelf() {
  if (!HasLuma()) return;
  const std::ptrdiff_t step = GetYBytePerPixel();
  const std::ptrdiff_t lineSize = std::abs(GetYLineSize());
  const int columns = GetOriginalWidth() - 1;  // the last column has no right neighbour
  unsigned char* const first = GetInputData() + GetYPosition();
  for (int l = 0; l < GetOriginalHeight(); ++l) {
    unsigned char* p = first + lineSize * l;
    // Left to right, so the right neighbour is still unchanged when it is read.
    for (int c = 0; c < columns; ++c, p += step) *p = mTable[*p][p[step]];
  }
}
