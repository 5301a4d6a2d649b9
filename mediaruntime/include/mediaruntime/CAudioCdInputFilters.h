#pragma once
// One track of an audio CD: the CD track source behind a double buffer, so that the drive is
// read on a thread of its own. Fails at Create where no CD track source is installed.
#include <memory>

#include "mediaruntime/CAudioCdTrackFilter.h"
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/RendererWrappers.h"

class CAudioCdInputFilters : public CDirectShowInputFilters {
 public:
  explicit CAudioCdInputFilters(CDirectShowGraph* graph);
  ~CAudioCdInputFilters() override;
  // A set of the drive and the track, as the CD tasks make it.
  static std::unique_ptr<CAudioCdInputFilters> OfTrack(CDirectShowGraph* graph, unsigned char adapterId,
                                                       unsigned char scsiId, unsigned char track);

  // The drive and the track; 0 each until set; taken by CreateWrappers.
  void SetAdapterId(unsigned char id) { mAdapterId = id; }
  void SetScsiId(unsigned char id) { mScsiId = id; }
  void SetTrackNumber(unsigned char track) { mTrackNumber = track; }

  // Hands the track source the drive and the track.
  bool CreateWrappers() override;
  // The track source, then the double buffer; a failure releases both.
  bool CreateFilters() override;
  // The double buffer, then the track source.
  void Release() override;
  // The track source's output to the double buffer.
  bool ConnectFilters() override;
  // The double buffer's output while it has a pin.
  CFilterPin* GetAudioOutPin() override;

 private:
  CAudioCdTrackFilter mTrack;
  CDoubleBufferWrapper mBuffer;
  unsigned char mAdapterId = 0;
  unsigned char mScsiId = 0;
  unsigned char mTrackNumber = 0;
};
