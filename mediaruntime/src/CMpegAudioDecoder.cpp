/*
 * Wraps an MPEG audio decoder and picks which half of a dual-channel stream is heard.
 */
#include "mediaruntime/CMpegAudioDecoder.h"

#include "mediaruntime/TComRef.h"

// Shared by the decoders: 1 is left, 2 is right, and another value, such as this 3, merges both.
int CMpegAudioDecoder::sChannel = 3;

namespace {

ULONG DualMode(int channel) {
  if (channel == 1) return AM_MPEG_AUDIO_DUAL_LEFT;
  if (channel == 2) return AM_MPEG_AUDIO_DUAL_RIGHT;
  return AM_MPEG_AUDIO_DUAL_MERGE;
}

}  // namespace

CMpegAudioDecoder::~CMpegAudioDecoder() { CMpegAudioDecoder::Release(); }

bool CMpegAudioDecoder::Create() {
  if (!CDirectShowFilter::Create()) return false;
  // A filter without this interface still counts as created; Configure then does nothing.
  if (!mDecoder) mFilter->QueryInterface(IID_IMpegAudioDecoder, reinterpret_cast<void**>(&mDecoder));
  Configure();
  return true;
}

void CMpegAudioDecoder::Release() {
  ReleaseRef(mDecoder);
  CAudioDecoderFilter::Release();
}

void CMpegAudioDecoder::Configure() {
  if (mDecoder) mDecoder->put_DualMode(DualMode(sChannel));
}
