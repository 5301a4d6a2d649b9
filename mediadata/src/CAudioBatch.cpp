/*
 * Starts a new list with WAV as container and PCM as encoder.
 */
#include "mediadata/CAudioBatch.h"

CAudioBatch::CAudioBatch() {
  GetVideoType().SetSplitterType(kSplitterWav);
  GetAudioType().GetAudioCodec().SetAudioType(kAudioPcm);
}
