#pragma once
// Format blocks of video and audio media types in their Windows layout, as files, codecs and
// the filters exchange them byte for byte.
#include <cstddef>

#include "dshow/Types.h"
#include "win32/BitmapInfo.h"
#include "win32/Rect.h"
#include "win32/WaveFormat.h"

// FORMAT_VideoInfo.
struct VIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
};

// The colour masks of BI_BITFIELDS bitmaps followed by a palette.
struct TRUECOLORINFO {
  DWORD dwBitMasks[3];
  RGBQUAD bmiColors[256];
};

// A VIDEOINFOHEADER with room for the masks or a full palette after the bitmap header.
struct VIDEOINFO {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
  union {
    RGBQUAD bmiColors[256];
    DWORD dwBitMasks[3];
    TRUECOLORINFO TrueColorInfo;
  };
};

// dwInterlaceFlags of VIDEOINFOHEADER2.
constexpr DWORD AMINTERLACE_IsInterlaced = 0x00000001;
constexpr DWORD AMINTERLACE_1FieldPerSample = 0x00000002;
constexpr DWORD AMINTERLACE_Field1First = 0x00000004;

// FORMAT_VideoInfo2: adds interlacing and the picture aspect ratio.
struct VIDEOINFOHEADER2 {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  DWORD dwInterlaceFlags;
  DWORD dwCopyProtectFlags;
  DWORD dwPictAspectRatioX;
  DWORD dwPictAspectRatioY;
  union {
    DWORD dwControlFlags;
    DWORD dwReserved1;
  };
  DWORD dwReserved2;
  BITMAPINFOHEADER bmiHeader;
};

static_assert(sizeof(RECT) == 16);
static_assert(offsetof(VIDEOINFOHEADER, AvgTimePerFrame) == 40 &&
              offsetof(VIDEOINFOHEADER, bmiHeader) == 48 && sizeof(VIDEOINFOHEADER) == 88);
static_assert(offsetof(VIDEOINFO, bmiHeader) == 48 && offsetof(VIDEOINFO, bmiColors) == 88 &&
              sizeof(VIDEOINFO) == 1128);
static_assert(offsetof(VIDEOINFOHEADER2, dwInterlaceFlags) == 48 &&
              offsetof(VIDEOINFOHEADER2, dwPictAspectRatioX) == 56 &&
              offsetof(VIDEOINFOHEADER2, bmiHeader) == 72 && sizeof(VIDEOINFOHEADER2) == 112);
static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(WAVEFORMATEX) == 18);
