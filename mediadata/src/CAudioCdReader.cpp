/*
 * Joins a CD track with its output file, and cleans, saves and loads them in that order.
 */
#include "mediadata/CAudioCdReader.h"

void CAudioCdReader::Clean() {
  CPersistObject::Clean();
  mTrack.Clean();
  mOutputFile.Clean();
}

void CAudioCdReader::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  mTrack.Save(storage);
  mOutputFile.Save(storage);
}

void CAudioCdReader::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  mTrack.Load(storage);
  mOutputFile.Load(storage);
  // Must come after the load, which brings in the path to be shortened.
  mOutputFile.KeepFileNameOnly();
}
