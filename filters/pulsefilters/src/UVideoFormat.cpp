/*
 * Reads, writes and ignores the frame time inside the format block of a video media type. Both
 * header kinds go through one shared offset, and HasVideoBlock guards the access, so a type
 * without a full block yields 0 or stays unchanged.
 */
#include "pulsefilters/UVideoFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "dshow/Formats.h"

namespace {

// Two RECTs of 16 bytes and two DWORDs come first in both headers, which puts the field at 40; the
// assertion holds the two layouts together.
constexpr std::size_t kFrameTimeOffset = offsetof(VIDEOINFOHEADER, AvgTimePerFrame);
static_assert(kFrameTimeOffset == offsetof(VIDEOINFOHEADER2, AvgTimePerFrame));

ULONG BlockSize(const AM_MEDIA_TYPE& type) {
  return type.formattype == FORMAT_VideoInfo2 ? sizeof(VIDEOINFOHEADER2) : sizeof(VIDEOINFOHEADER);
}

bool SameBytes(const BYTE* a, const BYTE* b, std::size_t from, std::size_t to) {
  // An empty range counts as equal, so a block that ends inside the frame time is judged by the
  // bytes before it.
  return to <= from || std::memcmp(a + from, b + from, to - from) == 0;
}

}  // namespace

bool UVideoFormat::IsVideoFormat(const AM_MEDIA_TYPE& type) {
  return type.formattype == FORMAT_VideoInfo || type.formattype == FORMAT_VideoInfo2;
}

bool UVideoFormat::HasVideoBlock(const AM_MEDIA_TYPE& type) {
  return IsVideoFormat(type) && type.pbFormat && type.cbFormat >= BlockSize(type);
}

REFERENCE_TIME UVideoFormat::FrameTime(const AM_MEDIA_TYPE& type) {
  if (!HasVideoBlock(type)) return 0;
  REFERENCE_TIME frameTime = 0;
  std::memcpy(&frameTime, type.pbFormat + kFrameTimeOffset, sizeof frameTime);
  return frameTime;
}

void UVideoFormat::SetFrameRate(CMediaType& type, double rate) {
  // Written as a negation so that NaN is refused too. For 23.976 the quotient is 417083.75, and
  // adding 0.5 before the cut gives 417084.
  if (!HasVideoBlock(type) || !(rate > 0)) return;
  const REFERENCE_TIME frameTime = static_cast<REFERENCE_TIME>(10000000.0 / rate + 0.5);
  std::memcpy(type.Format() + kFrameTimeOffset, &frameTime, sizeof frameTime);
}

bool UVideoFormat::EqualBesidesFrameTime(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b) {
  if (a.majortype != b.majortype || a.subtype != b.subtype || a.bFixedSizeSamples != b.bFixedSizeSamples ||
      a.bTemporalCompression != b.bTemporalCompression || a.lSampleSize != b.lSampleSize ||
      a.formattype != b.formattype || a.pUnk != b.pUnk || !IsVideoFormat(a) || (a.pbFormat == nullptr) != (b.pbFormat == nullptr) ||
      a.cbFormat != b.cbFormat)
    return false;
  if (!a.pbFormat) return true;
  // Limited to the smaller of block and structure, so no read passes the end; bytes beyond the
  // structure are not compared.
  const ULONG compared = std::min<ULONG>(a.cbFormat, a.formattype == FORMAT_VideoInfo2 ? sizeof(VIDEOINFOHEADER2)
                                                                                       : sizeof(VIDEOINFO));
  const std::size_t frameTimeEnd = kFrameTimeOffset + sizeof(REFERENCE_TIME);
  return SameBytes(a.pbFormat, b.pbFormat, 0, std::min<std::size_t>(compared, kFrameTimeOffset)) &&
         SameBytes(a.pbFormat, b.pbFormat, frameTimeEnd, compared);
}
