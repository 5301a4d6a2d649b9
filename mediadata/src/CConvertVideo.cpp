/*
 * Starts a new video job with AVI output and PCM sound.
 */
#include "mediadata/CConvertVideo.h"

CConvertVideo::CConvertVideo() {
  GetVideoType().SetSplitterType(kSplitterAvi);
  GetAudioType().GetAudioCodec().SetAudioType(kAudioPcm);
}
