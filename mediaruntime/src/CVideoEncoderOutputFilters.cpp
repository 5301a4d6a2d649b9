/*
 * Adds the encoders chosen by name to the preview output set. The audio encoder is made only when
 * there is sound, so the sound flag and both names must be set before the wrappers are made.
 */
#include "mediaruntime/CVideoEncoderOutputFilters.h"

#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/UFilterUtils.h"

bool CVideoEncoderOutputFilters::CreateWrappers() {
  if (!CVideoPreviewOutputFilters::CreateWrappers()) return false;
  mVideoCompressor.reset(UFilterUtils::CreateVideoEncoder(mGraph, mVideoCompressorName, 0));
  // A file without sound needs no audio compressor, and the user may have chosen none.
  mAudioCompressor.reset(mHasAudio ? UFilterUtils::CreateAudioEncoder(mGraph, mAudioCompressorName, 0) : nullptr);
  return true;
}

bool CVideoEncoderOutputFilters::IsDvCompressor() {
  // A call made before CreateWrappers has set the video compressor, as on the first run of the
  // base class step, is answered by the catalogue.
  if (mVideoCompressor) return mVideoCompressor->IsDv();
  CMediaCatalogue* catalogue = CMediaCatalogue::Get();
  const CCatalogueCompressor* compressor = catalogue ? catalogue->FindVideoCompressor(mVideoCompressorName) : nullptr;
  return compressor && compressor->GetIsDv();
}
