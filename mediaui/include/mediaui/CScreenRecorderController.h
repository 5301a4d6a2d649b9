#pragma once
// Binds the screen recorder's own settings: whether the program window is minimised while it
// records, and the sound panels, in use only while sound is recorded with the screen.
#include "mediadata/CScreenRecorderSetting.h"
#include "mediaui/CSettingsController.h"

class CButton;
class CPanel;

class CScreenRecorderController : public CSettingsController {
 public:
  // Listens to the setting and its screen input instead of the old ones and refreshes; the same
  // setting again does nothing.
  void SetScreenRecorder(CScreenRecorderSetting* setting);
  CScreenRecorderSetting* GetScreenRecorder() const { return mSetting.Get(); }
  // Either may be null.
  void SetRecorderControls(CButton* minimize);
  void SetAudioPanels(CPanel* first, CPanel* second);

  void ReflectMinimizeWhenCapture();
  // Each sound panel is in use exactly when the screen input records sound.
  void ReflectCaptureAudio();
  // The box into the setting; a state it does not take is shown back as stored.
  void EnterMinimizeWhenCapture();

  void Refresh() override;
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 private:
  CWatchedPointer<CScreenRecorderSetting> mSetting;
  CWatchedPointer<CScreenInput> mScreenInput;
  CButton* mMinimize = nullptr;
  CPanel* mAudioPanels[2] = {nullptr, nullptr};
};
