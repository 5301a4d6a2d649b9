// Codec ids and the tags and subtypes of media types, both ways.
#include "avlayer/UAvCodecTags.h"

#include <gtest/gtest.h>

#include "dshow/MediaTypes.h"

namespace {

// Each code is looked up by two routes, as the bare four-character code and as the video subtype
// GUID built from it, and both must give the same codec. XVID and xvid stand in the table to show
// that case makes no difference.
TEST(UAvCodecTagsTest, VideoCodesNameTheirCodecsInEitherCase) {
  const std::pair<const char*, AVCodecID> cases[] = {
      {"XVID", AV_CODEC_ID_MPEG4},      {"xvid", AV_CODEC_ID_MPEG4},       {"DX50", AV_CODEC_ID_MPEG4},
      {"DIV3", AV_CODEC_ID_MSMPEG4V3},  {"MP43", AV_CODEC_ID_MSMPEG4V3},   {"MP42", AV_CODEC_ID_MSMPEG4V2},
      {"dvsd", AV_CODEC_ID_DVVIDEO},    {"MJPG", AV_CODEC_ID_MJPEG},       {"HFYU", AV_CODEC_ID_HUFFYUV},
      {"IV50", AV_CODEC_ID_INDEO5},     {"IV41", AV_CODEC_ID_INDEO4},      {"IV32", AV_CODEC_ID_INDEO3},
      {"WMV1", AV_CODEC_ID_WMV1},       {"WMV2", AV_CODEC_ID_WMV2},        {"WMV3", AV_CODEC_ID_WMV3},
      {"cvid", AV_CODEC_ID_CINEPAK},
  };
  for (const auto& [code, codec] : cases) {
    // MAKEFOURCC puts the first character in the lowest byte, so "XVID" becomes 0x44495658.
    EXPECT_EQ(UAvCodecTags::VideoCodec(MAKEFOURCC(code[0], code[1], code[2], code[3])), codec) << code;
    const GUID subtype = FourCCGuid(MAKEFOURCC(code[0], code[1], code[2], code[3]));
    EXPECT_EQ(UAvCodecTags::CodecOfSubtype(MEDIATYPE_Video, subtype), codec) << code;
  }
  EXPECT_EQ(UAvCodecTags::VideoCodec(FourCC("ZZZZ")), AV_CODEC_ID_NONE);
  EXPECT_EQ(UAvCodecTags::CodecOfSubtype(MEDIATYPE_Video, MEDIASUBTYPE_RGB24), AV_CODEC_ID_NONE)
      << "not a code subtype";
}

TEST(UAvCodecTagsTest, AudioFormatTagsNameTheirCodecs) {
  const std::pair<WORD, AVCodecID> cases[] = {
      {0x0001, AV_CODEC_ID_PCM_S16LE}, {0x0002, AV_CODEC_ID_ADPCM_MS},  {0x0011, AV_CODEC_ID_ADPCM_IMA_WAV},
      {0x0006, AV_CODEC_ID_PCM_ALAW},  {0x0007, AV_CODEC_ID_PCM_MULAW}, {0x0050, AV_CODEC_ID_MP2},
      {0x0055, AV_CODEC_ID_MP3},       {0x0160, AV_CODEC_ID_WMAV1},     {0x0161, AV_CODEC_ID_WMAV2},
      {0x2000, AV_CODEC_ID_AC3},
  };
  for (const auto& [tag, codec] : cases) {
    EXPECT_EQ(UAvCodecTags::AudioCodec(tag), codec) << tag;
    EXPECT_EQ(UAvCodecTags::CodecOfSubtype(MEDIATYPE_Audio, FourCCGuid(tag)), codec) << tag;
    // The tag field stays zero here, so the tag on the way back can only come from the codec id.
    // The result is compared by codec rather than by tag.
    AVCodecParameters parameters{};
    parameters.codec_id = codec;
    EXPECT_EQ(UAvCodecTags::AudioCodec(UAvCodecTags::AudioFormatTag(parameters)), codec) << "and back, " << tag;
  }
}

TEST(UAvCodecTagsTest, AStreamKeepsItsOwnCodeElseTakesTheCodecs) {
  AVCodecParameters parameters{};
  parameters.codec_id = AV_CODEC_ID_MPEG4;
  parameters.codec_tag = FourCC("DX50");
  EXPECT_EQ(UAvCodecTags::VideoFourCC(parameters), FourCC("DX50"));
  parameters.codec_tag = 0;
  // Several codes name MPEG-4 (XVID and DX50 above), so with no code of its own the stream is held
  // only to one that leads back to the same codec.
  EXPECT_EQ(UAvCodecTags::VideoCodec(UAvCodecTags::VideoFourCC(parameters)), AV_CODEC_ID_MPEG4);
  // A transport stream's stream type in the tag is not a four-character code.
  parameters.codec_id = AV_CODEC_ID_MPEG2VIDEO;
  parameters.codec_tag = 0x02;
  EXPECT_EQ(UAvCodecTags::VideoCodec(UAvCodecTags::VideoFourCC(parameters)), AV_CODEC_ID_MPEG2VIDEO);
  // A container's own audio code that is not a format tag (Ogg, MPEG) is not taken for one.
  parameters.codec_id = AV_CODEC_ID_MP2;
  // 0x12345 does not fit the 16 bits of a format tag; cut down it would be 0x2345. The answer must
  // be the codec's own tag, 0x0050 as in the table above.
  parameters.codec_tag = 0x12345;
  EXPECT_EQ(UAvCodecTags::AudioFormatTag(parameters), 0x0050);
}

}  // namespace
