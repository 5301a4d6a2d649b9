#pragma once
// Between the engine's pixel formats and DirectShow media types: the subtype of each format, the
// bitmap headers and video format blocks for a format and a frame size, the n-th preferred output
// type of a filter, a frame's size, PCM audio format blocks, and the media platform's version.
// The filter modules compile their own copy.
#include "dshow/Formats.h"
#include "dshowbase/CMediaType.h"
#include "enginebase/EColorFormat.h"

class UDirectShowUtils {
 public:
  UDirectShowUtils() = delete;

  // Format block sizes: a VIDEOINFO with room for a whole palette, and a VIDEOINFOHEADER2 with
  // room for the three colour masks.
  static constexpr ULONG kVideoInfoSize = sizeof(VIDEOINFO);
  static constexpr ULONG kVideoInfo2Size = sizeof(VIDEOINFOHEADER2) + 3 * sizeof(DWORD);

  // The rectangles, rates, frame time and bitmap header; towards VIDEOINFOHEADER2 the interlace,
  // copy-protection, aspect-ratio and control fields are zeroed. Nothing when either is null.
  static void CopyVideoInfo(const VIDEOINFO* source, VIDEOINFOHEADER2* target);
  static void CopyVideoInfo(const VIDEOINFOHEADER2* source, VIDEOINFO* target);

  // The bitmap header of the format at the size, with the 16-bit formats' masks after it. RGB
  // is bottom-up unless topDown (8-bit always top-down), YUV always positive. False, with only
  // the common fields written, for a format without a bitmap layout.
  static bool FillBitmapInfoHeader(EColorFormat format, USHORT width, USHORT height, bool topDown,
                                   BITMAPINFOHEADER* header);
  // The same with both rectangles set to the frame.
  static bool FillBitmapInfoHeader(EColorFormat format, USHORT width, USHORT height, bool topDown, VIDEOINFO* info);
  static bool FillBitmapInfoHeader(EColorFormat format, USHORT width, USHORT height, bool topDown,
                                   VIDEOINFOHEADER2* info);
  // 256 grey entries.
  static void FillRgb8Palette(RGBQUAD* palette);

  // Makes the type a FORMAT_VideoInfo (FORMAT_VideoInfo2) type of the format and size, keeping
  // the frame time and rates of a video block it has; the sample size is the image size.
  static void MakeVideoInfo(CMediaType* type, EColorFormat format, bool topDown, USHORT width, USHORT height);
  static void MakeVideoInfo2(CMediaType* type, EColorFormat format, bool topDown, USHORT width, USHORT height);

  // Makes the type the index-th candidate output for the requested format from the type's own
  // format (the preference lists of UColorPreference); false past the last candidate.
  static bool ModifyColorType(int index, CMediaType* type, EColorFormat requested, USHORT width, USHORT height);
  static bool ModifyQuickTimeColorType(int index, CMediaType* type, EColorFormat requested, USHORT width,
                                       USHORT height);
  static bool ModifyScreenCaptureColorType(int index, CMediaType* type, EColorFormat requested, USHORT width,
                                           USHORT height);

  // A PCM WAVEFORMATEX block; the GUIDs are the caller's to set.
  static void MakeAudioInfo(CMediaType* type, ULONG sampleRate, signed char channels, signed char bitsPerSample);

  // The frame size of a video type (target rectangle, else the bitmap header); other types leave
  // both untouched.
  static void GetVideoSize(const AM_MEDIA_TYPE* type, USHORT& width, USHORT& height);
  // The pixel format of a video type's subtype; 0 for others.
  static EColorFormat GetColorFormat(const AM_MEDIA_TYPE* type);
  // GUID_NULL for a format without a subtype.
  static GUID GetColorType(EColorFormat format);

  // Version codes: major in the high byte, minor in the low byte, 0 for none. The media platform
  // is part of this system, so both are what the system was made for.
  static ULONG GetDXVersion();
  static ULONG GetWMFVersion();
};
