/*
 * Sets up a recording from a camera, with sound only if an audio device is named. The input set
 * gets its device names before Create, and the same audio name tells the output set whether to
 * expect sound.
 */
#include "mediaruntime/CWebCamAdministrator.h"

#include <memory>

#include "mediaruntime/CVideoOutputFilters.h"
#include "mediaruntime/CWebCamInputFilters.h"

bool CWebCamAdministrator::CreateInputFilters() {
  auto webcam = std::make_unique<CWebCamInputFilters>(GetGraph());
  webcam->SetDeviceName(mAudioDevice);
  webcam->SetAudioConnector(mAudioConnector);
  webcam->SetVideoDeviceName(mVideoDevice);
  SetInputFilters(std::move(webcam));
  if (GetInputFilters()->Create()) return true;
  // A set that failed is released and removed, so no half-built input stays behind.
  GetInputFilters()->Release();
  SetInputFilters(nullptr);
  return false;
}

void CWebCamAdministrator::ConfigOutputFilters() {
  HandOutputSettings(GetVideoSettings(), !mAudioDevice.IsEmpty());
  if (CVideoOutputFilters* filters = GetVideoOutputFilters()) filters->SetRegulateTimecode(false);
}
