#pragma once
// Codecs and the tags the media types know them by: four-character codes for video (the
// subtype's first field), wave format tags for audio. FFmpeg's RIFF tables hold both directions.
#include "avlayer/TAvPtr.h"
#include "com/Guid.h"
#include "dshow/Types.h"

class UAvCodecTags {
 public:
  // The stream's own tag when it is a RIFF tag of its codec, else FFmpeg's RIFF tag for the
  // codec; 0 when there is none.
  static DWORD VideoFourCC(const AVCodecParameters& parameters);
  static WORD AudioFormatTag(const AVCodecParameters& parameters);
  // The codec of a four-character code (case-insensitive, as VfW codecs are) or of a format tag.
  static AVCodecID VideoCodec(DWORD fourCC);
  static AVCodecID AudioCodec(WORD formatTag);
  // The codec a compressed video or audio subtype names; AV_CODEC_ID_NONE for any other.
  static AVCodecID CodecOfSubtype(const GUID& majorType, const GUID& subtype);
  // The subtype has the four-character-code form {XXXXXXXX-0000-0010-8000-00AA00389B71}.
  static bool IsFourCCSubtype(const GUID& subtype);
};
