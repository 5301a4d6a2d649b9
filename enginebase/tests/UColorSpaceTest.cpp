/*
 * Pins the integer colour arithmetic of UColorSpace to exact results, from single components
 * through packed 16-bit pixels to whole frames, and then the size and orientation rules of the
 * formats. ToYCbCr and ToRgb gather three component calls into one SColor, so that one comparison
 * covers a pixel and PrintTo shows it on failure. Small tables hold literal values, while two
 * loops compare the full 256 x 256 x 256 input cube with the formulas written out. Fractions are
 * cut off rather than rounded, which is why round trips can end a little below where they began.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enginebase/UColorSpace.h"

namespace {

// One pixel as R, G, B or as Y, Cb, Cr; nothing in the type tells the two apart, so the order of
// the fields is up to the caller.
struct SColor {
  int a, b, c;
  // The defaulted operator also supplies the != that the exhaustive loops use, a C++20 rule.
  bool operator==(const SColor&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SColor; otherwise a failed comparison prints raw bytes.
void PrintTo(const SColor& s, std::ostream* os) { *os << "(" << s.a << ", " << s.b << ", " << s.c << ")"; }

SColor ToYCbCr(SColor rgb) {
  return {UColorSpace::RGBtoY(rgb.a, rgb.b, rgb.c), UColorSpace::RGBtoCb(rgb.a, rgb.b, rgb.c),
          UColorSpace::RGBtoCr(rgb.a, rgb.b, rgb.c)};
}

SColor ToRgb(SColor ycc) {
  return {UColorSpace::YCbCrtoR(ycc.a, ycc.b, ycc.c), UColorSpace::YCbCrtoG(ycc.a, ycc.b, ycc.c),
          UColorSpace::YCbCrtoB(ycc.a, ycc.b, ycc.c)};
}

int Clamp(int v) { return std::clamp(v, 0, 255); }

// Red gives Y = (66 * 255 + 4096) >> 8 = 81 and Cr = (112 * 255 + 32768) >> 8 = 239. The shift
// drops a fraction of .56, so full red reaches 239 and not 240.
TEST(UColorSpace, PrimariesConvertToStudioRangeYCbCr) {
  const struct {
    SColor rgb, ycc;
  } cases[] = {
      {{0, 0, 0}, {16, 128, 128}},      {{255, 255, 255}, {235, 128, 128}}, {{255, 0, 0}, {81, 90, 239}},
      {{0, 255, 0}, {144, 54, 34}},     {{0, 0, 255}, {40, 239, 110}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToYCbCr(c.rgb), c.ycc);
}

// Input (0, 0, 0) is not black: both chroma offsets are -128 and add to green, (-2384 + 13312 +
// 6400) >> 7 = 135. For (81, 90, 240) green comes to -63 >> 7 = -1 and is clamped to 0.
TEST(UColorSpace, YCbCrConvertsBackWithoutRoundingTerms) {
  const struct {
    SColor ycc, rgb;
  } cases[] = {
      {{16, 128, 128}, {0, 0, 0}},
      {{235, 128, 128}, {254, 254, 254}},  // white does not come back as 255
      {{0, 0, 0}, {0, 135, 0}},
      {{81, 90, 240}, {254, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToRgb(c.ycc), c.rgb);
}

// The closed formulas, with arithmetic shifts that round toward minus infinity.
TEST(UColorSpace, EveryRgbValueMatchesTheClosedFormulas) {
  int mismatches = 0;
  // Each minimum starts at the top of the byte range and each maximum at the bottom, so the first
  // pixel already replaces them.
  int yMin = 255, yMax = 0, cMin = 255, cMax = 0;
  for (int r = 0; r < 256; ++r) {
    for (int g = 0; g < 256; ++g) {
      for (int b = 0; b < 256; ++b) {
        const SColor want{(66 * r + 129 * g + 25 * b + 4096) >> 8, (-38 * r - 74 * g + 112 * b + 32768) >> 8,
                          (112 * r - 94 * g - 18 * b + 32768) >> 8};
        const SColor got = ToYCbCr({r, g, b});
        // The && leaves the count alone when the pixels agree. At most five failures are printed,
        // so a wrong formula cannot flood the log, and the full count is still tested after the
        // loops.
        if (got != want && ++mismatches <= 5) ADD_FAILURE() << r << "," << g << "," << b;
        yMin = std::min(yMin, got.a), yMax = std::max(yMax, got.a);
        cMin = std::min({cMin, got.b, got.c}), cMax = std::max({cMax, got.b, got.c});
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(yMin, 16);
  EXPECT_EQ(yMax, 235);
  // Lowest chroma: (-112 * 255 + 32768) >> 8 = 16, reached by Cb for yellow and by Cr for cyan.
  EXPECT_EQ(cMin, 16);
  EXPECT_EQ(cMax, 239);
}

TEST(UColorSpace, EveryYCbCrValueMatchesTheClosedFormulas) {
  int mismatches = 0;
  for (int y = 0; y < 256; ++y) {
    for (int cb = 0; cb < 256; ++cb) {
      for (int cr = 0; cr < 256; ++cr) {
        // Negative for y below 16, down to 149 * -16 = -2384, so the sums below rely on a shift
        // that keeps the sign before Clamp.
        const int luma = 149 * (y - 16);
        const SColor want{Clamp((luma + 204 * (cr - 128)) >> 7),
                          Clamp((luma - 104 * (cr - 128) - 50 * (cb - 128)) >> 7),
                          Clamp((luma + 258 * (cb - 128)) >> 7)};
        if (ToRgb({y, cb, cr}) != want && ++mismatches <= 5) ADD_FAILURE() << y << "," << cb << "," << cr;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(UColorSpace, GreyLevelsAndClipping) {
  // 17 gives 149 * 1 >> 7 = 1 and 128 gives 149 * 112 >> 7 = 130; 0 and 255 leave the byte range
  // (255 would give 278) and are clamped.
  const struct {
    int luma, grey;
  } greys[] = {{0, 0}, {16, 0}, {17, 1}, {128, 130}, {235, 254}, {255, 255}};
  for (const auto& c : greys) EXPECT_EQ(UColorSpace::GreytoColor(c.luma), c.grey) << c.luma;

  // The unclamped sums of the closed formulas run from -277 (blue at Y 0, Cb 0) to 534 (blue at Y
  // 255, Cb 255), so the span from -384 to 639 encloses them.
  const struct {
    LONG v;
    int limited;
  } clips[] = {{-384, 0}, {-1, 0}, {0, 0}, {200, 200}, {255, 255}, {256, 255}, {639, 255}};
  for (const auto& c : clips) EXPECT_EQ(UColorSpace::Limit(c.v), c.limited) << c.v;
}

TEST(UColorSpace, SixteenBitPackingKeepsTheTopBits) {
  EXPECT_EQ(UColorSpace::MakeRgb555(255, 255, 255), 0x7FFF);
  EXPECT_EQ(UColorSpace::MakeRgb565(255, 255, 255), 0xFFFF);
  EXPECT_EQ(UColorSpace::MakeRgb565(0, 255, 0), 0x07E0);
  // 0x80 >> 3 = 16 lands at bit 10, 0x40 >> 3 = 8 at bit 5 and 0x08 >> 3 = 1 at bit 0: 0x4000 +
  // 0x100 + 1.
  EXPECT_EQ(UColorSpace::MakeRgb555(0x80, 0x40, 0x08), 0x4101);

  // Unpacking puts each field at the top of its byte and leaves the low bits zero: a full 5-bit
  // field returns 31 << 3 = 248, the 6-bit green of 565 returns 63 << 2 = 252. Bit 15 of a 555
  // pixel belongs to no channel, so 0x8000 is black.
  const struct {
    WORD pixel;
    bool is565;
    SColor rgb;
  } unpacked[] = {
      {0x7FFF, false, {248, 248, 248}}, {0xFFFF, true, {248, 252, 248}}, {0xF800, true, {248, 0, 0}},
      {0x03E0, false, {0, 248, 0}},     {0x001F, true, {0, 0, 248}},     {0x8000, false, {0, 0, 0}},
  };
  for (const auto& c : unpacked) {
    const SColor got = c.is565 ? SColor{UColorSpace::RGB565toR(c.pixel), UColorSpace::RGB565toG(c.pixel),
                                        UColorSpace::RGB565toB(c.pixel)}
                               : SColor{UColorSpace::RGB555toR(c.pixel), UColorSpace::RGB555toG(c.pixel),
                                        UColorSpace::RGB555toB(c.pixel)};
    EXPECT_EQ(got, c.rgb) << std::hex << c.pixel;
  }
}

TEST(UColorSpace, EverySixteenBitPixelSurvivesUnpackAndRepack) {
  // The counter is wider than WORD because a 16-bit one would wrap to 0 and never reach 0x10000.
  for (ULONG p = 0; p < 0x10000; ++p) {
    const WORD w = static_cast<WORD>(p);
    ASSERT_EQ(UColorSpace::MakeRgb565(UColorSpace::RGB565toR(w), UColorSpace::RGB565toG(w), UColorSpace::RGB565toB(w)),
              w);
    // 555 has no field for bit 15, so only the lower 15 bits can come back.
    ASSERT_EQ(UColorSpace::MakeRgb555(UColorSpace::RGB555toR(w), UColorSpace::RGB555toG(w), UColorSpace::RGB555toB(w)),
              w & 0x7FFF);
  }
}

// Each product table must take its own component: pixels with one channel set tell them apart.
TEST(UColorSpace, SixteenBitPixelsConvertToYCbCr) {
  using U = UColorSpace;
  // The values follow from the unpacked channels: red 0xF800 is 248, so Y = (66 * 248 + 4096) >> 8
  // = 79, where an 8-bit red of 255 gives 81.
  const struct {
    WORD pixel;
    bool is565;
    SColor ycc;
  } cases[] = {
      {0x7FFF, false, {229, 128, 128}}, {0xF800, true, {79, 91, 236}},  {0x001F, true, {40, 236, 110}},
      {0x03E0, false, {140, 56, 36}},   {0x0000, false, {16, 128, 128}},
  };
  for (const auto& c : cases) {
    const WORD p = c.pixel;
    const SColor named = c.is565 ? SColor{U::RGB565toY(p), U::RGB565toCb(p), U::RGB565toCr(p)}
                                 : SColor{U::RGB555toY(p), U::RGB555toCb(p), U::RGB555toCr(p)};
    // The generic functions take mask and shift pairs in the order red, green, blue, and must give
    // the same result as the named ones.
    const SColor generic =
        c.is565 ? SColor{U::RGB16toY(p, U::sRGB565RMask, U::sRGB565RShift, U::sRGB565GMask, U::sRGB565GShift,
                                     U::sRGB565BMask, U::sRGB565BShift),
                         U::RGB16toCb(p, U::sRGB565RMask, U::sRGB565RShift, U::sRGB565GMask, U::sRGB565GShift,
                                      U::sRGB565BMask, U::sRGB565BShift),
                         U::RGB16toCr(p, U::sRGB565RMask, U::sRGB565RShift, U::sRGB565GMask, U::sRGB565GShift,
                                      U::sRGB565BMask, U::sRGB565BShift)}
                : SColor{U::RGB16toY(p, U::sRGB555RMask, U::sRGB555RShift, U::sRGB555GMask, U::sRGB555GShift,
                                     U::sRGB555BMask, U::sRGB555BShift),
                         U::RGB16toCb(p, U::sRGB555RMask, U::sRGB555RShift, U::sRGB555GMask, U::sRGB555GShift,
                                      U::sRGB555BMask, U::sRGB555BShift),
                         U::RGB16toCr(p, U::sRGB555RMask, U::sRGB555RShift, U::sRGB555GMask, U::sRGB555GShift,
                                      U::sRGB555BMask, U::sRGB555BShift)};
    EXPECT_EQ(named, c.ycc) << std::hex << p;
    EXPECT_EQ(generic, c.ycc) << std::hex << p;
  }
}

TEST(UColorSpace, WholePixelConversions) {
  const BYTE red[3] = {255, 0, 0};
  BYTE y = 0, cb = 0, cr = 0;
  UColorSpace::RGBtoYCbCr(red, &y, &cb, &cr);
  EXPECT_EQ((SColor{y, cb, cr}), (SColor{81, 90, 239}));
  // USHORT outputs select a different overload, which has to deliver the same values.
  USHORT wy = 0, wcb = 0, wcr = 0;
  UColorSpace::RGBtoYCbCr(red, &wy, &wcb, &wcr);
  EXPECT_EQ((SColor{wy, wcb, wcr}), (SColor{81, 90, 239}));

  const BYTE luma[2] = {16, 235}, chromaB = 128, chromaR = 128;
  // Both pixels share one chroma pair and take four bytes each. The 1s must be overwritten, while
  // 0xAA and 0xBB in the fourth bytes must survive.
  BYTE pair[8] = {1, 1, 1, 0xAA, 1, 1, 1, 0xBB};
  UColorSpace::YCbCrtoRGB2(luma, &chromaB, &chromaR, pair);
  EXPECT_EQ(std::vector<BYTE>(pair, pair + 8), (std::vector<BYTE>{0, 0, 0, 0xAA, 254, 254, 254, 0xBB}));
}

TEST(UColorSpace, InPlaceFramesLeaveTheFourthByte) {
  // 2 x 1 pixels without padding: red and white.
  BYTE frame[8] = {255, 0, 0, 0x11, 255, 255, 255, 0x22};
  UColorSpace::RGBtoYCbCr(frame, 2, 1);
  EXPECT_EQ(std::vector<BYTE>(frame, frame + 8), (std::vector<BYTE>{81, 90, 239, 0x11, 235, 128, 128, 0x22}));
  // Reads what the call above left in the frame. The swapped 1 x 2 size covers the same eight
  // bytes, since lines have no padding. Red returns as (9685 + 204 * 111) >> 7 = 252 because its
  // Cr was cut to 239.
  UColorSpace::YCbCrtoRGB(frame, 1, 2);  // red comes back as 252: no rounding either way
  EXPECT_EQ(std::vector<BYTE>(frame, frame + 8), (std::vector<BYTE>{252, 0, 0, 0x11, 254, 254, 254, 0x22}));
}

TEST(UColorSpace, LineAndPixelSizes) {
  // kRgb24 lines are rounded up to a multiple of four bytes: 5 pixels take 15 and become 16. kRgb8
  // lines are not. For kUyvy, kYuy2 and kYvyu the pixel size is 4 although a line holds two bytes
  // per pixel, so width times GetPixelSize is not the line size there.
  const struct {
    EColorFormat color;
    USHORT width;
    int line, pixel;
  } cases[] = {
      {kRgb24, 1, 4, 3},  {kRgb24, 4, 12, 3}, {kRgb24, 5, 16, 3}, {kRgb24, 6, 20, 3}, {kRgb24, 8, 24, 3},
      {kRgb8, 5, 5, 1},   {kRgb555, 5, 10, 2}, {kRgb565, 3, 6, 2}, {kRgbx32, 3, 12, 4}, {kRgb32, 3, 12, 4},
      {kAyuv, 3, 12, 4},  {kUyvy, 4, 8, 4},   {kYuy2, 4, 8, 4},   {kYvyu, 4, 8, 4},   {kYv12, 6, 24, 4},
      {kYOnly, 6, 24, 4}, {kY411, 2, 8, 4},   {EColorFormat{}, 2, 8, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UColorSpace::GetLineSize(c.color, c.width), c.line) << c.color << " x " << c.width;
    EXPECT_EQ(UColorSpace::GetPixelSize(c.color), c.pixel) << c.color;
  }
}

TEST(UColorSpace, ImageSizesPadOnlyTwentyFourBitLines) {
  // At 24 bits, 5 pixels pad to 16 bytes, and two lines make 32. The other rows equal width *
  // height * bits / 8: 320 * 240 * 9 / 8 = 86400.
  const struct {
    USHORT bits, width, height;
    ULONG size;
  } cases[] = {
      {24, 5, 2, 32}, {8, 5, 2, 10}, {16, 5, 3, 30}, {12, 640, 480, 460800}, {9, 320, 240, 86400}, {32, 3, 3, 36},
  };
  for (const auto& c : cases) EXPECT_EQ(UColorSpace::GetImageSize(c.bits, c.width, c.height), c.size) << c.bits;
}

TEST(UColorSpace, OnlyRgbWithNonNegativeHeightIsBottomUp) {
  // Height 0 counts as non-negative, so kRgb8 is bottom-up there; the YUV rows are top-down with
  // either sign.
  const struct {
    EColorFormat color;
    int height;
    bool topDown;
  } cases[] = {
      {kRgb24, 240, false}, {kRgb24, -240, true}, {kYuy2, 240, true}, {kRgb8, 0, false},
      {kRgb32, 1, false},   {kAyuv, -1, true},    {kYOnly, 10, true},
  };
  for (const auto& c : cases) EXPECT_EQ(UColorSpace::GetTopDown(c.color, c.height), c.topDown) << c.color;
}

}  // namespace
