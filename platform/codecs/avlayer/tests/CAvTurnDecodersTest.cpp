// Decoders in turn on real clips: every picture as the frame threads give it, in order, with its
// tag; streams with B-VOPs or long groups keep the frame threads; a flush in the middle and the end of the
// stream give every picture once; pictures decoded in place reach a downstream of two buffers.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AvFixtures.h"
#include "avlayer/CAvDemuxer.h"
#include "avlayer/CAvFileSource.h"
#include "avlayer/CAvTurnDecoders.h"
#include "avlayer/UCodecThreads.h"
#include "avlayer/UMpeg4Vops.h"
#include "dshow/Formats.h"

namespace {

// Both sides are even, so the halved chroma planes in DigestOf are exact. At 36864 pixels the size
// is well under the limit for decoders in turn, and UCodecThreads::Decoder gives its smallest
// count, 7.
constexpr int kWidth = 256, kHeight = 144;

// A copy of the packet's bytes, since the demuxer's packet is unreferenced before the next read.
struct SPacket {
  std::vector<uint8_t> data;
  bool key = false;
};

// `tag` is the number of the packet the picture came from, carried through the decoder as its pts.
// Comparing tag and digest checks order, completeness and content in one step.
struct SPicture {
  int64_t tag;
  uint64_t digest;
  bool operator==(const SPicture&) const = default;
};

void PrintTo(const SPicture& picture, std::ostream* out) { *out << picture.tag << ":" << std::hex << picture.digest; }

// The clip's video packets and the parameters of its stream.
struct SClip {
  // A clip that cannot be opened leaves `packets` empty and `parameters` null, so tests check the
  // packets before they use the parameters. The source and demuxer end with the constructor; only
  // copies remain.
  explicit SClip(const std::string& path) {
    CAvFileSource bytes(path);
    CAvDemuxer demuxer(bytes);
    if (path.empty() || demuxer.Open("avi") != 0) return;
    parameters.reset(avcodec_parameters_alloc());
    avcodec_parameters_copy(parameters.get(), demuxer.Stream(0)->codecpar);
    TAvPtr<AVPacket> packet(av_packet_alloc());
    while (demuxer.ReadPacket(packet.get()) == 0) {
      if (packet->stream_index == 0)
        packets.push_back({std::vector<uint8_t>(packet->data, packet->data + packet->size),
                           (packet->flags & AV_PKT_FLAG_KEY) != 0});
      av_packet_unref(packet.get());
    }
  }
  // Headers before the first VOP only in the first packet, none beside the stream.
  void HeadersOnceOnly() {
    // The extradata may hold the same headers, so it goes too; otherwise a decoder could find them
    // there and the case would prove nothing.
    av_freep(&parameters->extradata);
    parameters->extradata_size = 0;
    for (size_t i = 1; i < packets.size(); ++i) {
      std::vector<uint8_t>& data = packets[i].data;
      // Where a layer header precedes the first VOP, headerBytes is the offset of that VOP's start
      // code, so the packet then begins with the VOP itself.
      data.erase(data.begin(), data.begin() + UMpeg4Vops::Scan(data.data(), data.size()).headerBytes);
    }
  }
  TAvPtr<AVCodecParameters> parameters;
  std::vector<SPacket> packets;
};

// Four seconds at 25 frames per second make the 100 pictures that the tests count on.
std::string Clip(const std::string& name, std::vector<std::string> options) {
  options.insert(options.begin(), {"-c:v", "mpeg4", "-vtag", "XVID", "-q:v", "3"});
  return UMediaClips::Clip(name, std::to_string(kWidth) + "x" + std::to_string(kHeight) + ":rate=25", "", 4, options);
}

// Hashes the visible pixels of 8-bit 4:2:0 only. It steps rows by linesize and leaves out the
// padding, so the same picture gives the same digest whether it lies in FFmpeg's own buffers or in
// a YV12 block.
uint64_t DigestOf(const AVFrame& frame) {
  uint64_t digest = 1469598103934665603ULL;
  for (int plane = 0; plane < 3; ++plane)
    for (int row = 0; row < (plane ? frame.height / 2 : frame.height); ++row)
      for (int x = 0; x < (plane ? frame.width / 2 : frame.width); ++x)
        digest = (digest ^ frame.data[plane][row * frame.linesize[plane] + x]) * 1099511628211ULL;
  return digest;
}

// The pictures of one decoder with frame threads (or `threads`), each tagged with its packet's
// number.
std::vector<SPicture> FrameThreadPictures(const SClip& clip, size_t from = 0, int threads = 0) {
  CAvDecoder decoder;
  EXPECT_EQ(decoder.Open(*clip.parameters), 0);
  if (threads > 0) {
    EXPECT_EQ(decoder.SetFrameThreads(threads), 0);
  }
  TAvPtr<AVFrame> frame(av_frame_alloc());
  std::vector<SPicture> pictures;
  // Takes all pictures that are ready, which after a given packet may be none: frame threads hand
  // pictures out some packets late.
  auto take = [&] {
    while (decoder.Receive(frame.get()) == 0) {
      pictures.push_back({frame->pts, DigestOf(*frame)});
      av_frame_unref(frame.get());
    }
  };
  for (size_t i = from; i < clip.packets.size(); ++i) {
    EXPECT_EQ(decoder.Send(clip.packets[i].data.data(), static_cast<int>(clip.packets[i].data.size()),
                           static_cast<int64_t>(i)),
              0);
    take();
  }
  // The null packet ends the stream and makes the decoder give up the pictures it still holds;
  // without the second take() the last ones would be missing.
  decoder.Send(nullptr, 0);
  take();
  return pictures;
}

// A downstream of `buffers` samples that a thread of its own takes the pictures from: delivery
// waits while they are all out.
class CDownstream {
 public:
  explicit CDownstream(size_t buffers) : mBuffers(buffers), mThread([this] { Take(); }) {}
  // Pictures still waiting are taken before the thread ends, because Take looks at mEnded only to
  // wake up and returns only on an empty queue.
  ~CDownstream() {
    {
      const std::lock_guard lock(mLock);
      mEnded = true;
    }
    mChanged.notify_all();
    mThread.join();
  }
  // Blocks the caller while mBuffers pictures are waiting, as a renderer with all its samples out
  // would. The clone holds a reference to the frame's buffers, so a decoder that reused a block
  // too early would spoil the digest.
  void Deliver(const AVFrame& frame) {
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [this] { return mWaiting.size() < mBuffers; });
    mWaiting.emplace_back(av_frame_clone(&frame));
    mChanged.notify_all();
  }
  // Take records a picture and removes it under one hold of the lock, so an empty queue means that
  // all pictures delivered so far are in mTaken.
  std::vector<SPicture> Taken() {
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [this] { return mWaiting.empty(); });
    return mTaken;
  }

 private:
  void Take() {
    std::unique_lock lock(mLock);
    for (;;) {
      mChanged.wait(lock, [this] { return mEnded || !mWaiting.empty(); });
      if (mWaiting.empty()) return;
      // The picture is digested before it leaves the queue, so until then it counts as one of the
      // buffers in use.
      mTaken.push_back({mWaiting.front()->pts, DigestOf(*mWaiting.front())});
      mWaiting.pop_front();
      mChanged.notify_all();
    }
  }

  const size_t mBuffers;
  std::mutex mLock;
  std::condition_variable mChanged;
  std::deque<TAvPtr<AVFrame>> mWaiting;
  std::vector<SPicture> mTaken;
  bool mEnded = false;
  // Declared last: the thread starts in the constructor and uses the lock, the queue and the flag
  // at once, so they must already exist.
  std::thread mThread;
};

class CAvTurnDecodersTest : public ::testing::Test {
 protected:
  // Decoders over the clip's parameters (decoding into YV12 blocks when `inPlace`), delivering to
  // the downstream when there is one, else recording straight away.
  void Open(const SClip& clip, bool inPlace = false, CDownstream* downstream = nullptr, bool beforeEncoder = false) {
    // mFrameThreads must be open, and set to decode in place if wanted, before the turn decoders
    // are built on it and started.
    ASSERT_EQ(mFrameThreads.Open(*clip.parameters), 0);
    if (inPlace) {
      const SPixelLayout& yv12 = *UPixelLayouts::Find(MEDIASUBTYPE_YV12);
      ASSERT_TRUE(mFrameThreads.CanDecodeInto(yv12, kWidth, kHeight));
      mFrameThreads.DecodeInto(&yv12, kWidth, kHeight);
    }
    mDecoders = std::make_unique<CAvTurnDecoders>(mFrameThreads, [this, inPlace, downstream](int result, AVFrame* frame) {
      EXPECT_EQ(result, 0);
      // A call without a frame carries only a result, which is passed back; there is no picture to
      // record.
      if (!frame) return result;
      if (inPlace) {
        // FFmpeg's own 4:2:0 frames may have a buffer for each plane; a YV12 block holds all three
        // planes in one, so only buf[0] is set.
        EXPECT_TRUE(frame->buf[0] && !frame->buf[1]) << "a picture in a block of its own";
      }
      if (downstream) downstream->Deliver(*frame);
      else mPictures.push_back({frame->pts, DigestOf(*frame)});
      return 0;
    });
    mDecoders->Start(true, beforeEncoder, UCodecThreads::Decoder(kWidth, kHeight));
  }
  // Tags are packet numbers in the whole clip, so packets pushed again after a seek carry the same
  // tags as in an uninterrupted run.
  void Push(const SClip& clip, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      ASSERT_EQ(mDecoders->Push(clip.packets[i].data.data(), static_cast<int>(clip.packets[i].data.size()),
                                static_cast<int64_t>(i)),
                0);
  }

  CAvDecoder mFrameThreads;
  // Declared after mFrameThreads, which it was built on, so that it is destroyed first; tests that
  // open twice keep the same order with reset() before Close().
  std::unique_ptr<CAvTurnDecoders> mDecoders;
  std::vector<SPicture> mPictures;
};

TEST_F(CAvTurnDecodersTest, EveryPictureIsTheFrameThreadsOwnInOrderWithItsTag) {
  struct SCase {
    const char* name;
    bool headersOnce, inPlace, beforeEncoder, closedGroups;
    size_t bound;  // pictures a later decoder keeps
  };
  // The groups are 10 pictures long. A bound of 10 lets a later decoder keep a whole group, and
  // before an encoder a third of it, rounded up, is 4.
  const SCase cases[] = {
      {"the stream headers at every key frame", false, false, false, false, 10},
      {"the stream headers in the first packet only", true, false, false, false, 10},
      {"decoded in place, to a downstream of two buffers", false, true, false, false, 10},
      {"before an encoder: two decoders, a third of a group kept", false, true, true, false, 4},
      {"B-VOPs in closed groups", false, true, false, true, 10},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    SClip clip(test.closedGroups ? Clip("turns-closed.avi", {"-g", "10", "-bf", "2", "-flags", "+cgop", "-sc_threshold",
                                                               "1000000000"})
                                 : Clip("turns-g10.avi", {"-g", "10"}));
    ASSERT_GE(clip.packets.size(), 100u);
    if (test.headersOnce) clip.HeadersOnceOnly();
    const std::vector<SPicture> expected = FrameThreadPictures(clip);
    // One picture for each packet, so a lost or doubled picture in the reference run is caught
    // before it is compared with anything.
    ASSERT_EQ(expected.size(), clip.packets.size());
    // Only two buffers, far fewer than a group: the decoders must go on working while most of
    // their pictures wait for their turn.
    CDownstream downstream(2);
    mPictures.clear();
    Open(clip, test.inPlace, test.inPlace ? &downstream : nullptr, test.beforeEncoder);
    Push(clip, 0, clip.packets.size());
    EXPECT_GT(mDecoders->Turns(), 1) << "groups that decode alone are taken in turn";
    if (test.beforeEncoder) {
      EXPECT_EQ(mDecoders->Turns(), 2);
    }
    EXPECT_EQ(mDecoders->HeldBound(), test.bound);
    ASSERT_EQ(mDecoders->Drain(), 0);
    // Drain returns when the pictures are delivered, not when the downstream has taken them; Taken
    // waits for the rest.
    EXPECT_EQ(test.inPlace ? downstream.Taken() : mPictures, expected);
    // The delivery callback holds a pointer to this round's `downstream`, so the decoders go
    // before it does.
    mDecoders.reset();
    mFrameThreads.Close();
  }
}

TEST_F(CAvTurnDecodersTest, BVopsAndLongGroupsKeepTheFrameThreads) {
  struct SCase {
    const char* name;
    const char* clip;
    std::vector<std::string> options;
    double seconds;
  };
  // With open groups, B-VOPs next to a key frame may refer to the group before it, so a group
  // cannot be decoded alone. In the second case 6 s are 150 pictures, fewer than the key frame
  // interval of 250.
  const SCase cases[] = {
      {"B-VOPs", "turns-bframes.avi", {"-g", "10", "-bf", "2"}, 4},
      // Longer than any group three decoders could take at this size with their packets in hand.
      {"a key frame every 250 pictures", "turns-g250.avi", {"-g", "250"}, 6},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The options of Clip() again, written out because that helper fixes the length at 4 s.
    std::vector<std::string> options = test.options;
    options.insert(options.begin(), {"-c:v", "mpeg4", "-vtag", "XVID", "-q:v", "3"});
    SClip clip(UMediaClips::Clip(test.clip, std::to_string(kWidth) + "x" + std::to_string(kHeight) + ":rate=25", "",
                                 test.seconds, options));
    ASSERT_FALSE(clip.packets.empty());
    mPictures.clear();
    Open(clip);
    Push(clip, 0, clip.packets.size());
    // No turns at all, not one: the original decoder does the work, with its full count of frame
    // threads.
    EXPECT_EQ(mDecoders->Turns(), 0);
    EXPECT_EQ(mFrameThreads.FrameThreads(), UCodecThreads::Decoder(kWidth, kHeight));
    ASSERT_EQ(mDecoders->Drain(), 0);
    EXPECT_EQ(mPictures, FrameThreadPictures(clip));
    mDecoders.reset();
    mFrameThreads.Close();
  }
}

TEST_F(CAvTurnDecodersTest, BVopsAfterTheSwitchKeepTheRestOnTheDecoderThatHasTheirReferences) {
  const SClip first(Clip("turns-g10.avi", {"-g", "10"}));
  const SClip bidirectional(Clip("turns-bframes.avi", {"-g", "10", "-bf", "2"}));
  ASSERT_FALSE(first.packets.empty());
  ASSERT_FALSE(bidirectional.packets.empty());
  // The second clip's pictures as a decoder that starts at its first key frame gives them.
  std::vector<SPicture> expected = FrameThreadPictures(first);
  for (SPicture picture : FrameThreadPictures(bidirectional)) {
    // Push numbers the packets of the joined clip straight through, so the second clip's first
    // picture carries the first clip's packet count as its tag.
    picture.tag += static_cast<int64_t>(first.packets.size());
    expected.push_back(picture);
  }
  SClip clip(Clip("turns-g10.avi", {"-g", "10"}));
  // Both clips have the same codec and size, so the first one's stream parameters serve for the
  // joined packets. Its plain groups start the turns, and the B-VOPs arrive only after that.
  clip.packets.insert(clip.packets.end(), bidirectional.packets.begin(), bidirectional.packets.end());
  Open(clip);
  Push(clip, 0, clip.packets.size());
  EXPECT_GT(mDecoders->Turns(), 1);
  ASSERT_EQ(mDecoders->Drain(), 0);
  EXPECT_EQ(mPictures, expected);
}

TEST_F(CAvTurnDecodersTest, AFlushInTheMiddleAndTheEndGiveEveryPictureOnceInOrder) {
  const struct {
    const char* name;
    size_t flushAt;
    bool inTurns;
  } cases[] = {
      {"while the first groups are read ahead", 15, false},
      {"in the fourth group, taken in turn", 35, true},
  };
  SClip clip(Clip("turns-g10.avi", {"-g", "10"}));
  ASSERT_GE(clip.packets.size(), 100u);
  const std::vector<SPicture> all = FrameThreadPictures(clip);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    mPictures.clear();
    Open(clip);
    Push(clip, 0, test.flushAt);
    EXPECT_EQ(mDecoders->Turns() > 1, test.inTurns);
    // Pictures not yet delivered are given up here, so what came before may be shorter than what
    // was pushed, but it must be an unbroken run from the first picture.
    mDecoders->Drop();
    mDecoders->Reset();
    const std::vector<SPicture> before = mPictures;
    ASSERT_LE(before.size(), test.flushAt);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), all.begin())) << "what came before the flush came in order";
    // A seek back to the third key frame.
    mPictures.clear();
    ASSERT_TRUE(clip.packets[20].key);
    // Packet 20 is a key frame and its group decodes alone, so the pictures from there must equal
    // the tail of the uninterrupted run, tags included.
    Push(clip, 20, clip.packets.size());
    ASSERT_EQ(mDecoders->Drain(), 0);
    EXPECT_EQ(mPictures, std::vector<SPicture>(all.begin() + 20, all.end()));
    // A second end of the same run gives nothing more.
    mPictures.clear();
    EXPECT_EQ(mDecoders->Drain(), 0);
    EXPECT_TRUE(mPictures.empty());
    mDecoders.reset();
    mFrameThreads.Close();
  }
}

TEST_F(CAvTurnDecodersTest, ADeliveryThatFailsEndsTheRunWithItsResult) {
  SClip clip(Clip("turns-g10.avi", {"-g", "10"}));
  ASSERT_GE(clip.packets.size(), 100u);
  ASSERT_EQ(mFrameThreads.Open(*clip.parameters), 0);
  int delivered = 0;
  // The callback counts its calls and fails on the 45th, in the middle of the fifth group.
  // `delivered` is declared before the decoders and so outlives them.
  CAvTurnDecoders decoders(mFrameThreads, [&](int, AVFrame*) { return ++delivered == 45 ? AVERROR_EXIT : 0; });
  decoders.Start(true, false, UCodecThreads::Decoder(kWidth, kHeight));
  int result = 0;
  for (size_t i = 0; i < clip.packets.size() && result == 0; ++i)
    result = decoders.Push(clip.packets[i].data.data(), static_cast<int>(clip.packets[i].data.size()),
                           static_cast<int64_t>(i));
  // Pictures can be delivered later than their packets are pushed, so the failure may show in a
  // Push or only in Drain. Either must return the callback's own result.
  if (result == 0) result = decoders.Drain();
  EXPECT_EQ(result, AVERROR_EXIT);
  EXPECT_EQ(delivered, 45) << "nothing is handed on after the failure";
}

}  // namespace
