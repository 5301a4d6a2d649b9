/*
 * The codec is taken by reference, so the settings land in the job's own audio type.
 */
#include "CPresetConvertAudio.h"

CPresetConvertAudio::CPresetConvertAudio() {
  GetVideoType().SetSplitterType(kSplitterMpeg1);
  CAudioCodec& codec = GetAudioType().GetAudioCodec();
  codec.SetAudioType(kAudioMp3);
  codec.SetSampleRate(44100);
  codec.SetChannelCount(2);
  codec.SetBitsPerSample(16);
}
