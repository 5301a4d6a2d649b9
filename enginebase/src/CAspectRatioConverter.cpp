/*
 * Works out which part of a source frame to read and which part of a target frame to fill so that
 * the picture keeps its shape. Pan-scan crops the source, letterboxing shrinks the output, and the
 * inclusive variant lets PlaceAxis choose between the two on each axis. Sizes and ratios have to
 * be set first: the rectangle methods return false when HasSizes does.
 */
#include "enginebase/CAspectRatioConverter.h"

#include <cmath>

#include "enginebase/UMathUtils.h"

namespace {

USHORT RoundSize(double x) { return static_cast<USHORT>(UMathUtils::Round(x)); }

struct SSpan {
  USHORT start, length;
};

// One axis of the inclusive rectangles. `fraction` is the part of the frame's extent the view spans:
// above 1 the whole frame is shown with bars in the output, else the input span is centred on
// `centre` and pushed back inside the frame at its edges.
void PlaceAxis(double fraction, USHORT frame, USHORT target, USHORT centre, SSpan& input, SSpan& output) {
  if (fraction > 1) {
    input = {0, frame};
    // A fraction of 4/3 on a 480-line target gives 360 lines starting at 60, which leaves 60 free
    // on either side.
    output.length = RoundSize(target / fraction);
    output.start = static_cast<USHORT>((target - output.length) / 2);
    return;
  }
  output = {0, target};
  input.length = RoundSize(frame * fraction);
  const USHORT half = input.length / 2;
  // With a frame of 1920 and a fraction of 0.5 the span is 960 and half is 480: a centre of 1700
  // would end at 2180, so the start becomes 960, while a centre of 300 starts at 0.
  if (centre + half >= frame) {
    input.start = static_cast<USHORT>(frame - input.length);
  } else {
    input.start = centre < half ? 0 : static_cast<USHORT>(centre - half);
  }
}

}  // namespace

CAspectRatioConverter::~CAspectRatioConverter() = default;

void CAspectRatioConverter::SetOriginalRect(double aspectRatio, USHORT width, USHORT height) {
  mOriginalAspectRatio = aspectRatio;
  mOriginalWidth = width;
  mOriginalHeight = height;
}

void CAspectRatioConverter::SetTargetRect(double aspectRatio, USHORT width, USHORT height) {
  mTargetAspectRatio = aspectRatio;
  mTargetWidth = width;
  mTargetHeight = height;
}

bool CAspectRatioConverter::IsUsable(double aspectRatio) { return aspectRatio > 0 && std::isfinite(aspectRatio); }

// Also false when either ratio is zero, negative, infinite or NaN, so callers then keep the full
// rectangle.
bool CAspectRatioConverter::Differ(double a, double b) { return IsUsable(a) && IsUsable(b) && a != b; }

bool CAspectRatioConverter::GetPanScanInputRect(CArea& area) const {
  if (!HasSizes()) return false;
  area.Set(0, 0, mOriginalWidth, mOriginalHeight);
  if (!Differ(mOriginalAspectRatio, mTargetAspectRatio)) return true;
  if (mOriginalAspectRatio > mTargetAspectRatio) {
    // Half the surplus goes from each side: a 1920-wide 16:9 source for a 4:3 target gives 0.25 *
    // 960 = 240, leaving a width of 1440.
    const USHORT left = RoundSize((1 - mTargetAspectRatio / mOriginalAspectRatio) * (mOriginalWidth / 2));
    area.SetLeft(left);
    area.SetWidth(static_cast<USHORT>(mOriginalWidth - 2 * left));
  } else {
    const USHORT top = RoundSize((1 - mOriginalAspectRatio / mTargetAspectRatio) * (mOriginalHeight / 2));
    area.SetTop(top);
    area.SetHeight(static_cast<USHORT>(mOriginalHeight - 2 * top));
  }
  return true;
}

bool CAspectRatioConverter::GetLetterBoxOutputRect(CArea& area) const {
  if (!HasSizes()) return false;
  area.Set(0, 0, mTargetWidth, mTargetHeight);
  if (!Differ(mOriginalAspectRatio, mTargetAspectRatio)) return true;
  if (mOriginalAspectRatio > mTargetAspectRatio) {
    // A 16:9 source on a 640x480 target of 4:3 gets 480 / (4/3) = 360 lines, with top at 60.
    const USHORT height = RoundSize(mTargetHeight / (mOriginalAspectRatio / mTargetAspectRatio));
    area.SetHeight(height);
    area.SetTop(static_cast<USHORT>((mTargetHeight - height) / 2));
  } else {
    const USHORT width = RoundSize(mTargetWidth / (mTargetAspectRatio / mOriginalAspectRatio));
    area.SetWidth(width);
    area.SetLeft(static_cast<USHORT>((mTargetWidth - width) / 2));
  }
  return true;
}

bool CAspectRatioConverter::GetInclusiveIoRect(const CArea& area, CArea& input, CArea& output) const {
  if (!HasSizes() || mOriginalHeight == 0) return false;
  double fx = static_cast<double>(area.GetWidth()) / mOriginalWidth;
  double fy = static_cast<double>(area.GetHeight()) / mOriginalHeight;
  // Widen or heighten the view until it has the target aspect ratio; without usable ratios the area
  // is stretched as it is.
  if (IsUsable(mOriginalAspectRatio) && IsUsable(mTargetAspectRatio)) {
    // The left side is the aspect ratio of the view itself. A whole 16:9 frame on a 4:3 target
    // starts with fx = fy = 1 and is too wide, so fy grows to 4/3 and PlaceAxis adds bars above
    // and below.
    if ((fx / fy) * mOriginalAspectRatio > mTargetAspectRatio) {
      fy = fx * (mOriginalAspectRatio / mTargetAspectRatio);
    } else {
      fx = fy * (mTargetAspectRatio / mOriginalAspectRatio);
    }
  }
  SSpan inX{}, inY{}, outX{}, outY{};
  PlaceAxis(fx, mOriginalWidth, mTargetWidth, area.GetXCenter(), inX, outX);
  PlaceAxis(fy, mOriginalHeight, mTargetHeight, area.GetYCenter(), inY, outY);
  input.Set(inX.start, inY.start, inX.length, inY.length);
  output.Set(outX.start, outY.start, outX.length, outY.length);
  return true;
}
