/*
 * Keeps a slide show's timing in step with its soundtrack and its number of slides. It watches the
 * show, its slide list, its audio file and its video input, and Respond turns their change codes
 * into one of two updates. A changed file path rechecks automatic mode; a changed length, list or
 * mode recalculates the slide duration.
 */
#include "mediadata/CSlideShowMonitor.h"

namespace {

constexpr double kDefaultSlideDuration = 3.0;

}  // namespace

CSlideShowMonitor::CSlideShowMonitor(const CSlideShowMonitor& other) : CModelMonitor() {
  *this = other;
}

CSlideShowMonitor& CSlideShowMonitor::operator=(const CSlideShowMonitor& other) {
  // Sets the reference directly and not through SetSlideShow, so the other three come from the
  // copied monitor and Update does not run.
  mSlideShow.Set(*this, other.mSlideShow.Get());
  SetSlides(other.mSlides.Get());
  SetAudioFile(other.mAudioFile.Get());
  SetVideoInput(other.mVideoInput.Get());
  return *this;
}

void CSlideShowMonitor::SetSlideShow(CSlideShow* show) {
  // A false from Set leaves the other references alone and skips the update.
  if (!mSlideShow.Set(*this, show)) return;
  SetSlides(show ? &show->GetSlides() : nullptr);
  SetAudioFile(show ? &show->GetInputFile() : nullptr);
  SetVideoInput(show ? &show->GetVideoInput() : nullptr);
  Update();
}

void CSlideShowMonitor::SetSlides(CPersistList* slides) { mSlides.Set(*this, slides); }

void CSlideShowMonitor::SetAudioFile(CPersistFile* file) { mAudioFile.Set(*this, file); }

void CSlideShowMonitor::SetVideoInput(CVideoInput* input) { mVideoInput.Set(*this, input); }

void CSlideShowMonitor::UpdateAutoDuration() {
  // Setting the mode to its own value looks pointless, but it runs the validator again: if the
  // file path is now empty, true becomes false.
  if (CSlideShow* show = mSlideShow.Get()) show->SetAutoDuration(show->GetAutoDuration());
}

void CSlideShowMonitor::UpdateSlideDuration() {
  CSlideShow* show = mSlideShow.Get();
  if (!show) return;
  if (!show->GetAutoDuration()) {
    // In manual mode only a missing duration is filled in; one already chosen stays.
    if (show->GetSlideDuration() == 0) show->SetSlideDuration(kDefaultSlideDuration);
    return;
  }
  const int count = show->GetSlideCount();
  // Handled apart, as the length is divided by the count below. Otherwise a soundtrack of 120
  // seconds with 40 slides gives 3 seconds each.
  if (count == 0) {
    show->SetSlideDuration(kDefaultSlideDuration);
    return;
  }
  const CVideoInput* soundtrack = mVideoInput.Get();
  // A length of 0 gives 0, which the show refuses: the duration then stays.
  show->SetSlideDuration(soundtrack ? soundtrack->GetDuration() / count : 0);
}

// The soundtrack's length is announced with the code of the setter it is set through, so both
// codes of the input description are answered.
bool CSlideShowMonitor::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // The sender is checked as well as the code, since other files may use the same code.
  if (code == kPersistFileFilePathCode && mAudioFile.IsSentBy(sender)) {
    UpdateAutoDuration();
    return true;
  }
  const bool lengthChanged = (code == kAudioInputDurationCode || code == kVideoInputDurationCode) &&
                             mVideoInput.IsSentBy(sender);
  const bool slidesChanged =
      (code == kListItemAddedCode || code == kListItemRemovedCode) && mSlides.IsSentBy(sender);
  const bool modeChanged = code == kSlideShowAutoDurationCode && mSlideShow.IsSentBy(sender);
  // Unlike the file path case, these messages still go on to the base class.
  if (lengthChanged || slidesChanged || modeChanged) UpdateSlideDuration();
  return CModelMonitor::Respond(code, sender, value1, value2);
}

void CSlideShowMonitor::Forget(const CBroadcaster* gone) {
  // The caller does not say which object has gone, so all four references are told.
  mSlideShow.Forget(gone);
  mSlides.Forget(gone);
  mAudioFile.Forget(gone);
  mVideoInput.Forget(gone);
}
