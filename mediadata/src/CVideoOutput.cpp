/*
 * Holds the settings of a video output on top of the general video info: limits for size and rate,
 * keep flags, timecode and scaling. The size and rate checks decide what a setter may store: a
 * value that is too large leaves the current one, one that is too small is raised to the minimum.
 * ShortCut fills in a preset for a disc and television standard through those same setters.
 */
#include "mediadata/CVideoOutput.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "PersistValues.h"

namespace {

constexpr unsigned short kSmallestSide = 32;
constexpr double kSlowestFrameRate = 2.5;

struct SDiscSize {
  unsigned short width;
  unsigned short ntscHeight;
  unsigned short palHeight;
};

// Quality picks a DVD row, 0 to 3, and is ignored for the other discs. Quality 2 gives 704 wide,
// 480 high for NTSC or 576 for PAL.
std::optional<SDiscSize> DiscSize(EDiscType disc, int quality) {
  constexpr SDiscSize kDvd[] = {{352, 240, 288}, {352, 480, 576}, {704, 480, 576}, {720, 480, 576}};
  switch (disc) {
    case kDiscDvd:
      if (quality < 0 || quality > 3) return std::nullopt;
      return kDvd[quality];
    case kDiscSvcd:
      return SDiscSize{480, 480, 576};
    case kDiscVcd:
      return SDiscSize{352, 240, 288};
    case kDiscDv:
      return SDiscSize{720, 480, 576};
  }
  return std::nullopt;
}

}  // namespace

// Set before anybody can listen, so nothing is heard.
CVideoOutput::CVideoOutput() {
  SetAspectRatio(4.0 / 3.0);
  SetWidth(320);
  SetHeight(240);
  SetFrameRate(29.97);
  SetOriginalAspectRatio(4.0 / 3.0);
}

unsigned short CVideoOutput::ValidateWidth(unsigned short width) const {
  // The current width stands in for one above the limit, while 10 becomes 32.
  return width > kLargestSide ? GetWidth() : std::max(width, kSmallestSide);
}

unsigned short CVideoOutput::ValidateHeight(unsigned short height) const {
  return height > kLargestSide ? GetHeight() : std::max(height, kSmallestSide);
}

double CVideoOutput::ValidateFrameRate(double rate) const {
  // NaN needs its own test: it fails both comparisons and would otherwise come out as 2.5.
  if (std::isnan(rate) || rate > kFastestFrameRate) return GetFrameRate();
  return rate > kSlowestFrameRate ? rate : kSlowestFrameRate;
}

// NaN fails the first comparison and infinity the second test, so neither is accepted.
bool CVideoOutput::AcceptsAspectRatio(double ratio) const { return ratio > 0 && std::isfinite(ratio); }

bool CVideoOutput::SetKeepSize(bool keep) {
  return ChangeProperty(mKeepSize, ValidateKeepSize(keep), kVideoOutputKeepSizeCode,
                        &CVideoOutput::SideEffectKeepSizeChanged);
}

bool CVideoOutput::SetKeepFrameRate(bool keep) {
  return ChangeProperty(mKeepFrameRate, ValidateKeepFrameRate(keep), kVideoOutputKeepFrameRateCode,
                        &CVideoOutput::SideEffectKeepFrameRateChanged);
}

bool CVideoOutput::SetRegulateTimecode(bool regulate) {
  return ChangeProperty(mRegulateTimecode, ValidateRegulateTimecode(regulate),
                        kVideoOutputRegulateTimecodeCode,
                        &CVideoOutput::SideEffectRegulateTimecodeChanged);
}

bool CVideoOutput::SetScaling(TVideoScaling scaling) {
  return ChangeProperty(mScaling, ValidateScaling(scaling), kVideoOutputScalingCode,
                        &CVideoOutput::SideEffectScalingChanged);
}

void CVideoOutput::ShortCut(EDiscType disc, ETvType tv, int quality) {
  SetKeepSize(false);
  SetKeepFrameRate(false);
  SetRegulateTimecode(true);
  // Any standard other than NTSC gets the PAL rate and height.
  const bool ntsc = tv == kTvNtsc;
  SetFrameRate(ntsc ? 29.97 : 25.0);
  // With an unknown disc or a DVD quality such as 4 no size is set here, although flags and rate
  // have already been set.
  if (const std::optional<SDiscSize> size = DiscSize(disc, quality)) {
    SetWidth(size->width);
    SetHeight(ntsc ? size->ntscHeight : size->palHeight);
  }
}

void CVideoOutput::SaveSelf(CPersistStorage& storage) const {
  CVideoInfo::SaveSelf(storage);
  storage.Save(mKeepSize);
  storage.Save(mKeepFrameRate);
  storage.Save(mRegulateTimecode);
  SaveEnum(storage, mScaling);
}

void CVideoOutput::LoadSelf(CPersistStorage& storage) {
  CVideoInfo::LoadSelf(storage);
  storage.Load(mKeepSize);
  storage.Load(mKeepFrameRate);
  storage.Load(mRegulateTimecode);
  LoadEnum(storage, mScaling);
}
