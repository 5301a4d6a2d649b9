/*
 * Wraps the container choice in an object of its own with one notify code, so that a listener such
 * as CMediaFileNameMonitor can watch it.
 */
#pragma once
// The container of a file that is read or written.
#include "mediadata/CPersistClass.h"
#include "mediatypes/MediaTypes.h"

constexpr LONG kMediaInfoSplitterTypeCode = MakeFourCharCode("mdig");

class CMediaInfo : public CPersistClass<CMediaInfo, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("mdif");
  static const CMetaClass sMetaClass;

  bool SetSplitterType(ESplitterType type);
  ESplitterType GetSplitterType() const { return mSplitterType; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual ESplitterType ValidateSplitterType(ESplitterType type) const { return type; }
  virtual void SideEffectSplitterTypeChanged() {}

 private:
  // A new object starts as AVI, whereas CMediaFile starts with the auto type.
  ESplitterType mSplitterType = kSplitterAvi;
};
