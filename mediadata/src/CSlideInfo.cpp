/*
 * Describes one slide: the image information, the image's file and how long it is shown. The parts
 * are stored in that order, so loading must read them the same way.
 */
#include "mediadata/CSlideInfo.h"

#include "enginebase/CPersistStorage.h"

bool CSlideInfo::SetDuration(double seconds) {
  return ChangeProperty(mDuration, ValidateDuration(seconds), kSlideInfoDurationCode,
                        &CSlideInfo::SideEffectDurationChanged);
}

void CSlideInfo::Clean() {
  CImageInfo::Clean();
  mImageFile.Clean();
}

void CSlideInfo::SaveSelf(CPersistStorage& storage) const {
  CImageInfo::SaveSelf(storage);
  mImageFile.Save(storage);
  storage.Save(mDuration);
}

void CSlideInfo::LoadSelf(CPersistStorage& storage) {
  CImageInfo::LoadSelf(storage);
  mImageFile.Load(storage);
  storage.Load(mDuration);
}
