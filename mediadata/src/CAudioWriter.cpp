/*
 * Pairs the output settings with the output file. Unlike the readers, it keeps the file's path as
 * loaded.
 */
#include "mediadata/CAudioWriter.h"

void CAudioWriter::Clean() {
  CPersistObject::Clean();
  mVideoType.Clean();
  mOutputFile.Clean();
}

void CAudioWriter::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  mVideoType.Save(storage);
  mOutputFile.Save(storage);
}

void CAudioWriter::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  mVideoType.Load(storage);
  mOutputFile.Load(storage);
}
