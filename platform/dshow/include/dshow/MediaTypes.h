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

// Subtypes: audio, by wave format tag in the first field, and DV video.
inline constexpr GUID MEDIASUBTYPE_PCM = FourCCGuid(0x00000001);
inline constexpr GUID MEDIASUBTYPE_dvsd = FourCCGuid("dvsd");

// Format types: the structure that pbFormat holds (dshow/Formats.h).
inline constexpr GUID FORMAT_VideoInfo = MakeGuid("{05589F80-C356-11CE-BF01-00AA0055595A}");
inline constexpr GUID FORMAT_VideoInfo2 = MakeGuid("{F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA}");
inline constexpr GUID FORMAT_WaveFormatEx = MakeGuid("{05589F81-C356-11CE-BF01-00AA0055595A}");
