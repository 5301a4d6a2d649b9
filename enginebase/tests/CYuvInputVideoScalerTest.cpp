#include "enginebase/CYuvInputVideoScaler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "YuvFrames.h"
#include "enginebase/CYuvVideoScaler.h"
#include "enginebase/CYuvtoRgb16VideoScaler.h"
#include "enginebase/CYuvtoRgbVideoScaler.h"

namespace {

using namespace yuvframes;

struct SScalerCase {
  const char* name;
  std::function<std::unique_ptr<CVideoScaler>()> make;
  EColorFormat out;
  std::vector<unsigned char> black;  // the whole 4 x 2 output frame
};

const SScalerCase kScalers[] = {
    {"YUV", [] { return std::make_unique<CYuvVideoScaler>(); }, kYuy2,
     {16, 128, 16, 128, 16, 128, 16, 128, 16, 128, 16, 128, 16, 128, 16, 128}},
    {"RGB", [] { return std::make_unique<CYuvtoRgbVideoScaler>(); }, kRgb24, std::vector<unsigned char>(24, 0)},
    {"RGB16", [] { return std::make_unique<CYuvtoRgb16VideoScaler>(); }, kRgb565, std::vector<unsigned char>(16, 0)},
};

// Palette, RGB and named-only frames have no plane layout these scalers read: the input buffer, sized
// for its own layout, is not read at all (the sanitizer would see it) and the whole frame is black.
TEST(CYuvInputVideoScaler, FrameWithoutAYuvLayoutIsNotReadAndShowsBlack) {
  for (const SScalerCase& c : kScalers) {
    for (const EColorFormat in : {kRgb8, kRgb24, kY411, EColorFormat{}}) {
      for (const bool masked : {false, true}) {
        std::vector<unsigned char> input(in == kRgb24 ? 12 : 4 * 2, 0x77), mask(8, 1);
        std::unique_ptr<CVideoScaler> s = c.make();
        Configure(*s, in, c.out, {"", 4, 2, {0, 0, 4, 2}, 4, 2, {0, 0, 4, 2}}, {false, true, masked}, mask);
        const std::vector<unsigned char> frame = ScaleInto(*s, input, c.black.size());
        // A mask suppresses every black fill.
        const auto expected = masked ? std::vector<unsigned char>(c.black.size(), kStale) : c.black;
        EXPECT_EQ(frame, expected) << c.name << " from " << in << (masked ? ", masked" : "");
      }
    }
  }
}

}  // namespace
