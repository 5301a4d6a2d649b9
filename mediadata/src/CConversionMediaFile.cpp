/*
 * Keeps a conversion job's file extension and target file name together with the media properties
 * inherited from CMediaFile. Both setters validate first and then hand ChangeProperty the member,
 * a change code and a side-effect method. When the source path changes, the target name is rebuilt
 * from its stem and the extension.
 */
#include "mediadata/CConversionMediaFile.h"

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"
#include "winkit/UFileUtils.h"

bool CConversionMediaFile::SetExtension(const char* extension) {
  return ChangeProperty(mExtension, ValidateExtension(extension), kConversionMediaFileExtensionCode,
                        &CConversionMediaFile::SideEffectExtensionChanged);
}

bool CConversionMediaFile::SetTargetFile(const char* name) {
  return ChangeProperty(mTargetFile, ValidateTargetFile(name), kConversionMediaFileTargetFileCode,
                        &CConversionMediaFile::SideEffectTargetFileChanged);
}

void CConversionMediaFile::SideEffectFilePathChanged() {
  CMediaFile::SideEffectFilePathChanged();
  ResetTargetFileName();
}

void CConversionMediaFile::ResetTargetFileName() {
  // A target name already set wins over the source's name. The stem ends at the first dot, so
  // clip.final.mpg with the extension avi becomes clip.avi; with no extension it becomes plain
  // clip.
  CString name = UFileUtils::GetFileNameOnly(mTargetFile);
  if (name.IsEmpty()) name = GetFileNameOnly();
  const int dot = name.Find('.');
  const CString stem = dot < 0 ? name : name.Left(dot);
  SetTargetFile(mExtension.IsEmpty() ? stem : stem + "." + mExtension);
}

void CConversionMediaFile::SaveSelf(CPersistStorage& storage) const {
  CMediaFile::SaveSelf(storage);
  SaveText(storage, mExtension);
  SaveText(storage, mTargetFile);
}

void CConversionMediaFile::LoadSelf(CPersistStorage& storage) {
  CMediaFile::LoadSelf(storage);
  // The order must match SaveSelf, with the base part first.
  UPersistUtils::Load(storage, mExtension);
  UPersistUtils::Load(storage, mTargetFile);
}
