#pragma once
// The uncompressed picture layouts of video types (the ones the system's scalers take) and their
// FFmpeg pixel formats: sizes, strides and planes of a sample's buffer. RGB rows are stored
// bottom-up unless the height is negative; YUV rows are always top-down.
#include <vector>

#include "avlayer/TAvPtr.h"
#include "dshow/Types.h"
#include "dshowbase/CMediaType.h"

struct SPixelLayout {
  const GUID* subtype;
  AVPixelFormat format;
  WORD bitCount;
  DWORD compression;  // biCompression
  bool rgb;
};

// Pointers and strides of a picture's planes, as swscale takes them.
struct SPicturePlanes {
  uint8_t* data[4] = {};
  int stride[4] = {};
};

class UPixelLayouts {
 public:
  // No picture is wider or taller; a larger one in a header is a broken header, not a reason to
  // allocate.
  static constexpr LONG kMaxSide = 16384;
  // Whether a picture can be this size: 1 to kMaxSide a side (a negative height is a top-down
  // picture of that many rows).
  static bool IsPictureSize(LONG width, LONG height) {
    return width >= 1 && width <= kMaxSide && height != 0 && height >= -kMaxSide && height <= kMaxSide;
  }
  // The layout of an uncompressed subtype; null for any other.
  static const SPixelLayout* Find(const GUID& subtype);
  // The plain RGB layout (BI_RGB) of a bit depth: 16 bits are RGB555; null for depths without one.
  static const SPixelLayout* FindRgb(WORD bitCount);
  // A picture of this size can be stored in the pixel format: its chroma planes cover whole
  // pixels (4:2:0 takes even sizes, 4:1:1 widths of multiples of 4).
  static bool Fits(AVPixelFormat format, LONG width, LONG height);
  // FFmpeg's alignment of a codec's pictures in `format`: `width` and `height` widened as its
  // buffers widen them, and the alignment of each plane's lines. False without memory.
  static bool CodecAlignment(AVCodecID codec, AVPixelFormat format, int* width, int* height,
                             int lineAlign[AV_NUM_DATA_POINTERS]);
  // The bytes of one picture; the largest DWORD past 4 GiB.
  static DWORD ImageSize(const SPixelLayout& layout, LONG width, LONG height);
  // The planes of a picture in `buffer`; a positive height with an RGB layout is bottom-up.
  static SPicturePlanes Planes(const SPixelLayout& layout, LONG width, LONG height, BYTE* buffer);
  // The layouts a decoder offers for frames of `native`, nearest first.
  static std::vector<const SPixelLayout*> OfferOrder(AVPixelFormat native);
  // An uncompressed video type (FORMAT_VideoInfo) of the layout; `rate` is AvgTimePerFrame. Its
  // bit rate is the largest DWORD where it does not fit one (4K RGB32 at 25 frames a second).
  static void BuildType(const SPixelLayout& layout, LONG width, LONG height, REFERENCE_TIME rate, CMediaType* type);
  // The layout, width and height of an uncompressed VIDEOINFOHEADER or VIDEOINFOHEADER2 type;
  // false for any other type.
  static bool Read(const AM_MEDIA_TYPE& type, const SPixelLayout** layout, LONG* width, LONG* height);
};
