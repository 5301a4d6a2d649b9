/*
 * Describes a media file by its path, container and codec types, length and sound format. Each
 * setter validates its value and gives it to ChangeProperty with the property's code and
 * side-effect method. Storage takes a different path: SaveSelf and LoadSelf work on the members
 * directly, in a fixed order that both must share.
 */
#include "mediadata/CMediaFile.h"

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"
#include "winkit/UFileUtils.h"

bool CMediaFile::SetFilePath(const char* path) {
  return ChangeProperty(mFilePath, ValidateFilePath(path), kMediaFileFilePathCode,
                        &CMediaFile::SideEffectFilePathChanged);
}

// Computed from the path on each call, so it cannot fall out of step with mFilePath.
CString CMediaFile::GetFileNameOnly() const { return UFileUtils::GetFileNameOnly(mFilePath); }

bool CMediaFile::SetSplitterType(ESplitterType type) {
  return ChangeProperty(mSplitterType, ValidateSplitterType(type), kMediaFileSplitterTypeCode,
                        &CMediaFile::SideEffectSplitterTypeChanged);
}

bool CMediaFile::SetVideoType(EVideoType type) {
  return ChangeProperty(mVideoType, ValidateVideoType(type), kMediaFileVideoTypeCode,
                        &CMediaFile::SideEffectVideoTypeChanged);
}

bool CMediaFile::SetAudioType(EAudioType type) {
  return ChangeProperty(mAudioType, ValidateAudioType(type), kMediaFileAudioTypeCode,
                        &CMediaFile::SideEffectAudioTypeChanged);
}

bool CMediaFile::SetDuration(double seconds) {
  return ChangeProperty(mDuration, ValidateDuration(seconds), kMediaFileDurationCode,
                        &CMediaFile::SideEffectDurationChanged);
}

bool CMediaFile::SetSampleRate(ULONG rate) {
  return ChangeProperty(mSampleRate, ValidateSampleRate(rate), kMediaFileSampleRateCode,
                        &CMediaFile::SideEffectSampleRateChanged);
}

bool CMediaFile::SetBitsPerSample(unsigned short bits) {
  return ChangeProperty(mBitsPerSample, ValidateBitsPerSample(bits), kMediaFileBitsPerSampleCode,
                        &CMediaFile::SideEffectBitsPerSampleChanged);
}

bool CMediaFile::SetChannelCount(unsigned short count) {
  return ChangeProperty(mChannelCount, ValidateChannelCount(count), kMediaFileChannelCountCode,
                        &CMediaFile::SideEffectChannelCountChanged);
}

// The channel count comes before the sample size here, after it in the order of the properties.
void CMediaFile::SaveSelf(CPersistStorage& storage) const {
  // Text and enums go through helpers, while the numbers are given to the storage as they are.
  CPersistObject::SaveSelf(storage);
  SaveText(storage, mFilePath);
  SaveEnum(storage, mSplitterType);
  SaveEnum(storage, mVideoType);
  SaveEnum(storage, mAudioType);
  storage.Save(mDuration);
  storage.Save(mSampleRate);
  storage.Save(mChannelCount);
  storage.Save(mBitsPerSample);
}

void CMediaFile::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  // Loading writes straight into the members, so no validator or side-effect method named in the
  // setters runs; a class that derives values from the path has to store or rebuild them itself.
  UPersistUtils::Load(storage, mFilePath);
  LoadEnum(storage, mSplitterType);
  LoadEnum(storage, mVideoType);
  LoadEnum(storage, mAudioType);
  storage.Load(mDuration);
  storage.Load(mSampleRate);
  // Must stay ahead of the sample size as in SaveSelf. Swapped on one side only, 2 channels of 16
  // bits would come back as 16 channels of 2 bits.
  storage.Load(mChannelCount);
  storage.Load(mBitsPerSample);
}
