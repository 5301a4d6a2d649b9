// The demuxer over a byte source: families, refusals, packet times and seeking.
#include "avlayer/CAvDemuxer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "AvFixtures.h"
#include "avlayer/CAvFileSource.h"
#include "avlayer/UAvTime.h"

namespace {

// `bytes` is declared before `demuxer`, which reads through it: it is built first and destroyed
// last.
struct SOpened {
  explicit SOpened(const std::string& path) : bytes(path), demuxer(bytes) {}
  CAvFileSource bytes;
  CAvDemuxer demuxer;
};

TEST(CAvDemuxerTest, OpensItsOwnFamilyAndRefusesEveryOther) {
  struct SCase {
    std::string path;
    const char* family;
    const char* other;
  };
  const SCase cases[] = {
      {AvFixtures::XvidAvi(), "avi", "mpeg,mpegts,wav,ogg,ac3,asf,dv"},
      {AvFixtures::Mpeg2Ts(), "mpegts", "avi,mpeg,wav,ogg,ac3,asf,dv"},
      {AvFixtures::Wav(), "wav", "avi,mpeg,mpegts,ogg,ac3,asf,dv"},
  };
  // Each attempt gets a source of its own, so the second open does not start from what the first
  // one read. The other list names families without the clip's own, and the refusal must be
  // AVERROR_INVALIDDATA exactly.
  for (const SCase& test : cases) {
    SOpened own(test.path);
    ASSERT_EQ(own.demuxer.Open(test.family), 0) << test.path;
    EXPECT_EQ(own.demuxer.FormatName(), test.family);
    SOpened other(test.path);
    EXPECT_EQ(other.demuxer.Open(test.other), AVERROR_INVALIDDATA) << test.path;
  }
}

TEST(CAvDemuxerTest, BadBytesAreRefusedOrEndTheStream) {
  const TempFolder& folder = AvFixtures::Folder();
  folder.Write("empty.avi", "");
  std::string random(256 * 1024, '\0');
  // A fixed seed gives the same bytes in every run.
  std::mt19937 generator(7);
  for (char& byte : random) byte = static_cast<char>(generator());
  folder.Write("random.avi", random);
  // The first part of a real clip, cut inside its data.
  std::ifstream whole(AvFixtures::XvidAvi(), std::ios::binary);
  std::string cut((std::istreambuf_iterator<char>(whole)), {});
  cut.resize(cut.size() / 3);
  folder.Write("cut.avi", cut);
  // A WAV named as an AVI.
  std::ifstream wav(AvFixtures::Wav(), std::ios::binary);
  folder.Write("wav.avi", std::string((std::istreambuf_iterator<char>(wav)), {}));

  for (const char* name : {"empty.avi", "random.avi", "wav.avi"}) {
    SOpened opened(folder.File(name));
    EXPECT_LT(opened.demuxer.Open("avi"), 0) << name;
  }
  SOpened truncated(folder.File("cut.avi"));
  ASSERT_EQ(truncated.demuxer.Open("avi"), 0) << "the header is whole";
  TAvPtr<AVPacket> packet(av_packet_alloc());
  int packets = 0, result = 0;
  // The cap keeps a demuxer that never reports an end from hanging the test: the loop then stops
  // with a result of 0, which fails the last check.
  while ((result = truncated.demuxer.ReadPacket(packet.get())) == 0 && packets < 100000) {
    ++packets;
    av_packet_unref(packet.get());
  }
  EXPECT_GT(packets, 0);
  EXPECT_LT(result, 0) << "the cut ends the packets";
}

TEST(CAvDemuxerTest, PacketTimesStartAtZeroOnTheMediaTimeLine) {
  // A transport stream starts well after 0 (1.4 s by default): media time takes that away.
  SOpened opened(AvFixtures::Mpeg2Ts());
  ASSERT_EQ(opened.demuxer.Open("mpegts"), 0);
  EXPECT_GT(opened.demuxer.StartTime(), 0);
  TAvPtr<AVPacket> packet(av_packet_alloc());
  // -1 means no video time seen yet, so a first packet at exactly 0 still counts.
  REFERENCE_TIME first = -1, last = -1;
  while (opened.demuxer.ReadPacket(packet.get()) == 0) {
    const AVStream* stream = opened.demuxer.Stream(packet->stream_index);
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      const std::optional<REFERENCE_TIME> start = opened.demuxer.PacketStart(*packet);
      if (start && first < 0) first = *start;
      // The largest start rather than the latest one, because packets come in decoding order,
      // which need not be time order.
      if (start) last = std::max(last, *start);
    }
    av_packet_unref(packet.get());
  }
  EXPECT_GE(first, 0);
  EXPECT_LT(first, 400000) << "within a frame of the start";
  // A frame at 25 per second lasts 400000 units, so the last of 50 starts at 49 x 400000 =
  // 19600000, just under the 2 s duration.
  EXPECT_NEAR(static_cast<double>(last), 49 * 400000.0, 400000.0) << "the last of 50 frames";
  EXPECT_NEAR(static_cast<double>(opened.demuxer.Duration()), 2e7, 1e6);
}

TEST(CAvDemuxerTest, SeekGoesToAKeyFrameAtOrBeforeTheTarget) {
  SOpened opened(AvFixtures::XvidAvi());
  ASSERT_EQ(opened.demuxer.Open("avi"), 0);
  ASSERT_TRUE(opened.demuxer.Seekable());
  // The target is 1 s in 100 ns units.
  ASSERT_GE(opened.demuxer.Seek(10000000), 0);
  TAvPtr<AVPacket> packet(av_packet_alloc());
  while (opened.demuxer.ReadPacket(packet.get()) == 0) {
    // Leaves the loop before the unref, so the video packet is still there for the checks below.
    if (opened.demuxer.Stream(packet->stream_index)->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) break;
    av_packet_unref(packet.get());
  }
  const std::optional<REFERENCE_TIME> start = opened.demuxer.PacketStart(*packet);
  ASSERT_TRUE(start);
  EXPECT_LE(*start, 10000000);
  // A start of 0 would satisfy the bound above even if the seek had merely gone back to the
  // beginning.
  EXPECT_GT(*start, 0) << "the clip has key frames every 12 frames";
  EXPECT_TRUE(packet->flags & AV_PKT_FLAG_KEY);
}

TEST(CAvDemuxerTest, AnAbortedReadFailsAtOnce) {
  SOpened opened(AvFixtures::XvidAvi());
  ASSERT_EQ(opened.demuxer.Open("avi"), 0);
  // The abort stays in force until Resume, after which the same demuxer goes on reading without
  // being reopened.
  opened.demuxer.Abort();
  TAvPtr<AVPacket> packet(av_packet_alloc());
  EXPECT_EQ(opened.demuxer.ReadPacket(packet.get()), AVERROR_EXIT);
  opened.demuxer.Resume();
  EXPECT_EQ(opened.demuxer.ReadPacket(packet.get()), 0);
}

TEST(UAvTimeTest, ConvertsThroughTheTimeBaseLessTheStart) {
  // 180000 ticks of 1/90000 s are 2 s, or 20000000 units; less the start of 1 s that leaves
  // 10000000. FromMedia adds the start back and must return the same ticks.
  EXPECT_EQ(UAvTime::ToMedia(90000 * 2, AVRational{1, 90000}, 10000000), 10000000);
  EXPECT_FALSE(UAvTime::ToMedia(AV_NOPTS_VALUE, AVRational{1, 90000}, 0)) << "a missing time stays missing";
  EXPECT_EQ(UAvTime::FromMedia(10000000, AVRational{1, 90000}, 10000000), 180000);
  // 10000000 x 1001 / 30000 is 333666.67, rounded to the nearest unit.
  EXPECT_EQ(UAvTime::FrameTime(AVRational{30000, 1001}), 333667);
  EXPECT_EQ(UAvTime::FrameTime(AVRational{0, 1}), 0) << "an unknown rate";
}

}  // namespace
