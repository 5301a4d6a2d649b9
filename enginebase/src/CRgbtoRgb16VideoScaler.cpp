/*
 * Chooses the frame function that reads RGB bytes and writes 16-bit words, with both formats
 * resolved to types.
 */
#include "enginebase/CRgbtoRgb16VideoScaler.h"

#include "SRgbFrame.h"

using namespace rgbframe;

CRgbtoRgb16VideoScaler::~CRgbtoRgb16VideoScaler() = default;

CRgbFrameScaler::FrameFunction CRgbtoRgb16VideoScaler::GetFrameFunction() const {
  return WithRgbBytes(GetInputColor(), [this](auto in) {
    return WithRgbWord(GetOutputColor(), [](auto out) { return RgbFrameWalk<decltype(in), decltype(out)>(); });
  });
}
