/*
 * Chooses the frame function between 16-bit RGB formats: equal formats get a walk that copies
 * words, different ones a walk typed by both formats.
 */
#include "enginebase/CRgb16VideoScaler.h"

#include "SRgbFrame.h"

using namespace rgbframe;

CRgb16VideoScaler::~CRgb16VideoScaler() = default;

CRgbFrameScaler::FrameFunction CRgb16VideoScaler::GetFrameFunction() const {
  if (GetInputColor() == GetOutputColor()) {
    return WithRgbWord(GetInputColor(), [](auto) -> FrameFunction { return ChooseRgbFrameWalk<TWordCopy>(); });
  }
  return WithRgbWord(GetInputColor(), [this](auto in) {
    return WithRgbWord(GetOutputColor(), [](auto out) { return RgbFrameWalk<decltype(in), decltype(out)>(); });
  });
}
