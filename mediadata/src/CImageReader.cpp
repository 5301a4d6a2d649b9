/*
 * Pairs an input file with the image information for it, and cleans, saves and loads the two parts
 * together, file first.
 */
#include "mediadata/CImageReader.h"

void CImageReader::Clean() {
  CPersistObject::Clean();
  mInputFile.Clean();
  mImageInfo.Clean();
}

void CImageReader::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  mInputFile.Save(storage);
  mImageInfo.Save(storage);
}

void CImageReader::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  mInputFile.Load(storage);
  mImageInfo.Load(storage);
}
