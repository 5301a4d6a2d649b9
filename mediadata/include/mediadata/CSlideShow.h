#pragma once
// A slide show: a video job whose pictures come from an ordered list of slides, which the show
// owns, and whose input file is the soundtrack. Slides added at a place take the show's slide
// duration, and every slide follows it when it changes.
#include "enginebase/CPersistList.h"
#include "mediadata/CConvertVideo.h"
#include "mediadata/CSlideInfo.h"

// The notify code of the automatic duration equals the class's type code: listeners check the
// sender too.
constexpr LONG kSlideShowAutoDurationCode = MakeFourCharCode("slsh");
constexpr LONG kSlideShowSlideDurationCode = MakeFourCharCode("slsi");

class CSlideShow : public CPersistClass<CSlideShow, CConvertVideo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("slsh");
  static const CMetaClass sMetaClass;

  CSlideShow();
  CSlideShow(const CSlideShow& other);
  // Everything but the automatic duration, which stays.
  CSlideShow& operator=(const CSlideShow& other);

  // Slide durations follow the soundtrack's length; only with a soundtrack. Neither saved nor
  // copied.
  bool SetAutoDuration(bool automatic);
  bool GetAutoDuration() const { return mAutoDuration; }
  // Seconds; more than 1/30 s and finite, else the duration stays.
  bool SetSlideDuration(double seconds);
  double GetSlideDuration() const { return mSlideDuration; }

  // At the index (-1 or beyond the count appends), with the show's slide duration; null is ignored.
  void AddSlideAt(CSlideInfo* slide, int index);
  // Appended with its own duration; null is ignored.
  void AddSlide(CSlideInfo* slide);
  // Taken out without being deleted: the caller owns it again.
  void RemoveSlide(CSlideInfo* slide);
  int GetSlideCount() const { return mSlides.GetItemCount(); }
  // Null outside 0 to the count - 1.
  CSlideInfo* GetSlide(int index) const;
  int GetSlideIndex(const CSlideInfo* slide) const { return mSlides.GetIndex(slide); }
  CPersistList& GetSlides() { return mSlides; }

  // Also removes and deletes every slide.
  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  // Reads only slides: an item of any other class ends the list and marks the storage failed.
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual bool ValidateAutoDuration(bool automatic) const;
  virtual void SideEffectAutoDurationChanged() {}
  virtual double ValidateSlideDuration(double seconds) const;
  virtual void SideEffectSlideDurationChanged();

 private:
  bool mAutoDuration = false;
  double mSlideDuration = 3.0;
  CPersistList mSlides;
};
