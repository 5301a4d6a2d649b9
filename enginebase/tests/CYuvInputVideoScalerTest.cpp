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

// An odd rectangle is rounded onto the chroma grid of the output and what that cuts off is blacked
// with the borders: no byte keeps what the buffer held, flipped or not, scaled up or down. A byte kept
// is one that differs between two buffers that held different bytes.
TEST(CYuvInputVideoScaler, OddRectanglesLeaveNoByteAsItWas) {
  const struct {
    std::function<std::unique_ptr<CVideoScaler>()> make;
    EColorFormat out;
  } cases[] = {
      {[] { return std::make_unique<CYuvVideoScaler>(); }, kYuy2},
      {[] { return std::make_unique<CYuvVideoScaler>(); }, kUyvy},
      {[] { return std::make_unique<CYuvVideoScaler>(); }, kIyuv},
      {[] { return std::make_unique<CYuvVideoScaler>(); }, kYv12},
      {[] { return std::make_unique<CYuvVideoScaler>(); }, kYvu9},
      {[] { return std::make_unique<CYuvtoRgbVideoScaler>(); }, kRgb24},
      {[] { return std::make_unique<CYuvtoRgb16VideoScaler>(); }, kRgb555},
  };
  const SGeometry geometries[] = {
      {"enlarged", 4, 2, {0, 0, 4, 2}, 12, 8, {1, 1, 7, 5}},
      {"shrunk", 16, 8, {0, 0, 16, 8}, 12, 8, {3, 2, 9, 3}},
  };
  for (const auto& c : cases) {
    for (const SGeometry& g : geometries) {
      for (const bool flip : {false, true}) {
        std::vector<unsigned char> input = MakeFrame(kIyuv, g.width, g.height);
        std::unique_ptr<CVideoScaler> s = c.make();
        Configure(*s, kIyuv, c.out, g, {flip, true, false}, {});
        const std::size_t size = c.out < kAyuv ? RgbFrameSize(c.out, g.targetWidth, g.targetHeight)
                                               : FrameSize(c.out, g.targetWidth, g.targetHeight);
        std::vector<unsigned char> first(size, 0x11), second(size, 0xEE);
        s->SetInputData(input.data());
        for (auto* frame : {&first, &second}) {
          s->SetOutputData(frame->data());
          s->Scale();
        }
        EXPECT_EQ(first, second) << c.out << ", " << g.name << (flip ? ", flipped" : "");
      }
    }
  }
}

}  // namespace
