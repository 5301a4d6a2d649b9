/*
 * Plays a DV camcorder: camcorder filters form the input side, playback filters the output side,
 * and the tape calls reach the device through the input set. Both sets are handed over before
 * their Create runs, so a failed Create does not take the set away again here. Tape calls look the
 * input set up afresh and do nothing if it is missing.
 */
#include "mediaruntime/CDvCamcorderPlaybackAdministrator.h"

#include <memory>

#include "mediaruntime/CDvAudioInputFilters.h"
#include "mediaruntime/CPlaybackOutputFilters.h"

bool CDvCamcorderPlaybackAdministrator::CreateInputFilters() {
  auto camcorder = std::make_unique<CDvCamcorderInputFilters>(GetGraph());
  // The names have to be set before Create, because CreateWrappers passes them to the capture
  // source only at the moment it makes it.
  camcorder->SetDisplayName(mDisplayName);
  camcorder->SetDeviceName(mDeviceName);
  SetInputFilters(std::move(camcorder));
  return GetInputFilters()->Create();
}

bool CDvCamcorderPlaybackAdministrator::CreateOutputFilters() {
  SetOutputFilters(std::make_unique<CPlaybackOutputFilters>(GetGraph()));
  return GetOutputFilters()->Create();
}

CDvCamcorderInputFilters* CDvCamcorderPlaybackAdministrator::Camcorder() const {
  // Gives null both for no input set and for one of another type, which the callers test for.
  return dynamic_cast<CDvCamcorderInputFilters*>(GetInputFilters());
}

bool CDvCamcorderPlaybackAdministrator::HasTapeControl() { return Camcorder() && Camcorder()->HasTransport(); }

void CDvCamcorderPlaybackAdministrator::Tape(void (CDvCamcorderInputFilters::*command)()) {
  if (CDvCamcorderInputFilters* camcorder = Camcorder()) (camcorder->*command)();
}

void CDvCamcorderPlaybackAdministrator::TapePlay() { Tape(&CDvCamcorderInputFilters::Play); }
void CDvCamcorderPlaybackAdministrator::TapePause() { Tape(&CDvCamcorderInputFilters::Pause); }
void CDvCamcorderPlaybackAdministrator::TapeStop() { Tape(&CDvCamcorderInputFilters::Stop); }
void CDvCamcorderPlaybackAdministrator::TapeRewind() { Tape(&CDvCamcorderInputFilters::Rewind); }
void CDvCamcorderPlaybackAdministrator::TapeFastForward() { Tape(&CDvCamcorderInputFilters::FastForward); }
void CDvCamcorderPlaybackAdministrator::TapeStepBackward() { Tape(&CDvCamcorderInputFilters::StepBackward); }
void CDvCamcorderPlaybackAdministrator::TapeStepForward() { Tape(&CDvCamcorderInputFilters::StepForward); }
