/*
 * Smooths isolated luma samples in place: one that differs by more than the threshold from all
 * four neighbours takes their average.
 */
#include "enginebase/CNoiceReducer.h"

#include <algorithm>
#include <cstddef>

#include "SLumaLayout.h"

namespace {

constexpr UINT kThreshold = 16;

}  // namespace

void CNoiceReducer::Process() {
  const SLumaLayout luma = SLumaLayout::For(GetInputColor());
  if (!luma.present) return;
  const std::ptrdiff_t step = GetInputYBytePerPixel();
  const std::ptrdiff_t lineSize = GetInputYLineSize();  // negative when flipped: still one line down
  const int width = GetInputYWidth();
  const int height = GetInputYHeight();
  unsigned char* const top = GetInputYDataStart() + luma.position;
  // The outermost samples lack a neighbour and are skipped. Left and upper neighbours have already
  // been filtered in this pass.
  for (int l = 1; l < height - 1; ++l) {
    unsigned char* p = top + lineSize * l + step;
    for (int c = 1; c < width - 1; ++c, p += step) ProcessData(*p, p[-step], p[step], p[-lineSize], p[lineSize]);
  }
}

void CNoiceReducer::ProcessData(BYTE& sample, UINT left, UINT right, UINT above, UINT below) {
  const UINT highest = std::max({left, right, above, below});
  const UINT lowest = std::min({left, right, above, below});
  // Adding on either side avoids unsigned underflow. With neighbours 100, 102, 98 and 100, a
  // sample of 119 exceeds 118 and becomes 100.
  if (sample > highest + kThreshold || lowest > sample + kThreshold) {
    sample = static_cast<BYTE>((left + right + above + below) / 4);
  }
}
