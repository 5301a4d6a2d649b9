#pragma once
// A movie file and its tracks: opened read-only to learn what the file holds, then closed; each
// track is read later by a reader of its own. Only the movie family opens (QuickTime, MPEG-4,
// 3GPP, raw DV, AMR, Flash, FLIC); any other file, or one without a video or sound track, is
// no movie. A track whose figures do not fit (a duration beyond the media time line, more frames
// than a LONG counts, a picture beyond 16384 a side, sound above 768 kHz) is damaged and left out.
#include <string>
#include <vector>

#include "dshow/Types.h"

// The four-character handler types of the tracks.
inline constexpr DWORD kQtVideoTrack = 0x76696465;  // 'vide'
inline constexpr DWORD kQtSoundTrack = 0x736F756E;  // 'soun'

struct SQtTrackInfo {
  int stream = 0;  // the track's place in the file
  DWORD handlerType = 0;
  REFERENCE_TIME start = 0;     // on the movie's time line (a sound that starts late), 100-ns units
  REFERENCE_TIME duration = 0;  // from the start, 100-ns units
  LONG sampleCount = 0;         // frames of a video track (0 when the file does not say)
  LONG width = 0, height = 0;   // video: the movie box
  DWORD sampleRate = 0;         // sound, whole hertz
  WORD channels = 0;
  WORD bitsPerSample = 0;  // of the PCM the track is converted into: 8 or 16
};

class CQtMovieFile {
 public:
  // FFmpeg demuxer names of the movie family.
  static constexpr const char* kFamily = "mov,dv,amr,amrnb,amrwb,swf,flic";

  // Reads the tracks of the file at `path`; false (no tracks) when it cannot be read, is no
  // movie, or the movie toolbox is not entered (QtMovies.h).
  bool Open(const std::string& path);
  const std::vector<SQtTrackInfo>& Tracks() const { return mTracks; }

 private:
  std::vector<SQtTrackInfo> mTracks;
};
