#include "enginebase/CMotionDetector.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "enginebase/CVideoConverter.h"

namespace {

// 32 x 24 half-size samples; the examined ones are columns 4 to 27 and lines 4 to 19.
constexpr USHORT kWidth = 64;
constexpr USHORT kHeight = 48;

// Byte of the sample that stands for the luma of pixel (x, y), written out per layout.
std::size_t LumaByte(EColorFormat color, USHORT width, USHORT x, USHORT y) {
  switch (color) {
    case kRgb24: return y * ((3u * width + 3) & ~3u) + 3u * x + 1;
    case kXbgr32: return 4u * (y * width + x) + 2;
    case kRgbx32: case kRgba32: case kRgb32: return 4u * (y * width + x) + 1;
    case kUyvy: return 2u * width * y + 4u * (x / 2) + 1 + 2 * (x % 2);
    case kYuy2: case kYvyu: return 2u * width * y + 4u * (x / 2) + 2 * (x % 2);
    default: return std::size_t{width} * y + x;  // planar luma
  }
}

class CDetectorProbe {
 public:
  explicit CDetectorProbe(EColorFormat color, USHORT width = kWidth, USHORT height = kHeight) { Format(color, width, height); }

  void Format(EColorFormat color, USHORT width, USHORT height) {
    mColor = color;
    mWidth = width;
    mDetector.SetInputColor(color);
    mDetector.SetOriginalWidth(width);
    mDetector.SetOriginalHeight(height);
    mFrame.assign(CVideoConverter::GetBufferSize(color, width, height), 0);
  }
  void Fill(BYTE value) { mFrame.assign(mFrame.size(), value); }
  // Sets the luma of the pixel that half-size sample (x, y) reads.
  void SetSample(USHORT x, USHORT y, BYTE value) { mFrame[LumaByte(mColor, mWidth, 2 * x, 2 * y)] = value; }
  // Scales a copy of exactly the frame's size, so that a read past it is caught.
  USHORT Scale() {
    std::vector<unsigned char> frame = mFrame;
    mDetector.SetInputData(frame.data());
    mDetector.Scale();
    return mDetector.GetLastMotion();
  }
  std::string Rect() const {
    USHORT x, y, w, h;
    mDetector.GetMotionRect(x, y, w, h);
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h) +
           ")";
  }
  CMotionDetector& Detector() { return mDetector; }

 private:
  CMotionDetector mDetector;
  EColorFormat mColor{};
  USHORT mWidth = 0;
  std::vector<unsigned char> mFrame;
};

TEST(CMotionDetector, OneChangedSampleGivesItsPixelsInEverySupportedLayout) {
  for (EColorFormat color : {kRgb24, kRgbx32, kXbgr32, kRgba32, kRgb32, kUyvy, kYuy2, kYvyu, kYv12}) {
    SCOPED_TRACE(color);
    CDetectorProbe probe(color);
    EXPECT_EQ(probe.Scale(), 0) << "the first frame only fills the image";
    probe.SetSample(10, 10, 200);
    EXPECT_EQ(probe.Scale(), 1);
    EXPECT_EQ(probe.Rect(), "(20, 20, 2, 2)");
  }
}

TEST(CMotionDetector, FormatsWithoutKnownLumaShowNoMotion) {
  for (EColorFormat color : {kRgb565, kAyuv, kIyuv, kYvu9, kYOnly, EColorFormat{}}) {
    SCOPED_TRACE(color);
    CDetectorProbe probe(color);
    probe.Scale();
    probe.Fill(255);  // every byte changes, the frame's first one too
    EXPECT_EQ(probe.Scale(), 0);
  }
}

TEST(CMotionDetector, DifferencesBelowTheSensitivityAreNoMotion) {
  struct SCase {
    BYTE before, after, sensitivity;
    bool motion;
  };
  const SCase cases[] = {
      {100, 159, 60, false}, {100, 160, 60, true}, {160, 100, 60, true}, {160, 101, 60, false},
      {100, 109, 10, false}, {100, 110, 10, true}, {0, 255, 255, true},  {255, 1, 255, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
    CDetectorProbe probe(kRgb32);
    probe.Detector().SetSensitivity(c.sensitivity);
    probe.Fill(c.before);
    probe.Scale();
    probe.SetSample(12, 8, c.after);
    EXPECT_EQ(probe.Scale() == 1, c.motion);
  }
}

TEST(CMotionDetector, SamplesWithinFourOfTheBorderAreNotExamined) {
  const std::pair<USHORT, USHORT> examined[] = {{4, 10}, {27, 10}, {10, 4}, {10, 19}, {4, 4}, {27, 19}};
  const std::pair<USHORT, USHORT> border[] = {{3, 10}, {28, 10}, {10, 3}, {10, 20}, {0, 0}, {31, 23}};
  for (bool expected : {true, false}) {
    for (const auto& [x, y] : expected ? std::span(examined) : std::span(border)) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      CDetectorProbe probe(kYuy2);
      probe.Scale();
      probe.SetSample(x, y, 255);
      EXPECT_EQ(probe.Scale() == 1, expected);
    }
  }
}

TEST(CMotionDetector, TheBoxGrowsOverAllChangedSamplesOfAFrame) {
  CDetectorProbe probe(kRgb24);
  probe.Scale();
  // Inside the box of the first three, the last is not compared; it cannot grow the box anyway.
  for (auto [x, y] : {std::pair{10, 10}, {20, 5}, {5, 15}, {12, 9}}) probe.SetSample(x, y, 90);
  EXPECT_EQ(probe.Scale(), 1);
  EXPECT_EQ(probe.Rect(), "(10, 10, 32, 22)");
}

TEST(CMotionDetector, CountsFramesSinceTheLastMotionAndComparesWithThePreviousFrame) {
  CDetectorProbe probe(kYv12);
  EXPECT_EQ(probe.Scale(), 0);
  EXPECT_EQ(probe.Scale(), 0) << "no motion since the reset stays 0";
  probe.SetSample(8, 8, 255);
  EXPECT_EQ(probe.Scale(), 1);
  EXPECT_EQ(probe.Scale(), 2) << "the changed frame became the comparison image";
  EXPECT_EQ(probe.Scale(), 3);
  probe.SetSample(8, 8, 0);
  EXPECT_EQ(probe.Scale(), 1) << "changing back is motion again";
}

TEST(CMotionDetector, ANewLayoutRebuildsTheImageAndStartsOver) {
  CDetectorProbe probe(kRgb32);
  probe.Scale();
  probe.SetSample(10, 10, 255);
  ASSERT_EQ(probe.Scale(), 1);
  // Smaller, another format: read only within the new frame, and only fill on its first frame.
  probe.Format(kYuy2, 40, 30);
  probe.Fill(255);
  EXPECT_EQ(probe.Scale(), 0);
  probe.Fill(0);
  EXPECT_EQ(probe.Scale(), 1);
  EXPECT_EQ(probe.Rect(), "(8, 8, 24, 14)") << "the examined samples of 20 x 15: columns 4 to 15, lines 4 to 10";
}

}  // namespace
