#pragma once
// Keeps a slide show's slide duration following its soundtrack while the automatic duration is
// on: the soundtrack's length shared out over the slides. Automatic duration needs a soundtrack,
// so it goes off when the soundtrack's path is cleared.
#include "mediadata/CModelMonitor.h"
#include "mediadata/CSlideShow.h"

class CSlideShowMonitor : public CModelMonitor {
 public:
  CSlideShowMonitor() = default;
  // A copy listens to the same objects.
  CSlideShowMonitor(const CSlideShowMonitor& other);
  CSlideShowMonitor& operator=(const CSlideShowMonitor& other);

  // Listens to the show, its slides, its soundtrack file and its input description instead of
  // the old ones'; then checks the automatic duration once. The slide duration is left until
  // one of them changes.
  void SetSlideShow(CSlideShow* show);
  void SetSlides(CPersistList* slides);
  void SetAudioFile(CPersistFile* file);
  // Its duration is the soundtrack's length.
  void SetVideoInput(CVideoInput* input);

  void Update() { UpdateAutoDuration(); }
  // The automatic duration set again, so that it is validated again.
  void UpdateAutoDuration();
  // Automatic: the soundtrack's length over the slide count, 3 s without slides. Otherwise
  // 3 s when the duration is 0, else it stays. Nothing without a show.
  void UpdateSlideDuration();

  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 protected:
  void Forget(const CBroadcaster* gone) override;

 private:
  CWatchedPointer<CSlideShow> mSlideShow;
  CWatchedPointer<CPersistList> mSlides;
  CWatchedPointer<CPersistFile> mAudioFile;
  CWatchedPointer<CVideoInput> mVideoInput;
};
