#pragma once
// Translation between the engine's pixel formats and DirectShow video media types: the subtype
// of a format and back, bitmap headers and VIDEOINFO / VIDEOINFOHEADER2 blocks for a format and
// a frame size, a type's frame size, and the n-th output type a filter offers; PCM audio blocks,
// and the media platform's version. Stateless; any thread may call. Compiled into the runtime and, as their own copy, into each filter module.
#include "dshow/Formats.h"
#include "dshow/MediaTypes.h"
#include "enginebase/EColorFormat.h"
#include "win32/Types.h"

class CMediaType;

class UDirectShowUtils {
 public:
  UDirectShowUtils() = delete;

  // Bytes of a VIDEOINFOHEADER2 block with room for three colour masks.
  static constexpr ULONG kVideoInfo2Size = sizeof(VIDEOINFOHEADER2) + 3 * sizeof(DWORD);

  // Rectangles, rates, frame time and bitmap header across the two block kinds; the
  // VIDEOINFOHEADER2 fields without a VIDEOINFO counterpart become 0. Nothing for a null block.
  static void CopyVideoInfo(const VIDEOINFO* source, VIDEOINFOHEADER2* target);
  static void CopyVideoInfo(const VIDEOINFOHEADER2* source, VIDEOINFO* target);

  // A bitmap header of `color` at width x height; RGB rows top-down store a negative height
  // (RGB8 always), YUV never. False for a format without a bitmap layout (common fields only).
  // The 16-bit RGB masks are written right after the header, which needs room for them.
  static bool FillBitmapInfoHeader(EColorFormat color, USHORT width, USHORT height, bool topDown,
                                   BITMAPINFOHEADER* header);
  // The same, with the block's source and target rectangles set to the whole frame.
  static bool FillBitmapInfoHeader(EColorFormat color, USHORT width, USHORT height, bool topDown, VIDEOINFO* info);
  static bool FillBitmapInfoHeader(EColorFormat color, USHORT width, USHORT height, bool topDown,
                                   VIDEOINFOHEADER2* info);
  // 256 grey entries: entry i is (i, i, i, 0).
  static void FillRgb8Palette(RGBQUAD* palette);

  // Rewrites the type into a FORMAT_VideoInfo (full VIDEOINFO) or FORMAT_VideoInfo2 block of
  // `color` at width x height, keeping the block's frame time and rates; the sample size becomes
  // the image size. False when memory runs out or the format has no bitmap layout.
  static bool MakeVideoInfo(CMediaType* type, EColorFormat color, bool topDown, USHORT width, USHORT height);
  static bool MakeVideoInfo2(CMediaType* type, EColorFormat color, bool topDown, USHORT width, USHORT height);

  // Rewrites the type into the index-th output choice for `wanted` (0: any) from the type's own
  // colour, at width x height; false when there is no such choice (a choice without a bitmap
  // layout still answers true, with its subtype set).
  static bool ModifyColorType(int index, CMediaType* type, EColorFormat wanted, USHORT width, USHORT height);
  // The same over the QuickTime source's and the screen capture's lists.
  static bool ModifyQuickTimeColorType(int index, CMediaType* type, EColorFormat wanted, USHORT width,
                                       USHORT height);
  static bool ModifyScreenCaptureColorType(int index, CMediaType* type, EColorFormat wanted, USHORT width,
                                           USHORT height);

  // The frame size of a VIDEOINFO or VIDEOINFOHEADER2 type: the target rectangle's right and
  // bottom edges, or the bitmap's width and absolute height where those are 0. Other types (or
  // a block too short for its kind) leave both unchanged.
  static void GetVideoSize(const AM_MEDIA_TYPE* type, USHORT& width, USHORT& height);
  // The format of a video type's subtype; 0 for another major type or an unknown subtype.
  static EColorFormat GetColorFormat(const AM_MEDIA_TYPE* type);
  // The subtype of a format; GUID_NULL for a format without one.
  static GUID GetColorType(EColorFormat color);

  // Gives the type a PCM WAVEFORMATEX block; the sample size becomes the bytes per second. The
  // GUIDs are the caller's to set.
  static void MakeAudioInfo(CMediaType* type, ULONG sampleRate, signed char channels, signed char bitsPerSample);

  // Version codes: major in the high byte, minor in the low byte, 0 for none. The media platform
  // is part of this system, so both are what the system was made for: 8.1 and 9.0.
  static ULONG GetDXVersion();
  static ULONG GetWMFVersion();

  // The bitmap header of a VIDEOINFO or VIDEOINFOHEADER2 type whose block is long enough for
  // its kind; null otherwise.
  static const BITMAPINFOHEADER* GetBitmapHeader(const AM_MEDIA_TYPE* type);
  static BITMAPINFOHEADER* GetBitmapHeader(AM_MEDIA_TYPE* type);
};
