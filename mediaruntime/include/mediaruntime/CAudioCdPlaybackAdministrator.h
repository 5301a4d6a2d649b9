#pragma once
// Playing one track of an audio CD in the playback renderers. Where the drive has no such track,
// Create fails.
#include "mediaruntime/CDirectShowAdministrator.h"

class CAudioCdPlaybackAdministrator : public CDirectShowAdministrator {
 public:
  CAudioCdPlaybackAdministrator() = default;

  // The drive (host adapter and target id) and the track; 0 each.
  void SetAdapterId(unsigned char id) { mAdapterId = id; }
  void SetScsiId(unsigned char id) { mScsiId = id; }
  virtual void SetTrackNumber(unsigned char track) { mTrackNumber = track; }

  // The CD input set of the drive and track, created.
  bool CreateInputFilters() override;
  // The playback renderers, created.
  bool CreateOutputFilters() override;

 private:
  unsigned char mAdapterId = 0;
  unsigned char mScsiId = 0;
  unsigned char mTrackNumber = 0;
};
