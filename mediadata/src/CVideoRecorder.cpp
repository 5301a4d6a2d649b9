/*
 * Adds a video source and an audio source to the writer settings. The sources follow the writer
 * part in the record, video before audio, when saving and loading alike.
 */
#include "mediadata/CVideoRecorder.h"

CVideoRecorder::CVideoRecorder() { GetVideoType().SetSplitterType(kSplitterWindowsMedia); }

void CVideoRecorder::Clean() {
  CAudioWriter::Clean();
  mVideoSource.Clean();
  mAudioSource.Clean();
}

void CVideoRecorder::SaveSelf(CPersistStorage& storage) const {
  CAudioWriter::SaveSelf(storage);
  mVideoSource.Save(storage);
  mAudioSource.Save(storage);
}

void CVideoRecorder::LoadSelf(CPersistStorage& storage) {
  CAudioWriter::LoadSelf(storage);
  mVideoSource.Load(storage);
  mAudioSource.Load(storage);
}
