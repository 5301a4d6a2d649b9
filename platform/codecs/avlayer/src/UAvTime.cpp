/*
 * Converts between FFmpeg timestamps in a stream's time base and media time counted from the
 * stream's start, rounding to the nearest unit both ways.
 */
#include "avlayer/UAvTime.h"

std::optional<REFERENCE_TIME> UAvTime::ToMedia(int64_t time, AVRational base, REFERENCE_TIME start) {
  if (time == AV_NOPTS_VALUE) return std::nullopt;
  return av_rescale_q(time, base, kReferenceBase) - start;
}

int64_t UAvTime::FromMedia(REFERENCE_TIME time, AVRational base, REFERENCE_TIME start) {
  return av_rescale_q(time + start, kReferenceBase, base);
}

REFERENCE_TIME UAvTime::FrameTime(AVRational rate) {
  // An unknown rate, such as 0/1, gives 0 rather than a division by zero.
  if (rate.num <= 0 || rate.den <= 0) return 0;
  return av_rescale(kUnitsPerSecond, rate.den, rate.num);
}
