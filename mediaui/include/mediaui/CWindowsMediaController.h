#pragma once
// Binds the Windows Media format version and profile of an output to their controls: only the
// versions the catalogue has profiles of, and only the profiles of the chosen version that carry
// sound and, by the audio flag, no video (a sound file) or video too. The profile is also stepped
// through with the previous and next buttons and chosen from the whole list in a selector.
#include "mediaui/CSettingsController.h"
#include "mediadata/CWmCodec.h"

class CButton;
class CComboBox;
class CStatic;

class CWindowsMediaController : public CSettingsController {
 public:
  using CSettingsController::GetText;

  // True: sound-only profiles; false: profiles with video and sound.
  explicit CWindowsMediaController(bool audio = false) : mAudio(audio) {}

  // Any control may be null.
  void SetControls(CComboBox* versions, CComboBox* profiles);
  // The buttons are kept for the panel; the static shows the profile's name.
  void SetProfileControls(CStatic* profile, CButton* select, CButton* previous, CButton* next);
  // Listens to the codec instead of the old one and refreshes; the same codec again does nothing.
  void SetWmCodec(CWmCodec* codec);
  CWmCodec* GetWmCodec() const { return mWmCodec.Get(); }

  // "%d" of each version from 1 to 9 the catalogue has a profile of.
  void PopulateVersionCombo();
  // The names of the profiles of the codec's version that suit the audio flag, in catalogue order.
  void PopulateProfileCombo();
  // Selects the version, then lists its profiles and shows the codec's.
  void ReflectVersion();
  void ReflectProfile();
  void EnterVersion();
  void EnterProfile();
  // The listed profiles in a selector, the codec's preselected; the one confirmed is taken.
  void PromptProfile();
  // The profile listed above or below the selected one; the first when none is selected.
  void PreviousProfile();
  void NextProfile();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The profile's name; `valid` is left as it is.
  char* GetText(bool& valid) override;

 private:
  // The profile listed at `index` into the codec; shown when it changed.
  void TakeProfileAt(int index);

  bool mAudio;
  CComboBox* mVersions = nullptr;
  CComboBox* mProfiles = nullptr;
  CStatic* mProfile = nullptr;
  CButton* mSelect = nullptr;
  CButton* mPrevious = nullptr;
  CButton* mNext = nullptr;
  CWatchedPointer<CWmCodec> mWmCodec;
};
