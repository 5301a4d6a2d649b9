/*
 * Tests playback on ALSA's null device, which takes sound without any hardware, and the failures
 * of Open. Each test gets its own closed stream from the fixture.
 */
#include "alsaout/CAlsaPlayback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CAlsaPlaybackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CAlsaPlayback::SilenceLibraryMessages(); }

  CAlsaPlayback mPlayback;
  std::string mError;
};

TEST_F(CAlsaPlaybackTest, TheNullDeviceTakesEveryLayoutAndCountsWholeFrames) {
  struct SLayout {
    unsigned rate, channels, bits;
  };
  for (const SLayout layout : {SLayout{44100, 2, 16}, SLayout{8000, 1, 8}, SLayout{48000, 2, 24}, SLayout{22050, 1, 32}}) {
    SCOPED_TRACE(testing::Message() << layout.rate << " Hz " << layout.channels << " ch " << layout.bits << " bits");
    // Opening again closes the previous stream and sets the frame count back to 0, so each layout
    // is counted alone.
    ASSERT_TRUE(mPlayback.Open("null", layout.rate, layout.channels, layout.bits, 100000, &mError)) << mError;
    // At 44100 Hz, 2 channels and 16 bits a frame is 4 bytes: 88203 bytes are written and 22050
    // frames counted.
    const size_t frameBytes = layout.channels * layout.bits / 8;
    // More than a buffer's worth, and a part frame at the end that is left out.
    const std::vector<uint8_t> sound(frameBytes * layout.rate / 2 + frameBytes - 1, 0x40);
    ASSERT_TRUE(mPlayback.Write(sound.data(), sound.size()));
    EXPECT_EQ(mPlayback.FramesWritten(), layout.rate / 2);
  }
}

TEST_F(CAlsaPlaybackTest, WritingGoesOnAfterADiscard) {
  ASSERT_TRUE(mPlayback.Open("null", 44100, 2, 16, 100000, &mError)) << mError;
  const std::vector<uint8_t> sound(4 * 4410);
  ASSERT_TRUE(mPlayback.Write(sound.data(), sound.size()));
  mPlayback.Discard();
  // The discard leaves the stream needing a prepare, which Write does; discarded frames stay in
  // the count.
  ASSERT_TRUE(mPlayback.Write(sound.data(), sound.size()));
  EXPECT_EQ(mPlayback.FramesWritten(), 2u * 4410);
}

TEST_F(CAlsaPlaybackTest, AMissingDeviceOrAnUnknownLayoutDoesNotOpenAndSaysWhy) {
  EXPECT_FALSE(mPlayback.Open("lx_no_such_device", 44100, 2, 16, 100000, &mError));
  EXPECT_FALSE(mError.empty());
  EXPECT_FALSE(mPlayback.IsOpen());
  mError.clear();
  // 12 bits has no sample format, so this fails before any device is tried.
  EXPECT_FALSE(mPlayback.Open("null", 44100, 2, 12, 100000, &mError));
  EXPECT_FALSE(mError.empty());
  const uint8_t sample[4] = {};
  EXPECT_FALSE(mPlayback.Write(sample, sizeof sample)) << "nothing to write to";
}

}  // namespace
