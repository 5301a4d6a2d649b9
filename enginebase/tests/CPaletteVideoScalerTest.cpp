#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "ScalerFrames.h"
#include "enginebase/CPaletteVideoScaler.h"

namespace {

struct SYuv {
  BYTE y, u, v;
  bool operator==(const SYuv&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SYuv& c) {
  return os << '(' << int{c.y} << ',' << int{c.u} << ',' << int{c.v} << ')';
}

// Packed 4:4:4 bytes: an unused byte, then Y, U, V.
std::vector<unsigned char> AyuvFrame(const std::vector<SYuv>& pixels) {
  std::vector<unsigned char> frame;
  for (const SYuv& p : pixels) frame.insert(frame.end(), {0, p.y, p.u, p.v});
  return frame;
}

std::vector<SYuv> PaletteOf(const CPaletteVideoScaler& s, int size) {
  const auto& palette = s.GetPalette();
  std::vector<SYuv> entries;
  for (int k = 0; k < size; ++k) entries.push_back({palette[k].y, palette[k].u, palette[k].v});
  return entries;
}

void SetInput(CPaletteVideoScaler& s, USHORT width, USHORT height, SFrameRect rect = {},
              bool flip = false) {
  if (rect.width) {
    SetInputFrame(s, kAyuv, width, height, rect);
  } else {
    s.SetInputColor(kAyuv);
    s.SetOriginalWidth(width);
    s.SetOriginalHeight(height);
  }
  s.SetFlip(flip);
}

// A scaler from a packed 4:4:4 frame of `width` pixels per line to palette indices at the same
// size.
class CPaletteVideoScalerTest : public ::testing::Test {
 protected:
  void Open(USHORT width, USHORT height) {
    SetInput(scaler, width, height);
    SetOutputFrame(scaler, kRgb8, width, height, {0, 0, width, height});
  }

  std::vector<BYTE> Scale(const std::vector<SYuv>& pixels) {
    input = AyuvFrame(pixels);
    output.assign(pixels.size(), kStale);
    scaler.SetInputData(input.data());
    scaler.SetOutputData(output.data());
    scaler.Scale();
    return output;
  }

  std::vector<SYuv> Palette() const { return PaletteOf(scaler, scaler.GetPaletteSize()); }

  CPaletteVideoScaler scaler;
  std::vector<unsigned char> input;
  std::vector<BYTE> output;
};

SYuv Grey(BYTE y) { return {y, 128, 128}; }

struct SClusterCase {
  const char* name;
  std::vector<SYuv> pixels;  // one 4 x 2 frame
  std::vector<SYuv> palette;
  std::vector<BYTE> indices;
};

TEST_F(CPaletteVideoScalerTest, ClustersByFrequencyAndMapsToTheFirstCloseEntry) {
  const std::vector<SClusterCase> cases = {
      {"one colour", std::vector<SYuv>(8, {60, 100, 200}), {{60, 100, 200}},
       std::vector<BYTE>(8, 0)},
      // The first four join (100, 128, 128) at the inclusive bounds; each later one is one step
      // beyond them and opens a cluster. (104, 136, 120) is counted in the first cluster but is
      // nearer to a later entry; (105, 128, 128) stops at entry 0 as that is within 10 already.
      {"tolerance bounds",
       {{100, 128, 128}, {104, 136, 120}, {96, 120, 136}, {100, 128, 128},
        {105, 128, 128}, {100, 137, 128}, {100, 128, 119}, {95, 128, 128}},
       {{100, 128, 128}, {95, 128, 128}, {100, 128, 119}, {100, 137, 128}, {105, 128, 128}},
       {0, 2, 1, 0, 0, 0, 0, 0}},
      // A cluster keeps the colour that opened it: 108 is 8 from 100 even after 104 joined, so it
      // opens one. With equal counts the later cluster comes first.
      {"clusters do not drift",
       {Grey(100), Grey(104), Grey(108), Grey(112), Grey(116), Grey(120), Grey(124), Grey(128)},
       {Grey(124), Grey(116), Grey(108), Grey(100)},
       {2, 2, 1, 1, 0, 0, 0, 0}},
      {"equal counts: the later met first",
       {Grey(50), Grey(200), Grey(50), Grey(200), Grey(200), Grey(50), Grey(50), Grey(200)},
       {Grey(200), Grey(50)},
       {1, 0, 1, 0, 0, 1, 1, 0}},
      {"the more frequent first",
       {Grey(50), Grey(200), Grey(50), Grey(50), Grey(200), Grey(50), Grey(50), Grey(200)},
       {Grey(50), Grey(200)},
       {0, 1, 0, 0, 1, 0, 0, 1}},
      // 7 is within 4 of both 11 and 3, which lie in different neighbourhoods: it joins the one
      // opened first, whichever that is.
      {"a colour joins the earliest matching cluster",
       {Grey(11), Grey(3), Grey(7), Grey(7), Grey(3), Grey(200), Grey(200), Grey(200)},
       {Grey(200), Grey(11), Grey(3)},
       {1, 1, 1, 1, 1, 0, 0, 0}},
      {"... also when it lies below",
       {Grey(3), Grey(11), Grey(7), Grey(7), Grey(11), Grey(200), Grey(200), Grey(200)},
       {Grey(200), Grey(3), Grey(11)},
       {1, 1, 1, 1, 1, 0, 0, 0}},
  };
  Open(4, 2);
  for (const SClusterCase& c : cases) {
    EXPECT_EQ(Scale(c.pixels), c.indices) << c.name;
    EXPECT_EQ(scaler.GetPaletteSize(), static_cast<LONG>(c.palette.size())) << c.name;
    EXPECT_EQ(Palette(), c.palette) << c.name;
  }
}

// Frequent colour n of the frame below, on a grid of 16 in luma and U.
SYuv Frequent(int n) {
  return {static_cast<BYTE>(8 + 16 * (n % 16)), static_cast<BYTE>(8 + 16 * (n / 16)), 128};
}

TEST_F(CPaletteVideoScalerTest, KeepsTheMostFrequentClustersWhenThereAreMoreThan256) {
  std::vector<SYuv> pixels;
  for (int n = 0; n < 256; ++n) pixels.insert(pixels.end(), 2, Frequent(n));
  // Seen once each, after all of the frequent colours, so none of them becomes an entry. Frequent
  // colour n is entry 255 - n (equal counts: the later first).
  struct SRare {
    const char* name;
    SYuv color;
    BYTE index;
  } rare[] = {
      {"7 from 5 and 9 from 6: entry of 6 is met first", {95, 8, 128}, 255 - 6},
      {"9 from entry 0, though 7 from entry 1", {239, 248, 128}, 0},
      {"136 from both 40 and 41: the lower index", {144, 40, 0}, 255 - 41},
      {"far from all: the nearest", {72, 104, 20}, 255 - 100},
  };
  for (const SRare& r : rare) pixels.push_back(r.color);
  Open(12, 43);
  ASSERT_EQ(pixels.size(), 12u * 43u);
  const std::vector<BYTE> indices = Scale(pixels);

  ASSERT_EQ(scaler.GetPaletteSize(), 256);
  std::vector<SYuv> expected;
  for (int k = 0; k < 256; ++k) expected.push_back(Frequent(255 - k));
  EXPECT_EQ(Palette(), expected);
  for (int n = 0; n < 256; ++n) {
    EXPECT_EQ(indices[2 * n], 255 - n) << n;
    EXPECT_EQ(indices[2 * n + 1], 255 - n) << n;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(indices[512 + i], rare[i].index) << rare[i].name;
}

// What the clustering, ordering and mapping give when done the plain way: a walk through the list
// of clusters per pixel, an ordered list built by insertion, a search through the entries per
// pixel.
struct SReference {
  std::vector<SYuv> palette;
  std::vector<BYTE> indices;
};

SReference Reference(const std::vector<SYuv>& pixels) {
  struct SRecord {
    SYuv color;
    int count;
  };
  std::vector<SRecord> list;
  for (const SYuv& p : pixels) {
    auto it = std::find_if(list.begin(), list.end(), [&](const SRecord& r) {
      return std::abs(r.color.y - p.y) <= 4 && std::abs(r.color.u - p.u) <= 8 &&
             std::abs(r.color.v - p.v) <= 8;
    });
    if (it != list.end()) {
      ++it->count;
    } else {
      list.push_back({p, 1});
    }
  }
  std::vector<SRecord> ordered;
  for (const SRecord& r : list) {
    ordered.insert(std::find_if(ordered.begin(), ordered.end(),
                                [&](const SRecord& o) { return o.count <= r.count; }),
                   r);
  }
  SReference result;
  for (std::size_t k = 0; k < ordered.size() && k < 256; ++k)
    result.palette.push_back(ordered[k].color);
  const auto distance = [](const SYuv& e, const SYuv& p) {
    return std::abs(e.y - p.y) + std::abs(e.u - p.u) + std::abs(e.v - p.v);
  };
  for (const SYuv& p : pixels) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < result.palette.size() && distance(result.palette[best], p) > 10;
         ++k) {
      if (distance(result.palette[k], p) < distance(result.palette[best], p)) best = k;
    }
    result.indices.push_back(static_cast<BYTE>(best));
  }
  return result;
}

// Colours scattered around a few centres, so that many clusters overlap and lie across each other's
// neighbourhoods.
std::vector<SYuv> ScatteredFrame(std::mt19937& random, std::size_t size) {
  std::vector<SYuv> centres;
  for (int i = 0; i < 24; ++i) {
    centres.push_back(
        {static_cast<BYTE>(random()), static_cast<BYTE>(random()), static_cast<BYTE>(random())});
  }
  const auto near = [&](BYTE c) {
    return static_cast<BYTE>(std::clamp<int>(c + int(random() % 41) - 20, 0, 255));
  };
  std::vector<SYuv> pixels;
  for (std::size_t i = 0; i < size; ++i) {
    const SYuv& c = centres[random() % centres.size()];
    pixels.push_back({near(c.y), near(c.u), near(c.v)});
  }
  return pixels;
}

// Several frames through one scaler: nothing found in one frame may steer the next.
TEST_F(CPaletteVideoScalerTest, AgreesWithAPlainListWalkFrameAfterFrame) {
  std::mt19937 random(20240611);
  Open(64, 48);
  for (int frame = 0; frame < 4; ++frame) {
    const std::vector<SYuv> pixels = ScatteredFrame(random, 64 * 48);
    const SReference expected = Reference(pixels);
    ASSERT_GT(expected.palette.size(), 100u) << "the frame should make many clusters";
    EXPECT_EQ(Scale(pixels), expected.indices) << frame;
    EXPECT_EQ(Palette(), expected.palette) << frame;
  }
}

TEST_F(CPaletteVideoScalerTest, PaletteBelongsToTheFrameScaledLast) {
  const SYuv a = {40, 90, 160}, b = {180, 140, 60}, c = {120, 30, 220};
  Open(4, 2);
  EXPECT_EQ(PaletteOf(scaler, 256), std::vector<SYuv>(256, SYuv{0, 0, 0}))
      << "before the first frame";

  EXPECT_EQ(Scale({a, a, b, a, a, b, a, a}), (std::vector<BYTE>{0, 0, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Palette(), (std::vector<SYuv>{a, b}));

  // Counted afresh: b leads although a is ahead over both frames.
  EXPECT_EQ(Scale({b, a, b, b, a, b, a, b}), (std::vector<BYTE>{0, 1, 0, 0, 1, 0, 1, 0}));
  EXPECT_EQ(Palette(), (std::vector<SYuv>{b, a}));

  EXPECT_EQ(Scale(std::vector<SYuv>(8, c)), std::vector<BYTE>(8, 0));
  EXPECT_EQ(scaler.GetPaletteSize(), 1);
  EXPECT_EQ(PaletteOf(scaler, 2), (std::vector<SYuv>{c, a}))
      << "entries past the size keep older colours";

  const std::vector<unsigned char> none(8, 0);
  scaler.SetMask(none.data());
  EXPECT_EQ(Scale(std::vector<SYuv>(8, b)), std::vector<BYTE>(8, kStale))
      << "a closed mask writes nothing";
  EXPECT_EQ(scaler.GetPaletteSize(), 0);
  EXPECT_EQ(PaletteOf(scaler, 2), (std::vector<SYuv>{c, a}));
  scaler.ResetMask();

  scaler.SetColor(false);
  EXPECT_EQ(Scale({a, b, c, Grey(0), Grey(255), a, b, c}),
            (std::vector<BYTE>{40, 180, 120, 0, 255, 40, 180, 120}));
  ASSERT_EQ(scaler.GetPaletteSize(), 256) << "a grey frame uses every index";
  const std::vector<SYuv> ramp = Palette();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(ramp[i], Grey(static_cast<BYTE>(i))) << i;
}

// Colour of input pixel (x, y): every pixel its own cluster, far from the others.
SYuv Source(int x, int y) {
  return {static_cast<BYTE>(20 + 25 * x), static_cast<BYTE>(60 + 30 * y), 100};
}

struct SGeometryCase {
  const char* name;
  USHORT inputWidth, inputHeight;
  SFrameRect input;  // width 0: the whole frame
  USHORT targetWidth, targetHeight;
  SFrameRect output;
  bool flip;
};

// The input pixel that output memory position (x, y) of the target frame shows, or none when that
// byte is border or masked: nearest neighbour, floor(i x input / output), counted from the top of
// the picture rectangle. The rectangle of a flipped output lies target height - y - height lines
// down in memory, and its input lines are read from the bottom of the stored frame up.
struct SExpected {
  bool written;
  int x, y;
};

SExpected ExpectedAt(const SGeometryCase& c, const SFrameRect& in,
                     const std::vector<unsigned char>* mask, int x, int y) {
  const SFrameRect& out = c.output;
  const int top = c.flip ? c.targetHeight - out.y - out.height : out.y;
  const int i = y - top, j = x - out.x;
  if (i < 0 || i >= out.height || j < 0 || j >= out.width) return {false, 0, 0};
  const int column = in.x + j * in.width / out.width;
  const int line = in.y + i * in.height / out.height;
  if (mask) {
    const int maskLine = in.y + (c.flip ? out.height - 1 - i : i) * in.height / out.height;
    if (!(*mask)[maskLine * c.inputWidth + column]) return {false, 0, 0};
  }
  return {true, column, c.flip ? c.inputHeight - 1 - line : line};
}

TEST(CPaletteVideoScaler, ResizesPlacesAndFlipsInColourAndGreyUnderTheMask) {
  const std::vector<SGeometryCase> cases = {
      {"same size", 4, 2, {}, 4, 2, {0, 0, 4, 2}, false},
      {"enlarged", 4, 2, {}, 8, 4, {0, 0, 8, 4}, false},
      {"reduced", 8, 4, {}, 4, 2, {0, 0, 4, 2}, false},
      {"placed in a larger frame", 4, 2, {}, 8, 5, {2, 1, 4, 3}, false},
      {"placed and flipped", 4, 2, {}, 8, 5, {2, 1, 4, 3}, true},
      {"input rectangle, flipped", 4, 4, {1, 1, 3, 2}, 6, 4, {0, 0, 6, 4}, true},
  };
  for (const SGeometryCase& c : cases) {
    for (const bool color : {true, false}) {
      for (const bool masked : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << c.name << (color ? ", colour" : ", grey") << (masked ? ", masked" : ""));
        std::vector<SYuv> pixels;
        std::vector<unsigned char> mask;
        for (int y = 0; y < c.inputHeight; ++y) {
          for (int x = 0; x < c.inputWidth; ++x) {
            pixels.push_back(Source(x, y));
            mask.push_back((x + y) % 2);
          }
        }
        std::vector<unsigned char> input = AyuvFrame(pixels);
        std::vector<unsigned char> output(std::size_t{c.targetWidth} * c.targetHeight, kStale);
        CPaletteVideoScaler s;
        SetInput(s, c.inputWidth, c.inputHeight, c.input, c.flip);
        SetOutputFrame(s, kRgb8, c.targetWidth, c.targetHeight, c.output);
        s.SetColor(color);
        if (masked) s.SetMask(mask.data());
        s.SetInputData(input.data());
        s.SetOutputData(output.data());
        s.Scale();

        const SFrameRect in = c.input.width ? c.input : SFrameRect{0, 0, c.inputWidth, c.inputHeight};
        for (int y = 0; y < c.targetHeight; ++y) {
          for (int x = 0; x < c.targetWidth; ++x) {
            const unsigned char got = output[y * c.targetWidth + x];
            const SExpected e = ExpectedAt(c, in, masked ? &mask : nullptr, x, y);
            if (!e.written) {
              EXPECT_EQ(got, kStale) << "at " << x << "," << y;
              continue;
            }
            const SYuv source = Source(e.x, e.y);
            if (color) {
              ASSERT_LT(got, s.GetPaletteSize()) << "at " << x << "," << y;
              const SPaletteEntry& entry = s.GetPalette()[got];
              EXPECT_EQ((SYuv{entry.y, entry.u, entry.v}), source) << "at " << x << "," << y;
            } else {
              EXPECT_EQ(got, source.y) << "at " << x << "," << y;
            }
          }
        }
      }
    }
  }
}

}  // namespace
