/*
 * Creates the CD track source and, once its settings interface is there, tells it which adapter,
 * SCSI id and track to read.
 */
#include "mediaruntime/CAudioCdTrackFilter.h"

CAudioCdTrackFilter::CAudioCdTrackFilter(CDirectShowGraph* graph, const char* name) : TSettingsSource(graph, name) {
  Describe(CLSID_AudioCdTrackSource, EPromptKind::kReinstall);
}

bool CAudioCdTrackFilter::Create() {
  if (!CreateWithSettings()) return false;
  mSettings->SetAdapterId(mAdapterId);
  mSettings->SetScsiId(mScsiId);
  mSettings->SetTrackNumber(mTrackNumber);
  return true;
}
