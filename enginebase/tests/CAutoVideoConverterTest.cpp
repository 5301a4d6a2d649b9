/*
 * Checks where a converter places the picture for given aspect ratios and scaling mode, and when
 * it drops its scaler. Each placement test sets formats, ratios and mode and then runs a
 * conversion, because that is when the rectangles are worked out. A probe subclass gives access to
 * the scaler and turns the rectangles into text for comparison. The last two tests convert real
 * RGB32 pixels, so that black bars and cropped columns are checked byte for byte.
 */
#include "enginebase/CAutoVideoConverter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Fills the output before a conversion, so that a bar left unpainted shows up as 0xEE instead of
// black.
constexpr unsigned char kStale = 0xEE;
constexpr BYTE kMark = 77;  // grey U that only a scaler kept from before carries

// Marks the current scaler through its grey U value. A scaler created later lacks the mark, which
// tells a kept scaler from a rebuilt one.
class CProbe : public CAutoVideoConverter {
 public:
  using CAutoVideoConverter::GetScaler1;

  std::vector<unsigned char> ConvertFrame(std::vector<unsigned char> in) {
    // The size comes from the output format, so both formats must be set before converting.
    std::vector<unsigned char> out(GetOutputBufferSize(), kStale);
    Convert(in.data(), out.data(), 0);
    return out;
  }
  std::vector<unsigned char> ConvertZeros() {
    return ConvertFrame(
        std::vector<unsigned char>(GetBufferSize(GetInputColor(), GetOriginalWidth(), GetOriginalHeight())));
  }
  std::string InputRect() const {
    return Text(GetInputX(), GetInputY(), GetInputWidth(), GetInputHeight());
  }
  std::string OutputRect() const {
    return Text(GetOutputX(), GetOutputY(), GetOutputWidth(), GetOutputHeight());
  }
  // Needs an existing scaler, so a conversion must have run since the last reset.
  // KeptMarkedScaler, in contrast, accepts a missing one and answers false.
  void Mark() { GetScaler1()->SetGreyU(kMark); }
  bool KeptMarkedScaler() const { return GetScaler1() && GetScaler1()->GetGreyU() == kMark; }

 private:
  static std::string Text(int x, int y, int w, int h) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h) +
           ")";
  }
};

// The expected rectangles are written as (x, y, width, height), the form the probe produces.
struct SPlacement {
  double inputRatio;
  USHORT width, height;
  double outputRatio;
  USHORT targetWidth, targetHeight;
  TVideoScaling scaling;
  std::string input, output;
};

void Place(CProbe& converter, const SPlacement& p) {
  converter.SetInputFormat(kYuy2, p.width, p.height);
  converter.SetOutputFormat(kYuy2, p.targetWidth, p.targetHeight);
  converter.SetInputAspectRatio(p.inputRatio);
  converter.SetOutputAspectRatio(p.outputRatio);
  converter.SetVideoScaling(p.scaling);
  converter.ConvertZeros();
}

// Pan-scan keeps the output full and crops the input. For 4:3 into 16:9 it keeps 480 x 0.75 = 360
// lines, starting at (480 - 360) / 2 = 60. For 2.35 into 4:3 it keeps 408 of 720 columns, starting
// at 156.
TEST(CAutoVideoConverter, PlacesThePictureByModeAndAspectRatios) {
  const double inf = std::numeric_limits<double>::infinity();
  // Letterbox keeps the whole input and shrinks the output rectangle. For 4:3 into 16:9 the width
  // is 720 x 0.75 = 540, centred at (720 - 540) / 2 = 90. For 2.35 into 4:3 the height is 240 x
  // 1.333 / 2.35, cut to 136, centred at 52.
  const std::vector<SPlacement> cases = {
      {4.0 / 3, 640, 480, 16.0 / 9, 720, 480, kLetterBox, "(0, 0, 640, 480)", "(90, 0, 540, 480)"},
      {4.0 / 3, 640, 480, 16.0 / 9, 720, 480, kPanScan, "(0, 60, 640, 360)", "(0, 0, 720, 480)"},
      {4.0 / 3, 640, 480, 16.0 / 9, 720, 480, kScaleToFit, "(0, 0, 640, 480)", "(0, 0, 720, 480)"},
      {16.0 / 9, 720, 480, 4.0 / 3, 720, 480, kLetterBox, "(0, 0, 720, 480)", "(0, 60, 720, 360)"},
      {16.0 / 9, 720, 480, 4.0 / 3, 720, 480, kPanScan, "(90, 0, 540, 480)", "(0, 0, 720, 480)"},
      {16.0 / 9, 720, 576, 4.0 / 3, 352, 288, kLetterBox, "(0, 0, 720, 576)", "(0, 36, 352, 216)"},
      {16.0 / 9, 720, 576, 4.0 / 3, 352, 288, kPanScan, "(90, 0, 540, 576)", "(0, 0, 352, 288)"},
      {2.35, 720, 576, 4.0 / 3, 320, 240, kLetterBox, "(0, 0, 720, 576)", "(0, 52, 320, 136)"},
      {2.35, 720, 576, 4.0 / 3, 320, 240, kPanScan, "(156, 0, 408, 576)", "(0, 0, 320, 240)"},
      // Any mode other than fit and pan-scan letterboxes.
      {16.0 / 9, 720, 480, 4.0 / 3, 720, 480, static_cast<TVideoScaling>(7), "(0, 0, 720, 480)",
       "(0, 60, 720, 360)"},
      // Equal ratios, and ratios that say nothing, scale to fit whatever the mode.
      {16.0 / 9, 720, 480, 16.0 / 9, 352, 288, kLetterBox, "(0, 0, 720, 480)", "(0, 0, 352, 288)"},
      {16.0 / 9, 720, 480, 16.0 / 9, 352, 288, kPanScan, "(0, 0, 720, 480)", "(0, 0, 352, 288)"},
      {0.0, 720, 480, 4.0 / 3, 352, 288, kLetterBox, "(0, 0, 720, 480)", "(0, 0, 352, 288)"},
      {16.0 / 9, 720, 480, 0.0, 352, 288, kPanScan, "(0, 0, 720, 480)", "(0, 0, 352, 288)"},
      {inf, 720, 480, 4.0 / 3, 352, 288, kLetterBox, "(0, 0, 720, 480)", "(0, 0, 352, 288)"},
      {16.0 / 9, 720, 480, -inf, 352, 288, kPanScan, "(0, 0, 720, 480)", "(0, 0, 352, 288)"},
      {-16.0 / 9, 720, 480, 4.0 / 3, 352, 288, kLetterBox, "(0, 0, 720, 480)", "(0, 0, 352, 288)"},
  };
  for (const SPlacement& p : cases) {
    // A new converter for each row, so that no scaler or rectangle carries over from the row
    // before.
    CProbe converter;
    Place(converter, p);
    EXPECT_EQ(converter.InputRect(), p.input) << p.inputRatio << " into " << p.outputRatio << ", mode " << p.scaling;
    EXPECT_EQ(converter.OutputRect(), p.output) << p.inputRatio << " into " << p.outputRatio << ", mode " << p.scaling;
  }
}

TEST(CAutoVideoConverter, ANewConverterLetterboxesFourByThreeIntoFourByThree) {
  CProbe converter;
  EXPECT_EQ(converter.GetVideoScaling(), kLetterBox);
  EXPECT_EQ(converter.GetInputAspectRatio(), 4.0 / 3);
  EXPECT_EQ(converter.GetOutputAspectRatio(), 4.0 / 3);
  // The frames differ in pixel shape, 480 lines against 576, but both are shown at 4:3, so the
  // picture fills the output without bars.
  converter.SetInputFormat(kYuy2, 720, 480);
  converter.SetOutputFormat(kYuy2, 720, 576);
  converter.ConvertZeros();
  EXPECT_EQ(converter.OutputRect(), "(0, 0, 720, 576)");
}

TEST(CAutoVideoConverter, RatiosResetOnlyWhenTheyChange) {
  CProbe converter;
  Place(converter, {16.0 / 9, 64, 36, 4.0 / 3, 64, 48, kLetterBox, "", ""});
  // Setting the same values again must not drop the scaler, so the mark has to survive the next
  // conversion.
  converter.Mark();
  converter.SetInputAspectRatio(16.0 / 9);
  converter.SetOutputAspectRatio(4.0 / 3);
  converter.SetVideoScaling(kLetterBox);
  // NaN compares unequal even to itself, so a plain test for change would take it for a new ratio
  // on every call.
  converter.SetInputAspectRatio(std::numeric_limits<double>::quiet_NaN());  // never stored
  EXPECT_EQ(converter.GetInputAspectRatio(), 16.0 / 9);
  converter.ConvertZeros();
  EXPECT_TRUE(converter.KeptMarkedScaler());

  converter.SetVideoScaling(kPanScan);
  // The scaler is gone as soon as the mode changes, not at the next conversion.
  EXPECT_EQ(converter.GetScaler1(), nullptr);
  // Creates a scaler again, which Mark needs and which the change of ratio below must then drop.
  converter.ConvertZeros();
  converter.Mark();
  converter.SetOutputAspectRatio(16.0 / 9);
  EXPECT_EQ(converter.GetScaler1(), nullptr);
}

TEST(CAutoVideoConverter, OverwritesRectanglesSetByTheCaller) {
  CProbe converter;
  Place(converter, {16.0 / 9, 64, 36, 4.0 / 3, 64, 48, kLetterBox, "", ""});
  // These values contradict the letterbox. The conversion puts back a height of 48 x 0.75 = 36 and
  // a top of (48 - 36) / 2 = 6.
  converter.SetOutputY(0);
  converter.SetOutputHeight(48);
  converter.SetInputX(8);
  converter.ConvertZeros();
  EXPECT_EQ(converter.InputRect(), "(0, 0, 64, 36)");
  EXPECT_EQ(converter.OutputRect(), "(0, 6, 64, 36)");
}

// RGB32 frames of 8 x 4 pixels shown at 2:1 into frames shown at 1:1; pixel p holds bytes 4p .. 4p + 3.
std::vector<unsigned char> Picture() {
  std::vector<unsigned char> frame(8 * 4 * 4);
  // The bytes run from 1 to 128, all different and none equal to black or to the stale fill, so a
  // misplaced pixel cannot go unnoticed.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<unsigned char>(i + 1);
  return frame;
}

TEST(CAutoVideoConverter, LetterboxBlacksTheBarsAroundTheWholePicture) {
  CProbe converter;
  converter.SetInputFormat(kRgb32, 8, 4);
  // At half the aspect ratio the picture takes 8 / 2 = 4 of the 8 output lines. That equals the
  // input height, so pixels are copied unscaled and can be compared exactly.
  converter.SetOutputFormat(kRgb32, 8, 8);
  converter.SetInputAspectRatio(2.0);
  converter.SetOutputAspectRatio(1.0);
  const std::vector<unsigned char> input = Picture();
  std::vector<unsigned char> expected(8 * 8 * 4, 0);  // two black lines above, two below
  std::copy(input.begin(), input.end(), expected.begin() + 2 * 8 * 4);
  EXPECT_EQ(converter.ConvertFrame(input), expected);
}

TEST(CAutoVideoConverter, PanScanShowsTheMiddleOfTheInput) {
  CProbe converter;
  converter.SetInputFormat(kRgb32, 8, 4);
  // Half the ratio keeps 8 / 2 = 4 columns, starting at (8 - 4) / 2 = 2. The crop is as large as
  // the output, so no pixel is blended.
  converter.SetOutputFormat(kRgb32, 4, 4);
  converter.SetInputAspectRatio(2.0);
  converter.SetOutputAspectRatio(1.0);
  converter.SetVideoScaling(kPanScan);
  const std::vector<unsigned char> input = Picture();
  std::vector<unsigned char> expected;
  for (int line = 0; line < 4; ++line) {
    const auto first = input.begin() + (8 * line + 2) * 4;  // columns 2 to 5
    expected.insert(expected.end(), first, first + 4 * 4);
  }
  EXPECT_EQ(converter.ConvertFrame(input), expected);
}

}  // namespace
