/*
 * Feeds small hand-made sample blocks to a level meter and to the image source that draws levels
 * as bars, and compares the results with tables. The meter tests pass bytes to Process and read
 * the returned level. The image tests set channels, colour, bar width and line order, queue a
 * level with AddLevel and take the drawn frame out with GetFrame, into a buffer of GetImageSize
 * bytes. A frame is then reduced to one pixel per line, so that the bar can be checked from its
 * foot to its top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enginebase/CAudioIndicatorImage.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian 16-bit samples, interleaved as given.
Bytes Samples16(const std::vector<int>& samples) {
  Bytes block;
  for (const int s : samples) {
    // Masking a negative int yields its two's complement bytes, low byte first: -16384 becomes 00
    // C0.
    block.push_back(static_cast<unsigned char>(s & 0xFF));
    block.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
  }
  return block;
}

Bytes Repeat(const Bytes& frame, std::size_t count) {
  Bytes block;
  for (std::size_t i = 0; i < count; ++i) block.insert(block.end(), frame.begin(), frame.end());
  return block;
}

// Mono 16-bit: 257 frames of which only 0 and 128 are measured (256 ends at the end of the block).
Bytes EveryHundredTwentyEighth() {
  // The frames that must be skipped are at full scale, so a shorter step would lift the mean above
  // 16384. The two measured samples have opposite signs, so averaging signed values would give 0.
  std::vector<int> samples(257, 32767);
  samples[0] = 16384;
  samples[128] = -16384;
  return Samples16(samples);
}

TEST(CAudioIndicator, MeasuresTheMeanMagnitudeOfEvery128thFrame) {
  // Levels are on a 16-bit scale whatever the depth: 8-bit samples are centred on 128, so 255
  // gives 127 x 256 = 32512, and the 12-bit sample -2048 gives 2048 x 16 = 32768, the highest
  // level. A frame that ends exactly at the end of the block is not measured, so one lone frame
  // gives 0, while one extra byte makes it count: (32767 + 0) / 2 = 16383.
  const struct {
    const char* name;
    BYTE bits, channels;
    Bytes block;
    // Unsigned, because the magnitude of -32768 does not fit a signed 16-bit value.
    USHORT expected;
  } cases[] = {
      {"16-bit stereo silence", 16, 2, Bytes(4 * 1024, 0), 0},
      {"16-bit +-16384", 16, 2, Repeat(Samples16({16384, -16384}), 300), 16384},
      {"16-bit full scale down", 16, 1, Repeat(Samples16({-32768}), 3), 32768},
      {"16-bit full scale up", 16, 1, Repeat(Samples16({32767}), 3), 32767},
      {"each channel its own bytes", 16, 2, Repeat(Samples16({16384, 0}), 3), 8192},
      {"every 128th frame", 16, 1, EveryHundredTwentyEighth(), 16384},
      {"8-bit silence", 8, 2, Bytes(1000, 128), 0},
      {"8-bit full scale down", 8, 1, Bytes(1000, 0), 32768},
      {"8-bit full scale up", 8, 1, Bytes(1000, 255), 32512},
      {"12 bits in 2 bytes", 12, 1, Repeat(Samples16({-2048}), 2), 32768},
      {"sample beyond its bit depth", 4, 1, Bytes(2, 0), 32768},
      {"one frame", 16, 2, Samples16({32767, 32767}), 0},
      {"one frame and a byte", 16, 2, Bytes{0xFF, 0x7F, 0x00, 0x00, 0x00}, 16383},
      {"empty", 16, 2, Bytes{}, 0},
      {"24-bit", 24, 2, Bytes(600, 0x80), 0},
  };
  for (const auto& c : cases) {
    CAudioIndicator indicator;
    indicator.SetBitsPerSample(c.bits);
    indicator.SetChannelCount(c.channels);
    EXPECT_EQ(indicator.Process(c.block.data(), static_cast<ULONG>(c.block.size())), c.expected) << c.name;
  }
}

// A malformed media type gives frames of no bytes; the measurement must still end.
TEST(CAudioIndicator, FormatWithoutFrameBytesMeasuresZero) {
  // These zero bytes are not silence in the 8-bit form, where they measure 32768 in the table
  // above.
  const Bytes loud(512, 0);
  const struct {
    BYTE bits, channels;
  } cases[] = {{16, 0}, {0, 2}, {0, 0}};
  for (const auto& c : cases) {
    CAudioIndicator indicator;
    indicator.SetBitsPerSample(c.bits);
    indicator.SetChannelCount(c.channels);
    EXPECT_EQ(indicator.Process(loud.data(), static_cast<ULONG>(loud.size())), 0)
        << int{c.bits} << " bits, " << int{c.channels} << " channels";
  }
}

TEST(CAudioIndicatorImage, FrameSizeFollowsColourAndBarWidth) {
  // The size is width x bytes per pixel x 256 lines, as in 5 x 3 x 256 = 3840. A bar of no width
  // is allowed and gives an empty image.
  const struct {
    EColorFormat color;
    USHORT width;
    LONG size;
  } cases[] = {{kRgb32, 4, 4096}, {kRgb24, 5, 3840}, {kRgb565, 1, 512}, {kRgba32, 0, 0}};
  for (const auto& c : cases) {
    CAudioIndicatorImage image;
    image.SetColor(c.color);
    image.SetBarWidth(c.width);
    EXPECT_EQ(image.GetImageSize(), c.size) << c.color << " x " << c.width;
    EXPECT_EQ(image.GetBarHeight(), 256);
  }
}

// The pixel of each memory line of a frame, as bytes; the other pixels of a line must equal it.
std::vector<Bytes> LinePixels(const Bytes& frame, std::size_t pixelSize) {
  // The pixel size must divide the line size, or the last comparison would run past the line. A
  // bar 3 pixels wide in RGB32 has 3072 / 256 = 12 bytes a line.
  const std::size_t lineBytes = frame.size() / 256;
  std::vector<Bytes> lines;
  for (std::size_t l = 0; l < 256; ++l) {
    const auto first = frame.begin() + static_cast<std::ptrdiff_t>(l * lineBytes);
    for (std::size_t x = pixelSize; x < lineBytes; x += pixelSize) {
      EXPECT_TRUE(std::equal(first, first + static_cast<std::ptrdiff_t>(pixelSize),
                             first + static_cast<std::ptrdiff_t>(x)))
          << "line " << l;
    }
    lines.emplace_back(first, first + static_cast<std::ptrdiff_t>(pixelSize));
  }
  return lines;
}

// A mono 16-bit block of two frames measures its first sample, so level L comes from L x 128.
Bytes BlockOfLevel(int sample) { return Samples16({sample, 0}); }

Bytes TakeFrame(CAudioIndicatorImage& image) {
  // The fill value is not black, so a line that GetFrame leaves unwritten cannot pass for the dark
  // part of a bar.
  Bytes frame(static_cast<std::size_t>(image.GetImageSize()), 0xEE);
  double start = 0, stop = 0;
  EXPECT_TRUE(image.GetFrame(frame.data(), start, stop));
  return frame;
}

// Three pixels a line give LinePixels something to compare. The bit depth is not set, so the tests
// rely on the image starting out with 16-bit samples.
CAudioIndicatorImage& Configure(CAudioIndicatorImage& image, EColorFormat color, bool topDown) {
  image.SetChannelCount(1);
  image.SetColor(color);
  image.SetBarWidth(3);
  image.SetTopDown(topDown);
  return image;
}

TEST(CAudioIndicatorImage, BarRisesFromTheBottomGreenToRed) {
  const Bytes black{0, 0, 0, 0};
  const struct {
    int sample;
    bool topDown;
    // The level is the magnitude divided by 128, rounded down: 127 gives 0 and one line, 128 gives
    // 1 and two lines, 16384 gives 128 and 129 lines. -32768 would give 256 and is held at 255, so
    // the bar never exceeds the 256 lines.
    int lit;  // lines of the bar: level + 1
  } cases[] = {{32767, true, 256}, {-32768, true, 256}, {16384, true, 129}, {0, true, 1},
               {127, true, 1},     {128, false, 2},     {0, false, 1},      {32767, false, 256}};
  for (const auto& c : cases) {
    CAudioIndicatorImage image;
    Configure(image, kRgb32, c.topDown);
    const Bytes block = BlockOfLevel(c.sample);
    image.AddLevel(block.data(), static_cast<ULONG>(block.size()), 0, 0);
    const std::vector<Bytes> lines = LinePixels(TakeFrame(image), 4);
    for (int l = 0; l < 256; ++l) {
      // The first line in memory is the top of the picture when top-down and its foot when
      // bottom-up.
      const int fromBottom = c.topDown ? 255 - l : l;  // 0 is the foot of the bar
      const auto red = static_cast<unsigned char>(fromBottom), green = static_cast<unsigned char>(255 - fromBottom);
      const Bytes expected = fromBottom < c.lit ? Bytes{0, green, red, 0} : black;
      // Stops at the first wrong line instead of reporting up to 256 of them.
      ASSERT_EQ(lines[static_cast<std::size_t>(l)], expected)
          << "sample " << c.sample << (c.topDown ? " top-down" : " bottom-up") << ", line " << l;
    }
  }
}

TEST(CAudioIndicatorImage, PixelFormOfEachRgbLayout) {
  // The 16-bit pixels are stored low byte first: full red is 0x7C00 in 5-5-5 and 0xF800 in 5-6-5,
  // full green 0x03E0 and 0x07E0.
  const struct {
    EColorFormat color;
    Bytes red, green;  // the top line and the bottom line of a full bar
  } cases[] = {
      {kRgb555, {0x00, 0x7C}, {0xE0, 0x03}},
      {kRgb565, {0x00, 0xF8}, {0xE0, 0x07}},
      {kRgb24, {0, 0, 255}, {0, 255, 0}},
      {kRgbx32, {255, 0, 0, 0}, {0, 255, 0, 0}},
      {kXbgr32, {0, 0, 0, 255}, {0, 0, 255, 0}},
      {kRgba32, {0, 0, 255, 0}, {0, 255, 0, 0}},
      {kYuy2, {0, 0, 0, 0}, {0, 0, 0, 0}},  // no RGB form: zero bytes
  };
  for (const bool topDown : {true, false}) {
    for (const auto& c : cases) {
      CAudioIndicatorImage image;
      Configure(image, c.color, topDown);
      // Only a full bar has both its end colours lit, pure red at the top and pure green at the
      // foot.
      const Bytes block = BlockOfLevel(32767);
      image.AddLevel(block.data(), static_cast<ULONG>(block.size()), 0, 0);
      const std::vector<Bytes> lines = LinePixels(TakeFrame(image), c.red.size());
      EXPECT_EQ(lines[topDown ? 0 : 255], c.red) << c.color;
      EXPECT_EQ(lines[topDown ? 255 : 0], c.green) << c.color;
    }
  }
}

TEST(CAudioIndicatorImage, QueueHandsFramesBackOldestFirstWithTheirTimes) {
  CAudioIndicatorImage image;
  Configure(image, kRgb32, true);
  Bytes frame(static_cast<std::size_t>(image.GetImageSize()), 0xEE);
  double start = -1, stop = -1;
  // With nothing queued, GetFrame must leave both the buffer and the times as they were.
  EXPECT_FALSE(image.GetFrame(frame.data(), start, stop));
  EXPECT_EQ(frame, Bytes(frame.size(), 0xEE));
  EXPECT_EQ(start, -1);

  const Bytes loud = BlockOfLevel(32767), quiet = BlockOfLevel(0);
  // AddLevel returns how many frames were already waiting: 0, then 1, and 1 again below, after one
  // has been taken out.
  EXPECT_EQ(image.AddLevel(loud.data(), static_cast<ULONG>(loud.size()), 1.0, 1.5), 0);
  EXPECT_EQ(image.AddLevel(quiet.data(), static_cast<ULONG>(quiet.size()), 1.5, 2.0), 1);

  ASSERT_TRUE(image.GetFrame(frame.data(), start, stop));
  EXPECT_EQ(start, 1.0);
  EXPECT_EQ(stop, 1.5);
  EXPECT_EQ(frame[2], 255);  // full bar: the top line is red

  // Adding between two reads shows that a new frame goes behind the one still waiting.
  EXPECT_EQ(image.AddLevel(loud.data(), static_cast<ULONG>(loud.size()), 2.0, 2.5), 1);
  ASSERT_TRUE(image.GetFrame(frame.data(), start, stop));
  EXPECT_EQ(start, 1.5);
  EXPECT_EQ(stop, 2.0);
  EXPECT_EQ(frame[2], 0);  // silence: the top line is black
  ASSERT_TRUE(image.GetFrame(frame.data(), start, stop));
  EXPECT_EQ(start, 2.0);
  EXPECT_FALSE(image.GetFrame(frame.data(), start, stop));
}

}  // namespace
