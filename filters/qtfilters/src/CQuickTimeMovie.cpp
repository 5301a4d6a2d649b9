/*
 * Holds the movie's readable tracks and passes each seek and stop to all of them. Duration and
 * stop are the latest of any track, while the position is the first track's alone. The tracks are
 * owned here, so a pointer from GetTrack is good only until Close or the next Open.
 */
#include "qtfilters/CQuickTimeMovie.h"

#include <algorithm>

#include "qtfilters/CQuickTimeAudioTrack.h"
#include "qtfilters/CQuickTimeVideoTrack.h"

CQuickTimeMovie::~CQuickTimeMovie() = default;

bool CQuickTimeMovie::Open() {
  Close();
  // Needed only during this call: each track keeps its own copy of the path and the track info.
  CQtMovieFile file;
  if (!file.Open(GetFileName())) return false;
  for (const SQtTrackInfo& info : file.Tracks()) {
    std::unique_ptr<CQuickTimeTrack> track;
    if (info.handlerType == kQtVideoTrack)
      track = std::make_unique<CQuickTimeVideoTrack>(GetFileName(), info);
    else
      track = std::make_unique<CQuickTimeAudioTrack>(GetFileName(), info);
    // Opened once to see that it reads; each pin opens it again on its own thread.
    if (!track->Open()) continue;
    track->Close();
    mTracks.push_back(std::move(track));
  }
  // An unreadable track is left out without failing the movie; only a movie with no track left
  // fails.
  return !mTracks.empty();
}

void CQuickTimeMovie::Close() { mTracks.clear(); }

CQuickTimeTrack* CQuickTimeMovie::GetTrack(int index) const {
  return index >= 0 && index < GetTrackCount() ? mTracks[static_cast<size_t>(index)].get() : nullptr;
}

// Tracks that end at 10 s and 12.5 s give 12.5; no tracks give 0.
double CQuickTimeMovie::GetDuration() {
  double duration = 0;
  for (const auto& track : mTracks) duration = std::max(duration, track->GetEndSeconds());
  return duration;
}

double CQuickTimeMovie::GetCurrentPosition() {
  return mTracks.empty() ? 0 : mTracks.front()->GetPosition();
}

double CQuickTimeMovie::GetStopPosition() {
  double stop = 0;
  for (const auto& track : mTracks) stop = std::max(stop, track->GetStopSeconds());
  return stop;
}

void CQuickTimeMovie::SetStartPosition(double seconds) {
  for (const auto& track : mTracks) track->Seek(seconds);
}

void CQuickTimeMovie::SetStopPosition(double seconds) {
  for (const auto& track : mTracks) track->SetStop(seconds);
}
