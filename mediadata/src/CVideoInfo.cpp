/*
 * Adds video type, frame rate and original aspect ratio to the image info. The setters validate
 * and announce through ChangeProperty, while loading writes the fields directly, in the order they
 * were saved.
 */
#include "mediadata/CVideoInfo.h"

#include "PersistValues.h"

bool CVideoInfo::SetVideoType(EVideoType type) {
  return ChangeProperty(mVideoType, ValidateVideoType(type), kVideoInfoVideoTypeCode,
                        &CVideoInfo::SideEffectVideoTypeChanged);
}

bool CVideoInfo::SetFrameRate(double rate) {
  return ChangeProperty(mFrameRate, ValidateFrameRate(rate), kVideoInfoFrameRateCode,
                        &CVideoInfo::SideEffectFrameRateChanged);
}

bool CVideoInfo::SetOriginalAspectRatio(double ratio) {
  return ChangeProperty(mOriginalAspectRatio, ValidateOriginalAspectRatio(ratio),
                        kVideoInfoOriginalAspectRatioCode,
                        &CVideoInfo::SideEffectOriginalAspectRatioChanged);
}

void CVideoInfo::SaveSelf(CPersistStorage& storage) const {
  CImageInfo::SaveSelf(storage);
  SaveEnum(storage, mVideoType);
  storage.Save(mFrameRate);
  storage.Save(mOriginalAspectRatio);
}

void CVideoInfo::LoadSelf(CPersistStorage& storage) {
  CImageInfo::LoadSelf(storage);
  LoadEnum(storage, mVideoType);
  // The stored rate goes through LoadedFrameRate before it reaches the field; the other two values
  // are taken as read.
  double rate = mFrameRate;
  storage.Load(rate);
  mFrameRate = LoadedFrameRate(rate);
  storage.Load(mOriginalAspectRatio);
}
