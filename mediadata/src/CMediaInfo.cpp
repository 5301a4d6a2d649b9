/*
 * Holds the splitter type of a media description; changes go out under kMediaInfoSplitterTypeCode,
 * the code CMediaFileNameMonitor answers. The type is stored after the base part.
 */
#include "mediadata/CMediaInfo.h"

#include "PersistValues.h"

bool CMediaInfo::SetSplitterType(ESplitterType type) {
  return ChangeProperty(mSplitterType, ValidateSplitterType(type), kMediaInfoSplitterTypeCode,
                        &CMediaInfo::SideEffectSplitterTypeChanged);
}

void CMediaInfo::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  SaveEnum(storage, mSplitterType);
}

void CMediaInfo::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  LoadEnum(storage, mSplitterType);
}
