/*
 * Checks how a converter turns its settings into scalers. Convert builds a first scaler chosen by
 * the families of the two formats, and a second one when a change between RGB and YUV enlarges the
 * picture or the output is a palette; the frame between them, the bridge, takes the smaller width
 * and height. Scalers are kept between conversions and dropped by a changed setting, which the
 * tests see through getters that CProbe opens and a grey value it plants in the first scaler. The
 * remaining tests cover buffer sizes, row order, masks and settings that are refused.
 */
#include "enginebase/CVideoConverter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "enginebase/CPaletteVideoScaler.h"
#include "enginebase/CRgb16VideoScaler.h"
#include "enginebase/CRgb16toRgbVideoScaler.h"
#include "enginebase/CRgb16toYuvVideoScaler.h"
#include "enginebase/CRgbVideoScaler.h"
#include "enginebase/CRgbtoRgb16VideoScaler.h"
#include "enginebase/CRgbtoYuvVideoScaler.h"
#include "enginebase/CYuvVideoScaler.h"
#include "enginebase/CYuvtoRgb16VideoScaler.h"
#include "enginebase/CYuvtoRgbVideoScaler.h"
#include "enginebase/UColorSpace.h"

namespace {

// Fills output buffers before a conversion, so bytes the converter did not write can be told
// apart.
constexpr unsigned char kStale = 0xEE;
constexpr BYTE kMark = 77;  // grey U that only a scaler kept from before carries

class CProbe : public CVideoConverter {
 public:
  using CVideoConverter::BuildScaler;
  using CVideoConverter::GetScaler1;
  using CVideoConverter::GetScaler2;

  // Converts one frame of zeros into a stale output buffer and answers the output.
  std::vector<unsigned char> ConvertZeros() {
    // Sized by the original width and height; a test that sets a longer line width must bring its
    // own frame to ConvertFrame.
    std::vector<unsigned char> in(GetBufferSize(GetInputColor(), GetOriginalWidth(), GetOriginalHeight()));
    return ConvertFrame(in);
  }
  // The frame is copied in, so whatever Convert does through the writable pointer, the caller's
  // frame stays as it was for building the expected output.
  std::vector<unsigned char> ConvertFrame(std::vector<unsigned char> in) {
    std::vector<unsigned char> out(GetOutputBufferSize(), kStale);
    Convert(in.data(), out.data(), 0);
    return out;
  }
  // Marks the current first scaler, so that a later look tells whether it was kept.
  void Mark() { GetScaler1()->SetGreyU(kMark); }
  // False both for a dropped scaler and for a rebuilt one. Comparing addresses would not do, as a
  // new scaler can be placed where a freed one was.
  bool KeptMarkedScaler() const { return GetScaler1() && GetScaler1()->GetGreyU() == kMark; }
};

TEST(CVideoConverter, ChoosesTheScalerByTheFamiliesOfTheTwoFormats) {
  struct SChoice {
    EColorFormat input, output;
    // A reference, since std::type_info cannot be copied.
    const std::type_info& scaler;
  };
  const std::vector<SChoice> choices = {
      {kRgb555, kRgb8, typeid(CPaletteVideoScaler)},
      {kRgb24, kRgb8, typeid(CPaletteVideoScaler)},
      {kAyuv, kRgb8, typeid(CPaletteVideoScaler)},
      {kRgb555, kRgb565, typeid(CRgb16VideoScaler)},
      {kRgb565, kRgb565, typeid(CRgb16VideoScaler)},
      {kRgb565, kRgb24, typeid(CRgb16toRgbVideoScaler)},
      {kRgb555, kRgb32, typeid(CRgb16toRgbVideoScaler)},
      {kRgb555, kYuy2, typeid(CRgb16toYuvVideoScaler)},
      {kRgb565, kYOnly, typeid(CRgb16toYuvVideoScaler)},
      {kRgb24, kRgb565, typeid(CRgbtoRgb16VideoScaler)},
      {kXbgr32, kRgb555, typeid(CRgbtoRgb16VideoScaler)},
      {kRgb24, kRgb32, typeid(CRgbVideoScaler)},
      {kRgbx32, kRgba32, typeid(CRgbVideoScaler)},
      {kRgb32, kYv12, typeid(CRgbtoYuvVideoScaler)},
      {kRgba32, kAyuv, typeid(CRgbtoYuvVideoScaler)},
      {kYuy2, kRgb565, typeid(CYuvtoRgb16VideoScaler)},
      {kYOnly, kRgb555, typeid(CYuvtoRgb16VideoScaler)},
      {kYv12, kRgb24, typeid(CYuvtoRgbVideoScaler)},
      {kAyuv, kXbgr32, typeid(CYuvtoRgbVideoScaler)},
      {kUyvy, kYv12, typeid(CYuvVideoScaler)},
      {kYvu9, kYOnly, typeid(CYuvVideoScaler)},
      // Codes without an RGB layout read as YUV, whatever reader can make of them.
      {kRgb8, kRgb24, typeid(CYuvtoRgbVideoScaler)},
      {kY411, kYuy2, typeid(CYuvVideoScaler)},
      {EColorFormat{}, EColorFormat{}, typeid(CYuvVideoScaler)},
  };
  for (const SChoice& c : choices) {
    const std::unique_ptr<CVideoScaler> scaler = CProbe::BuildScaler(c.input, c.output);
    ASSERT_NE(scaler, nullptr);
    // typeid looks through the base pointer at the dynamic type and matches it exactly, so a class
    // derived from the expected one would fail. The null check has to come first.
    EXPECT_EQ(typeid(*scaler), c.scaler) << c.input << " to " << c.output;
  }
}

struct SBridgeCase {
  std::string name;
  EColorFormat input;
  USHORT width, height;
  EColorFormat output;
  USHORT targetWidth, targetHeight;
  // When this is false, the bridge fields below are not looked at.
  bool bridge;
  EColorFormat bridgeColor;
  USHORT bridgeWidth, bridgeHeight;
};

std::string Rect(const CVideoScaler& s, bool input) {
  const auto text = [](int x, int y, int w, int h) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
  };
  return input ? text(s.GetInputX(), s.GetInputY(), s.GetInputWidth(), s.GetInputHeight())
               : text(s.GetOutputX(), s.GetOutputY(), s.GetOutputWidth(), s.GetOutputHeight());
}

TEST(CVideoConverter, BridgesAColourChangeThatEnlargesAtTheSmallerSize) {
  // A bridge carries the output colour, or AYUV before a palette, and each of its sides is the
  // smaller of input and target: 320 x 240 to 640 x 200 goes through 320 x 200. One growing side
  // is enough, even if the other shrinks. Palette output aside, enlarging without a change between
  // RGB and YUV needs no second scaler.
  const std::vector<SBridgeCase> cases = {
      {"palette output from RGB", kRgb24, 64, 48, kRgb8, 32, 24, true, kAyuv, 32, 24},
      {"palette output from YUV at the same size", kYuy2, 32, 24, kRgb8, 32, 24, true, kAyuv, 32, 24},
      {"YUV to RGB, twice the size", kYuy2, 176, 144, kRgb24, 352, 288, true, kRgb24, 176, 144},
      {"RGB to YUV, smaller", kRgb32, 640, 480, kYv12, 320, 240, false, {}, 0, 0},
      {"RGB to YUV, narrower and taller", kRgb24, 640, 240, kYuy2, 320, 480, true, kYuy2, 320, 240},
      {"YUV to RGB, wider and shorter", kYv12, 320, 240, kRgb565, 640, 200, true, kRgb565, 320, 200},
      {"16-bit RGB to YUV, taller", kRgb555, 64, 48, kAyuv, 64, 96, true, kAyuv, 64, 48},
      {"RGB to RGB, larger", kRgb24, 176, 144, kRgb32, 352, 288, false, {}, 0, 0},
      {"YUV to YUV, larger", kUyvy, 176, 144, kYv12, 352, 288, false, {}, 0, 0},
      {"palette input counts as YUV", kRgb8, 16, 8, kRgb24, 32, 16, true, kRgb24, 16, 8},
  };
  for (const SBridgeCase& c : cases) {
    CProbe converter;
    converter.SetInputFormat(c.input, c.width, c.height);
    converter.SetOutputFormat(c.output, c.targetWidth, c.targetHeight);
    // Convert builds the scalers, so one conversion has to run before they are looked at.
    converter.ConvertZeros();
    CVideoScaler* first = converter.GetScaler1();
    CVideoScaler* second = converter.GetScaler2();
    ASSERT_NE(first, nullptr) << c.name;
    EXPECT_EQ(first->GetInputColor(), c.input) << c.name;
    EXPECT_EQ(Rect(*first, true), "0,0," + std::to_string(c.width) + "," + std::to_string(c.height)) << c.name;
    ASSERT_EQ(second != nullptr, c.bridge) << c.name;
    const std::string whole = "0,0," + std::to_string(c.targetWidth) + "," + std::to_string(c.targetHeight);
    if (!c.bridge) {
      EXPECT_EQ(first->GetOutputColor(), c.output) << c.name;
      EXPECT_EQ(Rect(*first, false), whole) << c.name;
      continue;
    }
    const std::string bridge = "0,0," + std::to_string(c.bridgeWidth) + "," + std::to_string(c.bridgeHeight);
    EXPECT_EQ(first->GetOutputColor(), c.bridgeColor) << c.name;
    EXPECT_EQ(first->GetTargetWidth(), c.bridgeWidth) << c.name;
    EXPECT_EQ(first->GetTargetHeight(), c.bridgeHeight) << c.name;
    EXPECT_EQ(Rect(*first, false), bridge) << c.name;
    EXPECT_EQ(second->GetInputColor(), c.bridgeColor) << c.name;
    EXPECT_EQ(second->GetOriginalWidth(), c.bridgeWidth) << c.name;
    EXPECT_EQ(second->GetOriginalHeight(), c.bridgeHeight) << c.name;
    EXPECT_EQ(Rect(*second, true), bridge) << c.name;
    EXPECT_EQ(second->GetOutputColor(), c.output) << c.name;
    EXPECT_EQ(Rect(*second, false), whole) << c.name;
    EXPECT_FALSE(second->GetFlip()) << c.name;
  }
}

TEST(CVideoConverter, BufferSizesOfEveryLayout) {
  struct SSize {
    EColorFormat color;
    USHORT width, height;
    ULONG bytes;
  };
  // An RGB24 line is padded to a multiple of four bytes: 6 pixels take 18, padded to 20, and 4
  // lines make 80. IYUV adds half of the luma bytes, rounded down: 15 * 3 / 2 gives 22. For RGB32,
  // 32768 * 32769 * 4 is 4295098368, past 2^32, and so gives 0.
  const std::vector<SSize> sizes = {
      {kRgb24, 6, 4, 80},  {kRgb24, 8, 2, 48},  {kRgb555, 5, 3, 30}, {kYuy2, 5, 3, 30},  {kUyvy, 4, 2, 16},
      {kRgb32, 5, 3, 60},  {kXbgr32, 1, 1, 4},  {kAyuv, 5, 3, 60},   {kYv12, 6, 4, 36},  {kIyuv, 5, 3, 22},
      {kYvu9, 8, 8, 72},   {kRgb8, 5, 3, 15},   {kYOnly, 5, 3, 15},  {kY411, 5, 3, 15},  {EColorFormat{}, 5, 3, 15},
      {kRgb32, 8191, 65535, 2147188740}, {kYuy2, 65535, 32767, 4294770690},
      // Beyond 32 bits: 0, never a wrapped size.
      {kRgb32, 32768, 32769, 0},  {kRgb24, 65535, 65535, 0}, {kYv12, 65535, 65535, 0},
  };
  for (const SSize& s : sizes)
    EXPECT_EQ(CVideoConverter::GetBufferSize(s.color, s.width, s.height), s.bytes) << s.color << " " << s.width;

  CVideoConverter converter;
  converter.SetOutputFormat(kRgb24, 6, 4);
  EXPECT_EQ(converter.GetOutputBufferSize(), 80u);
  converter.SetOutputImageWidth(8);  // without a height the target size still counts
  EXPECT_EQ(converter.GetOutputBufferSize(), 80u);
  // With both set, the image size replaces the target size: 8 pixels are 24 bytes, times 5 lines.
  converter.SetOutputImageHeight(5);
  EXPECT_EQ(converter.GetOutputBufferSize(), 120u);
}

// A YUY2 to RGB24 converter of 16 x 8 that has converted a frame, its scaler marked.
void Configure(CProbe& converter) {
  converter.SetInputFormat(kYuy2, 16, 8);
  converter.SetOutputFormat(kRgb24, 16, 8);
  // Mark writes through the first scaler, so a conversion has to build it beforehand.
  converter.ConvertZeros();
  converter.Mark();
}

// A suite name of its own: GoogleTest does not let TEST and TEST_F share one. Each test gets a new
// fixture, hence a newly marked scaler.
class CVideoConverterLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Configure(converter); }

  CProbe converter;
};

TEST_F(CVideoConverterLifecycle, KeepsItsScalersWhileNothingChanges) {
  converter.ConvertZeros();
  EXPECT_TRUE(converter.KeptMarkedScaler());
  // Setting a value that is already there must not count as a change.
  converter.SetInputFormat(kYuy2, 16, 8);
  converter.SetOutputFormat(kRgb24, 16, 8);
  converter.SetInputX(0);
  converter.SetOutputWidth(16);
  converter.ConvertZeros();
  EXPECT_TRUE(converter.KeptMarkedScaler());
}

TEST(CVideoConverter, AnyChangedSettingDropsTheScalersAtOnce) {
  const std::vector<std::pair<const char*, std::function<void(CVideoConverter&)>>> changes = {
      {"original width", [](CVideoConverter& c) { c.SetOriginalWidth(12); }},
      {"original height", [](CVideoConverter& c) { c.SetOriginalHeight(6); }},
      {"input x", [](CVideoConverter& c) { c.SetInputX(2); }},
      {"input y", [](CVideoConverter& c) { c.SetInputY(2); }},
      {"input width", [](CVideoConverter& c) { c.SetInputWidth(8); }},
      {"input height", [](CVideoConverter& c) { c.SetInputHeight(4); }},
      {"input line width", [](CVideoConverter& c) { c.SetInputImageWidth(20); }},
      {"input image height", [](CVideoConverter& c) { c.SetInputImageHeight(8); }},
      {"target width", [](CVideoConverter& c) { c.SetTargetWidth(8); }},
      {"target height", [](CVideoConverter& c) { c.SetTargetHeight(4); }},
      {"output x", [](CVideoConverter& c) { c.SetOutputX(2); }},
      {"output y", [](CVideoConverter& c) { c.SetOutputY(2); }},
      {"output width", [](CVideoConverter& c) { c.SetOutputWidth(8); }},
      {"output height", [](CVideoConverter& c) { c.SetOutputHeight(4); }},
      {"output line width", [](CVideoConverter& c) { c.SetOutputImageWidth(20); }},
      {"output image height", [](CVideoConverter& c) { c.SetOutputImageHeight(8); }},
      {"input colour", [](CVideoConverter& c) { c.SetInputColor(kUyvy); }},
      {"output colour", [](CVideoConverter& c) { c.SetOutputColor(kRgb32); }},
  };
  // Each change gets a converter of its own, because the first one would leave no scalers for the
  // next to drop. No conversion runs before the last check, which would build new ones. An image
  // height of 8 counts as a change too, although the input picture is already 8 lines high.
  for (const auto& [name, change] : changes) {
    CProbe fresh;
    Configure(fresh);
    ASSERT_NE(fresh.GetScaler1(), nullptr) << name;
    change(fresh);
    EXPECT_EQ(fresh.GetScaler1(), nullptr) << name;
  }
}

TEST_F(CVideoConverterLifecycle, ANewSizeResetsItsRectangle) {
  converter.SetInputX(4);
  converter.SetInputWidth(8);
  converter.SetOutputY(2);
  converter.SetOutputHeight(4);
  // Both rectangles were narrowed above; a new width or height puts the offset back to 0 and the
  // extent to the new full size, so rectangles have to be set after sizes.
  converter.SetOriginalWidth(12);
  converter.SetTargetHeight(6);
  EXPECT_EQ(converter.GetInputX(), 0);
  EXPECT_EQ(converter.GetInputWidth(), 12);
  EXPECT_EQ(converter.GetOutputY(), 0);
  EXPECT_EQ(converter.GetOutputHeight(), 6);
}

TEST_F(CVideoConverterLifecycle, RowOrdersCountOnlyWhenTheyChangeTheFlip) {
  converter.SetInputTopDown(false);
  converter.SetOutputTopDown(false);
  converter.ConvertZeros();
  EXPECT_TRUE(converter.KeptMarkedScaler());  // both bottom-up: still no flip

  converter.SetOutputTopDown(true);
  EXPECT_TRUE(converter.KeptMarkedScaler());  // stored only; Convert derives the flip
  converter.ConvertZeros();
  // KeptMarkedScaler is also false without a scaler, so this shows that a new one was built.
  ASSERT_NE(converter.GetScaler1(), nullptr);
  EXPECT_FALSE(converter.KeptMarkedScaler());
  EXPECT_TRUE(converter.GetFlip());
  EXPECT_TRUE(converter.GetScaler1()->GetFlip());
}

// A subclass keeps state beside the scalers that a flip must not take away.
TEST(CVideoConverter, AFlipDropsTheScalersWithoutCallingAnOverriddenReset) {
  struct CCounting : CProbe {
    int resets = 0;
    void Reset() override {
      ++resets;
      CProbe::Reset();
    }
  } converter;
  converter.SetInputFormat(kYuy2, 4, 2);
  converter.SetOutputFormat(kRgb24, 4, 2);
  converter.ConvertZeros();
  // Taken after the setup, whose setters may reset on their own; only calls from here on count.
  const int resets = converter.resets;
  converter.SetFlip(true);
  EXPECT_EQ(converter.GetScaler1(), nullptr);
  // Makes the row orders differ, so the flip that Convert derives stays true; with equal row
  // orders it would be false again.
  converter.SetInputTopDown(false);
  converter.ConvertZeros();
  EXPECT_TRUE(converter.GetScaler1()->GetFlip());
  EXPECT_EQ(converter.resets, resets);
}

// A YUY2 frame of w x h whose samples all differ and stay inside the studio range.
std::vector<unsigned char> Yuy2Frame(int width, int height) {
  std::vector<unsigned char> frame(2 * width * height);
  // 37 shares no factor with 170, so the values repeat only after 170 bytes; a 4 x 2 frame has 16.
  // Byte 5 is 40 + 185 % 170 = 55.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<unsigned char>(40 + (i * 37) % 170);
  return frame;
}

// The RGB24 frame that shows the YUY2 frame enlarged by whole factors, each output pixel converted from
// the input pixel it covers, in the given row order.
std::vector<unsigned char> ExpectedRgb24(const std::vector<unsigned char>& yuy2, int width, int height, int factor,
                                         bool bottomUp) {
  const int outWidth = width * factor, outHeight = height * factor;
  // Rounded up to a multiple of 4: 5 pixels take 15 bytes in a line of 16.
  const int line = (3 * outWidth + 3) / 4 * 4;
  std::vector<unsigned char> rgb(line * outHeight, 0);
  for (int y = 0; y < outHeight; ++y) {
    unsigned char* out = rgb.data() + line * (bottomUp ? outHeight - 1 - y : y);
    for (int x = 0; x < outWidth; ++x) {
      const int sx = x / factor, sy = y / factor;
      // Two pixels share four bytes: luma, Cb, luma, Cr. For a 4-pixel-wide input and factor 2,
      // output (5, 3) shows input (2, 1), whose pair starts at byte 8 + 4 = 12 and whose luma is
      // the pair's first byte.
      const unsigned char* pair = yuy2.data() + 2 * width * sy + 4 * (sx / 2);
      const BYTE luma = pair[2 * (sx % 2)], cb = pair[1], cr = pair[3];
      out[3 * x + 0] = UColorSpace::YCbCrtoB(luma, cb, cr);
      out[3 * x + 1] = UColorSpace::YCbCrtoG(luma, cb, cr);
      out[3 * x + 2] = UColorSpace::YCbCrtoR(luma, cb, cr);
    }
  }
  return rgb;
}

TEST(CVideoConverter, ConvertsInTheOutputsRowOrderWithOrWithoutABridge) {
  struct SCase {
    const char* name;
    int factor;
    bool bottomUp;
  };
  for (const SCase& c : {SCase{"same size, top-down", 1, false}, SCase{"same size, bottom-up", 1, true},
                         SCase{"bridged enlargement, top-down", 2, false},
                         SCase{"bridged enlargement, bottom-up", 2, true}}) {
    CProbe converter;
    converter.SetInputFormat(kYuy2, 4, 2);
    converter.SetOutputFormat(kRgb24, static_cast<USHORT>(4 * c.factor), static_cast<USHORT>(2 * c.factor));
    converter.SetOutputTopDown(!c.bottomUp);
    const std::vector<unsigned char> input = Yuy2Frame(4, 2);
    // Exact equality holds with a bridge too: it converts at the input size, and enlarging then
    // only repeats finished RGB pixels.
    EXPECT_EQ(converter.ConvertFrame(input), ExpectedRgb24(input, 4, 2, c.factor, c.bottomUp)) << c.name;
    EXPECT_EQ(converter.GetScaler2() != nullptr, c.factor > 1) << c.name;
  }
}

TEST(CVideoConverter, AMaskSelectsThePixelsOfASingleScalerOnly) {
  const std::vector<unsigned char> mask = {1, 0, 0, 1, 0, 1, 1, 0};  // 4 x 2
  const std::vector<unsigned char> input = Yuy2Frame(4, 2);

  CProbe single;
  single.SetInputFormat(kYuy2, 4, 2);
  single.SetOutputFormat(kYuy2, 4, 2);
  single.SetMask(mask.data());
  const std::vector<unsigned char> masked = single.ConvertFrame(input);
  for (int p = 0; p < 8; ++p) {
    // Only luma is compared: chroma is shared by two pixels, and in this mask exactly one of every
    // such two is allowed.
    const unsigned char expected = mask[p] ? input[2 * p] : kStale;
    EXPECT_EQ(masked[2 * p], expected) << "luma of pixel " << p;
  }

  CProbe bridged;
  bridged.SetInputFormat(kYuy2, 4, 2);
  bridged.SetOutputFormat(kRgb24, 8, 4);
  bridged.SetMask(mask.data());
  // The full picture is expected, as if no mask were set.
  EXPECT_EQ(bridged.ConvertFrame(input), ExpectedRgb24(input, 4, 2, 2, false));
}

// Frames whose lines the scalers' 16-bit line steps cannot hold: addressed with wrapped sizes, the
// scalers read before the input or write past the bridge.
TEST(CVideoConverter, RefusesFramesWhoseLinesDoNotFitTheScalers) {
  struct SCase {
    const char* name;
    EColorFormat input;
    USHORT width, height, lineWidth;
    EColorFormat output;
    USHORT targetWidth, targetHeight;
    bool refused;
  };
  // An RGB32 input line of 8191 pixels takes 32764 bytes and fits a signed 16-bit step; 8192
  // pixels take 32768 and do not. Output lines may be longer, such as 48000 bytes, but not 65536.
  // A bridge is also the second scaler's input, so the lower limit applies and 10000 pixels of
  // RGB32 are too long. For YV12 the width counts one and a half times: 21846 gives 32769.
  const std::vector<SCase> cases = {
      {"RGB32 input of 32,768-byte lines", kRgb32, 8192, 2, 0, kRgb32, 16, 2, true},
      {"RGB32 input at the longest line", kRgb32, 8191, 2, 0, kRgb32, 16, 2, false},
      {"input line width over the limit", kRgb32, 16, 2, 12000, kRgb32, 16, 2, true},
      {"RGB32 output of 65,536-byte lines", kRgb32, 16, 2, 0, kRgb32, 16384, 2, true},
      {"RGB32 output of 48,000-byte lines", kRgb32, 16, 2, 0, kRgb32, 12000, 2, false},
      {"bridge frame of 40,000-byte lines", kYuy2, 10000, 2, 0, kRgb32, 12000, 2, true},
      {"YV12 input with its chroma over the limit", kYv12, 21846, 2, 0, kYv12, 16, 2, true},
  };
  for (const SCase& c : cases) {
    CProbe converter;
    converter.SetInputFormat(c.input, c.width, c.height);
    converter.SetInputImageWidth(c.lineWidth);
    converter.SetOutputFormat(c.output, c.targetWidth, c.targetHeight);
    const USHORT lineWidth = c.lineWidth ? c.lineWidth : c.width;
    // Sized by the line width where one is set, so the buffer holds the full lines the converter
    // is told about.
    const std::vector<unsigned char> out =
        converter.ConvertFrame(std::vector<unsigned char>(CVideoConverter::GetBufferSize(c.input, lineWidth, c.height)));
    // A refusal shows as no scaler at all and an output buffer left entirely stale.
    EXPECT_EQ(converter.GetScaler1() == nullptr, c.refused) << c.name;
    if (c.refused) {
      EXPECT_EQ(out, std::vector<unsigned char>(out.size(), kStale)) << c.name;
    }
  }
}

TEST(CVideoConverter, WithoutFormatsNothingIsWritten) {
  CProbe converter;
  converter.SetOriginalWidth(8);
  converter.SetOriginalHeight(4);
  converter.SetTargetWidth(8);
  converter.SetTargetHeight(4);
  // With no format set, sizes count one byte per pixel: 8 x 4 makes the 32 expected bytes.
  const std::vector<unsigned char> out = converter.ConvertZeros();
  EXPECT_EQ(out, std::vector<unsigned char>(32, kStale));
}

}  // namespace
