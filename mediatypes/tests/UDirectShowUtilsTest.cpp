// Pixel formats to media types and back: the bitmap headers, the format blocks and their
// conversions, the preferred output types, PCM audio blocks and frame sizes.
#include <gtest/gtest.h>

#include <cstring>

#include "comtestsupport/GuidPrinter.h"
#include "dshowbase/CMediaType.h"
#include "enginebase/UColorPreference.h"
#include "mediatypes/UDirectShowUtils.h"

namespace {

// A bitmap header with room for the masks that may follow it.
struct SHeaderWithMasks {
  BITMAPINFOHEADER header;
  // Lies directly behind the 40-byte header without padding, exactly where the masks are written.
  DWORD masks[3];
};

// The row order flags are chosen to show where they have no effect: kRgb8 is negative with false,
// and the YUV formats stay positive with true. Only kRgb555 to kRgb32 follow the flag.
TEST(DirectShowUtils, BitmapHeaderOfEveryFormat) {
  struct SCase {
    EColorFormat format;
    bool topDown;
    // The expected return value. In the false rows the bits, compression and size are zero, but
    // the height is still 480.
    bool filled;
    WORD bits;
    DWORD compression;
    LONG height;
    // Width times height times bits, divided by 8: the 9 bits of kYvu9 give 640 * 480 * 9 / 8 =
    // 345600.
    DWORD size;  // of a 640 x 480 image
    DWORD masks[3];
    DWORD colours;
  };
  const DWORD yuy2 = FourCC("YUY2");
  const SCase table[] = {
      {kRgb8, false, true, 8, BI_BITFIELDS, -480, 307200, {}, 256},
      {kRgb555, true, true, 16, BI_BITFIELDS, -480, 614400, {0x7C00, 0x03E0, 0x001F}, 0},
      {kRgb565, false, true, 16, BI_BITFIELDS, 480, 614400, {0xF800, 0x07E0, 0x001F}, 0},
      {kRgb24, true, true, 24, BI_RGB, -480, 921600, {}, 0},
      {kRgb24, false, true, 24, BI_RGB, 480, 921600, {}, 0},
      {kRgba32, true, true, 32, BI_RGB, -480, 1228800, {}, 0},
      {kRgb32, false, true, 32, BI_RGB, 480, 1228800, {}, 0},
      {kAyuv, true, true, 32, FourCC("AYUV"), 480, 1228800, {}, 0},
      {kUyvy, true, true, 16, FourCC("UYVY"), 480, 614400, {}, 0},
      {kYuy2, true, true, 16, yuy2, 480, 614400, {}, 0},
      {kYvyu, false, true, 16, FourCC("YVYU"), 480, 614400, {}, 0},
      {kIyuv, true, true, 12, FourCC("IYUV"), 480, 460800, {}, 0},
      {kYv12, true, true, 12, FourCC("YV12"), 480, 460800, {}, 0},
      {kYvu9, true, true, 9, FourCC("YVU9"), 480, 345600, {}, 0},
      {kRgbx32, true, false, 0, 0, 480, 0, {}, 0},
      {kXbgr32, true, false, 0, 0, 480, 0, {}, 0},
      {kY411, true, false, 0, 0, 480, 0, {}, 0},
      {kY211, true, false, 0, 0, 480, 0, {}, 0},
      {kIf09, true, false, 0, 0, 480, 0, {}, 0},
      {kYOnly, true, false, 0, 0, 480, 0, {}, 0},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.format);
    // Zeroed anew for each case, so the last comparison also proves that formats without masks
    // write nothing behind the header.
    SHeaderWithMasks block{};
    EXPECT_EQ(UDirectShowUtils::FillBitmapInfoHeader(c.format, 640, 480, c.topDown, &block.header), c.filled);
    const BITMAPINFOHEADER& h = block.header;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biWidth, 640);
    EXPECT_EQ(h.biHeight, c.height);
    EXPECT_EQ(h.biBitCount, c.bits);
    EXPECT_EQ(h.biCompression, c.compression);
    // The size stays positive even where the height is negative.
    EXPECT_EQ(h.biSizeImage, c.size);
    EXPECT_EQ(h.biClrUsed, c.colours);
    EXPECT_EQ(h.biClrImportant, c.colours);
    EXPECT_EQ(std::memcmp(block.masks, c.masks, sizeof block.masks), 0);
  }
}

// Each pair is tested in both directions, including the three formats that have a subtype but no
// bitmap layout.
TEST(DirectShowUtils, SubtypesOfFormatsAndBack) {
  struct SCase {
    EColorFormat format;
    GUID subtype;
  };
  const SCase table[] = {
      {kRgb8, MEDIASUBTYPE_RGB8},     {kRgb555, MEDIASUBTYPE_RGB555}, {kRgb565, MEDIASUBTYPE_RGB565},
      {kRgb24, MEDIASUBTYPE_RGB24},   {kRgba32, MEDIASUBTYPE_ARGB32}, {kRgb32, MEDIASUBTYPE_RGB32},
      {kAyuv, MEDIASUBTYPE_AYUV},     {kUyvy, MEDIASUBTYPE_UYVY},     {kY411, MEDIASUBTYPE_Y411},
      {kY211, MEDIASUBTYPE_Y211},     {kYuy2, MEDIASUBTYPE_YUY2},     {kYvyu, MEDIASUBTYPE_YVYU},
      {kIf09, MEDIASUBTYPE_IF09},     {kIyuv, MEDIASUBTYPE_IYUV},     {kYv12, MEDIASUBTYPE_YV12},
      {kYvu9, MEDIASUBTYPE_YVU9},
  };
  for (const SCase& c : table) {
    EXPECT_EQ(UDirectShowUtils::GetColorType(c.format), c.subtype);
    AM_MEDIA_TYPE type{};
    type.majortype = MEDIATYPE_Video;
    type.subtype = c.subtype;
    EXPECT_EQ(UDirectShowUtils::GetColorFormat(&type), c.format);
    // The same subtype under another major type must not be recognised, which shows that the major
    // type is tested too.
    type.majortype = MEDIATYPE_Audio;
    EXPECT_EQ(UDirectShowUtils::GetColorFormat(&type), 0);
  }
  // Three real formats without a subtype, the zero value, and a number outside the tables all end
  // in GUID_NULL.
  for (const EColorFormat none : {kRgbx32, kXbgr32, kYOnly, static_cast<EColorFormat>(0), static_cast<EColorFormat>(999)})
    EXPECT_EQ(UDirectShowUtils::GetColorType(none), GUID_NULL);
  AM_MEDIA_TYPE compressed{};
  compressed.majortype = MEDIATYPE_Video;
  // A video subtype that is in neither table, so the major type passes and the search itself has
  // to fail.
  compressed.subtype = MEDIASUBTYPE_XVID;
  EXPECT_EQ(UDirectShowUtils::GetColorFormat(&compressed), 0);
  EXPECT_EQ(UDirectShowUtils::GetColorFormat(nullptr), 0);
}

// These types have no format block yet, so nothing is carried over and every byte comes from the
// zeroed VIDEOINFO or from the fill.
TEST(DirectShowUtils, VideoInfoFromNothingHoldsTheMasksOrThePalette) {
  CMediaType rgb565(&MEDIATYPE_Video);
  EXPECT_TRUE(UDirectShowUtils::MakeVideoInfo(&rgb565, kRgb565, false, 320, 240));
  EXPECT_EQ(rgb565.formattype, FORMAT_VideoInfo);
  EXPECT_EQ(rgb565.subtype, MEDIASUBTYPE_RGB565);
  // A whole VIDEOINFO: 88 bytes of header, 12 of masks and 1024 of palette make 1124, rounded up
  // to 1128 by the 8-byte alignment.
  ASSERT_EQ(rgb565.FormatLength(), 1128u);
  const auto* info = reinterpret_cast<const VIDEOINFO*>(rgb565.Format());
  // The masks are read through the block's own member, which confirms that the bytes written
  // behind the header land there.
  EXPECT_EQ(info->dwBitMasks[0], 0xF800u);
  EXPECT_EQ(info->dwBitMasks[1], 0x07E0u);
  EXPECT_EQ(info->dwBitMasks[2], 0x001Fu);
  EXPECT_EQ(info->rcSource.right, 320);
  EXPECT_EQ(info->rcTarget.bottom, 240);
  // 320 * 240 pixels of 2 bytes each.
  EXPECT_EQ(rgb565.GetSampleSize(), 153600u);

  CMediaType grey(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo(&grey, kRgb8, false, 16, 16);
  info = reinterpret_cast<const VIDEOINFO*>(grey.Format());
  // Negative although top-down was not asked for, as for every 8-bit image.
  EXPECT_EQ(info->bmiHeader.biHeight, -16);
  // Both ends, the first step and the middle of the ramp; 128 and 255 would show a level wrongly
  // treated as signed.
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(info->bmiColors[i].rgbRed, i);
    EXPECT_EQ(info->bmiColors[i].rgbGreen, i);
    EXPECT_EQ(info->bmiColors[i].rgbBlue, i);
    EXPECT_EQ(info->bmiColors[i].rgbReserved, 0);
  }
}

// One type goes from VIDEOINFO to VIDEOINFOHEADER2 and back. The figures are set by hand once and
// have to survive each change of block, while the header is written anew for each format.
TEST(DirectShowUtils, ConversionsBetweenTheVideoBlocksKeepTheStreamFigures) {
  CMediaType type(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo(&type, kRgb24, true, 720, 576);
  // Fetched again after each conversion, because SetFormat may replace the memory that an earlier
  // pointer refers to.
  auto* info = reinterpret_cast<VIDEOINFO*>(type.Format());
  info->AvgTimePerFrame = 400000;
  info->dwBitRate = 12345;
  info->dwBitErrorRate = 7;

  // The colour changes together with the block kind, so this also shows that the old RGB header
  // does not leak into the new one.
  UDirectShowUtils::MakeVideoInfo2(&type, kYuy2, true, 720, 576);
  ASSERT_EQ(type.formattype, FORMAT_VideoInfo2);
  // The 112 bytes of a VIDEOINFOHEADER2 and 12 more for three masks, present even for a format
  // that has none.
  ASSERT_EQ(type.FormatLength(), 124u);
  const auto* info2 = reinterpret_cast<const VIDEOINFOHEADER2*>(type.Format());
  EXPECT_EQ(info2->AvgTimePerFrame, 400000);
  EXPECT_EQ(info2->dwBitRate, 12345u);
  EXPECT_EQ(info2->dwBitErrorRate, 7u);
  // A VIDEOINFO has no such fields, so there is nothing to carry over and they must be zero.
  EXPECT_EQ(info2->dwPictAspectRatioX, 0u);
  EXPECT_EQ(info2->dwPictAspectRatioY, 0u);
  EXPECT_EQ(info2->dwInterlaceFlags, 0u);
  EXPECT_EQ(info2->bmiHeader.biHeight, 576);  // YUV is never negative
  EXPECT_EQ(info2->bmiHeader.biCompression, FourCC("YUY2"));
  EXPECT_EQ(type.subtype, MEDIASUBTYPE_YUY2);
  // 720 * 576 * 2 bytes: the sample size follows the new format, not the 3 bytes per pixel of the
  // old one.
  EXPECT_EQ(type.GetSampleSize(), 829440u);

  UDirectShowUtils::MakeVideoInfo(&type, kRgb32, false, 720, 576);
  ASSERT_EQ(type.formattype, FORMAT_VideoInfo);
  ASSERT_EQ(type.FormatLength(), 1128u);
  info = reinterpret_cast<VIDEOINFO*>(type.Format());
  EXPECT_EQ(info->AvgTimePerFrame, 400000);
  // Positive because this call asks for bottom-up rows; the sign is set afresh and does not come
  // from the previous header.
  EXPECT_EQ(info->bmiHeader.biHeight, 576);

  // A short VIDEOINFOHEADER block grows to a whole VIDEOINFO, the added bytes zeroed.
  VIDEOINFOHEADER shortBlock{};
  // A figure that only the old block holds, to show that a short block is read and not discarded.
  shortBlock.AvgTimePerFrame = 333667;
  CMediaType small(&MEDIATYPE_Video);
  small.SetFormatType(&FORMAT_VideoInfo);
  small.SetFormat(reinterpret_cast<const BYTE*>(&shortBlock), sizeof shortBlock);
  UDirectShowUtils::MakeVideoInfo(&small, kRgb24, false, 64, 64);
  ASSERT_EQ(small.FormatLength(), 1128u);
  info = reinterpret_cast<VIDEOINFO*>(small.Format());
  EXPECT_EQ(info->AvgTimePerFrame, 333667);
  // The last palette entry lies far behind the 88 bytes supplied, so a read past the old block
  // could show up here as a stray value.
  EXPECT_EQ(info->bmiColors[255].rgbRed, 0);

  // A format without a bitmap layout still gets its subtype and a block.
  CMediaType none(&MEDIATYPE_Video);
  // False reports the missing layout only; the two checks below show that the type was changed all
  // the same.
  EXPECT_FALSE(UDirectShowUtils::MakeVideoInfo(&none, kRgbx32, false, 64, 64));
  EXPECT_EQ(none.subtype, GUID_NULL);
  EXPECT_EQ(none.formattype, FORMAT_VideoInfo);
}

// Compares each entry of the list itself with the type made from it, so the test stays valid when
// the order of the preferences changes.
TEST(DirectShowUtils, ModifiedTypesFollowThePreferenceLists) {
  // Has no upper bound: the list's own end stops the loop, and that last index is also checked to
  // make ModifyColorType fail.
  for (int index = 0;; ++index) {
    SCOPED_TRACE(index);
    CMediaType type(&MEDIATYPE_Video);
    // Gives the type a source colour, which ModifyColorType must find by itself; the direct call
    // below passes the same kYuy2 by hand.
    type.SetSubtype(&MEDIASUBTYPE_YUY2);
    EColorFormat format = static_cast<EColorFormat>(0);
    bool topDown = true, videoInfo2 = true;
    const bool listed = UColorPreference::GetPreferedColor(static_cast<EColorFormat>(0), kYuy2, index, format, topDown, videoInfo2);
    // Fatal on a mismatch, as the checks below need a type that was really filled.
    ASSERT_EQ(UDirectShowUtils::ModifyColorType(index, &type, static_cast<EColorFormat>(0), 352, 288), listed);
    if (!listed) break;
    EXPECT_EQ(type.subtype, UDirectShowUtils::GetColorType(format));
    EXPECT_EQ(type.formattype, videoInfo2 ? FORMAT_VideoInfo2 : FORMAT_VideoInfo);
    USHORT width = 0, height = 0;
    // The size comes back from the target rectangle, so it holds for entries without a bitmap
    // layout too.
    UDirectShowUtils::GetVideoSize(&type, width, height);
    EXPECT_EQ(width, 352);
    EXPECT_EQ(height, 288);
  }
  CMediaType screen(&MEDIATYPE_Video);
  EColorFormat format = static_cast<EColorFormat>(0);
  bool topDown = true, videoInfo2 = true;
  ASSERT_TRUE(UColorPreference::GetScreenCapturePreferedColor(0, format, topDown, videoInfo2));
  // The wanted kYv12 must have no influence: the list is asked for the same index without any
  // wanted colour.
  ASSERT_TRUE(UDirectShowUtils::ModifyScreenCaptureColorType(0, &screen, kYv12, 320, 240));
  EXPECT_EQ(screen.subtype, UDirectShowUtils::GetColorType(format));
  // Index and colour are ordinary values here, so the null type alone causes the failure.
  EXPECT_FALSE(UDirectShowUtils::ModifyColorType(0, nullptr, kRgb24, 1, 1));
}

TEST(DirectShowUtils, PcmBlockAndFrameSizes) {
  CMediaType audio(&MEDIATYPE_Audio);
  UDirectShowUtils::MakeAudioInfo(&audio, 44100, 2, 16);
  // The size of a WAVEFORMATEX, which is packed and therefore not rounded up to 20.
  ASSERT_EQ(audio.FormatLength(), 18u);
  const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(audio.Format());
  EXPECT_EQ(wave->wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(wave->nChannels, 2);
  EXPECT_EQ(wave->wBitsPerSample, 16);
  EXPECT_EQ(wave->nSamplesPerSec, 44100u);
  // 2 channels of 16 bits give 4 bytes per frame, and 44100 of these give the 176400 bytes per
  // second below.
  EXPECT_EQ(wave->nBlockAlign, 4);
  EXPECT_EQ(wave->nAvgBytesPerSec, 176400u);
  EXPECT_EQ(wave->cbSize, 0);
  EXPECT_EQ(audio.GetSampleSize(), 176400u);

  struct SCase {
    GUID formatType;
    LONG targetRight, targetBottom, biWidth, biHeight;
    USHORT width, height;
  };
  // The rows cover an empty rectangle with a negative height, a rectangle that differs from the
  // header, the second block kind, and a format type that is not video.
  const SCase table[] = {
      {FORMAT_VideoInfo, 0, 0, 640, -480, 640, 480},
      {FORMAT_VideoInfo, 704, 576, 720, 576, 704, 576},
      {FORMAT_VideoInfo2, 0, 0, 352, 240, 352, 240},
      {FORMAT_WaveFormatEx, 0, 0, 1, 1, 7, 7},  // not video: untouched
  };
  for (const SCase& c : table) {
    VIDEOINFOHEADER2 block{};
    block.rcTarget = {0, 0, c.targetRight, c.targetBottom};
    block.bmiHeader.biWidth = c.biWidth;
    block.bmiHeader.biHeight = c.biHeight;
    // A second block is needed because the bitmap header starts at byte 48 here and at byte 72 in
    // a VIDEOINFOHEADER2.
    VIDEOINFOHEADER plain{};
    plain.rcTarget = block.rcTarget;
    plain.bmiHeader = block.bmiHeader;
    const bool second = c.formatType == FORMAT_VideoInfo2;
    // Length and pointer must describe the same block, or the length test in GetBitmapHeader would
    // be checking the wrong structure.
    AM_MEDIA_TYPE type{MEDIATYPE_Video, GUID_NULL, TRUE, FALSE, 0, c.formatType, nullptr,
                       static_cast<ULONG>(second ? sizeof block : sizeof plain),
                       second ? reinterpret_cast<BYTE*>(&block) : reinterpret_cast<BYTE*>(&plain)};
    // A value that no video row expects, so an untouched argument can be told from a written one.
    USHORT width = 7, height = 7;
    UDirectShowUtils::GetVideoSize(&type, width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// Both figures are constants, so the results do not depend on the machine that runs the test.
TEST(DirectShowUtils, MediaPlatformIsAlwaysTheOneTheProgramWasMadeFor) {
  EXPECT_EQ(UDirectShowUtils::GetDXVersion(), 0x801u);
  EXPECT_EQ(UDirectShowUtils::GetWMFVersion(), 0x900u);
}

}  // namespace
