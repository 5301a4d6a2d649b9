/*
 * Keeps a list of CD tracks to convert, with WAV and PCM as the starting output.
 */
#include "mediadata/CAudioCdBatch.h"

CAudioCdBatch::CAudioCdBatch() : mTracks(true, CAudioCdReader::kType) {
  GetVideoType().SetSplitterType(kSplitterWav);
  GetAudioType().GetAudioCodec().SetAudioType(kAudioPcm);
}

// The default constructor runs first, so the list has its element type before the assignment fills
// it.
CAudioCdBatch::CAudioCdBatch(const CAudioCdBatch& other) : CAudioCdBatch() { *this = other; }

void CAudioCdBatch::AddTrack(CAudioCdReader* track) {
  if (track) mTracks.Add(track);
}

void CAudioCdBatch::RemoveTrack(CAudioCdReader* track) { mTracks.Remove(track); }

CAudioCdReader* CAudioCdBatch::GetTrack(int index) const {
  return static_cast<CAudioCdReader*>(mTracks.GetAt(index));
}
