/*
 * Combines a file path and a picture description into one persistent object. Both are handed out
 * by reference, so callers change them through the members' own setters, and the member changed is
 * the one that notifies.
 */
#pragma once
// A picture file with its size and aspect ratio.
#include "mediadata/CImageInfo.h"
#include "mediadata/CPersistFile.h"

class CImageReader : public CPersistClass<CImageReader, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("imrd");
  static const CMetaClass sMetaClass;

  CPersistFile& GetInputFile() { return mInputFile; }
  const CPersistFile& GetInputFile() const { return mInputFile; }
  CImageInfo& GetImageInfo() { return mImageInfo; }
  const CImageInfo& GetImageInfo() const { return mImageInfo; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 private:
  // Held by value: references from the getters are valid only while this reader lives.
  CPersistFile mInputFile;
  CImageInfo mImageInfo;
};
