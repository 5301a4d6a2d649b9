/*
 * Combines the container with the audio encoder and the Windows Media settings, starting as WAV.
 * The two codec parts follow the media info in the record, audio encoder first.
 */
#include "mediadata/CAudioType.h"

CAudioType::CAudioType() { SetSplitterType(kSplitterWav); }

void CAudioType::Clean() {
  CMediaInfo::Clean();
  mAudioCodec.Clean();
  mWmCodec.Clean();
}

void CAudioType::SaveSelf(CPersistStorage& storage) const {
  CMediaInfo::SaveSelf(storage);
  mAudioCodec.Save(storage);
  mWmCodec.Save(storage);
}

void CAudioType::LoadSelf(CPersistStorage& storage) {
  CMediaInfo::LoadSelf(storage);
  mAudioCodec.Load(storage);
  mWmCodec.Load(storage);
}
