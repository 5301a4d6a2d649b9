/*
 * Pins down how CVideoProcessor turns the description of an input frame into addresses that a
 * scaler can walk: start pointers, line sizes and byte steps for each plane. The geometry tests
 * describe a frame, then compare offsets from the buffer start with numbers worked out by hand. A
 * flip makes the line sizes negative, so a loop that keeps adding the line size reads either
 * storage order from the top of the picture. The remaining tests cover the rectangle and the mask,
 * which depend on the original size, and the sign helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScalerFrames.h"
#include "enginebase/CVideoProcessor.h"

namespace {

void Describe(CVideoProcessor& p, EColorFormat color, USHORT width, USHORT height, SFrameRect rect, bool flip,
              unsigned char* data) {
  SetInputFrame(p, color, width, height, rect);
  p.SetFlip(flip);
  p.SetInputData(data);
}

TEST(CVideoProcessor, SinglePlaneStartReadsTheRectangleTopLineFirst) {
  const struct {
    EColorFormat color;
    USHORT width, height, lineWidth;
    SFrameRect rect;
    bool flip;
    int lineSize, areaLineSize, start;
  } cases[] = {
      {kRgb24, 320, 240, 0, {0, 0, 320, 240}, true, -960, -960, 960 * 239},
      {kRgb24, 5, 4, 0, {1, 1, 3, 2}, false, 16, 12, 16 + 3},
      {kRgb24, 5, 4, 0, {1, 1, 3, 2}, true, -16, -12, 32 + 3},
      {kRgb565, 4, 2, 0, {1, 0, 2, 2}, true, -8, -4, 8 + 2},
      {kRgb32, 4, 2, 6, {2, 1, 2, 1}, false, 24, 8, 24 + 8},
      {kRgb8, 5, 3, 0, {4, 2, 1, 1}, false, 5, 1, 14},
  };
  for (const auto& c : cases) {
    // Sized for the largest row, 320 x 240 at three bytes per pixel.
    std::vector<unsigned char> frame(320 * 240 * 3);
    CVideoProcessor p;
    Describe(p, c.color, c.width, c.height, c.rect, c.flip, frame.data());
    // A line width of 0 leaves the line size to the original width; 6 pixels of RGB32 give 24
    // bytes although the frame is 4 wide.
    p.SetInputImageWidth(c.lineWidth);
    EXPECT_EQ(p.GetInputLineSize(), c.lineSize) << c.color;
    EXPECT_EQ(p.GetInputProcessingAreaLineSize(), c.areaLineSize) << c.color;
    EXPECT_EQ(p.GetInputDataStart() - frame.data(), c.start) << c.color;
  }
}

TEST(CVideoProcessor, FlippedStartWalksAStoredBottomUpFrameInPictureOrder) {
  // Four-pixel lines stored bottom-up: the stored line k holds picture line 2 - k.
  unsigned char frame[] = {2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0};
  CVideoProcessor p;
  Describe(p, kRgb8, 4, 3, {1, 1, 2, 2}, true, frame);
  const unsigned char* line = p.GetInputDataStart();
  EXPECT_EQ(line[0], 1);
  EXPECT_EQ(line[p.GetInputLineSize()], 2);
}

TEST(CVideoProcessor, PlaneGeometryOfEveryYuvLayout) {
  const struct {
    const char* name;
    EColorFormat color;
    USHORT width, height, lineWidth;
    SFrameRect rect;
    bool flip;
    int yWidth, yHeight, uWidth, uHeight, yStep, uStep, yLine, uLine, yStart, uStart, vStart;
  } cases[] = {
      {"AYUV", kAyuv, 8, 4, 0, {2, 1, 4, 2}, false, 4, 2, 4, 2, 4, 4, 32, 32, 40, 40, 40},
      {"AYUV flipped", kAyuv, 8, 4, 0, {2, 1, 4, 2}, true, 4, 2, 4, 2, 4, 4, -32, -32, 72, 72, 72},
      {"YUY2", kYuy2, 8, 4, 0, {2, 1, 4, 2}, false, 4, 2, 2, 2, 2, 4, 16, 16, 20, 20, 20},
      {"UYVY flipped", kUyvy, 8, 4, 0, {2, 1, 4, 2}, true, 4, 2, 2, 2, 2, 4, -16, -16, 36, 36, 36},
      {"YVYU wide lines", kYvyu, 8, 4, 10, {2, 1, 4, 2}, false, 4, 2, 2, 2, 2, 4, 20, 20, 24, 24, 24},
      {"IYUV", kIyuv, 8, 4, 0, {2, 2, 4, 2}, false, 4, 2, 2, 1, 1, 1, 8, 4, 18, 37, 45},
      {"IYUV flipped", kIyuv, 8, 4, 0, {2, 2, 4, 2}, true, 4, 2, 2, 1, 1, 1, -8, -4, 10, 33, 41},
      {"YV12", kYv12, 8, 4, 0, {2, 2, 4, 2}, false, 4, 2, 2, 1, 1, 1, 8, 4, 18, 45, 37},
      {"YVU9", kYvu9, 16, 16, 0, {4, 4, 8, 8}, false, 8, 8, 2, 2, 1, 1, 16, 4, 68, 277, 261},
      {"YVU9 flipped", kYvu9, 16, 16, 0, {4, 4, 8, 8}, true, 8, 8, 2, 2, 1, 1, -16, -4, 180, 281, 265},
      {"YVU9 whole", kYvu9, 16, 16, 0, {0, 0, 16, 16}, false, 16, 16, 4, 4, 1, 1, 16, 4, 0, 272, 256},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> frame(512);
    CVideoProcessor p;
    Describe(p, c.color, c.width, c.height, c.rect, c.flip, frame.data());
    p.SetInputImageWidth(c.lineWidth);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.GetInputYWidth(), c.yWidth);
    EXPECT_EQ(p.GetInputYHeight(), c.yHeight);
    EXPECT_EQ(p.GetInputUWidth(), c.uWidth);
    EXPECT_EQ(p.GetInputVWidth(), c.uWidth);
    EXPECT_EQ(p.GetInputUHeight(), c.uHeight);
    EXPECT_EQ(p.GetInputVHeight(), c.uHeight);
    EXPECT_EQ(p.GetInputYBytePerPixel(), c.yStep);
    EXPECT_EQ(p.GetInputUBytePerPixel(), c.uStep);
    EXPECT_EQ(p.GetInputVBytePerPixel(), c.uStep);
    EXPECT_EQ(p.GetInputYLineSize(), c.yLine);
    EXPECT_EQ(p.GetInputULineSize(), c.uLine);
    EXPECT_EQ(p.GetInputVLineSize(), c.uLine);
    EXPECT_EQ(p.GetInputYDataStart() - frame.data(), c.yStart);
    EXPECT_EQ(p.GetInputUDataStart() - frame.data(), c.uStart);
    EXPECT_EQ(p.GetInputVDataStart() - frame.data(), c.vStart);
  }
}

TEST(CVideoProcessor, LumaOnlyInputReadsGreyChroma) {
  unsigned char frame[32] = {};
  CVideoProcessor p;
  Describe(p, kYOnly, 8, 4, {2, 1, 4, 2}, false, frame);
  EXPECT_EQ(p.GetInputYDataStart() - frame, 10);
  EXPECT_EQ(p.GetInputYLineSize(), 8);
  // With a step and a line size of 0 a chroma loop stays on one grey byte, so a scaler can read
  // luma-only input like any other layout.
  EXPECT_EQ(p.GetInputUBytePerPixel(), 0);
  EXPECT_EQ(p.GetInputULineSize(), 0);
  EXPECT_EQ(p.GetInputUWidth(), 4);
  EXPECT_EQ(p.GetInputUHeight(), 2);
  EXPECT_EQ(*p.GetInputUDataStart(), 128);
  EXPECT_EQ(*p.GetInputVDataStart(), 128);
  p.SetGreyU(115);
  p.SetGreyV(151);
  p.SetFlip(true);
  // The flip has nothing to negate here; the chroma line size has to stay 0.
  EXPECT_EQ(p.GetInputVLineSize(), 0);
  EXPECT_EQ(*p.GetInputUDataStart(), 115);
  EXPECT_EQ(*p.GetInputVDataStart(), 151);
}

TEST(CVideoProcessor, NewOriginalSizeResetsTheRectangleOnlyOnAChange) {
  CVideoProcessor p;
  Describe(p, kRgb24, 720, 576, {10, 20, 100, 50}, false, nullptr);
  // A new width resets x and width to the full line but leaves the vertical part, so y is still
  // 20.
  p.SetOriginalWidth(352);
  EXPECT_EQ(p.GetInputX(), 0);
  EXPECT_EQ(p.GetInputWidth(), 352);
  EXPECT_EQ(p.GetInputY(), 20);
  p.SetInputX(8);
  p.SetInputWidth(300);
  // Setting the same width again must keep the rectangle that was chosen after the first change.
  p.SetOriginalWidth(352);
  EXPECT_EQ(p.GetInputX(), 8);
  EXPECT_EQ(p.GetInputWidth(), 300);
  p.SetOriginalHeight(288);
  EXPECT_EQ(p.GetInputY(), 0);
  EXPECT_EQ(p.GetInputHeight(), 288);
}

TEST(CVideoProcessor, MaskIsCopiedAtEveryCallAndDroppedWithTheSize) {
  unsigned char mask[8] = {1, 0, 1, 0, 0, 0, 1, 1};
  CVideoProcessor p;
  Describe(p, kRgb24, 4, 2, {1, 1, 3, 1}, false, nullptr);
  EXPECT_FALSE(p.HasMask());
  EXPECT_EQ(p.GetMaskDataStart(), nullptr);
  p.SetMask(mask);
  mask[5] = 9;  // the caller's buffer is not read again until the next call
  ASSERT_TRUE(p.HasMask());
  // The rectangle starts at 1, 1 in a mask 4 wide, so the start is mask[5], still 0 in the copy
  // although the caller's buffer now holds 9.
  EXPECT_EQ(p.GetMaskDataStart()[0], 0);
  EXPECT_EQ(p.GetMaskDataStart()[1], 1);
  p.SetMask(mask);
  EXPECT_EQ(p.GetMaskDataStart()[0], 9);
  p.SetMask(nullptr);
  EXPECT_FALSE(p.HasMask());
  p.SetMask(mask);
  // The width is unchanged, so the mask survives; the new height below no longer matches the
  // mask's layout and drops it.
  p.SetOriginalWidth(4);
  EXPECT_TRUE(p.HasMask());
  p.SetOriginalHeight(3);
  EXPECT_FALSE(p.HasMask());
}

TEST(CVideoProcessor, SignFollowsTheFlip) {
  CVideoProcessor p;
  EXPECT_TRUE(p.GetColor());
  EXPECT_EQ(p.GetSign(), 1);
  EXPECT_EQ(p.AddSign(5), 5);
  p.SetFlip(true);
  // 255 is -1 as an unsigned byte, matching the negated value that AddSign gives for a flipped
  // frame.
  EXPECT_EQ(p.GetSign(), 255);
  EXPECT_EQ(p.AddSign(5), -5);
}

}  // namespace
