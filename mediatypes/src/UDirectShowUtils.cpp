/*
 * Translates between colour formats and DirectShow media types: a colour, a size and a row order
 * go in, and a bitmap header, a format block and a subtype come out, with lookups for the way
 * back. The two constant tables drive both directions, so a format found by subtype is also the
 * one that yields that subtype. The Modify functions ask a preference list for entry `index` and
 * pass the choice to a Make function, which carries figures over from the old block before
 * replacing it. Apart from the constant tables no state is shared; results go into the caller's
 * type, header or reference arguments.
 */
#include "mediatypes/UDirectShowUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dshowbase/CMediaType.h"
#include "enginebase/UColorPreference.h"
#include "enginebase/UColorSpace.h"
#include "win32/FourCC.h"

namespace {

// One row per format with a bitmap layout: subtype, bits per pixel, compression.
struct SFormatRow {
  EColorFormat color;
  GUID subtype;
  WORD bits;
  DWORD compression;
};

// FindLayout searches this by colour and GetColorFormat by subtype, so one new row serves both
// directions. The bit count also feeds the image size: 12 bits at 640 x 480 make 460800 bytes.
constexpr SFormatRow kLayouts[] = {
    {kRgb8, MEDIASUBTYPE_RGB8, 8, BI_BITFIELDS},
    {kRgb555, MEDIASUBTYPE_RGB555, 16, BI_BITFIELDS},
    {kRgb565, MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS},
    {kRgb24, MEDIASUBTYPE_RGB24, 24, BI_RGB},
    {kRgba32, MEDIASUBTYPE_ARGB32, 32, BI_RGB},
    {kRgb32, MEDIASUBTYPE_RGB32, 32, BI_RGB},
    {kAyuv, MEDIASUBTYPE_AYUV, 32, FourCC("AYUV")},
    {kUyvy, MEDIASUBTYPE_UYVY, 16, FourCC("UYVY")},
    {kYuy2, MEDIASUBTYPE_YUY2, 16, FourCC("YUY2")},
    {kYvyu, MEDIASUBTYPE_YVYU, 16, FourCC("YVYU")},
    {kIyuv, MEDIASUBTYPE_IYUV, 12, FourCC("IYUV")},
    {kYv12, MEDIASUBTYPE_YV12, 12, FourCC("YV12")},
    {kYvu9, MEDIASUBTYPE_YVU9, 9, FourCC("YVU9")},
};

// Subtypes that name a format without a bitmap layout here, in the order GetColorFormat tests.
constexpr struct {
  EColorFormat color;
  GUID subtype;
} kSubtypeOnly[] = {{kY411, MEDIASUBTYPE_Y411}, {kY211, MEDIASUBTYPE_Y211}, {kIf09, MEDIASUBTYPE_IF09}};

const SFormatRow* FindLayout(EColorFormat color) {
  for (const SFormatRow& row : kLayouts)
    if (row.color == color) return &row;
  // Null means that the format has no bitmap layout; callers turn this into a false result or go
  // on to the subtype-only table.
  return nullptr;
}

// Writes three DWORDs, 12 bytes, directly behind the header, so the caller must own that room.
// Only the two 16-bit RGB formats come here, which is why anything but kRgb555 may take the 565
// masks.
void WriteMasks(EColorFormat color, BITMAPINFOHEADER* header) {
  const DWORD masks555[3] = {UColorSpace::sRGB555RMask, UColorSpace::sRGB555GMask, UColorSpace::sRGB555BMask};
  const DWORD masks565[3] = {UColorSpace::sRGB565RMask, UColorSpace::sRGB565GMask, UColorSpace::sRGB565BMask};
  // The offset is counted in bytes: adding to the header pointer itself would advance by whole
  // headers of 40 bytes.
  std::memcpy(reinterpret_cast<BYTE*>(header) + sizeof *header, color == kRgb555 ? masks555 : masks565,
              sizeof masks555);
}

// Serves both block kinds, whose members have the same names at different offsets. The rectangles
// are set even when the format has no layout, so GetVideoSize still finds the size in such a
// block.
template <typename Info>
bool FillInfo(EColorFormat color, USHORT width, USHORT height, bool topDown, Info* info) {
  // Checked here because the address of a member of a null block would not be null, and the header
  // overload could not detect it.
  if (!info) return false;
  info->rcSource = RECT{0, 0, width, height};
  info->rcTarget = RECT{0, 0, width, height};
  return UDirectShowUtils::FillBitmapInfoHeader(color, width, height, topDown, &info->bmiHeader);
}

// The fields the two block kinds have in common.
template <typename Source, typename Target>
void CopyShared(const Source& source, Target& target) {
  target.rcSource = source.rcSource;
  target.rcTarget = source.rcTarget;
  target.dwBitRate = source.dwBitRate;
  target.dwBitErrorRate = source.dwBitErrorRate;
  target.AvgTimePerFrame = source.AvgTimePerFrame;
  target.bmiHeader = source.bmiHeader;
}

using Chooser = bool (*)(EColorFormat wanted, EColorFormat source, int n, EColorFormat& format, bool& topDown,
                         bool& videoInfo2);

// Returns true when the list has an entry at `index`, whatever the Make function reports. A false
// result leaves the type untouched, which lets a caller count `index` upwards until the list ends.
bool ModifyWith(Chooser choose, int index, CMediaType* type, EColorFormat wanted, USHORT width, USHORT height) {
  if (!type) return false;
  EColorFormat format{};
  bool topDown = true;
  bool videoInfo2 = true;
  // The type's present colour is read before the Make functions overwrite its subtype, because a
  // list may depend on the source format.
  if (!choose(wanted, UDirectShowUtils::GetColorFormat(type), index, format, topDown, videoInfo2)) return false;
  // A choice without a bitmap layout (Y411 ...) still counts: an output pin that stopped its list
  // there would never offer the RGB choices after it.
  if (videoInfo2)
    UDirectShowUtils::MakeVideoInfo2(type, format, topDown, width, height);
  else
    UDirectShowUtils::MakeVideoInfo(type, format, topDown, width, height);
  return true;
}

// Fits the screen capture list, which depends on neither the wanted nor the source colour, to the
// Chooser signature.
bool ScreenCaptureChooser(EColorFormat, EColorFormat, int n, EColorFormat& format, bool& topDown, bool& videoInfo2) {
  return UColorPreference::GetScreenCapturePreferedColor(n, format, topDown, videoInfo2);
}

}  // namespace

// The target is cleared first, so the fields a VIDEOINFO lacks, such as interlace flags and
// picture aspect ratio, end up zero.
void UDirectShowUtils::CopyVideoInfo(const VIDEOINFO* source, VIDEOINFOHEADER2* target) {
  if (!source || !target) return;
  *target = VIDEOINFOHEADER2{};
  CopyShared(*source, *target);
}

// Only the shared fields are written; the palette or masks behind the target's header stay as they
// were.
void UDirectShowUtils::CopyVideoInfo(const VIDEOINFOHEADER2* source, VIDEOINFO* target) {
  if (source && target) CopyShared(*source, *target);
}

// For kRgb555 and kRgb565 the memory must go on for 12 bytes after the header, because the masks
// are written there.
bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat color, USHORT width, USHORT height, bool topDown,
                                            BITMAPINFOHEADER* header) {
  if (!header) return false;
  *header = BITMAPINFOHEADER{};
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biPlanes = 1;
  header->biWidth = width;
  header->biHeight = height;
  const SFormatRow* row = FindLayout(color);
  // By now the size, the planes and a positive height are set, and the remaining fields are zero;
  // a caller that ignores the result still gets the dimensions.
  if (!row) return false;
  header->biBitCount = row->bits;
  header->biCompression = row->compression;
  // An 8-bit image gets a negative height whatever `topDown` says: 480 rows give -480 even when it
  // is false.
  if (color == kRgb8) {
    header->biClrUsed = header->biClrImportant = 256;
    // In a DIB header a negative height means that the first row in memory is the top one.
    header->biHeight = -LONG{height};
  } else if (color >= kRgb555 && color <= kRgb32 && topDown) {
    header->biHeight = -LONG{height};
  }
  if (color == kRgb555 || color == kRgb565) WriteMasks(color, header);
  // Takes the plain height, not biHeight, whose sign may be negative.
  header->biSizeImage = UColorSpace::GetImageSize(row->bits, width, height);
  return true;
}

bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat color, USHORT width, USHORT height, bool topDown,
                                            VIDEOINFO* info) {
  return FillInfo(color, width, height, topDown, info);
}

bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat color, USHORT width, USHORT height, bool topDown,
                                            VIDEOINFOHEADER2* info) {
  return FillInfo(color, width, height, topDown, info);
}

// Builds a grey ramp in which entry i has i in all three colours. The array must hold 256 entries.
void UDirectShowUtils::FillRgb8Palette(RGBQUAD* palette) {
  if (!palette) return;
  for (int i = 0; i < 256; ++i) {
    const BYTE level = static_cast<BYTE>(i);
    palette[i] = RGBQUAD{level, level, level, 0};
  }
}

// Works on a local block: the old figures are copied out first, then the new header is laid over
// them, and SetFormat replaces the type's block last. The result is false without a layout, yet
// the type still receives its subtype and block.
bool UDirectShowUtils::MakeVideoInfo(CMediaType* type, EColorFormat color, bool topDown, USHORT width,
                                     USHORT height) {
  if (!type) return false;
  VIDEOINFO info{};
  // The whole header must be present because it is read in place through a cast. The tests of the
  // old format type have to come before SetFormatType changes it.
  if (*type->FormatType() == FORMAT_VideoInfo2 && type->FormatLength() >= sizeof(VIDEOINFOHEADER2))
    CopyVideoInfo(reinterpret_cast<const VIDEOINFOHEADER2*>(type->Format()), &info);
  else if (*type->FormatType() == FORMAT_VideoInfo && type->Format())
    std::memcpy(&info, type->Format(), std::min<ULONG>(type->FormatLength(), sizeof info));
  type->SetFormatType(&FORMAT_VideoInfo);
  const GUID subtype = GetColorType(color);
  type->SetSubtype(&subtype);
  const bool filled = FillBitmapInfoHeader(color, width, height, topDown, &info);
  // The palette shares its storage with the masks, so it may be written only for the format that
  // has no masks.
  if (color == kRgb8) FillRgb8Palette(info.bmiColors);
  if (!type->SetFormat(reinterpret_cast<const BYTE*>(&info), sizeof info)) return false;
  type->SetSampleSize(info.bmiHeader.biSizeImage);
  return filled;
}

bool UDirectShowUtils::MakeVideoInfo2(CMediaType* type, EColorFormat color, bool topDown, USHORT width,
                                      USHORT height) {
  if (!type) return false;
  // Larger than the header itself, so that the 16-bit RGB masks fit behind it; the zeroes stand
  // for whatever the old block does not supply.
  BYTE block[kVideoInfo2Size]{};
  auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(block);
  if (*type->FormatType() == FORMAT_VideoInfo && type->FormatLength() >= sizeof(VIDEOINFOHEADER)) {
    // The old block may be a bare VIDEOINFOHEADER of 88 bytes, shorter than a VIDEOINFO. Copying
    // it into a zeroed one first keeps CopyVideoInfo within valid memory.
    VIDEOINFO source{};
    std::memcpy(&source, type->Format(), std::min<ULONG>(type->FormatLength(), sizeof source));
    CopyVideoInfo(&source, info);
  } else if (*type->FormatType() == FORMAT_VideoInfo2 && type->Format()) {
    std::memcpy(block, type->Format(), std::min<ULONG>(type->FormatLength(), sizeof block));
  }
  type->SetFormatType(&FORMAT_VideoInfo2);
  const GUID subtype = GetColorType(color);
  type->SetSubtype(&subtype);
  const bool filled = FillBitmapInfoHeader(color, width, height, topDown, info);
  if (!type->SetFormat(block, sizeof block)) return false;
  type->SetSampleSize(info->bmiHeader.biSizeImage);
  return filled;
}

bool UDirectShowUtils::ModifyColorType(int index, CMediaType* type, EColorFormat wanted, USHORT width,
                                       USHORT height) {
  return ModifyWith(UColorPreference::GetPreferedColor, index, type, wanted, width, height);
}

bool UDirectShowUtils::ModifyQuickTimeColorType(int index, CMediaType* type, EColorFormat wanted, USHORT width,
                                                USHORT height) {
  return ModifyWith(UColorPreference::GetQuickTimePreferedColor, index, type, wanted, width, height);
}

bool UDirectShowUtils::ModifyScreenCaptureColorType(int index, CMediaType* type, EColorFormat wanted,
                                                    USHORT width, USHORT height) {
  return ModifyWith(ScreenCaptureChooser, index, type, wanted, width, height);
}

// The format type tells where the header lies, and the length test ensures that the block reaches
// its end. The result points into the type's own block and lasts only as long as that block.
const BITMAPINFOHEADER* UDirectShowUtils::GetBitmapHeader(const AM_MEDIA_TYPE* type) {
  if (!type || !type->pbFormat) return nullptr;
  if (type->formattype == FORMAT_VideoInfo && type->cbFormat >= sizeof(VIDEOINFOHEADER))
    return &reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
  if (type->formattype == FORMAT_VideoInfo2 && type->cbFormat >= sizeof(VIDEOINFOHEADER2))
    return &reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat)->bmiHeader;
  return nullptr;
}

BITMAPINFOHEADER* UDirectShowUtils::GetBitmapHeader(AM_MEDIA_TYPE* type) {
  // The cast to const selects the other overload; without it the function would call itself.
  return const_cast<BITMAPINFOHEADER*>(GetBitmapHeader(static_cast<const AM_MEDIA_TYPE*>(type)));
}

// Leaves both arguments alone when the type has no video block, so callers should set defaults
// first.
void UDirectShowUtils::GetVideoSize(const AM_MEDIA_TYPE* type, USHORT& width, USHORT& height) {
  const BITMAPINFOHEADER* header = GetBitmapHeader(type);
  if (!header) return;
  // Both block kinds start with the two rectangles.
  const RECT& target = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->rcTarget;
  // The target rectangle wins over the header: with a right edge of 704 and a biWidth of 720 the
  // width is 704. Zero means that the rectangle is not set.
  width = static_cast<USHORT>(target.right != 0 ? target.right : header->biWidth);
  // A top-down image has a negative height, so -480 must become 480 before the cast to an unsigned
  // type.
  height = static_cast<USHORT>(target.bottom != 0 ? target.bottom : std::labs(header->biHeight));
}

// The zero value stands for no known format, including any type whose major type is not video.
EColorFormat UDirectShowUtils::GetColorFormat(const AM_MEDIA_TYPE* type) {
  if (!type || type->majortype != MEDIATYPE_Video) return EColorFormat{};
  for (const SFormatRow& row : kLayouts)
    if (row.subtype == type->subtype) return row.color;
  for (const auto& row : kSubtypeOnly)
    if (row.subtype == type->subtype) return row.color;
  return EColorFormat{};
}

GUID UDirectShowUtils::GetColorType(EColorFormat color) {
  if (const SFormatRow* row = FindLayout(color)) return row->subtype;
  for (const auto& row : kSubtypeOnly)
    if (row.color == color) return row.subtype;
  return GUID_NULL;
}

void UDirectShowUtils::MakeAudioInfo(CMediaType* type, ULONG sampleRate, signed char channels,
                                     signed char bitsPerSample) {
  if (!type) return;
  BYTE* block = type->AllocFormatBuffer(sizeof(WAVEFORMATEX));
  if (!block) return;
  // Clears the new buffer, which also leaves cbSize at 0, as no extra bytes follow the PCM header.
  std::memset(block, 0, sizeof(WAVEFORMATEX));
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(block);
  wave->wFormatTag = WAVE_FORMAT_PCM;
  wave->nChannels = static_cast<WORD>(channels);
  wave->wBitsPerSample = static_cast<WORD>(bitsPerSample);
  wave->nSamplesPerSec = sampleRate;
  // Bytes per frame over all channels: 2 * 16 / 8 = 4. The product is formed as an int, so it does
  // not overflow the signed char arguments.
  wave->nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  wave->nAvgBytesPerSec = sampleRate * wave->nBlockAlign;
  // The sample size is one second of sound: 44100 * 4 = 176400 bytes.
  type->SetSampleSize(wave->nAvgBytesPerSec);
}

ULONG UDirectShowUtils::GetDXVersion() { return 0x801; }

ULONG UDirectShowUtils::GetWMFVersion() { return 0x900; }
