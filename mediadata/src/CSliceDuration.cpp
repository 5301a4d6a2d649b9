/*
 * Adds to a time range a flag that links it to the slice after it. The flag is stored behind the
 * range, so loading must read the range first.
 */
#include "mediadata/CSliceDuration.h"

#include "enginebase/CPersistStorage.h"

bool CSliceDuration::SetLinkNext(bool link) {
  return ChangeProperty(mLinkNext, ValidateLinkNext(link), kSliceDurationLinkNextCode,
                        &CSliceDuration::SideEffectLinkNextChanged);
}

void CSliceDuration::SaveSelf(CPersistStorage& storage) const {
  CDuration::SaveSelf(storage);
  storage.Save(mLinkNext);
}

void CSliceDuration::LoadSelf(CPersistStorage& storage) {
  CDuration::LoadSelf(storage);
  storage.Load(mLinkNext);
}
