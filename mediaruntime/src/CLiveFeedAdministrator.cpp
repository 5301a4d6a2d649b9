/*
 * Builds the two ends of a live feed graph: a webcam and sound input set, and playback renderers
 * as output.
 */
#include "mediaruntime/CLiveFeedAdministrator.h"

#include <memory>

#include "mediaruntime/CPlaybackOutputFilters.h"
#include "mediaruntime/CWebCamInputFilters.h"

bool CLiveFeedAdministrator::CreateInputFilters() {
  auto webcam = std::make_unique<CWebCamInputFilters>(GetGraph());
  webcam->SetVideoDeviceName(mVideoSource);
  webcam->SetDeviceName(mAudioSource);
  webcam->SetAudioConnector(mAudioConnector);
  // The set is handed over by move, so Create has to go through GetInputFilters.
  SetInputFilters(std::move(webcam));
  return GetInputFilters()->Create();
}

bool CLiveFeedAdministrator::CreateOutputFilters() {
  SetOutputFilters(std::make_unique<CPlaybackOutputFilters>(GetGraph()));
  return GetOutputFilters()->Create();
}
