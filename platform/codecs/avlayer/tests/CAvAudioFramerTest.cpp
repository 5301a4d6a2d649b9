// PCM blocks with media times into an encoder's frames: the sound lands at its time from 0 on, with
// silence before it and in its gaps, overlaps cut, and the small jitter of times left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "avlayer/CAvAudioFramer.h"
#include "avlayer/CAvEncoder.h"

namespace {

constexpr int kRate = 8000;

// Samples at 8 kHz mono, 16 bits, as an encoder of PCM gets them in its frames.
class CFramed {
 public:
  CFramed() {
    SAvAudioSettings settings;
    settings.codec = AV_CODEC_ID_PCM_S16LE;
    settings.sampleRate = kRate;
    settings.channels = 1;
    opened = mEncoder.OpenAudio(settings, false) == 0 && mFramer.Open(kRate, 1, 16, *mEncoder.Context()) == 0;
  }

  // `seconds` of the value `level`, starting at `start` seconds.
  void Feed(double seconds, std::int16_t level, std::optional<double> start) {
    const std::vector<std::int16_t> block(static_cast<std::size_t>(seconds * kRate), level);
    const std::optional<REFERENCE_TIME> time =
        start ? std::optional<REFERENCE_TIME>(static_cast<REFERENCE_TIME>(*start * kUnitsPerSecond)) : std::nullopt;
    ASSERT_EQ(
        mFramer.Feed(reinterpret_cast<const BYTE*>(block.data()), static_cast<int>(block.size() * 2), time, Sink()), 0);
  }
  // Everything, the last frame padded.
  const std::vector<std::int16_t>& Drained() {
    EXPECT_EQ(mFramer.Drain(Sink()), 0);
    return samples;
  }
  // Samples of each level in order, as (level, count) runs.
  std::vector<std::pair<std::int16_t, int>> Runs() {
    std::vector<std::pair<std::int16_t, int>> runs;
    for (std::int16_t sample : Drained()) {
      if (runs.empty() || runs.back().first != sample) runs.emplace_back(sample, 0);
      ++runs.back().second;
    }
    if (!runs.empty() && runs.back().first == 0) runs.pop_back();  // the last frame's padding
    return runs;
  }

  bool opened = false;
  std::vector<std::int16_t> samples;
  std::vector<int64_t> pts;

 private:
  CAvAudioFramer::FrameSink Sink() {
    return [this](AVFrame* frame) {
      pts.push_back(frame->pts);
      const auto* data = reinterpret_cast<const std::int16_t*>(frame->data[0]);
      samples.insert(samples.end(), data, data + frame->nb_samples);
      return 0;
    };
  }

  CAvEncoder mEncoder;
  CAvAudioFramer mFramer;
};

TEST(CAvAudioFramerTest, SoundLandsAtItsTimeWithSilenceBeforeItAndInItsGaps) {
  CFramed framed;
  ASSERT_TRUE(framed.opened);
  framed.Feed(1.0, 100, 0.5);   // starts late
  framed.Feed(0.25, 200, 1.5);  // follows on
  framed.Feed(0.5, 300, std::nullopt);
  framed.Feed(1.0, 400, 3.25);  // after a pause of a second
  EXPECT_EQ(framed.Runs(), (std::vector<std::pair<std::int16_t, int>>{
                               {0, 4000}, {100, 8000}, {200, 2000}, {300, 4000}, {0, 8000}, {400, 8000}}));
  // Frames of 1,024 samples numbered from media time 0.
  ASSERT_FALSE(framed.pts.empty());
  for (std::size_t i = 0; i < framed.pts.size(); ++i) EXPECT_EQ(framed.pts[i], static_cast<int64_t>(i) * 1024);
}

TEST(CAvAudioFramerTest, OverlapsAreCutAndSmallJitterIsLeftAlone) {
  CFramed framed;
  ASSERT_TRUE(framed.opened);
  framed.Feed(1.0, 100, 0.0);
  framed.Feed(1.0, 200, 0.9);    // overlaps the first by 100 ms: ends at 1.9 s
  framed.Feed(0.5, 300, 1.905);  // 5 ms late: within the slack, so it follows on
  framed.Feed(0.5, 400, 2.39);   // 10 ms early: likewise
  framed.Feed(0.5, 500, 1.0);    // wholly before the end: cut whole
  framed.Feed(0.5, 600, 3.0);    // 100 ms after the end
  EXPECT_EQ(framed.Runs(), (std::vector<std::pair<std::int16_t, int>>{
                               {100, 8000}, {200, 7200}, {300, 4000}, {400, 4000}, {0, 800}, {600, 4000}}));
}

TEST(CAvAudioFramerTest, SoundBeforeTimeZeroIsCut) {
  CFramed framed;
  ASSERT_TRUE(framed.opened);
  framed.Feed(1.0, 100, -0.25);
  EXPECT_EQ(framed.Runs(), (std::vector<std::pair<std::int16_t, int>>{{100, 6000}}));
}

}  // namespace
