#pragma once
// A movie file as track readers: one per video and sound track, each reading the file through
// its own demuxer, so the pins' workers never share a reader. QuickTime is started for as long as
// the movie lives: the tracks read while it is.
#include <memory>
#include <vector>

#include "qtfilters/CMediaReader.h"
#include "qtfilters/CQuickTimeTrack.h"
#include "qtfilters/StQuickTime.h"

class CQuickTimeMovie : public CMediaReader {
 public:
  ~CQuickTimeMovie() override;

  // Closes, then makes a reader for every video and sound track of the file that opens; false
  // (no tracks) for a file that is no movie or has none.
  bool Open() override;
  void Close() override;
  // The longest track's duration; 0 without tracks.
  double GetDuration() override;
  // The first track's position (a closed track's is 0 unless it was sought); 0 without tracks.
  // Whether a track is open belongs to its worker, so it is not asked.
  double GetCurrentPosition() override;
  // The latest track stop.
  double GetStopPosition() override;
  void SetStartPosition(double seconds) override;
  void SetStopPosition(double seconds) override;

  int GetTrackCount() const { return static_cast<int>(mTracks.size()); }
  CQuickTimeTrack* GetTrack(int index) const;

 private:
  StQuickTime mQuickTime;  // before the tracks, which read through it
  std::vector<std::unique_ptr<CQuickTimeTrack>> mTracks;
};
