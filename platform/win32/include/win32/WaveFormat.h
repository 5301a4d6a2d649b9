#pragma once
// The wave format record in its packed Windows layout (18 bytes, no padding after cbSize).
#include <cstddef>

#include "win32/Guid.h"
#include "win32/Types.h"

// Format tags: the codec of a wave format record.
constexpr WORD WAVE_FORMAT_UNKNOWN = 0x0000;
constexpr WORD WAVE_FORMAT_PCM = 0x0001;
constexpr WORD WAVE_FORMAT_ADPCM = 0x0002;  // Microsoft ADPCM
constexpr WORD WAVE_FORMAT_IEEE_FLOAT = 0x0003;
constexpr WORD WAVE_FORMAT_ALAW = 0x0006;
constexpr WORD WAVE_FORMAT_MULAW = 0x0007;
constexpr WORD WAVE_FORMAT_WMAVOICE9 = 0x000A;
constexpr WORD WAVE_FORMAT_IMA_ADPCM = 0x0011;
constexpr WORD WAVE_FORMAT_DVI_ADPCM = WAVE_FORMAT_IMA_ADPCM;
constexpr WORD WAVE_FORMAT_GSM610 = 0x0031;
constexpr WORD WAVE_FORMAT_MPEG = 0x0050;  // MPEG-1 layers 1 and 2
constexpr WORD WAVE_FORMAT_MPEGLAYER3 = 0x0055;
constexpr WORD WAVE_FORMAT_DOLBY_AC3_SPDIF = 0x0092;
constexpr WORD WAVE_FORMAT_SIPROLAB_ACELPNET = 0x0130;
constexpr WORD WAVE_FORMAT_MSAUDIO1 = 0x0160;  // WMA version 1
constexpr WORD WAVE_FORMAT_WMAUDIO2 = 0x0161;  // WMA version 2 (7, 8 and 9 standard)
constexpr WORD WAVE_FORMAT_WMAUDIO3 = 0x0162;  // WMA Pro
constexpr WORD WAVE_FORMAT_WMAUDIO_LOSSLESS = 0x0163;
constexpr WORD WAVE_FORMAT_DOLBY_AC3 = 0x2000;
// Vorbis has no registered tag: this is the stand-in libavformat writes and reads ("Vo").
constexpr WORD WAVE_FORMAT_VORBIS = 0x566F;
constexpr WORD WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

#pragma pack(push, 2)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  // Bytes of format-specific data that follow the record.
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18 && offsetof(WAVEFORMATEX, nSamplesPerSec) == 4 &&
                  offsetof(WAVEFORMATEX, cbSize) == 16,
              "the Windows layout");

// Every record below is packed as WAVEFORMATEX is: a reader sizes it by cbSize, so the bytes
// after the first 18 follow it without a gap.
#pragma pack(push, 1)

// WAVE_FORMAT_MPEG: MPEG-1 audio layers 1 and 2 (cbSize 22).
struct MPEG1WAVEFORMAT {
  WAVEFORMATEX wfx;
  WORD fwHeadLayer;  // ACM_MPEG_LAYER1..3
  DWORD dwHeadBitrate;
  WORD fwHeadMode;  // ACM_MPEG_STEREO ...
  WORD fwHeadModeExt;
  WORD wHeadEmphasis;
  WORD fwHeadFlags;
  DWORD dwPTSLow;
  DWORD dwPTSHigh;
};

// WAVE_FORMAT_MPEGLAYER3 (cbSize MPEGLAYER3_WFX_EXTRA_BYTES).
struct MPEGLAYER3WAVEFORMAT {
  WAVEFORMATEX wfx;
  WORD wID;  // MPEGLAYER3_ID_MPEG
  DWORD fdwFlags;  // MPEGLAYER3_FLAG_PADDING_...
  WORD nBlockSize;
  WORD nFramesPerBlock;
  WORD nCodecDelay;
};

// WAVE_FORMAT_EXTENSIBLE: more than two channels, more than 16 bits or a channel layout (cbSize 22).
struct WAVEFORMATEXTENSIBLE {
  WAVEFORMATEX Format;
  union {
    WORD wValidBitsPerSample;
    WORD wSamplesPerBlock;  // when the sample size is 0
    WORD wReserved;
  } Samples;
  DWORD dwChannelMask;  // SPEAKER_ bits
  GUID SubFormat;       // KSDATAFORMAT_SUBTYPE_...
};

#pragma pack(pop)

// MPEG1WAVEFORMAT fields.
constexpr WORD ACM_MPEG_LAYER1 = 0x0001;
constexpr WORD ACM_MPEG_LAYER2 = 0x0002;
constexpr WORD ACM_MPEG_LAYER3 = 0x0004;
constexpr WORD ACM_MPEG_STEREO = 0x0001;
constexpr WORD ACM_MPEG_JOINTSTEREO = 0x0002;
constexpr WORD ACM_MPEG_DUALCHANNEL = 0x0004;
constexpr WORD ACM_MPEG_SINGLECHANNEL = 0x0008;
constexpr WORD ACM_MPEG_ID_MPEG1 = 0x0010;

// MPEGLAYER3WAVEFORMAT fields.
constexpr WORD MPEGLAYER3_WFX_EXTRA_BYTES = 12;
constexpr WORD MPEGLAYER3_ID_MPEG = 1;
constexpr DWORD MPEGLAYER3_FLAG_PADDING_ISO = 0;
constexpr DWORD MPEGLAYER3_FLAG_PADDING_ON = 1;
constexpr DWORD MPEGLAYER3_FLAG_PADDING_OFF = 2;

// Channel mask bits of WAVEFORMATEXTENSIBLE, in channel order.
constexpr DWORD SPEAKER_FRONT_LEFT = 0x1;
constexpr DWORD SPEAKER_FRONT_RIGHT = 0x2;
constexpr DWORD SPEAKER_FRONT_CENTER = 0x4;
constexpr DWORD SPEAKER_LOW_FREQUENCY = 0x8;
constexpr DWORD SPEAKER_BACK_LEFT = 0x10;
constexpr DWORD SPEAKER_BACK_RIGHT = 0x20;
constexpr DWORD SPEAKER_FRONT_LEFT_OF_CENTER = 0x40;
constexpr DWORD SPEAKER_FRONT_RIGHT_OF_CENTER = 0x80;
constexpr DWORD SPEAKER_BACK_CENTER = 0x100;
constexpr DWORD SPEAKER_SIDE_LEFT = 0x200;
constexpr DWORD SPEAKER_SIDE_RIGHT = 0x400;

// SubFormat: the format tag in the first field of the audio subtype form.
inline constexpr GUID KSDATAFORMAT_SUBTYPE_PCM = {WAVE_FORMAT_PCM, 0x0000, 0x0010,
                                                  {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr GUID KSDATAFORMAT_SUBTYPE_IEEE_FLOAT = {WAVE_FORMAT_IEEE_FLOAT, 0x0000, 0x0010,
                                                         {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

static_assert(sizeof(MPEG1WAVEFORMAT) == 40 && offsetof(MPEG1WAVEFORMAT, fwHeadLayer) == 18 &&
                  offsetof(MPEG1WAVEFORMAT, dwHeadBitrate) == 20 && offsetof(MPEG1WAVEFORMAT, dwPTSLow) == 32,
              "the Windows layout");
static_assert(sizeof(MPEGLAYER3WAVEFORMAT) == 30 && offsetof(MPEGLAYER3WAVEFORMAT, fdwFlags) == 20 &&
                  offsetof(MPEGLAYER3WAVEFORMAT, nCodecDelay) == 28 &&
                  sizeof(MPEGLAYER3WAVEFORMAT) - sizeof(WAVEFORMATEX) == MPEGLAYER3_WFX_EXTRA_BYTES,
              "the Windows layout");
static_assert(sizeof(WAVEFORMATEXTENSIBLE) == 40 && offsetof(WAVEFORMATEXTENSIBLE, Samples) == 18 &&
                  offsetof(WAVEFORMATEXTENSIBLE, dwChannelMask) == 20 &&
                  offsetof(WAVEFORMATEXTENSIBLE, SubFormat) == 24,
              "the Windows layout");
