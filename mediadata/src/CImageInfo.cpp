/*
 * Holds an image's width, height and aspect ratio, deriving the ratio from the size while none is
 * set. Loading checks the stored values before they reach the members.
 */
#include "mediadata/CImageInfo.h"

#include <cmath>

#include "enginebase/CPersistStorage.h"

double CImageInfo::SnapAspectRatio(double ratio) {
  constexpr double kTolerance = 0.0001;
  // A ratio within 0.0001 of 4:3 or 16:9 becomes exactly that: 1.7777 turns into 16/9, while 1.5
  // stays.
  for (double standard : {4.0 / 3.0, 16.0 / 9.0})
    if (std::fabs(ratio - standard) < kTolerance) return standard;
  return ratio;
}

bool CImageInfo::SetWidth(unsigned short width) {
  return ChangeProperty(mWidth, ValidateWidth(width), kImageInfoWidthCode,
                        &CImageInfo::SideEffectWidthChanged);
}

bool CImageInfo::SetHeight(unsigned short height) {
  return ChangeProperty(mHeight, ValidateHeight(height), kImageInfoHeightCode,
                        &CImageInfo::SideEffectHeightChanged);
}

bool CImageInfo::SetAspectRatio(double ratio) {
  return ChangeProperty(mAspectRatio, ValidateAspectRatio(ratio), kImageInfoAspectRatioCode,
                        &CImageInfo::SideEffectAspectRatioChanged);
}

// Once a ratio is set, later sizes leave it alone.
void CImageInfo::DeriveAspectRatio() {
  // Both sizes must be known, which also keeps the height from being a zero divisor.
  if (mWidth != 0 && mHeight != 0 && mAspectRatio == 0)
    SetAspectRatio(static_cast<double>(mWidth) / mHeight);
}

void CImageInfo::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  storage.Save(mWidth);
  storage.Save(mHeight);
  storage.Save(mAspectRatio);
}

void CImageInfo::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  // The locals start from the present values, and the sizes bypass the setters, so no size side
  // effect runs before the stored ratio is read.
  unsigned short width = mWidth, height = mHeight;
  storage.Load(width);
  storage.Load(height);
  mWidth = ValidateWidth(width);
  mHeight = ValidateHeight(height);
  double ratio = mAspectRatio;
  storage.Load(ratio);
  if (AcceptsAspectRatio(ratio)) mAspectRatio = ratio;
  // Passes the kept ratio, stored or old, through the setter's validator.
  SetAspectRatio(mAspectRatio);
}
