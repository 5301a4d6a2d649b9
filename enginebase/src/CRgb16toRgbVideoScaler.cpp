/*
 * Chooses the frame function that reads 16-bit RGB words and writes RGB bytes, with both formats
 * resolved to types once.
 */
#include "enginebase/CRgb16toRgbVideoScaler.h"

#include "SRgbFrame.h"

using namespace rgbframe;

CRgb16toRgbVideoScaler::~CRgb16toRgbVideoScaler() = default;

CRgbFrameScaler::FrameFunction CRgb16toRgbVideoScaler::GetFrameFunction() const {
  return WithRgbWord(GetInputColor(), [this](auto in) {
    return WithRgbBytes(GetOutputColor(), [](auto out) { return RgbFrameWalk<decltype(in), decltype(out)>(); });
  });
}
