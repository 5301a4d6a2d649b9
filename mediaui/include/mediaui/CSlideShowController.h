#pragma once
// Edits how long each slide of a show stays: a number of seconds chosen or typed, or automatic,
// where the show's length follows its soundtrack (which only a show with a soundtrack allows).
#include "mediaui/CSettingsController.h"

class CButton;
class CEntryCombo;
class CPersistFile;
class CSlideShow;

class CSlideShowController : public CSettingsController {
 public:
  CSlideShowController() = default;
  ~CSlideShowController() override;

  // Nulls unbind.
  void SetControls(CButton* automatic, CButton* manual, CEntryCombo* duration);
  // Null shows no show; the same show again does nothing.
  void SetSlideShow(CSlideShow* show);
  CSlideShow* GetSlideShow() const { return mShow.Get(); }
  // The soundtrack; only rebinds.
  void SetAudioFile(CPersistFile* file);

  // The items "1" to "8", seconds.
  void PopulateDurationCombo();
  // Automatic is open only with a soundtrack.
  void ReflectAudioFile();
  // The radio of the show's choice; the duration is typed or chosen only when not automatic.
  void ReflectAutoDuration();
  // Whole seconds from 1 to 8 as the list's item, any other duration as "%.2f" in the field.
  void ReflectDuration();
  void EnterAutoDuration();
  void EnterManualDuration();
  // The item chosen, and the text committed in the field.
  void EnterDuration();
  void EnterDurationByEditing();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 private:
  void EnterAutoDuration(bool automatic);
  void EnterDuration(double seconds);

  CWatchedPointer<CSlideShow> mShow;
  CWatchedPointer<CPersistFile> mAudioFile;
  CButton* mManual = nullptr;
  CButton* mAutomatic = nullptr;
  CEntryCombo* mDuration = nullptr;
};
