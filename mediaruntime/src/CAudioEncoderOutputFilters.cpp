/*
 * Adds an audio encoder, made from the compressor name, to the base's output wrappers.
 */
#include "mediaruntime/CAudioEncoderOutputFilters.h"

#include "mediaruntime/UFilterUtils.h"

bool CAudioEncoderOutputFilters::CreateWrappers() {
  if (!CAudioOutputFilters::CreateWrappers()) return false;
  mAudioCompressor.reset(UFilterUtils::CreateAudioEncoder(mGraph, mCompressorName, 0));
  return true;
}
