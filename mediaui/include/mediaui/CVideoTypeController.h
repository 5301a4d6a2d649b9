#pragma once
// Binds the output file type list to the container of a CVideoType and shows the sections that
// fit it: for AVI the video and audio sections (or, in the audio variant, the audio codec panel),
// for Windows Media the Windows Media panel. The summary is the container's short name and the
// shown panel's own. Every control and panel may be null.
#include "mediadata/CVideoType.h"
#include "mediaui/CSettingsController.h"

class CAudioCodecPanel;
class CComboBox;
class CExpandPanel;
class CPanel;

class CVideoTypeController : public CSettingsController {
 public:
  // `audio`: the audio output types (WAV, MP3, WMA, AVI); else the video ones (AVI, WMV).
  explicit CVideoTypeController(bool audio);

  void SetControls(CComboBox* types);
  void SetExpandPanels(CExpandPanel* video, CPanel* videoCodec, CExpandPanel* audio, CAudioCodecPanel* audioCodec,
                       CPanel* windowsMedia);
  void SetWindows(CAudioCodecPanel* audioCodec, CPanel* windowsMedia);
  void SetVideoType(CVideoType* type);
  CVideoType* GetVideoType() const { return mType.Get(); }

  void PopulateSplitterTypeCombo();
  void ReflectSplitterType();
  // The chosen entry's container into the model, then the list and sections show what it holds.
  void EnterSplitterType();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  using CSettingsController::GetText;
  char* GetText(bool& ok) override;

 private:
  bool mAudio;
  CComboBox* mTypes = nullptr;
  CWatchedPointer<CVideoType> mType;
  CExpandPanel* mVideoSection = nullptr;
  CExpandPanel* mAudioSection = nullptr;
  CPanel* mVideoCodec = nullptr;
  CAudioCodecPanel* mAudioCodec = nullptr;
  CPanel* mWindowsMedia = nullptr;
};
