/*
 * Holds a file path that can be saved and gives out its parts, computed from the path on each
 * call. Both editing methods build a new path and send it through SetFilePath, so they share its
 * validation and change code. Loading fills the path directly.
 */
#include "mediadata/CPersistFile.h"

#include "PersistValues.h"
#include "uikit/UPersistUtils.h"
#include "winkit/UFileUtils.h"

bool CPersistFile::SetFilePath(const char* path) {
  return ChangeProperty(mFilePath, ValidateFilePath(path), kPersistFileFilePathCode,
                        &CPersistFile::SideEffectFilePathChanged);
}

CString CPersistFile::GetFileNameOnly() const { return UFileUtils::GetFileNameOnly(mFilePath); }

CString CPersistFile::GetFileNameWithoutExtension() const {
  return UFileUtils::GetFileNameWithoutExtension(mFilePath);
}

CString CPersistFile::GetPathOnly() const { return UFileUtils::GetPathOnly(mFilePath); }

void CPersistFile::ReplaceExtension(const char* extension) {
  const CString replaced = UFileUtils::ReplaceExtension(mFilePath, extension);
  // The path texts come back empty when they do not fit the scratch ring: a path is never lost
  // to that.
  if (replaced.IsEmpty() && !mFilePath.IsEmpty()) return;
  SetFilePath(replaced);
}

void CPersistFile::KeepFileNameOnly() {
  // The local copy keeps the text alive while SetFilePath reads it.
  const CString name = GetFileNameOnly();
  // The names . and .. stand for directories, not files, so they leave an empty path.
  SetFilePath(name == "." || name == ".." ? "" : static_cast<const char*>(name));
}

void CPersistFile::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  SaveText(storage, mFilePath);
}

void CPersistFile::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  UPersistUtils::Load(storage, mFilePath);
}
