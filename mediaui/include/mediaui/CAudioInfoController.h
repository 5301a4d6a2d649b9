#pragma once
// Shows what the probe found of an input's sound: the sample rate, stereo or mono (radios that
// only show it) and the sample size. Every control may be null.
#include "mediadata/CAudioInfo.h"
#include "mediaui/CSettingsController.h"

class CButton;
class CStatic;

class CAudioInfoController : public CSettingsController {
 public:
  CAudioInfoController() = default;
  ~CAudioInfoController() override;

  void SetControls(CStatic* sampleRate, CButton* stereo, CButton* mono, CStatic* bits);
  void SetAudioInfo(CAudioInfo* info);

  // The sample rate's text of the audio settings ("44.1 khz - CD Quality"), empty for another.
  static CString GetSampleRateText(ULONG rate);

  void ReflectSampleRate();
  // Two channels check and enable "Stereo" and clear and disable "Mono"; any other count the
  // other way round.
  void ReflectChannelCount();
  // "8", or "16" for any other size.
  void ReflectBitsPerSample();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 private:
  CStatic* mSampleRate = nullptr;
  CButton* mStereo = nullptr;
  CButton* mMono = nullptr;
  CStatic* mBits = nullptr;
  CWatchedPointer<CAudioInfo> mInfo;
};
