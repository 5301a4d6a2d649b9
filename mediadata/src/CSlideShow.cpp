/*
 * Builds a video job from a list of slides that share one duration. A new duration is checked and
 * then written to the slides, and automatic mode is allowed only while an input file is set.
 */
#include "mediadata/CSlideShow.h"

#include <cmath>

#include "enginebase/CPersistStorage.h"

CSlideShow::CSlideShow() : mSlides(true, CSlideInfo::kType) {}

CSlideShow::CSlideShow(const CSlideShow& other) : CSlideShow() { *this = other; }

CSlideShow& CSlideShow::operator=(const CSlideShow& other) {
  CPersistClass::operator=(other);
  // Copied into the member directly, so the setter's side effect does not run; the slides come
  // from the other list.
  mSlideDuration = other.mSlideDuration;
  mSlides = other.mSlides;
  return *this;
}

bool CSlideShow::ValidateAutoDuration(bool automatic) const {
  // A request for automatic mode without an input file path comes out as false.
  return automatic && !GetInputFile().GetFilePath().IsEmpty();
}

bool CSlideShow::SetAutoDuration(bool automatic) {
  return ChangeProperty(mAutoDuration, ValidateAutoDuration(automatic), kSlideShowAutoDurationCode,
                        &CSlideShow::SideEffectAutoDurationChanged);
}

// Shorter than one frame at 30 frames per second is refused, and so is a show without end.
double CSlideShow::ValidateSlideDuration(double seconds) const {
  // A duration of 0.03 keeps the old value and 0.04 is taken. NaN fails the comparison, so it is
  // refused too.
  return seconds > 1.0 / 30.0 && std::isfinite(seconds) ? seconds : mSlideDuration;
}

bool CSlideShow::SetSlideDuration(double seconds) {
  return ChangeProperty(mSlideDuration, ValidateSlideDuration(seconds), kSlideShowSlideDurationCode,
                        &CSlideShow::SideEffectSlideDurationChanged);
}

void CSlideShow::SideEffectSlideDurationChanged() {
  for (int i = 0; i < GetSlideCount(); ++i) GetSlide(i)->SetDuration(mSlideDuration);
}

void CSlideShow::AddSlideAt(CSlideInfo* slide, int index) {
  if (!slide) return;
  // The slide takes the show's duration before it enters the list; AddSlide leaves the slide's
  // own.
  slide->SetDuration(mSlideDuration);
  mSlides.AddAt(slide, index);
}

void CSlideShow::AddSlide(CSlideInfo* slide) {
  if (slide) mSlides.Add(slide);
}

void CSlideShow::RemoveSlide(CSlideInfo* slide) { mSlides.Remove(slide); }

CSlideInfo* CSlideShow::GetSlide(int index) const {
  return static_cast<CSlideInfo*>(mSlides.GetAt(index));
}

void CSlideShow::Clean() {
  CConvertVideo::Clean();
  mSlides.Clean();
}

void CSlideShow::SaveSelf(CPersistStorage& storage) const {
  CConvertVideo::SaveSelf(storage);
  storage.Save(mSlideDuration);
  mSlides.Save(storage);
}

void CSlideShow::LoadSelf(CPersistStorage& storage) {
  CConvertVideo::LoadSelf(storage);
  // Read straight into the member, so the slides loaded next keep their stored durations.
  storage.Load(mSlideDuration);
  mSlides.Load(storage);
}
