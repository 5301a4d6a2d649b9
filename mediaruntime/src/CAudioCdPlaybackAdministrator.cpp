/*
 * Plays an audio CD track by putting an input set for the stored adapter, SCSI id and track on the
 * same graph as a playback output set.
 */
#include "mediaruntime/CAudioCdPlaybackAdministrator.h"

#include <memory>

#include "mediaruntime/CAudioCdInputFilters.h"
#include "mediaruntime/CPlaybackOutputFilters.h"

bool CAudioCdPlaybackAdministrator::CreateInputFilters() {
  SetInputFilters(CAudioCdInputFilters::OfTrack(GetGraph(), mAdapterId, mScsiId, mTrackNumber));
  return GetInputFilters()->Create();
}

bool CAudioCdPlaybackAdministrator::CreateOutputFilters() {
  SetOutputFilters(std::make_unique<CPlaybackOutputFilters>(GetGraph()));
  return GetOutputFilters()->Create();
}
