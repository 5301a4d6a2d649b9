#pragma once
// A CD conversion: output settings, the output folder (the output file of the writer part) and
// the disc's tracks, which the batch owns. The tracks describe the disc in the drive, so they are
// not part of the record: a load keeps them.
#include "enginebase/CPersistList.h"
#include "mediadata/CAudioCdReader.h"
#include "mediadata/CAudioWriter.h"

class CAudioCdBatch : public CPersistClass<CAudioCdBatch, CAudioWriter> {
 public:
  static constexpr LONG kType = MakeFourCharCode("acdb");
  static const CMetaClass sMetaClass;

  // WAV with PCM audio.
  CAudioCdBatch();
  CAudioCdBatch(const CAudioCdBatch& other);
  // The writer part, and clones of the other's tracks in place of these.
  CAudioCdBatch& operator=(const CAudioCdBatch& other) = default;

  // Appended; the list announces it (kListItemAddedCode, index -1) and owns it from then on.
  // Null is ignored.
  void AddTrack(CAudioCdReader* track);
  // Taken out without being deleted (kListItemRemovedCode): the caller owns it again.
  void RemoveTrack(CAudioCdReader* track);
  // Null outside 0 to the count - 1.
  CAudioCdReader* GetTrack(int index) const;
  // -1 when the track is not in this batch.
  int GetTrackIndex(const CAudioCdReader* track) const { return mTracks.GetIndex(track); }
  int GetTrackCount() const { return mTracks.GetItemCount(); }
  // For list displays, which listen to it.
  CPersistList* GetTracks() { return &mTracks; }

 private:
  CPersistList mTracks;
};
