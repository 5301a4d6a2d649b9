// Thread counts of FFmpeg's video codecs by picture size.
#include "avlayer/UCodecThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <utility>

namespace {

// Frame threads take the frames in turn: the key frames of every usual interval, over a run of
// frames, land on every one of them, so no thread gets all the costly pictures.
TEST(UCodecThreadsTest, KeyFramesOfTheUsualIntervalsSpreadOverEveryDecoderThread) {
  const std::pair<int, int> sizes[] = {{176, 144}, {720, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}};
  int fewer = 0;
  for (const auto& [width, height] : sizes) {
    const int threads = UCodecThreads::Decoder(width, height);
    EXPECT_GE(threads, fewer) << width << "x" << height << ": a larger picture never gets fewer";
    fewer = threads;
    // Before an encoder the decoder gets the fewest, which spread the key frames as well.
    const int beforeEncoder = UCodecThreads::DecoderBeforeEncoder(width, height);
    EXPECT_EQ(beforeEncoder, std::min(threads, 7)) << width << "x" << height;
    for (const int count : {threads, beforeEncoder})
      for (const int interval : {12, 15, 24, 25, 30, 250, 300}) {
        std::set<int> keyFrameThreads;
        for (int key = 0; key < count * interval; key += interval) keyFrameThreads.insert(key % count);
        EXPECT_EQ(static_cast<int>(keyFrameThreads.size()), count)
            << width << "x" << height << " with a key frame every " << interval;
      }
  }
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // 720p gets 11 or more threads where the cores allow it; no picture more than the cores or 16.
  if (cores >= 11) {
    EXPECT_GT(UCodecThreads::Decoder(1280, 720), UCodecThreads::Decoder(720, 480));
  }
  EXPECT_LE(UCodecThreads::Decoder(7680, 4320), std::max(7, std::min(16, cores)));
}

// Encoder slice threads by picture size: none of their own below 640 x 480, three from there (the
// most that paid at 720 x 480), one per 1280 x 720 pixels for larger pictures, never more than the
// cores.
TEST(UCodecThreadsTest, EncoderThreadsFollowThePictureSize) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const struct {
    int width, height, threads;
  } cases[] = {
      {176, 144, 1},  {352, 288, 1},   {638, 480, 1},   {640, 480, 3},   {720, 480, 3},     {720, 576, 3},
      {1280, 720, 3}, {1920, 1080, 3}, {2560, 1440, 4}, {3840, 2160, 9}, {7680, 4320, 36},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UCodecThreads::Encoder(c.width, c.height), std::min(c.threads, cores)) << c.width << "x" << c.height;
}

// Encoders in turn where threads pay, each holding a group of raw pictures: three, or two where
// three groups of pictures would pass 48 MiB, or one where two would (a long key-frame interval, a
// large picture).
TEST(UCodecThreadsTest, EncodersTakeTurnsWhereThreadsPayAndTheirGroupsStayWithinTheBound) {
  const struct {
    int width, height, group, encoders;
  } cases[] = {
      {352, 288, 12, 1},  {638, 480, 12, 1},  {640, 480, 12, 3},  {720, 480, 12, 3},   {720, 480, 1, 3},
      {720, 480, 32, 3},  {720, 480, 33, 2},  {720, 480, 48, 2},  {720, 480, 49, 1},   {720, 480, 250, 1},
      {720, 576, 25, 3},  {1280, 720, 12, 3}, {1280, 720, 13, 2}, {1280, 720, 19, 1},  {1920, 1080, 8, 2},
      {1920, 1080, 12, 1},
  };
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  for (const auto& c : cases)
    EXPECT_EQ(UCodecThreads::TurnEncoders(c.width, c.height, c.group),
              c.encoders == 1 || cores < 2 ? 1 : std::min(c.encoders, cores))
        << c.width << "x" << c.height << " in groups of " << c.group;
}

// Decoders in turn, each but the one with the turn holding up to a group of decoded pictures:
// six, two before an encoder, fewer where their groups would pass 96 MiB (48 MiB before an
// encoder), none (the frame threads) where two would (a long key-frame interval) or for pictures
// beyond 1280 x 720.
TEST(UCodecThreadsTest, DecodersTakeTurnsAsTheirHeldGroupsStayWithinTheBound) {
  const struct {
    int width, height, group;
    bool beforeEncoder;
    int decoders;
  } cases[] = {
      {176, 144, 12, false, 6},   {720, 480, 38, false, 6},    {720, 480, 39, false, 5},   {720, 480, 49, false, 4},
      {720, 480, 194, false, 2},  {720, 480, 195, false, 1},   {720, 480, 97, true, 2},    {720, 480, 98, true, 1},
      {1280, 720, 12, false, 6},  {1280, 720, 12, true, 2},    {1280, 720, 15, false, 5},  {1280, 720, 19, false, 4},
      {1280, 720, 300, true, 1},  {1280, 736, 12, false, 1},   {1920, 1080, 12, false, 1}, {1920, 1080, 8, true, 1},
  };
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  for (const auto& c : cases)
    EXPECT_EQ(UCodecThreads::TurnDecoders(c.width, c.height, c.group, c.beforeEncoder),
              c.decoders == 1 || cores < 2 ? 1 : std::min(c.decoders, cores))
        << c.width << "x" << c.height << " in groups of " << c.group << (c.beforeEncoder ? " before an encoder" : "");
}

}  // namespace
