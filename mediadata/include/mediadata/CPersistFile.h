#pragma once
// A path in the model: a full path, a folder (a list's output folder, ending in '/'), or a bare
// file name (a list item's output name). Paths are kept as given: '/' separates, nothing is
// case-folded and there is no length limit.
#include "mediadata/CPersistClass.h"

constexpr LONG kPersistFileFilePathCode = MakeFourCharCode("pssg");

class CPersistFile : public CPersistClass<CPersistFile, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("pssf");
  static const CMetaClass sMetaClass;

  bool SetFilePath(const char* path);
  const CString& GetFilePath() const { return mFilePath; }

  // The text after the last '/', or the whole path.
  CString GetFileNameOnly() const;
  CString GetFileNameWithoutExtension() const;
  // The path up to, not including, its last '/'.
  CString GetPathOnly() const;
  // Through the setter; an empty extension removes the path's own.
  void ReplaceExtension(const char* extension);
  // Through the setter: only the last component stays, and "." and ".." go, as they name no file.
  // For output names, which are put behind an output folder.
  void KeepFileNameOnly();

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual CString ValidateFilePath(const char* path) const { return path; }
  virtual void SideEffectFilePathChanged() {}

 private:
  CString mFilePath;
};
