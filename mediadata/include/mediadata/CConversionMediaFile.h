#pragma once
// A media file to convert, with the extension of its output and the output's file name, which
// follows the path and the extension.
#include "mediadata/CMediaFile.h"

constexpr LONG kConversionMediaFileExtensionCode = MakeFourCharCode("cvmg");
constexpr LONG kConversionMediaFileTargetFileCode = MakeFourCharCode("cvmh");

class CConversionMediaFile : public CPersistClass<CConversionMediaFile, CMediaFile> {
 public:
  static constexpr LONG kType = MakeFourCharCode("cvmf");
  static const CMetaClass sMetaClass;

  // Without the dot.
  bool SetExtension(const char* extension);
  const CString& GetExtension() const { return mExtension; }
  // A file name, without folder.
  bool SetTargetFile(const char* name);
  const CString& GetTargetFile() const { return mTargetFile; }

  // The target's own name, or the path's when it has none, up to its first '.', then the
  // extension. A folder in front of the target is dropped.
  void ResetTargetFileName();

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  void SideEffectFilePathChanged() override;
  virtual CString ValidateExtension(const char* extension) const { return extension; }
  virtual void SideEffectExtensionChanged() { ResetTargetFileName(); }
  virtual CString ValidateTargetFile(const char* name) const { return name; }
  virtual void SideEffectTargetFileChanged() {}

 private:
  CString mExtension;
  CString mTargetFile;
};
