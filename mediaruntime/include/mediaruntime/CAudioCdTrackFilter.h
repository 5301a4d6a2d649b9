#pragma once
// One track of an audio CD, through the CD track source (not installed on this platform).
#include "dshow/ClassIds.h"
#include "dshow/Sources.h"
#include "mediaruntime/TSettingsSource.h"

class CAudioCdTrackFilter : public TSettingsSource<IAudioCdTrackSource, IID_IAudioCdTrackSource> {
 public:
  CAudioCdTrackFilter(CDirectShowGraph* graph, const char* name);

  // The drive and the track; 0 each until set.
  void SetAdapterId(unsigned char id) { mAdapterId = id; }
  void SetScsiId(unsigned char id) { mScsiId = id; }
  void SetTrackNumber(unsigned char track) { mTrackNumber = track; }

  // Creates the source and gives it the adapter, SCSI id and track; false, released, when it
  // cannot be created or has no IAudioCdTrackSource.
  bool Create() override;

 private:
  unsigned char mAdapterId = 0;
  unsigned char mScsiId = 0;
  unsigned char mTrackNumber = 0;
};
