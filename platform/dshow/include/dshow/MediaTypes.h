#pragma once
// Media types: what flows over a pin connection, with its major type, subtype and format block.
#include "com/Unknown.h"
#include "win32/FourCC.h"

// The format block (cbFormat bytes at pbFormat) is CoTaskMemAlloc memory owned by the type;
// pUnk is unused here and stays null, but is released with the type when set.
struct AM_MEDIA_TYPE {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  ULONG lSampleSize;
  GUID formattype;
  IUnknown* pUnk;
  ULONG cbFormat;
  BYTE* pbFormat;
};

// A new CoTaskMemAlloc type holding a deep copy of `source`; null when memory runs out.
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source);
// Frees the type's format block and object, then the type itself; null is allowed.
void DeleteMediaType(AM_MEDIA_TYPE* type);
// Frees what the type owns (format block, object) and leaves it without a format.
void FreeMediaType(AM_MEDIA_TYPE& type);
// Makes `target` a deep copy of `source`, which it overwrites without freeing. E_OUTOFMEMORY
// leaves the target a copy without a format block.
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);

// Subtypes named by a four-character code: {XXXXXXXX-0000-0010-8000-00AA00389B71} with the code
// as the first field. The video and audio major types are made the same way.
constexpr GUID FourCCGuid(DWORD fourCC) {
  return {fourCC, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}
constexpr GUID FourCCGuid(const char (&code)[5]) { return FourCCGuid(FourCC(code)); }

// Major types.
inline constexpr GUID MEDIATYPE_NULL = GUID_NULL;
inline constexpr GUID MEDIATYPE_Video = FourCCGuid("vids");
inline constexpr GUID MEDIATYPE_Audio = FourCCGuid("auds");
inline constexpr GUID MEDIATYPE_Interleaved = FourCCGuid("iavs");
inline constexpr GUID MEDIATYPE_Stream = MakeGuid("{E436EB83-524F-11CE-9F53-0020AF0BA770}");

// Subtypes: uncompressed RGB.
inline constexpr GUID MEDIASUBTYPE_NULL = GUID_NULL;
inline constexpr GUID MEDIASUBTYPE_RGB8 = MakeGuid("{E436EB7A-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_RGB565 = MakeGuid("{E436EB7B-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_RGB555 = MakeGuid("{E436EB7C-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_RGB24 = MakeGuid("{E436EB7D-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_RGB32 = MakeGuid("{E436EB7E-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_ARGB32 = MakeGuid("{773C9AC0-3274-11D0-B724-00AA006C1A01}");

// Subtypes: YUV layouts, by their four-character codes.
inline constexpr GUID MEDIASUBTYPE_AYUV = FourCCGuid("AYUV");
inline constexpr GUID MEDIASUBTYPE_UYVY = FourCCGuid("UYVY");
inline constexpr GUID MEDIASUBTYPE_Y411 = FourCCGuid("Y411");
inline constexpr GUID MEDIASUBTYPE_Y211 = FourCCGuid("Y211");
inline constexpr GUID MEDIASUBTYPE_YUY2 = FourCCGuid("YUY2");
inline constexpr GUID MEDIASUBTYPE_YVYU = FourCCGuid("YVYU");
inline constexpr GUID MEDIASUBTYPE_IF09 = FourCCGuid("IF09");
inline constexpr GUID MEDIASUBTYPE_IYUV = FourCCGuid("IYUV");
inline constexpr GUID MEDIASUBTYPE_YV12 = FourCCGuid("YV12");
inline constexpr GUID MEDIASUBTYPE_YVU9 = FourCCGuid("YVU9");

// Subtypes: compressed video in the Video for Windows form, FourCCGuid(biCompression). These are
// the codes the system's codecs name; any other code takes the same form.
inline constexpr GUID MEDIASUBTYPE_MJPG = FourCCGuid("MJPG");
inline constexpr GUID MEDIASUBTYPE_XVID = FourCCGuid("XVID");
inline constexpr GUID MEDIASUBTYPE_DIVX = FourCCGuid("DIVX");
inline constexpr GUID MEDIASUBTYPE_DX50 = FourCCGuid("DX50");
inline constexpr GUID MEDIASUBTYPE_DIV3 = FourCCGuid("DIV3");
inline constexpr GUID MEDIASUBTYPE_MP42 = FourCCGuid("MP42");
inline constexpr GUID MEDIASUBTYPE_MP43 = FourCCGuid("MP43");
inline constexpr GUID MEDIASUBTYPE_MP4S = FourCCGuid("MP4S");
inline constexpr GUID MEDIASUBTYPE_WMV1 = FourCCGuid("WMV1");
inline constexpr GUID MEDIASUBTYPE_WMV2 = FourCCGuid("WMV2");
inline constexpr GUID MEDIASUBTYPE_WMV3 = FourCCGuid("WMV3");
inline constexpr GUID MEDIASUBTYPE_HFYU = FourCCGuid("HFYU");
inline constexpr GUID MEDIASUBTYPE_CVID = FourCCGuid("cvid");
inline constexpr GUID MEDIASUBTYPE_CRAM = FourCCGuid("CRAM");
inline constexpr GUID MEDIASUBTYPE_IV32 = FourCCGuid("IV32");
inline constexpr GUID MEDIASUBTYPE_IV41 = FourCCGuid("IV41");
inline constexpr GUID MEDIASUBTYPE_IV50 = FourCCGuid("IV50");

// Subtypes: audio, by wave format tag in the first field (FourCCGuid(WAVE_FORMAT_...)).
inline constexpr GUID MEDIASUBTYPE_PCM = FourCCGuid(0x00000001);
inline constexpr GUID MEDIASUBTYPE_IEEE_FLOAT = FourCCGuid(0x00000003);
inline constexpr GUID MEDIASUBTYPE_MPEG1AudioPayload = FourCCGuid(0x00000050);
inline constexpr GUID MEDIASUBTYPE_MP3 = FourCCGuid(0x00000055);
inline constexpr GUID MEDIASUBTYPE_WAVE_DOLBY_AC3 = FourCCGuid(0x00000092);
inline constexpr GUID MEDIASUBTYPE_WMAUDIO2 = FourCCGuid(0x00000161);

// Subtypes: MPEG-1 and MPEG-2 elementary streams and packets, and AC3.
inline constexpr GUID MEDIASUBTYPE_MPEG1Packet = MakeGuid("{E436EB80-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG1Payload = MakeGuid("{E436EB81-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG2_VIDEO = MakeGuid("{E06D8026-DB46-11CF-B4D1-00805F6CBBEA}");
inline constexpr GUID MEDIASUBTYPE_MPEG2_AUDIO = MakeGuid("{E06D802B-DB46-11CF-B4D1-00805F6CBBEA}");
inline constexpr GUID MEDIASUBTYPE_DOLBY_AC3 = MakeGuid("{E06D802C-DB46-11CF-B4D1-00805F6CBBEA}");

// Subtypes: DV video, by the four-character codes of its variants (SD, HD, long play, 25 and
// 50 Mbit/s), and the upper-case form some files carry.
inline constexpr GUID MEDIASUBTYPE_dvsd = FourCCGuid("dvsd");
inline constexpr GUID MEDIASUBTYPE_dvhd = FourCCGuid("dvhd");
inline constexpr GUID MEDIASUBTYPE_dvsl = FourCCGuid("dvsl");
inline constexpr GUID MEDIASUBTYPE_dv25 = FourCCGuid("dv25");
inline constexpr GUID MEDIASUBTYPE_dv50 = FourCCGuid("dv50");
inline constexpr GUID MEDIASUBTYPE_DVSD = FourCCGuid("DVSD");

// Subtypes of MEDIATYPE_Stream: the container a byte stream holds, as a probe of its first bytes
// tells (GUID_NULL when it cannot).
inline constexpr GUID MEDIASUBTYPE_MPEG1System = MakeGuid("{E436EB84-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG1VideoCD = MakeGuid("{E436EB85-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG1Video = MakeGuid("{E436EB86-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG1Audio = MakeGuid("{E436EB87-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_Avi = MakeGuid("{E436EB88-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_QTMovie = MakeGuid("{E436EB89-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_WAVE = MakeGuid("{E436EB8B-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_AU = MakeGuid("{E436EB8C-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_AIFF = MakeGuid("{E436EB8D-524F-11CE-9F53-0020AF0BA770}");
inline constexpr GUID MEDIASUBTYPE_MPEG2_PROGRAM = MakeGuid("{E06D8022-DB46-11CF-B4D1-00805F6CBBEA}");
inline constexpr GUID MEDIASUBTYPE_MPEG2_TRANSPORT = MakeGuid("{E06D8023-DB46-11CF-B4D1-00805F6CBBEA}");
inline constexpr GUID MEDIASUBTYPE_Asf = MakeGuid("{3DB80F90-9412-11D1-ADED-0000F8754B99}");

// Format types: the structure that pbFormat holds (dshow/Formats.h, win32/WaveFormat.h).
inline constexpr GUID FORMAT_None = MakeGuid("{0F6417D6-C318-11D0-A43F-00A0C9223196}");
inline constexpr GUID FORMAT_VideoInfo = MakeGuid("{05589F80-C356-11CE-BF01-00AA0055595A}");
inline constexpr GUID FORMAT_VideoInfo2 = MakeGuid("{F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA}");
inline constexpr GUID FORMAT_WaveFormatEx = MakeGuid("{05589F81-C356-11CE-BF01-00AA0055595A}");
inline constexpr GUID FORMAT_MPEGVideo = MakeGuid("{05589F82-C356-11CE-BF01-00AA0055595A}");
inline constexpr GUID FORMAT_MPEGStreams = MakeGuid("{05589F83-C356-11CE-BF01-00AA0055595A}");
inline constexpr GUID FORMAT_DvInfo = MakeGuid("{05589F84-C356-11CE-BF01-00AA0055595A}");
inline constexpr GUID FORMAT_MPEG2Video = MakeGuid("{E06D80E3-DB46-11CF-B4D1-00805F6CBBEA}");
