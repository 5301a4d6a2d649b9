/*
 * Captures sound from an audio device, with an optional level indicator. With the indicator, the
 * capture filter feeds a tee, whose capture pin carries the sound on while its preview pin drives
 * the indicator. Without it, the sound comes straight from the capture filter.
 */
#include "mediaruntime/CAudioDeviceInputFilters.h"

namespace {

// A pin wrapper can exist without a real pin behind it; such a wrapper is turned into null.
CFilterPin* Live(CFilterPin* pin) { return pin && pin->GetPin() ? pin : nullptr; }

}  // namespace

CAudioDeviceInputFilters::CAudioDeviceInputFilters(CDirectShowGraph* graph)
    : CDirectShowInputFilters(graph),
      mCapture(graph, "Audio Capture"),
      mTee(graph, "Tee"),
      mIndicator(graph, "Audio Indicator") {}

CAudioDeviceInputFilters::~CAudioDeviceInputFilters() { CAudioDeviceInputFilters::Release(); }

void CAudioDeviceInputFilters::SetVolume(bool automaticGain, unsigned char volume) {
  mAutomaticGain = automaticGain;
  mVolume = volume;
  // Before the filter exists the values are just kept, and CreateWrappers passes them on.
  if (mCapture.GetFilter()) mCapture.SetVolume(automaticGain, volume);
}

bool CAudioDeviceInputFilters::CreateWrappers() {
  mCapture.SetDeviceName(mDeviceName);
  mCapture.SetAudioConnector(mConnectorName);
  mCapture.SetVolume(mAutomaticGain, mVolume);
  return true;
}

bool CAudioDeviceInputFilters::CreateFilters() {
  // The tee and indicator are created only when the indicator is wanted, so their absence can't
  // fail a plain capture.
  if (mCapture.Create() && (!mWithLevelIndicator || (mTee.Create() && mIndicator.Create()))) return true;
  Release();
  return false;
}

void CAudioDeviceInputFilters::Release() {
  mCapture.Release();
  mTee.Release();
  mIndicator.Release();
}

bool CAudioDeviceInputFilters::ConnectFilters() {
  if (mWithLevelIndicator && mCapture.GetOutputPin()->Connect(mTee.GetInputPin()))
    mTee.GetPreviewPin()->Connect(mIndicator.GetInputPin());
  return true;
}

void CAudioDeviceInputFilters::Disconnect() {
  mIndicator.GetInputPin()->Disconnect();
  mTee.GetInputPin()->Disconnect();
}

CFilterPin* CAudioDeviceInputFilters::GetAudioOutPin() {
  if (mWithLevelIndicator) return mTee.GetCapturePin();
  return Live(mCapture.GetOutputPin());
}

CFilterPin* CAudioDeviceInputFilters::GetVideoOutPin() {
  // The indicator's output serves as the video pin, but only while its input is connected.
  if (!mWithLevelIndicator || !mIndicator.GetInputPin()->GetConnectedPin()) return nullptr;
  return mIndicator.GetOutputPin();
}
