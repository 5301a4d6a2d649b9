/*
 * Ties DirectShow subtypes to FFmpeg pixel formats through one constant table, and derives buffer
 * sizes, plane pointers and media types from its rows. Find or FindRgb picks a row, which
 * ImageSize, Planes and BuildType then take; Read goes the other way, from a media type to a row
 * and a picture size. Rows are handed out as pointers into the table, so callers may keep them but
 * must not free them. The sign of a height gives the row order for RGB only; sizes and planes of
 * YUV ignore it.
 */
#include "avlayer/UPixelLayouts.h"

#include <cstdlib>
#include <cstring>

#include "avlayer/USaturated.h"
#include "dshow/Formats.h"

namespace {

// RGB in memory is B, G, R (and a fourth byte) from the lowest address: FFmpeg's BGR formats.
const SPixelLayout kLayouts[] = {
    {&MEDIASUBTYPE_YV12, AV_PIX_FMT_YUV420P, 12, FourCC("YV12"), false},
    {&MEDIASUBTYPE_IYUV, AV_PIX_FMT_YUV420P, 12, FourCC("IYUV"), false},
    {&MEDIASUBTYPE_YUY2, AV_PIX_FMT_YUYV422, 16, FourCC("YUY2"), false},
    {&MEDIASUBTYPE_UYVY, AV_PIX_FMT_UYVY422, 16, FourCC("UYVY"), false},
    {&MEDIASUBTYPE_YVYU, AV_PIX_FMT_YVYU422, 16, FourCC("YVYU"), false},
    {&MEDIASUBTYPE_RGB32, AV_PIX_FMT_BGR0, 32, BI_RGB, true},
    {&MEDIASUBTYPE_ARGB32, AV_PIX_FMT_BGRA, 32, BI_RGB, true},
    {&MEDIASUBTYPE_RGB24, AV_PIX_FMT_BGR24, 24, BI_RGB, true},
    {&MEDIASUBTYPE_RGB565, AV_PIX_FMT_RGB565LE, 16, BI_BITFIELDS, true},
    {&MEDIASUBTYPE_RGB555, AV_PIX_FMT_RGB555LE, 16, BI_RGB, true},
};

// Dereferences the result of Find unchecked, so it is only for subtypes that are in the table.
const SPixelLayout& Layout(const GUID& subtype) { return *UPixelLayouts::Find(subtype); }

// Rows of DIBs are padded to four bytes.
LONG RgbStride(const SPixelLayout& layout, LONG width) { return (width * layout.bitCount + 31) / 32 * 4; }

bool Is420(const SPixelLayout& layout) { return layout.format == AV_PIX_FMT_YUV420P; }

}  // namespace

// The size must be a multiple of the chroma block: 4:2:0 needs both sides even, so 320 x 241
// fails, while 4:2:2 needs only an even width. A negative height is judged like its positive twin,
// and a format without a descriptor never fits.
bool UPixelLayouts::Fits(AVPixelFormat format, LONG width, LONG height) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  return descriptor && width % (1 << descriptor->log2_chroma_w) == 0 && height % (1 << descriptor->log2_chroma_h) == 0;
}

const SPixelLayout* UPixelLayouts::Find(const GUID& subtype) {
  for (const SPixelLayout& layout : kLayouts)
    if (*layout.subtype == subtype) return &layout;
  return nullptr;
}

// The first match in table order wins, so 32 bits gives RGB32 and not ARGB32. 16 bits gives
// RGB555, because RGB565 is stored as BI_BITFIELDS.
const SPixelLayout* UPixelLayouts::FindRgb(WORD bitCount) {
  for (const SPixelLayout& layout : kLayouts)
    if (layout.rgb && layout.compression == BI_RGB && layout.bitCount == bitCount) return &layout;
  return nullptr;
}

bool UPixelLayouts::CodecAlignment(AVCodecID codec, AVPixelFormat format, int* width, int* height,
                                   int lineAlign[AV_NUM_DATA_POINTERS]) {
  // A context that is never opened: it only carries the codec and pixel format that the alignment
  // depends on. The width and height are raised in place, and stay untouched when the allocation
  // fails.
  TAvPtr<AVCodecContext> probe(avcodec_alloc_context3(nullptr));
  if (!probe) return false;
  probe->codec_id = codec;
  probe->pix_fmt = format;
  avcodec_align_dimensions2(probe.get(), width, height, lineAlign);
  return true;
}

DWORD UPixelLayouts::ImageSize(const SPixelLayout& layout, LONG width, LONG height) {
  // Worked out in 64 bits so that large sizes reach the clamp below without overflow. Odd sizes
  // round up: 5 x 3 takes 16 x 3 = 48 bytes in RGB24, 15 + 2 x 3 x 2 = 27 in YV12 and 12 x 3 = 36
  // in YUY2.
  const int64_t rows = std::labs(height), columns = width;
  int64_t size = 0;
  if (layout.rgb)
    size = (columns * layout.bitCount + 31) / 32 * 4 * rows;
  else if (Is420(layout))
    size = columns * rows + 2 * ((columns + 1) / 2) * ((rows + 1) / 2);
  else
    size = (columns + 1) / 2 * 4 * rows;
  // Past 4 GiB no buffer is made.
  return USaturated::Dword(size);
}

// The planes point into `buffer`, which the caller keeps alive and sizes with ImageSize; both must
// round rows and chroma the same way.
SPicturePlanes UPixelLayouts::Planes(const SPixelLayout& layout, LONG width, LONG height, BYTE* buffer) {
  SPicturePlanes planes;
  if (layout.rgb) {
    const LONG stride = RgbStride(layout, width);
    // A positive height is a bottom-up DIB: the top row is the last in memory, so the plane starts
    // there and steps backwards. RGB24 at 4 x 3 has a stride of 12, and starts at byte 24 with a
    // stride of -12.
    if (height > 0) {
      planes.data[0] = buffer + stride * (height - 1);
      planes.stride[0] = -stride;
    } else {
      planes.data[0] = buffer;
      planes.stride[0] = stride;
    }
    return planes;
  }
  height = std::labs(height);
  if (!Is420(layout)) {
    planes.data[0] = buffer;
    planes.stride[0] = ((width + 1) / 2) * 4;
    return planes;
  }
  // Y, then V and U for YV12, U and V for IYUV.
  const int chromaStride = (width + 1) / 2;
  // At 5 x 3 the chroma planes are 3 x 2 = 6 bytes each, the first at byte 15 and the second at
  // 21.
  const int chromaSize = chromaStride * ((height + 1) / 2);
  BYTE* first = buffer + width * height;
  BYTE* second = first + chromaSize;
  // FFmpeg wants U in plane 1 and V in plane 2, so only the pointers are swapped for YV12, never
  // the pixels.
  const bool yv12 = *layout.subtype == MEDIASUBTYPE_YV12;
  planes.data[0] = buffer;
  planes.data[1] = yv12 ? second : first;
  planes.data[2] = yv12 ? first : second;
  planes.stride[0] = width;
  planes.stride[1] = planes.stride[2] = chromaStride;
  return planes;
}

// The layouts nearest the native format come first: RGB for RGB, YV12 where chroma rows are
// already halved, and otherwise YUY2, which keeps chroma for every row. A format without a
// descriptor takes the last order.
std::vector<const SPixelLayout*> UPixelLayouts::OfferOrder(AVPixelFormat native) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(native);
  const bool rgb = descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_RGB);
  const bool subsampledRows = descriptor && descriptor->log2_chroma_h > 0;
  std::vector<const GUID*> order;
  if (rgb)
    order = {&MEDIASUBTYPE_RGB32, &MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_YV12,
             &MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_RGB555};
  else if (subsampledRows)
    order = {&MEDIASUBTYPE_YV12, &MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_RGB32, &MEDIASUBTYPE_RGB24,
             &MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_RGB555};
  else
    order = {&MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_YV12, &MEDIASUBTYPE_RGB32, &MEDIASUBTYPE_RGB24,
             &MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_RGB555};
  std::vector<const SPixelLayout*> layouts;
  for (const GUID* subtype : order) layouts.push_back(&Layout(*subtype));
  return layouts;
}

void UPixelLayouts::BuildType(const SPixelLayout& layout, LONG width, LONG height, REFERENCE_TIME rate,
                              CMediaType* type) {
  const bool masks = layout.compression == BI_BITFIELDS;
  // BI_BITFIELDS needs its three colour masks right behind the header, so the block grows by 12
  // bytes.
  const ULONG length = masks ? sizeof(VIDEOINFOHEADER) + 3 * sizeof(DWORD) : sizeof(VIDEOINFOHEADER);
  type->ResetFormatBuffer();
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(length));
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(layout.subtype);
  type->SetFormatType(&FORMAT_VideoInfo);
  type->SetTemporalCompression(FALSE);
  const DWORD size = ImageSize(layout, width, height);
  type->SetSampleSize(size);
  // Without a format block the type still has its subtype and sample size, but no picture size.
  if (!info) return;
  info->rcSource = {0, 0, width, height < 0 ? -height : height};
  info->rcTarget = info->rcSource;
  // `rate` is the duration of a frame in 100 ns units. YV12 at 320 x 240 is 115200 bytes, which at
  // 400000 makes 23040000 bits per second.
  info->AvgTimePerFrame = rate;
  // At most 2^32 x 8 x 10^7 before the division: within 64 bits.
  info->dwBitRate = rate > 0 ? USaturated::Dword(int64_t{size} * 8 * kUnitsPerSecond / rate) : 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = layout.bitCount;
  header.biCompression = layout.compression;
  header.biSizeImage = size;
  if (masks) {
    const DWORD rgb565[3] = {0xF800, 0x07E0, 0x001F};
    memcpy(reinterpret_cast<BYTE*>(info) + sizeof(VIDEOINFOHEADER), rgb565, sizeof rgb565);
  }
}

// The outputs are written only on success. The format block's length is checked against its
// claimed kind before the header in it is read.
bool UPixelLayouts::Read(const AM_MEDIA_TYPE& type, const SPixelLayout** layout, LONG* width, LONG* height) {
  if (type.majortype != MEDIATYPE_Video) return false;
  const SPixelLayout* found = Find(type.subtype);
  if (!found || !type.pbFormat) return false;
  const BITMAPINFOHEADER* header = nullptr;
  if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER))
    header = &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
  else if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2))
    header = &reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->bmiHeader;
  if (!header || !IsPictureSize(header->biWidth, header->biHeight)) return false;
  // YUV is top-down whatever the sign says.
  *layout = found;
  *width = header->biWidth;
  *height = found->rgb ? header->biHeight : std::labs(header->biHeight);
  return true;
}
