/*
 * Joins a camera to the audio device set, with HasSound as the switch for the audio half. Without
 * sound the audio steps are skipped and count as passed, and the audio pin is null.
 */
#include "mediaruntime/CWebCamInputFilters.h"

CWebCamInputFilters::CWebCamInputFilters(CDirectShowGraph* graph)
    : CAudioDeviceInputFilters(graph), mVideo(graph, "Video Capture") {}

CWebCamInputFilters::~CWebCamInputFilters() { CWebCamInputFilters::Release(); }

bool CWebCamInputFilters::CreateWrappers() {
  if (HasSound() && !CAudioDeviceInputFilters::CreateWrappers()) return false;
  mVideo.SetDeviceName(mVideoDeviceName);
  return true;
}

bool CWebCamInputFilters::CreateFilters() {
  // The camera is created only after the sound. If either fails both are released, so the set is
  // complete or empty.
  if ((!HasSound() || CAudioDeviceInputFilters::CreateFilters()) && mVideo.Create()) return true;
  Release();
  return false;
}

void CWebCamInputFilters::Release() {
  mVideo.Release();
  CAudioDeviceInputFilters::Release();
}

CFilterPin* CWebCamInputFilters::GetVideoOutPin() {
  CFilterPin* output = mVideo.GetOutputPin();
  // A wrapper that holds no pin yet is reported as null.
  return output && output->GetPin() ? output : nullptr;
}

bool CWebCamInputFilters::ConnectFilters() { return !HasSound() || CAudioDeviceInputFilters::ConnectFilters(); }

CFilterPin* CWebCamInputFilters::GetAudioOutPin() { return HasSound() ? CAudioDeviceInputFilters::GetAudioOutPin() : nullptr; }
