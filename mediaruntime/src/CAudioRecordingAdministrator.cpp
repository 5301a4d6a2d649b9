/*
 * Records sound to a file from either an audio device or a DV camcorder. CreateInputFilters picks
 * the input set by whether the system knows the source name as an audio device, and the other
 * methods use dynamic_cast to find out which set is in use.
 */
#include "mediaruntime/CAudioRecordingAdministrator.h"

#include <memory>

#include "mediaruntime/CAudioDeviceInputFilters.h"
#include "mediaruntime/CAudioOutputFilters.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CDvAudioInputFilters.h"

void CAudioRecordingAdministrator::SetVolume(bool automaticGain, unsigned char volume) {
  mSetVolume = automaticGain;
  mVolume = volume;
  // A device set already in place gets the change at once; otherwise the stored values are used
  // when one is created.
  if (auto* device = dynamic_cast<CAudioDeviceInputFilters*>(GetInputFilters())) device->SetVolume(automaticGain, volume);
}

bool CAudioRecordingAdministrator::IsCatalogueDevice() const {
  return CDirectShowSystem::GetAudioDeviceByName(mAudioSource) != nullptr;
}

bool CAudioRecordingAdministrator::CreateInputFilters() {
  if (IsCatalogueDevice()) {
    auto device = std::make_unique<CAudioDeviceInputFilters>(GetGraph());
    device->SetDeviceName(mAudioSource);
    device->SetAudioConnector(mAudioConnector);
    device->SetVolume(mSetVolume, mVolume);
    SetInputFilters(std::move(device));
  } else {
    auto camcorder = std::make_unique<CDvAudioInputFilters>(GetGraph());
    camcorder->SetDisplayName(mAudioSource);
    SetInputFilters(std::move(camcorder));
  }
  return GetInputFilters()->Create();
}

void CAudioRecordingAdministrator::SetupOutputFilters() {
  CAudioWriterAdministrator::SetupOutputFilters();
  // Preview makes the output set's Connect link a video pin as well, if it is given one.
  if (CAudioOutputFilters* filters = GetAudioOutputFilters()) filters->SetPreview(true);
}

bool CAudioRecordingAdministrator::Play() {
  const bool playing = CAudioWriterAdministrator::Play();
  // The camcorder is started after the graph, whatever the graph's start returned, and doesn't
  // affect the result.
  if (auto* camcorder = dynamic_cast<CDvAudioInputFilters*>(GetInputFilters())) camcorder->Play();
  return playing;
}
