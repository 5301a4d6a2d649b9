#pragma once
// One slide of a slide show: a picture file, its size and aspect ratio, and how long it shows.
#include "mediadata/CImageInfo.h"
#include "mediadata/CPersistFile.h"

constexpr LONG kSlideInfoDurationCode = MakeFourCharCode("slie");

class CSlideInfo : public CPersistClass<CSlideInfo, CImageInfo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("slid");
  static const CMetaClass sMetaClass;

  CPersistFile& GetImageFile() { return mImageFile; }
  const CPersistFile& GetImageFile() const { return mImageFile; }
  // Seconds; 3 at first.
  bool SetDuration(double seconds);
  double GetDuration() const { return mDuration; }

  void Clean() override;
  // The picture file comes before the duration.
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual double ValidateDuration(double seconds) const { return seconds; }
  virtual void SideEffectDurationChanged() {}

 private:
  CPersistFile mImageFile;
  double mDuration = 3.0;
};
