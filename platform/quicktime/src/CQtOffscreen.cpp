/*
 * Keeps one pixel buffer and converts frames into it. Create looks the code up in kFormats, then
 * sets the line length and a zeroed buffer; Draw hands the frame's planes and that buffer to
 * mConverter, along with the created size. A non-empty mPixels is what marks the picture as
 * existing, so Draw refuses before a successful Create and after Dispose.
 */
#include "quicktime/CQtOffscreen.h"

namespace {

struct SOffscreenFormat {
  DWORD code;
  AVPixelFormat format;
  LONG bits;
};

// The first character lands in the highest byte: BGRA gives 0x42475241.
constexpr DWORD FourCC(const char (&text)[5]) {
  return static_cast<DWORD>(text[0]) << 24 | static_cast<DWORD>(text[1]) << 16 | static_cast<DWORD>(text[2]) << 8 |
         static_cast<DWORD>(text[3]);
}

const SOffscreenFormat kFormats[] = {
    {FourCC("BGRA"), AV_PIX_FMT_BGRA, 32},        {FourCC("RGBA"), AV_PIX_FMT_RGBA, 32},
    {FourCC("ABGR"), AV_PIX_FMT_ABGR, 32},        {FourCC("24BG"), AV_PIX_FMT_BGR24, 24},
    {FourCC("L555"), AV_PIX_FMT_RGB555LE, 16},    {FourCC("L565"), AV_PIX_FMT_RGB565LE, 16},
    {FourCC("UYVY"), AV_PIX_FMT_UYVY422, 16},     {FourCC("yuvs"), AV_PIX_FMT_YUYV422, 16},
    {FourCC("YVYU"), AV_PIX_FMT_YVYU422, 16},
};

}  // namespace

bool CQtOffscreen::Create(DWORD pixelFormat, LONG width, LONG height) {
  // Done first, so a refused size or format leaves no picture rather than the former one.
  Dispose();
  if (width <= 0 || height <= 0) return false;
  for (const SOffscreenFormat& format : kFormats) {
    if (format.code != pixelFormat) continue;
    const LONG bytes = width * format.bits / 8;
    // Rounds up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 is 16.
    mRowBytes = format.bits == 24 ? (bytes + 3) & ~3 : bytes;
    mFormat = format.format;
    mWidth = width;
    mHeight = height;
    mPixels.assign(static_cast<size_t>(mRowBytes) * static_cast<size_t>(height), 0);
    return true;
  }
  return false;
}

void CQtOffscreen::Dispose() {
  mPixels.clear();
  mPixels.shrink_to_fit();
  mRowBytes = 0;
}

bool CQtOffscreen::Draw(const AVFrame& frame) {
  if (!Exists()) return false;
  SPicturePlanes source;
  for (int i = 0; i < 4; ++i) {
    source.data[i] = frame.data[i];
    source.stride[i] = frame.linesize[i];
  }
  // The formats in kFormats are all packed, so one plane takes the whole picture.
  SPicturePlanes target;
  target.data[0] = mPixels.data();
  target.stride[0] = mRowBytes;
  return mConverter.Convert(static_cast<AVPixelFormat>(frame.format), source, frame.width, frame.height, mFormat,
                            target, mWidth, mHeight);
}
