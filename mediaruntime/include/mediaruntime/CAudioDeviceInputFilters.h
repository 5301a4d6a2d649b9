#pragma once
// Recording from a sound card: the capture device on the chosen line at the chosen level, and,
// with the level indicator, a tee whose capture branch is the audio handed on and whose preview
// branch draws the level as video. Fails at Create where no capture device exists.
#include "mediaruntime/CAudioCapture.h"
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/CInfinitePinTeeFilter.h"
#include "mediaruntime/RendererWrappers.h"

class CAudioDeviceInputFilters : public CDirectShowInputFilters {
 public:
  explicit CAudioDeviceInputFilters(CDirectShowGraph* graph);
  ~CAudioDeviceInputFilters() override;

  // The device, matched as the capture wrapper matches it, and its input line.
  void SetDeviceName(const char* name) { mDeviceName = name; }
  void SetAudioConnector(const char* name) { mConnectorName = name; }
  // Kept, and given to a created capture at once.
  void SetVolume(bool automaticGain, unsigned char volume);

  // Hands the capture its names and level.
  bool CreateWrappers() override;
  // The capture, then the tee and the indicator with the level indicator; a failure releases.
  bool CreateFilters() override;
  void Release() override;
  // Capture to tee, tee preview to indicator; never fails: without them there is no level.
  bool ConnectFilters() override;
  // The indicator's and the tee's inputs.
  void Disconnect() override;
  // The tee's capture branch with the level indicator, else the capture's output.
  CFilterPin* GetAudioOutPin() override;
  // The level picture while the indicator is connected; null without.
  CFilterPin* GetVideoOutPin() override;

 protected:
  // The screen capture's sound goes without a level picture.
  void SetWithLevelIndicator(bool with) { mWithLevelIndicator = with; }
  const CString& GetDeviceName() const { return mDeviceName; }

 private:
  bool mWithLevelIndicator = true;
  CAudioCapture mCapture;
  CString mDeviceName;
  CString mConnectorName;
  CInfinitePinTeeFilter mTee;
  CAudioIndicatorWrapper mIndicator;
  bool mAutomaticGain = true;
  unsigned char mVolume = 50;
};
