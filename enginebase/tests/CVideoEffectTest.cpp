#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enginebase/CLineArtVideoEffect.h"
#include "enginebase/CSculptureVideoEffect.h"
#include "enginebase/CSepiaVideoEffect.h"
#include "enginebase/CVideoScaler.h"

namespace {

using Bytes = std::vector<unsigned char>;

// What the owner does per frame: copy the layout of the scaler that reads the frame, then apply.
void ApplyTo(CVideoEffect& effect, EColorFormat color, USHORT width, USHORT height, Bytes& frame) {
  effect.SetInputColor(color);
  effect.SetOriginalWidth(width);
  effect.SetOriginalHeight(height);
  effect.SetInputData(frame.data());
  effect.Apply();
}

std::unique_ptr<CVideoEffect> Make(bool lineArt) {
  if (lineArt) return std::make_unique<CLineArtVideoEffect>();
  return std::make_unique<CSculptureVideoEffect>();
}

TEST(CSculptureVideoEffect, EachSampleIsLowMiddleOrHighByItsRightNeighbour) {
  const struct {
    bool lineArt;
    unsigned char sample, right, expected;
  } cases[] = {
      // Sculpture: sensitivity 16, low 16, middle 192, high 239.
      {false, 100, 100, 192}, {false, 100, 84, 192}, {false, 100, 83, 16},
      {false, 100, 115, 192}, {false, 100, 116, 239}, {false, 0, 0, 192},
      {false, 255, 255, 192}, {false, 10, 255, 239}, {false, 255, 0, 16},
      // Line art: sensitivity 12, flat 239, every edge 16.
      {true, 100, 100, 239},  {true, 100, 88, 239},  {true, 100, 87, 16},
      {true, 100, 111, 239},  {true, 100, 112, 16},
  };
  for (const auto& c : cases) {
    Bytes frame{c.sample, c.right};
    ApplyTo(*Make(c.lineArt), kYOnly, 2, 1, frame);
    EXPECT_EQ(frame, (Bytes{c.expected, c.right})) << (c.lineArt ? "line art " : "sculpture ") << int{c.sample}
                                                  << " beside " << int{c.right};
  }
}

TEST(CSculptureVideoEffect, WholeFrameButTheLastColumn) {
  Bytes flat(3 * 2, 100);
  ApplyTo(*Make(false), kYOnly, 3, 2, flat);
  EXPECT_EQ(flat, (Bytes{192, 192, 100, 192, 192, 100}));

  // Each sample is compared with the original right neighbour, not the one already changed.
  Bytes edges{50, 50, 200, 200, 50, 50};
  ApplyTo(*Make(true), kYOnly, 6, 1, edges);
  EXPECT_EQ(edges, (Bytes{239, 16, 239, 16, 239, 50}));

  // The input rectangle does not limit the effect.
  Bytes framed(4, 100);
  CSculptureVideoEffect sculpture;
  sculpture.SetInputColor(kYOnly);
  sculpture.SetOriginalWidth(4);
  sculpture.SetOriginalHeight(1);
  sculpture.SetInputX(2);
  sculpture.SetInputWidth(2);
  sculpture.SetInputData(framed.data());
  sculpture.Apply();
  EXPECT_EQ(framed, (Bytes{192, 192, 192, 100}));
}

TEST(CSculptureVideoEffect, TouchesLumaOnly) {
  const struct {
    const char* name;
    EColorFormat color;
    USHORT width, height;
    Bytes frame, expected;
  } cases[] = {
      {"UYVY", kUyvy, 4, 1, {1, 100, 2, 100, 3, 100, 4, 100}, {1, 192, 2, 192, 3, 192, 4, 100}},
      {"YUY2", kYuy2, 4, 1, {100, 1, 100, 2, 100, 3, 100, 4}, {192, 1, 192, 2, 192, 3, 100, 4}},
      {"YVYU", kYvyu, 2, 1, {100, 1, 100, 2}, {192, 1, 100, 2}},
      {"AYUV", kAyuv, 2, 1, {0, 100, 1, 2, 0, 100, 3, 4}, {0, 192, 1, 2, 0, 100, 3, 4}},
      {"YV12", kYv12, 4, 2, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
       {192, 192, 192, 100, 192, 192, 192, 100, 100, 100, 100, 100}},
      {"YVU9", kYvu9, 4, 4, Bytes(18, 100),
       {192, 192, 192, 100, 192, 192, 192, 100, 192, 192, 192, 100, 192, 192, 192, 100, 100, 100}},
      // Frames without luma are left as they are.
      {"RGB32", kRgb32, 2, 1, Bytes(8, 100), Bytes(8, 100)},
      {"RGB24", kRgb24, 1, 1, Bytes(4, 100), Bytes(4, 100)},
  };
  for (const auto& c : cases) {
    Bytes frame = c.frame;
    ApplyTo(*Make(false), c.color, c.width, c.height, frame);
    EXPECT_EQ(frame, c.expected) << c.name;
  }
}

TEST(CSculptureVideoEffect, SensitivityTakesEffectWhenTheTableIsRebuilt) {
  CSculptureVideoEffect sculpture;
  Bytes frame{100, 110};
  ApplyTo(sculpture, kYOnly, 2, 1, frame);
  EXPECT_EQ(frame[0], 192);

  sculpture.SetSensitivity(5);
  frame = {100, 110};
  sculpture.Apply();
  EXPECT_EQ(frame[0], 192);

  sculpture.ResetFlags();
  frame = {100, 110};
  sculpture.Apply();
  EXPECT_EQ(frame[0], 239);
}

// A stream whose frames change layout: the effect must step through each frame with its own line
// size and sample positions, never those of the first frame.
TEST(CSculptureVideoEffect, FollowsAChangeOfFrameLayout) {
  CSculptureVideoEffect sculpture;
  Bytes wide(8 * 2, 100);
  ApplyTo(sculpture, kYOnly, 8, 2, wide);

  Bytes narrow(4 * 2, 100);  // exactly the frame: a stale line size of 8 would write past it
  ApplyTo(sculpture, kYOnly, 4, 2, narrow);
  EXPECT_EQ(narrow, (Bytes{192, 192, 192, 100, 192, 192, 192, 100}));

  Bytes packed{100, 7, 100, 9};
  ApplyTo(sculpture, kYuy2, 2, 1, packed);
  EXPECT_EQ(packed, (Bytes{192, 7, 100, 9}));
}

class CNullScaler : public CVideoScaler {
 protected:
  void ColorScaleSelf() override {}
};

TEST(CSepiaVideoEffect, GivesTheScalersSepiaChroma) {
  CNullScaler scaler;
  CSepiaVideoEffect sepia;
  sepia.SetupVideoScaler(&scaler);
  EXPECT_EQ(scaler.GetGreyU(), 115);
  EXPECT_EQ(scaler.GetGreyV(), 151);
  EXPECT_TRUE(scaler.GetColor());  // the owner chooses the grey path, not the effect
  sepia.SetupVideoScaler(nullptr);

  CNullScaler other;
  CSculptureVideoEffect sculpture;
  sculpture.SetupVideoScaler(&other);
  EXPECT_EQ(other.GetGreyU(), 128);
  EXPECT_EQ(other.GetGreyV(), 128);
}

TEST(CSepiaVideoEffect, ChangesNoPixel) {
  Bytes frame{10, 200, 30, 40};
  CSepiaVideoEffect sepia;
  ApplyTo(sepia, kYuy2, 2, 1, frame);
  EXPECT_EQ(frame, (Bytes{10, 200, 30, 40}));
}

}  // namespace
