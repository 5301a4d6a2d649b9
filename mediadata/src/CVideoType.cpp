/*
 * Joins an audio type with a video output and a video codec, which are cleaned, saved and loaded
 * after it in that order.
 */
#include "mediadata/CVideoType.h"

CVideoType::CVideoType() { SetSplitterType(kSplitterAvi); }

void CVideoType::Clean() {
  CAudioType::Clean();
  mVideoOutput.Clean();
  mVideoCodec.Clean();
}

void CVideoType::SaveSelf(CPersistStorage& storage) const {
  CAudioType::SaveSelf(storage);
  mVideoOutput.Save(storage);
  mVideoCodec.Save(storage);
}

void CVideoType::LoadSelf(CPersistStorage& storage) {
  CAudioType::LoadSelf(storage);
  mVideoOutput.Load(storage);
  mVideoCodec.Load(storage);
}
