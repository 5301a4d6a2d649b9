/*
 * Checks how a frame of one aspect ratio is placed in a target of another: with bars in the
 * output, by cropping the input, or around a chosen area. Each test sets both frames through a
 * Converter helper, asks for rectangles and compares them as text, so a failure shows all four
 * numbers at once. The ratios are given apart from the pixel sizes, since 720 x 480 serves for
 * both 4:3 and 16:9. The last test covers CArea alone.
 */
#include "enginebase/CAspectRatioConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string Text(const CArea& a) {
  return "(" + std::to_string(a.GetLeft()) + ", " + std::to_string(a.GetTop()) + ", " + std::to_string(a.GetWidth()) +
         ", " + std::to_string(a.GetHeight()) + ")";
}

CAspectRatioConverter Converter(double originalRatio, USHORT w, USHORT h, double targetRatio, USHORT tw, USHORT th) {
  CAspectRatioConverter c;
  c.SetOriginalRect(originalRatio, w, h);
  c.SetTargetRect(targetRatio, tw, th);
  return c;
}

// One conversion with both of its answers: the part of the target that letterboxing fills, and the
// part of the original that pan and scan keeps.
struct SPlacement {
  double originalRatio;
  USHORT width, height;
  double targetRatio;
  USHORT targetWidth, targetHeight;
  std::string letterBox;  // output rectangle
  std::string panScan;    // input rectangle
};

CAspectRatioConverter Converter(const SPlacement& p) {
  return Converter(p.originalRatio, p.width, p.height, p.targetRatio, p.targetWidth, p.targetHeight);
}

// A false answer is reported here but does not stop the test; the text of the untouched area is
// still returned and compared.
std::string LetterBox(const SPlacement& p) {
  CArea a;
  EXPECT_TRUE(Converter(p).GetLetterBoxOutputRect(a));
  return Text(a);
}

std::string PanScan(const SPlacement& p) {
  CArea a;
  EXPECT_TRUE(Converter(p).GetPanScanInputRect(a));
  return Text(a);
}

// For 4:3 into 16:9, letterboxing fills 720 * (4/3) / (16/9) = 540 columns, leaving bars of 90.
// The uneven cases fit a bar rounded to the nearest pixel, with the picture taking what two equal
// bars leave: 2.35 into 4:3 keeps 408.5 of 720 columns, the bar of 155.7 becomes 156, and 720 -
// 312 = 408.
TEST(CAspectRatioConverter, PlacesBarsOrCropsByTheTwoAspectRatios) {
  const std::vector<SPlacement> cases = {
      {4.0 / 3, 640, 480, 16.0 / 9, 720, 480, "(90, 0, 540, 480)", "(0, 60, 640, 360)"},
      {16.0 / 9, 720, 480, 4.0 / 3, 720, 480, "(0, 60, 720, 360)", "(90, 0, 540, 480)"},
      {16.0 / 9, 720, 576, 4.0 / 3, 352, 288, "(0, 36, 352, 216)", "(90, 0, 540, 576)"},
      {2.35, 720, 576, 4.0 / 3, 320, 240, "(0, 52, 320, 136)", "(156, 0, 408, 576)"},
      // An odd letterbox width stays odd here; the output scaler keeps its left edge even.
      {4.0 / 3, 640, 480, 16.0 / 9, 321, 240, "(40, 0, 241, 240)", "(0, 60, 640, 360)"},
      // Equal ratios use the whole frames whatever the sizes.
      {16.0 / 9, 720, 480, 16.0 / 9, 352, 288, "(0, 0, 352, 288)", "(0, 0, 720, 480)"},
  };
  for (const SPlacement& p : cases) {
    EXPECT_EQ(LetterBox(p), p.letterBox) << p.originalRatio << " into " << p.targetRatio;
    EXPECT_EQ(PanScan(p), p.panScan) << p.originalRatio << " into " << p.targetRatio;
  }
}

// A ratio of 0 once gave a rectangle of no height, a negative one a height that wrapped round to
// tens of thousands of lines; neither says how a frame is shown, so the frames are used whole.
TEST(CAspectRatioConverter, ARatioThatIsNotPositiveAndFiniteUsesTheWholeFrames) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each bad value is tried as the original and as the target ratio, against a valid one on the
  // other side.
  for (double bad : {0.0, -0.0, -4.0 / 3, inf, -inf, nan}) {
    for (bool badOriginal : {true, false}) {
      const double original = badOriginal ? bad : 16.0 / 9;
      const double target = badOriginal ? 4.0 / 3 : bad;
      // The two text fields are not read here, because every combination expects the same whole
      // frames.
      const SPlacement p{original, 720, 480, target, 352, 288, "", ""};
      EXPECT_EQ(LetterBox(p), "(0, 0, 352, 288)") << original << " into " << target;
      EXPECT_EQ(PanScan(p), "(0, 0, 720, 480)") << original << " into " << target;
    }
  }
}

// One zero width, on either side, is enough to refuse all three questions. The areas are filled
// beforehand so that any write to them would show.
TEST(CAspectRatioConverter, AZeroWidthAnswersFalseAndLeavesTheAreasAlone) {
  for (bool zeroOriginal : {true, false}) {
    const CAspectRatioConverter c =
        Converter(16.0 / 9, zeroOriginal ? 0 : 720, 480, 4.0 / 3, zeroOriginal ? 352 : 0, 288);
    CArea a, input, output;
    a.Set(1, 2, 3, 4);
    input.Set(1, 2, 3, 4);
    output.Set(1, 2, 3, 4);
    EXPECT_FALSE(c.GetLetterBoxOutputRect(a));
    EXPECT_FALSE(c.GetPanScanInputRect(a));
    EXPECT_FALSE(c.GetInclusiveIoRect(a, input, output));
    EXPECT_EQ(Text(a), "(1, 2, 3, 4)");
    EXPECT_EQ(Text(input), "(1, 2, 3, 4)");
    EXPECT_EQ(Text(output), "(1, 2, 3, 4)");
  }
}

struct SInclusive {
  std::string name;
  double originalRatio;
  double targetRatio;
  USHORT targetWidth, targetHeight;
  USHORT left, top, width, height;  // the area, in a 640 x 480 frame
  std::string input, output;
};

// The input grows around the area until it has the target ratio, then is shifted into the frame.
// For 20 x 20 at 620 the width becomes 20 * 4/3 = 26.7, taken as 27, and the left edge 640 - 27 =
// 613. An area 480 lines high would need 853 columns at 16:9, more than the 640 there are, so the
// whole frame is shown in 320 * 3/4 = 240 columns with bars of 40.
TEST(CAspectRatioConverter, ShowsAnAreaAtTheTargetRatioKeptInsideTheFrame) {
  const std::vector<SInclusive> cases = {
      {"area of the target ratio", 4.0 / 3, 4.0 / 3, 320, 240, 100, 100, 200, 150, "(100, 100, 200, 150)",
       "(0, 0, 320, 240)"},
      {"too narrow: widened, then pushed back from the right edge", 4.0 / 3, 4.0 / 3, 320, 240, 620, 0, 20, 20,
       "(613, 0, 27, 20)", "(0, 0, 320, 240)"},
      {"too flat: heightened, then kept below the top edge", 4.0 / 3, 4.0 / 3, 320, 240, 0, 0, 40, 20,
       "(0, 0, 40, 30)", "(0, 0, 320, 240)"},
      {"wider than the frame at the target ratio: bars left and right", 4.0 / 3, 16.0 / 9, 320, 180, 440, 0, 200,
       480, "(0, 0, 640, 480)", "(40, 0, 240, 180)"},
      {"without a usable ratio the area is stretched as it is", 0.0, 4.0 / 3, 320, 240, 100, 100, 200, 100,
       "(100, 100, 200, 100)", "(0, 0, 320, 240)"},
  };
  for (const SInclusive& c : cases) {
    CArea area, input, output;
    area.Set(c.left, c.top, c.width, c.height);
    const CAspectRatioConverter converter =
        Converter(c.originalRatio, 640, 480, c.targetRatio, c.targetWidth, c.targetHeight);
    // Asserted, because after a refusal the rectangles would hold no result worth comparing; this
    // ends the test, later cases included.
    ASSERT_TRUE(converter.GetInclusiveIoRect(area, input, output)) << c.name;
    EXPECT_EQ(Text(input), c.input) << c.name;
    EXPECT_EQ(Text(output), c.output) << c.name;
  }
}

// A height of 0 is refused too, and the input keeps the zeros of a new CArea.
TEST(CAspectRatioConverter, AnAreaOfAFrameWithoutLinesHasNoInclusiveRectangles) {
  CArea area, input, output;
  EXPECT_FALSE(Converter(4.0 / 3, 640, 0, 4.0 / 3, 320, 240).GetInclusiveIoRect(area, input, output));
  EXPECT_EQ(Text(input), "(0, 0, 0, 0)");
}

// The odd width shows the rounding: 10 + 5 / 2 gives 12. The assignment must carry over all four
// values.
TEST(CArea, CentresHalveTheSizeDownward) {
  CArea a;
  a.Set(10, 20, 5, 8);
  EXPECT_EQ(a.GetXCenter(), 12);
  EXPECT_EQ(a.GetYCenter(), 24);
  CArea b;
  b = a;
  EXPECT_EQ(Text(b), "(10, 20, 5, 8)");
}

}  // namespace
