// Encoders that take groups of pictures in turn: the packets come in the pictures' order, a key
// frame opens every group, and the stream decodes as one encoder's does; a flush in the middle of
// a group delivers nothing of the old run after it; encoders that hold pictures back, and small
// pictures, keep one encoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "avlayer/CAvTurnEncoders.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kGroup = 12;
constexpr int64_t kPictures = 4 * kGroup + 5;  // the last group cut short

struct SPacketSeen {
  int64_t pts;
  bool key;
  int run;  // the run it was delivered in
};

class CAvTurnEncodersTest : public ::testing::Test {
 protected:
  CAvTurnEncodersTest() {
    // Pictures made beforehand: pushed as fast as the encoders take them, so their groups overlap.
    for (int64_t pts = 0; pts < kPictures; ++pts) mPictures.emplace_back(Picture(pts));
  }

  static SAvVideoSettings Settings(AVCodecID codec, int width = kWidth, int height = kHeight) {
    SAvVideoSettings settings;
    settings.codec = codec;
    settings.width = width;
    settings.height = height;
    settings.frameRate = AVRational{30000, 1001};
    settings.keyFrameInterval = kGroup;
    settings.qscale = 4;
    return settings;
  }

  // Picture `pts`: a gradient that moves a little each picture, so P-frames have work to do.
  static TAvPtr<AVFrame> Picture(int64_t pts) {
    TAvPtr<AVFrame> frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = kWidth;
    frame->height = kHeight;
    EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    for (int plane = 0; plane < 3; ++plane) {
      const int width = plane ? kWidth / 2 : kWidth, height = plane ? kHeight / 2 : kHeight;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          frame->data[plane][y * frame->linesize[plane] + x] =
              static_cast<uint8_t>(plane ? 128 + (x + pts) % 32 : (x + 2 * y + 3 * pts) & 255);
    }
    return frame;
  }

  // Picture `index` pushed with `pts`.
  int Push(int64_t pts, size_t index) {
    mPictures[index]->pts = pts;
    return mEncoders.Push(mPictures[index].get());
  }

  // Pushes pictures `first` .. `last` - 1 and the drain, and waits for the encoders.
  void Encode(int64_t first, int64_t last) {
    for (int64_t pts = first; pts < last; ++pts) ASSERT_EQ(Push(pts, static_cast<size_t>(pts - first)), 0);
    ASSERT_EQ(mEncoders.Push(nullptr), 0);
    ASSERT_EQ(mEncoders.Wait(), 0);
  }

  // The packets of `run` decoded in their order: the pictures, each of the encoded size, or -1
  // when the decoder refused one.
  int DecodedPictures(AVCodecID codec, int run) {
    TAvPtr<AVCodecContext> decoder(avcodec_alloc_context3(avcodec_find_decoder(codec)));
    if (!decoder || avcodec_open2(decoder.get(), decoder->codec, nullptr) < 0) return -1;
    TAvPtr<AVFrame> picture(av_frame_alloc());
    int pictures = 0;
    const auto receive = [&] {
      while (avcodec_receive_frame(decoder.get(), picture.get()) == 0) {
        if (picture->width != kWidth || picture->height != kHeight || picture->decode_error_flags) return false;
        ++pictures;
      }
      return true;
    };
    for (const TAvPtr<AVPacket>& packet : mData)
      if (packet->opaque == reinterpret_cast<void*>(static_cast<intptr_t>(run)) &&
          (avcodec_send_packet(decoder.get(), packet.get()) < 0 || !receive()))
        return -1;
    avcodec_send_packet(decoder.get(), nullptr);
    return receive() ? pictures : -1;
  }

  std::vector<SPacketSeen> Seen() {
    const std::lock_guard lock(mLock);
    return mSeen;
  }

  std::mutex mLock;
  std::vector<SPacketSeen> mSeen;
  std::vector<TAvPtr<AVPacket>> mData;
  int mRun = 0;
  std::vector<TAvPtr<AVFrame>> mPictures;
  CAvTurnEncoders mEncoders{[this](const AVPacket& packet) {
    const std::lock_guard lock(mLock);
    mSeen.push_back({packet.pts, (packet.flags & AV_PKT_FLAG_KEY) != 0, mRun});
    mData.emplace_back(av_packet_clone(&packet));
    mData.back()->opaque = reinterpret_cast<void*>(static_cast<intptr_t>(mRun));
    return 0;
  }};
};

TEST_F(CAvTurnEncodersTest, GroupsInTurnComeOutInOrderWithAKeyFrameEachAndDecodeAsOneEncodersStream) {
  for (const bool turns : {false, true}) {
    SCOPED_TRACE(turns ? "in turn" : "one encoder");
    mRun = turns;
    ASSERT_EQ(mEncoders.Open(Settings(AV_CODEC_ID_MPEG4), turns), 0);
    EXPECT_EQ(mEncoders.Encoders() > 1, turns);
    mEncoders.Start();
    Encode(0, kPictures);
    mEncoders.Stop();
    std::vector<int64_t> order, keys;
    for (const SPacketSeen& seen : Seen())
      if (seen.run == mRun) {
        order.push_back(seen.pts);
        if (seen.key) keys.push_back(seen.pts);
      }
    ASSERT_EQ(order.size(), static_cast<size_t>(kPictures));
    for (int64_t pts = 0; pts < kPictures; ++pts) EXPECT_EQ(order[pts], pts) << "a packet per picture, in order";
    EXPECT_EQ(keys, (std::vector<int64_t>{0, 12, 24, 36, 48})) << "a key frame every interval, as one encoder makes";
    EXPECT_EQ(DecodedPictures(AV_CODEC_ID_MPEG4, mRun), kPictures) << "every picture decodes cleanly";
  }
}

TEST_F(CAvTurnEncodersTest, AFlushInTheMiddleOfAGroupDeliversNothingOfTheOldRunAfterIt) {
  ASSERT_EQ(mEncoders.Open(Settings(AV_CODEC_ID_MPEG4), true), 0);
  ASSERT_GT(mEncoders.Encoders(), 1);
  mEncoders.Start();
  // The second encoder has half its group, the first is done with its own or still at it.
  for (int64_t pts = 0; pts < kGroup + kGroup / 2; ++pts) ASSERT_EQ(Push(pts, static_cast<size_t>(pts)), 0);
  mEncoders.Drop();
  EXPECT_EQ(mEncoders.Wait(), 0) << "dropped pictures are no failure";
  mEncoders.Reset();
  {
    const std::lock_guard lock(mLock);
    mRun = 1;
  }
  // As after a flush: the encoders open afresh and the stream starts again at the new position.
  ASSERT_EQ(mEncoders.Open(Settings(AV_CODEC_ID_MPEG4), true), 0);
  Encode(100, 100 + kGroup + 3);
  const std::vector<SPacketSeen> seen = Seen();
  std::vector<int64_t> before, after;
  for (const SPacketSeen& packet : seen) (packet.run == 0 ? before : after).push_back(packet.pts);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], static_cast<int64_t>(i)) << "in order up to the flush";
  EXPECT_LE(before.size(), static_cast<size_t>(kGroup + kGroup / 2));
  ASSERT_EQ(after.size(), static_cast<size_t>(kGroup + 3)) << "nothing of the old run came after the flush";
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], 100 + static_cast<int64_t>(i));
  EXPECT_TRUE(std::find_if(seen.begin(), seen.end(), [](const SPacketSeen& p) { return p.run == 1; })->key);
  EXPECT_EQ(DecodedPictures(AV_CODEC_ID_MPEG4, 1), kGroup + 3);
}

// Turns only where they pay and the encoder allows them.
TEST_F(CAvTurnEncodersTest, EncodersThatHoldPicturesBackAndSmallPicturesKeepOneEncoder) {
  const struct {
    AVCodecID codec;
    int width, height;
    bool turns;
    bool taken;  // the turns asked for are taken
  } cases[] = {
      {AV_CODEC_ID_MPEG4, kWidth, kHeight, true, true},
      {AV_CODEC_ID_MPEG4, kWidth, kHeight, false, false},
      {AV_CODEC_ID_MPEG4, 352, 288, true, false},
      // MPEG-2 keeps a picture back for reordering.
      {AV_CODEC_ID_MPEG2VIDEO, kWidth, kHeight, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(avcodec_get_name(c.codec) + std::string(" ") + std::to_string(c.width));
    ASSERT_EQ(mEncoders.Open(Settings(c.codec, c.width, c.height), c.turns), 0);
    EXPECT_EQ(mEncoders.Encoders() > 1, c.taken);
    EXPECT_EQ(mEncoders.GroupLength(), c.taken ? kGroup : 0);
  }
  // A single encoder streams as the lanes do.
  mEncoders.Start();
  mRun = 0;
  Encode(0, 3);
  EXPECT_EQ(Seen().size(), 3u);
}

}  // namespace
