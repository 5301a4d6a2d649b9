/*
 * Chooses the frame function between byte-wise RGB formats, resolving the input format first and
 * then the output format.
 */
#include "enginebase/CRgbVideoScaler.h"

#include "SRgbFrame.h"

using namespace rgbframe;

CRgbVideoScaler::~CRgbVideoScaler() = default;

CRgbFrameScaler::FrameFunction CRgbVideoScaler::GetFrameFunction() const {
  return WithRgbBytes(GetInputColor(), [this](auto in) {
    return WithRgbBytes(GetOutputColor(), [](auto out) { return RgbFrameWalk<decltype(in), decltype(out)>(); });
  });
}
