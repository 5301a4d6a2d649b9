#include "avlayer/UAvCodecTags.h"

#include "dshow/MediaTypes.h"

namespace {

const AVCodecTag* const kVideoTags[] = {avformat_get_riff_video_tags(), nullptr};
const AVCodecTag* const kAudioTags[] = {avformat_get_riff_audio_tags(), nullptr};

}  // namespace

DWORD UAvCodecTags::VideoFourCC(const AVCodecParameters& parameters) {
  // Containers other than RIFF put their own codes in codec_tag (a transport stream's stream
  // type): the stream's code counts only when it names the same codec in the RIFF table.
  if (parameters.codec_tag && av_codec_get_id(kVideoTags, parameters.codec_tag) == parameters.codec_id)
    return parameters.codec_tag;
  return av_codec_get_tag(kVideoTags, parameters.codec_id);
}

WORD UAvCodecTags::AudioFormatTag(const AVCodecParameters& parameters) {
  // As for video; and only a 16-bit code is a format tag.
  if (parameters.codec_tag && parameters.codec_tag <= 0xFFFF &&
      av_codec_get_id(kAudioTags, parameters.codec_tag) == parameters.codec_id)
    return static_cast<WORD>(parameters.codec_tag);
  return static_cast<WORD>(av_codec_get_tag(kAudioTags, parameters.codec_id));
}

AVCodecID UAvCodecTags::VideoCodec(DWORD fourCC) { return av_codec_get_id(kVideoTags, fourCC); }

AVCodecID UAvCodecTags::AudioCodec(WORD formatTag) { return av_codec_get_id(kAudioTags, formatTag); }

bool UAvCodecTags::IsFourCCSubtype(const GUID& subtype) {
  const GUID pattern = FourCCGuid(subtype.Data1);
  return pattern == subtype;
}

AVCodecID UAvCodecTags::CodecOfSubtype(const GUID& majorType, const GUID& subtype) {
  if (!IsFourCCSubtype(subtype)) return AV_CODEC_ID_NONE;
  if (majorType == MEDIATYPE_Video) return VideoCodec(subtype.Data1);
  if (majorType == MEDIATYPE_Audio && subtype.Data1 <= 0xFFFF) return AudioCodec(static_cast<WORD>(subtype.Data1));
  return AV_CODEC_ID_NONE;
}
