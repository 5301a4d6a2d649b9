#include "enginebase/CRgbVideoScaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "RgbScalerFixtures.h"

namespace {

using namespace rgbscaler;

constexpr EColorFormat kLayouts[] = {kRgb24, kRgbx32, kXbgr32, kRgba32, kRgb32};

TEST(CRgbVideoScaler, ConvertsBetweenEveryPairOfLayouts) {
  std::vector<SCase> cases;
  for (const EColorFormat in : kLayouts) {
    for (const EColorFormat out : kLayouts) {
      cases.push_back({"4 x 2 to 6 x 3 inside 8 x 4", in, 4, 2, {0, 0, 4, 2}, out, 8, 4, {2, 1, 6, 3}});
      cases.push_back({"flipped, 8 x 4 to 3 x 2", in, 8, 4, {0, 0, 8, 4}, out, 4, 3, {0, 1, 3, 2}, true});
    }
  }
  RunCases<CRgbVideoScaler>(cases);
}

TEST(CRgbVideoScaler, GeometryMaskAndGreyFlag) {
  RunCases<CRgbVideoScaler>({
      // Whole lines are copied when only the height changes; an odd-width RGB24 line is shorter than
      // its padded length, and the padding must not land in the right border...
      {"RGB24 3 wide, taller, right border", kRgb24, 3, 2, {0, 0, 3, 2}, kRgb24, 7, 4, {0, 0, 3, 4}},
      // ... nor past the end of an output line whose picture reaches the right edge.
      {"RGB24 3 wide at the right edge", kRgb24, 3, 2, {0, 0, 3, 2}, kRgb24, 5, 2, {2, 0, 3, 2}},
      {"RGB24 lines, flipped", kRgb24, 5, 3, {0, 0, 5, 3}, kRgb24, 5, 4, {0, 0, 5, 4}, true},
      {"RGB32 lines of a part, shorter", kRgb32, 8, 4, {2, 1, 4, 3}, kRgb32, 6, 4, {2, 1, 4, 2}},
      {"same layout, wider: unused byte kept", kRgba32, 4, 2, {0, 0, 4, 2}, kRgba32, 6, 2, {0, 0, 6, 2}},
      {"part of the input, shrunk", kRgb32, 8, 4, {2, 1, 5, 3}, kRgb24, 6, 3, {2, 1, 3, 2}},
      {"enlarged, flipped, placed", kRgb24, 3, 2, {0, 0, 3, 2}, kXbgr32, 8, 4, {2, 1, 5, 3}, true},
      // With a mask no border is blacked and whole lines are not copied.
      {"masked, same layout and width", kRgb32, 4, 2, {0, 0, 4, 2}, kRgb32, 6, 3, {2, 0, 4, 2}, false,
       Checkerboard(4, 2)},
      {"masked, flipped, enlarged", kRgb24, 4, 2, {0, 0, 4, 2}, kRgbx32, 8, 4, {0, 0, 8, 4}, true,
       Checkerboard(4, 2)},
      {"masked part of the input", kXbgr32, 8, 4, {4, 1, 4, 3}, kRgb24, 4, 3, {0, 0, 4, 3}, false,
       Checkerboard(8, 4)},
      {"grey flag cleared", kRgb24, 4, 2, {0, 0, 4, 2}, kRgb32, 8, 3, {2, 0, 6, 3}, false, {}, true},
      {"grey flag cleared, whole lines", kRgb24, 3, 2, {0, 0, 3, 2}, kRgb24, 3, 3, {0, 0, 3, 3}, false, {}, true},
  });
}

// One pixel, bytes written out from the layouts. A one-pixel RGB24 line is padded to 4 bytes.
TEST(CRgbVideoScaler, ChannelsMoveToTheirPlaces) {
  const struct {
    EColorFormat in;
    std::vector<unsigned char> pixel;
    EColorFormat out;
    std::vector<unsigned char> expected;
  } cases[] = {
      {kRgbx32, {1, 2, 3, 4}, kXbgr32, {kStale, 3, 2, 1}},
      {kXbgr32, {9, 3, 2, 1}, kRgbx32, {1, 2, 3, kStale}},
      {kRgb24, {3, 2, 1, 0}, kRgbx32, {1, 2, 3, kStale}},
      {kRgbx32, {1, 2, 3, 4}, kRgb24, {3, 2, 1, kStale}},
      {kRgba32, {3, 2, 1, 9}, kRgb32, {3, 2, 1, kStale}},
      {kRgb32, {3, 2, 1, 9}, kRgb32, {3, 2, 1, 9}},  // a whole line
  };
  for (const auto& c : cases) {
    CRgbVideoScaler s;
    EXPECT_EQ(ScaleFrame(s, c.in, c.pixel, 1, 1, c.out), c.expected) << c.in << " to " << c.out;
  }
}

TEST(CRgbVideoScaler, LeavesThePictureOfOtherFamiliesAlone) {
  const SCase cases[] = {
      {"16-bit input", kRgb555, 4, 2, {0, 0, 4, 2}, kRgb24, 6, 3, {2, 1, 4, 2}},
      {"16-bit output", kRgb32, 4, 2, {0, 0, 4, 2}, kRgb565, 6, 3, {2, 1, 4, 2}},
  };
  for (const SCase& c : cases) {
    CRgbVideoScaler s;
    EXPECT_EQ(Rows(Scale(s, c), c), Rows(Expected(c, false), c)) << c.name;
  }
}

}  // namespace
