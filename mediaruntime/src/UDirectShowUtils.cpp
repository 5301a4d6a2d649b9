/*
 * Builds and reads the format blocks of DirectShow media types. One table, kFormats, ties each
 * colour format to its subtype and bitmap layout and serves lookups in both directions. The Modify
 * calls ask a preference list for the format at an index, then MakeVideoInfo or MakeVideoInfo2
 * reshapes the block, sets the subtype, fills the bitmap header and takes the sample size from it.
 */
#include "mediaruntime/UDirectShowUtils.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "enginebase/UColorPreference.h"
#include "enginebase/UColorSpace.h"

namespace {

// How biHeight gets its sign, where negative means the top row comes first: from the caller's
// topDown, always negative, or always positive.
enum class EHeight { kFromOrder, kNegative, kPositive };

// A GUID_NULL subtype marks a format that no media type can be recognised as; a bitCount of 0
// makes FillBitmapInfoHeader fail.
struct SFormatRow {
  EColorFormat format;
  GUID subtype;
  WORD bitCount;  // 0: no bitmap layout
  DWORD compression;
  EHeight height;
};

// Masks in the order red, green, blue. The 565 set gives green six bits (0x07E0), the 555 set five
// (0x03E0).
constexpr DWORD kMasks555[] = {0x7C00, 0x03E0, 0x001F};
constexpr DWORD kMasks565[] = {0xF800, 0x07E0, 0x001F};

constexpr SFormatRow kFormats[] = {
    {kRgb8, MEDIASUBTYPE_RGB8, 8, BI_BITFIELDS, EHeight::kNegative},
    {kRgb555, MEDIASUBTYPE_RGB555, 16, BI_BITFIELDS, EHeight::kFromOrder},
    {kRgb565, MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS, EHeight::kFromOrder},
    {kRgb24, MEDIASUBTYPE_RGB24, 24, BI_RGB, EHeight::kFromOrder},
    {kRgbx32, GUID_NULL, 0, 0, EHeight::kPositive},
    {kXbgr32, GUID_NULL, 0, 0, EHeight::kPositive},
    {kRgba32, MEDIASUBTYPE_ARGB32, 32, BI_RGB, EHeight::kFromOrder},
    {kRgb32, MEDIASUBTYPE_RGB32, 32, BI_RGB, EHeight::kFromOrder},
    {kAyuv, MEDIASUBTYPE_AYUV, 32, FourCC("AYUV"), EHeight::kPositive},
    {kUyvy, MEDIASUBTYPE_UYVY, 16, FourCC("UYVY"), EHeight::kPositive},
    {kY411, MEDIASUBTYPE_Y411, 0, 0, EHeight::kPositive},
    {kY211, MEDIASUBTYPE_Y211, 0, 0, EHeight::kPositive},
    {kYuy2, MEDIASUBTYPE_YUY2, 16, FourCC("YUY2"), EHeight::kPositive},
    {kYvyu, MEDIASUBTYPE_YVYU, 16, FourCC("YVYU"), EHeight::kPositive},
    {kIf09, MEDIASUBTYPE_IF09, 0, 0, EHeight::kPositive},
    {kIyuv, MEDIASUBTYPE_IYUV, 12, FourCC("IYUV"), EHeight::kPositive},
    {kYv12, MEDIASUBTYPE_YV12, 12, FourCC("YV12"), EHeight::kPositive},
    {kYvu9, MEDIASUBTYPE_YVU9, 9, FourCC("YVU9"), EHeight::kPositive},
    {kYOnly, GUID_NULL, 0, 0, EHeight::kPositive},
};

const SFormatRow* RowOf(EColorFormat format) {
  for (const SFormatRow& row : kFormats)
    if (row.format == format) return &row;
  return nullptr;
}

// Serves both directions because the two structures name these fields alike. Palette or masks
// after bmiHeader are not copied.
void CopyCommon(const auto* source, auto* target) {
  target->rcSource = source->rcSource;
  target->rcTarget = source->rcTarget;
  target->dwBitRate = source->dwBitRate;
  target->dwBitErrorRate = source->dwBitErrorRate;
  target->AvgTimePerFrame = source->AvgTimePerFrame;
  target->bmiHeader = source->bmiHeader;
}

// Sets both rectangles to the whole frame before the header is filled, so they are changed even
// when the format has no bitmap layout.
template <typename Info>
bool FillInfo(EColorFormat format, USHORT width, USHORT height, bool topDown, Info* info) {
  if (!info) return false;
  info->rcSource = info->rcTarget = RECT{0, 0, width, height};
  return UDirectShowUtils::FillBitmapInfoHeader(format, width, height, topDown, &info->bmiHeader);
}

// Brings the type to a zeroed-out block of at least `size` bytes of `formatType`, converting a
// block of `otherType` (an Other) into a Target.
template <typename Target, typename Other>
Target* Reshape(CMediaType* type, const GUID& formatType, ULONG size, const GUID& otherType) {
  // Starts as zeros, so whatever is not copied below is zero. It is built apart from the type
  // because the old block is still being read and SetFormat replaces it.
  std::vector<BYTE> block(size);
  if (type->formattype == otherType && type->Format() && type->FormatLength() >= sizeof(Other)) {
    UDirectShowUtils::CopyVideoInfo(reinterpret_cast<const Other*>(type->Format()), reinterpret_cast<Target*>(block.data()));
  } else if (type->formattype == formatType && type->Format()) {
    // A block already long enough is used in place and keeps its contents, such as the bit rate
    // and the time per frame. A shorter one is copied and gains zeros at its end.
    if (type->FormatLength() >= size) return reinterpret_cast<Target*>(type->Format());
    std::memcpy(block.data(), type->Format(), type->FormatLength());
  }
  type->SetFormatType(&formatType);
  if (!type->SetFormat(block.data(), size)) return nullptr;
  // Read again after SetFormat, since the type holds its own block and not the local vector, which
  // ends here.
  return reinterpret_cast<Target*>(type->Format());
}

using FPreference = bool (*)(EColorFormat wanted, EColorFormat source, int n, EColorFormat& format, bool& topDown,
                             bool& videoInfo2);

// Fits the screen capture list to FPreference; that list depends on neither the wanted nor the
// source format.
bool ScreenCapturePreference(EColorFormat, EColorFormat, int n, EColorFormat& format, bool& topDown, bool& videoInfo2) {
  return UColorPreference::GetScreenCapturePreferedColor(n, format, topDown, videoInfo2);
}

bool Modify(FPreference preference, int index, CMediaType* type, EColorFormat requested, USHORT width, USHORT height) {
  if (!type) return false;
  EColorFormat format = static_cast<EColorFormat>(0);
  bool topDown = true, videoInfo2 = true;
  // The source format has to be read before the type is rebuilt, which overwrites its subtype.
  // When the list has nothing at this index the type is left untouched.
  if (!preference(requested, UDirectShowUtils::GetColorFormat(type), index, format, topDown, videoInfo2)) return false;
  if (videoInfo2)
    UDirectShowUtils::MakeVideoInfo2(type, format, topDown, width, height);
  else
    UDirectShowUtils::MakeVideoInfo(type, format, topDown, width, height);
  return true;
}

}  // namespace

void UDirectShowUtils::CopyVideoInfo(const VIDEOINFO* source, VIDEOINFOHEADER2* target) {
  if (!source || !target) return;
  CopyCommon(source, target);
  // The source has no such fields, so they are cleared to keep old contents of the target from
  // passing as interlace or aspect data.
  target->dwInterlaceFlags = target->dwCopyProtectFlags = 0;
  target->dwPictAspectRatioX = target->dwPictAspectRatioY = 0;
  target->dwControlFlags = target->dwReserved2 = 0;
}

void UDirectShowUtils::CopyVideoInfo(const VIDEOINFOHEADER2* source, VIDEOINFO* target) {
  if (source && target) CopyCommon(source, target);
}

bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat format, USHORT width, USHORT height, bool topDown,
                                            BITMAPINFOHEADER* header) {
  if (!header) return false;
  // These fields are written before the format is looked up. On false the header therefore has its
  // new size and dimensions, but its bit count, compression and image size are as they were.
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biPlanes = 1;
  header->biXPelsPerMeter = header->biYPelsPerMeter = 0;
  header->biClrUsed = header->biClrImportant = 0;
  header->biWidth = width;
  header->biHeight = height;
  const SFormatRow* row = RowOf(format);
  if (!row || row->bitCount == 0) return false;
  header->biBitCount = row->bitCount;
  header->biCompression = row->compression;
  // The height is promoted to int before the minus, so 240 becomes -240. With topDown set, RGB24
  // gets -240 while YUY2 stays at 240.
  if (row->height == EHeight::kNegative || (row->height == EHeight::kFromOrder && topDown)) header->biHeight = -height;
  if (format == kRgb8) header->biClrUsed = header->biClrImportant = 256;
  // The three masks take 12 bytes straight after the header, so for these two formats the caller's
  // block must have that room beyond BITMAPINFOHEADER.
  if (format == kRgb555 || format == kRgb565)
    std::memcpy(header + 1, format == kRgb555 ? kMasks555 : kMasks565, sizeof kMasks555);
  // Uses the unsigned height, so the size is the same for either row order.
  header->biSizeImage = UColorSpace::GetImageSize(row->bitCount, width, height);
  return true;
}

bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat format, USHORT width, USHORT height, bool topDown,
                                            VIDEOINFO* info) {
  return FillInfo(format, width, height, topDown, info);
}

bool UDirectShowUtils::FillBitmapInfoHeader(EColorFormat format, USHORT width, USHORT height, bool topDown,
                                            VIDEOINFOHEADER2* info) {
  return FillInfo(format, width, height, topDown, info);
}

void UDirectShowUtils::FillRgb8Palette(RGBQUAD* palette) {
  if (!palette) return;
  // A grey ramp: entry 128 is 128, 128, 128. The caller must supply room for 256 entries.
  for (int i = 0; i < 256; ++i) palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
}

void UDirectShowUtils::MakeVideoInfo(CMediaType* type, EColorFormat format, bool topDown, USHORT width, USHORT height) {
  if (!type) return;
  // Reshape carries over what a VIDEOINFOHEADER2 block shares with this layout, so the frame time
  // survives the change of format type.
  VIDEOINFO* info = Reshape<VIDEOINFO, VIDEOINFOHEADER2>(type, FORMAT_VideoInfo, kVideoInfoSize, FORMAT_VideoInfo2);
  const GUID subtype = GetColorType(format);
  // Set even if the block could not be made; only the steps that need the block are skipped then.
  type->SetSubtype(&subtype);
  if (!info) return;
  FillBitmapInfoHeader(format, width, height, topDown, info);
  // The header announces 256 colours for RGB8, and this supplies them.
  if (format == kRgb8) FillRgb8Palette(info->bmiColors);
  type->SetSampleSize(info->bmiHeader.biSizeImage);
}

void UDirectShowUtils::MakeVideoInfo2(CMediaType* type, EColorFormat format, bool topDown, USHORT width, USHORT height) {
  if (!type) return;
  // The mirror of MakeVideoInfo: an old VIDEOINFO block is converted, and the fields it lacks
  // become zero.
  VIDEOINFOHEADER2* info =
      Reshape<VIDEOINFOHEADER2, VIDEOINFO>(type, FORMAT_VideoInfo2, kVideoInfo2Size, FORMAT_VideoInfo);
  const GUID subtype = GetColorType(format);
  type->SetSubtype(&subtype);
  if (!info) return;
  FillBitmapInfoHeader(format, width, height, topDown, info);
  type->SetSampleSize(info->bmiHeader.biSizeImage);
}

bool UDirectShowUtils::ModifyColorType(int index, CMediaType* type, EColorFormat requested, USHORT width,
                                       USHORT height) {
  // The three Modify calls differ only in the preference list. Callers can count index up from 0
  // until false, which also comes back for a null type.
  return Modify(UColorPreference::GetPreferedColor, index, type, requested, width, height);
}

bool UDirectShowUtils::ModifyQuickTimeColorType(int index, CMediaType* type, EColorFormat requested, USHORT width,
                                                USHORT height) {
  return Modify(UColorPreference::GetQuickTimePreferedColor, index, type, requested, width, height);
}

bool UDirectShowUtils::ModifyScreenCaptureColorType(int index, CMediaType* type, EColorFormat requested,
                                                    USHORT width, USHORT height) {
  return Modify(ScreenCapturePreference, index, type, requested, width, height);
}

void UDirectShowUtils::MakeAudioInfo(CMediaType* type, ULONG sampleRate, signed char channels,
                                     signed char bitsPerSample) {
  if (!type) return;
  BYTE* block = type->AllocFormatBuffer(sizeof(WAVEFORMATEX));
  if (!block) return;
  // Clears cbSize too, which PCM needs to be 0 as no extra bytes follow.
  std::memset(block, 0, sizeof(WAVEFORMATEX));
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(block);
  wave->wFormatTag = WAVE_FORMAT_PCM;
  wave->nChannels = static_cast<WORD>(channels);
  wave->wBitsPerSample = static_cast<WORD>(bitsPerSample);
  wave->nSamplesPerSec = sampleRate;
  // Bytes for one sample of all channels: 2 channels of 16 bits give 4, and at 44100 that makes
  // 176400 bytes a second.
  wave->nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  wave->nAvgBytesPerSec = sampleRate * wave->nBlockAlign;
  // The sample size given is one second of sound.
  type->SetSampleSize(wave->nAvgBytesPerSec);
}

void UDirectShowUtils::GetVideoSize(const AM_MEDIA_TYPE* type, USHORT& width, USHORT& height) {
  // On every early return width and height keep the caller's values, so they should be set
  // beforehand.
  if (!type || !type->pbFormat) return;
  const RECT* target = nullptr;
  const BITMAPINFOHEADER* header = nullptr;
  if (type->formattype == FORMAT_VideoInfo2 && type->cbFormat >= sizeof(VIDEOINFOHEADER2)) {
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type->pbFormat);
    target = &info->rcTarget;
    header = &info->bmiHeader;
  } else if (type->formattype == FORMAT_VideoInfo && type->cbFormat >= sizeof(VIDEOINFOHEADER)) {
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
    target = &info->rcTarget;
    header = &info->bmiHeader;
  } else {
    return;
  }
  // The target rectangle wins over the bitmap header, which counts only where the rectangle's edge
  // is 0. With an empty rectangle, 320 by -240 reads as 320 by 240, the sign being just the row
  // order.
  width = static_cast<USHORT>(target->right ? target->right : header->biWidth);
  height = static_cast<USHORT>(target->bottom ? target->bottom : std::abs(header->biHeight));
}

EColorFormat UDirectShowUtils::GetColorFormat(const AM_MEDIA_TYPE* type) {
  if (!type || type->majortype != MEDIATYPE_Video) return static_cast<EColorFormat>(0);
  // Rows without a subtype are skipped; otherwise a type with a null subtype would be taken for
  // kRgbx32, the first of them.
  for (const SFormatRow& row : kFormats)
    if (row.subtype != GUID_NULL && row.subtype == type->subtype) return row.format;
  return static_cast<EColorFormat>(0);
}

GUID UDirectShowUtils::GetColorType(EColorFormat format) {
  const SFormatRow* row = RowOf(format);
  // GUID_NULL is the answer both for a format not in the table and for one listed without a
  // subtype.
  return row ? row->subtype : GUID_NULL;
}

// A fixed answer, as is the one below; nothing is looked up on the system.
ULONG UDirectShowUtils::GetDXVersion() { return 0x801; }

ULONG UDirectShowUtils::GetWMFVersion() { return 0x900; }
