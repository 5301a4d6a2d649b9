#pragma once
#include "mediadata/CDuration.h"

constexpr LONG kSliceDurationLinkNextCode = MakeFourCharCode("sldv");

// One slice of the slicing editor: a range that may be joined to the next one.
class CSliceDuration : public CPersistClass<CSliceDuration, CDuration> {
 public:
  static constexpr LONG kType = MakeFourCharCode("sldu");
  static const CMetaClass sMetaClass;

  // Joined to the following slice, so that editing one boundary moves the other; true at first.
  bool SetLinkNext(bool link);
  bool GetLinkNext() const { return mLinkNext; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual bool ValidateLinkNext(bool link) const { return link; }
  virtual void SideEffectLinkNextChanged() {}

 private:
  bool mLinkNext = true;
};
