/*
 * Builds the source half of a graph that reads one audio CD track: the track source feeds a buffer
 * filter, and later stages take the sound from the buffer's output pin. The adapter, SCSI id and
 * track number must be set before CreateWrappers runs, as it copies them to the track filter.
 */
#include "mediaruntime/CAudioCdInputFilters.h"

CAudioCdInputFilters::CAudioCdInputFilters(CDirectShowGraph* graph)
    : CDirectShowInputFilters(graph), mTrack(graph, "Audio Track"), mBuffer(graph, "Double Buffer") {}

CAudioCdInputFilters::~CAudioCdInputFilters() { CAudioCdInputFilters::Release(); }

bool CAudioCdInputFilters::CreateWrappers() {
  mTrack.SetAdapterId(mAdapterId);
  mTrack.SetScsiId(mScsiId);
  mTrack.SetTrackNumber(mTrackNumber);
  return true;
}

// If either filter fails, both are released, so no half-built set is left.
bool CAudioCdInputFilters::CreateFilters() {
  if (mTrack.Create() && mBuffer.Create()) return true;
  Release();
  return false;
}

void CAudioCdInputFilters::Release() {
  mBuffer.Release();
  mTrack.Release();
}

bool CAudioCdInputFilters::ConnectFilters() { return mTrack.GetOutputPin()->Connect(mBuffer.GetInputPin()); }

// Null until the wrapper holds a real pin, so callers need a single check.
CFilterPin* CAudioCdInputFilters::GetAudioOutPin() {
  CFilterPin* pin = mBuffer.GetOutputPin();
  return pin && pin->GetPin() ? pin : nullptr;
}

std::unique_ptr<CAudioCdInputFilters> CAudioCdInputFilters::OfTrack(CDirectShowGraph* graph, unsigned char adapterId,
                                                                    unsigned char scsiId, unsigned char track) {
  auto filters = std::make_unique<CAudioCdInputFilters>(graph);
  filters->SetAdapterId(adapterId);
  filters->SetScsiId(scsiId);
  filters->SetTrackNumber(track);
  return filters;
}
