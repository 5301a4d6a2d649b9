/*
 * Groups an input file, its description and an output file into one item of a conversion. The
 * parts are cleaned, saved and loaded in the same order.
 */
#include "mediadata/CAudioReader.h"

void CAudioReader::Clean() {
  CPersistObject::Clean();
  mInputFile.Clean();
  mVideoInput.Clean();
  mOutputFile.Clean();
}

void CAudioReader::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  mInputFile.Save(storage);
  mVideoInput.Save(storage);
  mOutputFile.Save(storage);
}

void CAudioReader::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  mInputFile.Load(storage);
  mVideoInput.Load(storage);
  mOutputFile.Load(storage);
  // Only the file name of the output is kept from a record; the input's path stays as loaded.
  mOutputFile.KeepFileNameOnly();
}
