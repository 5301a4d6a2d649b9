#pragma once
// Format blocks of video and audio media types in their Windows layout (the audio records are
// those of win32/WaveFormat.h), as files, codecs and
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

// FORMAT_MPEGVideo: an MPEG-1 video stream, with its sequence header after the record
// (cbSequenceHeader bytes; the format block is offsetof(bSequenceHeader) + that long).
struct MPEG1VIDEOINFO {
  VIDEOINFOHEADER hdr;
  DWORD dwStartTimeCode;  // 25-bit group of pictures time code
  DWORD cbSequenceHeader;
  BYTE bSequenceHeader[1];
};

// dwFlags of MPEG2VIDEOINFO.
constexpr DWORD AMMPEG2_DoPanScan = 0x00000001;
constexpr DWORD AMMPEG2_DVDLine21Field1 = 0x00000002;
constexpr DWORD AMMPEG2_DVDLine21Field2 = 0x00000004;
constexpr DWORD AMMPEG2_SourceIsLetterboxed = 0x00000008;
constexpr DWORD AMMPEG2_FilmCameraMode = 0x00000010;
constexpr DWORD AMMPEG2_LetterboxAnalogOut = 0x00000020;

// dwProfile and dwLevel of MPEG2VIDEOINFO.
constexpr DWORD AM_MPEG2Profile_Simple = 1;
constexpr DWORD AM_MPEG2Profile_Main = 2;
constexpr DWORD AM_MPEG2Profile_High = 5;
constexpr DWORD AM_MPEG2Level_Low = 1;
constexpr DWORD AM_MPEG2Level_Main = 2;
constexpr DWORD AM_MPEG2Level_High1440 = 3;
constexpr DWORD AM_MPEG2Level_High = 4;

// FORMAT_MPEG2Video: an MPEG-2 video stream, with its sequence header after the record
// (cbSequenceHeader bytes from dwSequenceHeader on).
struct MPEG2VIDEOINFO {
  VIDEOINFOHEADER2 hdr;
  DWORD dwStartTimeCode;
  DWORD cbSequenceHeader;
  DWORD dwProfile;
  DWORD dwLevel;
  DWORD dwFlags;
  DWORD dwSequenceHeader[1];
};

// FORMAT_DvInfo: the audio and video auxiliary packs of a DV stream, as the interleaved DV type
// and the DV encoder carry them.
struct DVINFO {
  DWORD dwDVAAuxSrc;   // first audio block: AAUX source pack
  DWORD dwDVAAuxCtl;   // first audio block: AAUX source control
  DWORD dwDVAAuxSrc1;  // second audio block
  DWORD dwDVAAuxCtl1;
  DWORD dwDVVAuxSrc;  // VAUX source pack
  DWORD dwDVVAuxCtl;  // VAUX source control
  DWORD dwDVReserved[2];
};

static_assert(sizeof(RECT) == 16);
static_assert(offsetof(VIDEOINFOHEADER, AvgTimePerFrame) == 40 &&
              offsetof(VIDEOINFOHEADER, bmiHeader) == 48 && sizeof(VIDEOINFOHEADER) == 88);
static_assert(offsetof(VIDEOINFO, bmiHeader) == 48 && offsetof(VIDEOINFO, bmiColors) == 88 &&
              sizeof(VIDEOINFO) == 1128);
static_assert(offsetof(VIDEOINFOHEADER2, dwInterlaceFlags) == 48 &&
              offsetof(VIDEOINFOHEADER2, dwPictAspectRatioX) == 56 &&
              offsetof(VIDEOINFOHEADER2, bmiHeader) == 72 && sizeof(VIDEOINFOHEADER2) == 112);
static_assert(offsetof(MPEG1VIDEOINFO, dwStartTimeCode) == 88 && offsetof(MPEG1VIDEOINFO, cbSequenceHeader) == 92 &&
              offsetof(MPEG1VIDEOINFO, bSequenceHeader) == 96 && sizeof(MPEG1VIDEOINFO) == 104);
static_assert(offsetof(MPEG2VIDEOINFO, dwStartTimeCode) == 112 && offsetof(MPEG2VIDEOINFO, dwProfile) == 120 &&
              offsetof(MPEG2VIDEOINFO, dwFlags) == 128 && offsetof(MPEG2VIDEOINFO, dwSequenceHeader) == 132 &&
              sizeof(MPEG2VIDEOINFO) == 136);
static_assert(sizeof(DVINFO) == 32 && offsetof(DVINFO, dwDVVAuxSrc) == 16);
static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(WAVEFORMATEX) == 18);
