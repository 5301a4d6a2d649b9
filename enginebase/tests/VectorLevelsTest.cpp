// Every vector level of every context with vector code against the reference models, over every tail
// width of the widest loop (32 pixels) and beyond, with unaligned frames and guard bytes past the output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../src/UVectorLevel.h"
#include "RgbScalerFixtures.h"
#include "RgbYuvFixtures.h"
#include "ScalerFrames.h"
#include "YuvFrames.h"
#include "enginebase/CVideoConverter.h"

namespace {

constexpr int kWidestStep = 32;                 // pixels per AVX2 step
constexpr int kMaxWidth = 2 * kWidestStep + 1;  // every tail after one and two whole steps

// The converter's choice of scaler class for a pair of colours.
struct CScalerFactory : CVideoConverter {
  using CVideoConverter::BuildScaler;
};

// Offsets 1 to 15 in turn, so that no frame is aligned and every misalignment comes up.
std::size_t OffsetFor(int width) { return 1 + static_cast<std::size_t>(width) % 15; }

// Builds the failure message. The colours appear as the numbers of their enum values, since
// std::to_string takes them as integers.
std::string Name(const char* level, EColorFormat in, EColorFormat out, int width, const char* geometry) {
  return std::string(level) + ": " + std::to_string(in) + " to " + std::to_string(out) + ", " +
         std::to_string(width) + " wide, " + geometry;
}

// GetAvailable lists the levels from the baseline upwards, and without forcing, Get returns the
// last of them.
TEST(VectorLevels, TheBaselineIsAlwaysAmongTheLevelsAndTestsForceEachInTurn) {
  const std::vector<EVectorLevel> levels = UVectorLevel::GetAvailable();
  // Has to stop the test here, because front() and back() on an empty vector are undefined.
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), EVectorLevel::kBaseline);
  const EVectorLevel unforced = UVectorLevel::Get();
  EXPECT_EQ(unforced, levels.back()) << "the highest level the processor runs";
  for (const EVectorLevel level : levels) {
    // Needs a name: the level stays forced for the lifetime of this object, and an unnamed
    // temporary would end before the check below.
    const StVectorLevel forced(level);
    EXPECT_EQ(UVectorLevel::Get(), level);
  }
  // Shows that the guards put the earlier level back when they went out of scope.
  EXPECT_EQ(UVectorLevel::Get(), unforced);
}

// Each pair runs at widths 1 to 65, once pixel for pixel and once reduced.
TEST(VectorLevels, RgbFrameWalksMatchTheReference) {
  const std::vector<std::pair<EColorFormat, EColorFormat>> pairs = {
      {kRgb24, kRgb32}, {kRgb32, kRgb24}, {kXbgr32, kRgbx32}, {kRgb565, kRgb24},
      {kRgb24, kRgb555}, {kRgb555, kRgb565}, {kRgb565, kRgb565},
  };
  ForEachVectorLevel([&](const char* level) {
    for (const auto& [in, out] : pairs) {
      for (int w = 1; w <= kMaxWidth; ++w) {
        // 2 * w + 1 over w is not a whole ratio once w exceeds 1, so the reduced case cannot pass
        // with a plain step of two pixels: 65 pixels are picked from 131.
        const USHORT width = static_cast<USHORT>(w), wider = static_cast<USHORT>(2 * w + 1);
        const rgbscaler::SCase cases[] = {
            {"same width", in, width, 3, {0, 0, width, 3}, out, width, 3, {0, 0, width, 3}},
            {"reduced", in, wider, 3, {0, 0, wider, 3}, out, width, 3, {0, 0, width, 3}},
        };
        for (const rgbscaler::SCase& c : cases) {
          // A fresh scaler for each case keeps settings of the previous one from leaking in.
          const std::unique_ptr<CVideoScaler> scaler = CScalerFactory::BuildScaler(in, out);
          SetInputFrame(*scaler, in, c.inWidth, c.inHeight, c.in);
          SetOutputFrame(*scaler, out, c.outWidth, c.outHeight, c.out);
          // EXPECT rather than ASSERT, so that one bad width does not hide the results of the
          // others.
          EXPECT_TRUE(ScalesUnaligned(*scaler, rgbscaler::MakeInput(in, c.inWidth, c.inHeight), rgbscaler::Expected(c),
                                      OffsetFor(w)))
              << Name(level, in, out, w, c.name);
        }
      }
    }
  });
}

TEST(VectorLevels, RgbToYuvWritersMatchTheReference) {
  const EColorFormat inputs[] = {kRgb24, kRgb32, kRgb565};
  const EColorFormat outputs[] = {kAyuv, kYuy2, kIyuv, kYvu9, kYOnly};
  ForEachVectorLevel([&](const char* level) {
    for (const EColorFormat in : inputs) {
      for (const EColorFormat out : outputs) {
        // At least 1, because this is also the loop step: with 0 the loop below would start at 0
        // and never advance.
        const int columns = std::max(1, yuvframes::ChromaGrid(out).columns);
        // The output width has to be a multiple of its chroma columns, so with 4 columns the
        // widths are 4, 8 and so on up to 64.
        for (int w = columns; w <= kMaxWidth; w += columns) {
          // Only three pixels more than the output, so the reduction is slight: for w = 64, 67
          // pixels shrink to 64.
          const USHORT width = static_cast<USHORT>(w), wider = static_cast<USHORT>(w + 3);
          const SRgbYuvCase cases[] = {
              {"same width", in, width, 4, {0, 0, width, 4}, out, width, 4, {0, 0, width, 4}, false, true, false},
              {"reduced", in, wider, 4, {0, 0, wider, 4}, out, width, 4, {0, 0, width, 4}, false, true, false},
          };
          for (const SRgbYuvCase& c : cases) {
            const std::unique_ptr<CVideoScaler> scaler = CScalerFactory::BuildScaler(in, out);
            SetUpRgbYuvCase(*scaler, c, nullptr);
            EXPECT_TRUE(ScalesUnaligned(*scaler, MakeRgbYuvInput(c), ExpectedRgbYuvFrame(c), OffsetFor(w)))
                << Name(level, in, out, w, c.name.c_str());
          }
        }
      }
    }
  });
}

TEST(VectorLevels, YuvToRgbLoopsMatchTheReference) {
  const EColorFormat inputs[] = {kAyuv, kYuy2, kUyvy, kIyuv, kYv12};
  const EColorFormat outputs[] = {kRgb565, kRgb24, kRgb32, kXbgr32};
  // The same mode goes to Configure and to ExpectedRgb; if they differed, the scaler would be
  // compared with the wrong picture.
  const yuvframes::SMode colour{false, true, false};
  ForEachVectorLevel([&](const char* level) {
    for (const EColorFormat in : inputs) {
      for (const EColorFormat out : outputs) {
        // Used as a divisor below, so each format in inputs must report at least one column.
        const int columns = yuvframes::ChromaGrid(in).columns;
        for (int w = 1; w <= kMaxWidth; ++w) {
          // Rounds w up to an even number and doubles it, which gives a multiple of four: 5
          // becomes 12 and 6 becomes 12 as well. Even widths are thus halved exactly, while odd
          // ones have an uneven step.
          const int wider = 2 * ((w + 1) / 2) * 2;  // on every input's chroma grid
          std::vector<yuvframes::SGeometry> geometries = {
              {"reduced", wider, 4, {0, 0, USHORT(wider), 4}, w, 4, {0, 0, USHORT(w), 4}}};
          // Here the input is as wide as the output, so w must fit the input's chroma grid. The
          // reduced case needs no such test, because its RGB output may have any width.
          if (w % columns == 0) geometries.push_back({"same size", w, 4, {0, 0, USHORT(w), 4}, w, 4, {0, 0, USHORT(w), 4}});
          for (const yuvframes::SGeometry& g : geometries) {
            const std::unique_ptr<CVideoScaler> scaler = CScalerFactory::BuildScaler(in, out);
            yuvframes::Configure(*scaler, in, out, g, colour, {});
            // Made once and given to both the scaler and the reference, so both work from the same
            // bytes.
            const std::vector<unsigned char> input = yuvframes::MakeFrame(in, g.width, g.height);
            EXPECT_TRUE(ScalesUnaligned(*scaler, input, yuvframes::ExpectedRgb(in, out, g, colour, false, input, {}),
                                        OffsetFor(w)))
                << Name(level, in, out, w, g.name);
          }
        }
      }
    }
  });
}

}  // namespace
