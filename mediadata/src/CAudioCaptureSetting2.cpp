/*
 * Describes a sound recording that starts as WAV with PCM audio. Its record is the writer's part
 * with the audio source appended, so loading has to read them in that order.
 */
#include "mediadata/CAudioCaptureSetting2.h"

CAudioCaptureSetting2::CAudioCaptureSetting2() {
  GetVideoType().SetSplitterType(kSplitterWav);
  GetAudioType().GetAudioCodec().SetAudioType(kAudioPcm);
}

void CAudioCaptureSetting2::SaveSelf(CPersistStorage& storage) const {
  CAudioWriter::SaveSelf(storage);
  mAudioSource.Save(storage);
}

void CAudioCaptureSetting2::LoadSelf(CPersistStorage& storage) {
  CAudioWriter::LoadSelf(storage);
  mAudioSource.Load(storage);
}
