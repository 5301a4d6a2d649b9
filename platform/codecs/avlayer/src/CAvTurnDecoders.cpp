#include "avlayer/CAvTurnDecoders.h"

#include <algorithm>
#include <cstring>

#include "avlayer/UCodecThreads.h"

namespace {

// Whole groups read ahead before the decoders may take turns.
constexpr int kProvingGroups = 2;
// Packets that may wait for a decoder beyond its longest group.
constexpr size_t kSpareLanePackets = 2;
// Before an encoder, which sets the pace, a later decoder keeps this share of a group: as fast as a
// whole group, and the conversion's memory stays as it was with frame threads (docs/codecs.md).
constexpr int kHeldShareBeforeEncoder = 3;

}  // namespace

CAvTurnDecoders::CAvTurnDecoders(CAvDecoder& decoder, Deliver deliver)
    : mDecoder(decoder),
      mDeliver(std::move(deliver)),
      mHandOnHere([this](int result, AVFrame& frame) { return mDeliver(result, result == 0 ? &frame : nullptr); }),
      mTurns([this](SOutcome& outcome) { return mDeliver(outcome.result, outcome.frame.get()); }) {}

CAvTurnDecoders::~CAvTurnDecoders() { Stop(); }

void CAvTurnDecoders::Start(bool turns, bool beforeEncoder, int frameThreads) {
  Stop();
  const AVCodecContext* context = mDecoder.Context();
  mBeforeEncoder = beforeEncoder;
  mFrameThreadCount = frameThreads > 0 ? frameThreads : mDecoder.FrameThreads();
  mProving = turns && context && context->codec_id == AV_CODEC_ID_MPEG4 && mFrame && mView &&
             TurnsFor(1) > 1;
  // Read ahead, the decoder opens again only once the stream has shown which it needs.
  if (!mProving) mDecoder.SetFrameThreads(mFrameThreadCount);
  mHeaders.clear();
  mBidirectional = false;
  Forget();
}

void CAvTurnDecoders::Forget() {
  mHeld.reset();
  mAhead.clear();
  mSinceKey = -1;
  mGroupsSeen = 0;
  mLongestGroup = 0;
  mClosedGroup = false;
}

int CAvTurnDecoders::Push(const uint8_t* data, int size, std::optional<int64_t> tag) {
  if (!mView) return AVERROR(ENOMEM);
  AVPacket& packet = *mView;
  packet.data = const_cast<uint8_t*>(data);
  packet.size = size;
  packet.pts = tag ? *tag : AV_NOPTS_VALUE;
  if (!mProving && Turns() == 0) return DecodeHere(&packet);
  const SVopScan scan = UMpeg4Vops::Scan(data, static_cast<size_t>(std::max(size, 0)));
  Watch(scan, packet);
  if (mProving) return ReadAhead(packet, scan.intra);
  // A B-VOP after a key frame refers to the group before: the key frame stays where that went.
  if (mHeld)
    if (const int result = RouteHeld(!mBidirectional); result != 0) return result;
  if (scan.intra && scan.closedGroup) return Route(packet, true);
  if (scan.intra && !mBidirectional) {
    mHeld.reset(AvReference(&packet));
    return mHeld ? 0 : AVERROR(ENOMEM);
  }
  return Route(packet, false);
}

void CAvTurnDecoders::Watch(const SVopScan& scan, const AVPacket& packet) {
  if (mHeaders.empty() && scan.headerBytes > 0) mHeaders.assign(packet.data, packet.data + scan.headerBytes);
  if (scan.intra) mClosedGroup = scan.closedGroup;
  // B-VOPs of a closed group refer to none before it.
  if (scan.bidirectional && !mClosedGroup) mBidirectional = true;
  if (scan.intra) {
    if (mSinceKey > 0) {
      ++mGroupsSeen;
      mLongestGroup = std::max(mLongestGroup, static_cast<int>(std::min<int64_t>(mSinceKey, INT32_MAX)));
    }
    mSinceKey = 1;
  } else if (mSinceKey >= 0) {
    ++mSinceKey;
  }
}

int CAvTurnDecoders::ReadAhead(const AVPacket& packet, bool intra) {
  TAvPtr<AVPacket> copy(AvReference(&packet));
  if (!copy) return AVERROR(ENOMEM);
  mAhead.push_back({std::move(copy), intra});
  const int longest = static_cast<int>(std::min<int64_t>(std::max<int64_t>(mLongestGroup, mSinceKey), INT32_MAX));
  // A B-VOP, a group too long for turns, or no key frame for as long: the frame threads decode.
  if (mBidirectional || TurnsFor(longest) <= 1 || mAhead.size() > kMostInFlight) return ToFrameThreads();
  // Two whole groups, and the packet after the next key frame shows no B-VOP.
  if (mGroupsSeen >= kProvingGroups && mSinceKey >= 2) return SwitchToTurns(TurnsFor(mLongestGroup));
  return 0;
}

int CAvTurnDecoders::TurnsFor(int group) const {
  const AVCodecContext& context = *mDecoder.Context();
  int count = UCodecThreads::TurnDecoders(context.width, context.height, group, mBeforeEncoder);
  while (count > 1 && InFlight(count, group) > kMostInFlight) --count;
  return count;
}

size_t CAvTurnDecoders::InFlight(int count, int group) {
  // Each decoder: its queue, the packet in hand and the pictures it keeps; the key frame held.
  const size_t lane = static_cast<size_t>(group) + kSpareLanePackets + 1 + static_cast<size_t>(group);
  return static_cast<size_t>(count) * lane + 1;
}

int CAvTurnDecoders::ToFrameThreads() {
  mProving = false;
  // A decoder that cannot open again keeps the threads it has.
  mDecoder.SetFrameThreads(mFrameThreadCount);
  std::vector<SAhead> ahead;
  ahead.swap(mAhead);
  for (const SAhead& packet : ahead)
    if (const int result = DecodeHere(packet.packet.get()); result != 0) return result;
  return 0;
}

int CAvTurnDecoders::SwitchToTurns(int count) {
  mProving = false;
  // The decoder goes on as the first in turn, on one thread (a decoder that cannot open again
  // keeps its frame threads).
  mDecoder.SetFrameThreads(1);
  std::vector<std::unique_ptr<SLane>> lanes;
  const size_t depth = static_cast<size_t>(mLongestGroup) + kSpareLanePackets;
  for (int i = 0; i < count; ++i) {
    auto lane = std::make_unique<SLane>();
    lane->index = static_cast<size_t>(i);
    SLane* self = lane.get();
    lane->thread = std::make_unique<TAvWorkThread<AVPacket>>(
        [this, self](const AVPacket* packet) { return Work(*self, packet); }, depth);
    if (i == 0) lane->decoder = &mDecoder;
    // Decoders that cannot open leave it to the frame threads.
    if (!lane->frame || (i > 0 && lane->decoder->OpenAs(mDecoder, 1) < 0)) return ToFrameThreads();
    lanes.push_back(std::move(lane));
  }
  mBound = static_cast<size_t>(mBeforeEncoder ? (mLongestGroup + kHeldShareBeforeEncoder - 1) / kHeldShareBeforeEncoder
                                             : mLongestGroup);
  mTurns.Restart(lanes.size(), mBound);
  for (const auto& lane : lanes) lane->thread->Start();
  {
    const std::lock_guard lock(mLanesLock);
    mLanes = std::move(lanes);
  }
  mGroup = -1;
  // What was read ahead holds no B-VOP: each key frame in it opens a group.
  std::vector<SAhead> ahead;
  ahead.swap(mAhead);
  for (const SAhead& packet : ahead)
    if (const int result = Route(*packet.packet, packet.intra); result != 0) return result;
  return 0;
}

int CAvTurnDecoders::RouteHeld(bool opensGroup) {
  const TAvPtr<AVPacket> held = std::move(mHeld);
  return Route(*held, opensGroup);
}

int CAvTurnDecoders::Route(const AVPacket& packet, bool opensGroup) {
  if (Turns() == 0) return DecodeHere(&packet);
  if (opensGroup || mGroup < 0)
    if (const int result = NextGroup(); result != 0) return result;
  return PushToLane(*mLanes[static_cast<size_t>(mGroup) % mLanes.size()], packet);
}

int CAvTurnDecoders::NextGroup() {
  if (mGroup >= 0)
    if (const int result = mLanes[static_cast<size_t>(mGroup) % mLanes.size()]->thread->Push(nullptr); result != 0)
      return result;
  ++mGroup;
  return 0;
}

int CAvTurnDecoders::PushToLane(SLane& lane, const AVPacket& packet) {
  const bool primed = lane.primed;
  lane.primed = true;
  if (primed || mHeaders.empty() || UMpeg4Vops::Scan(packet.data, static_cast<size_t>(packet.size)).headerBytes > 0)
    return lane.thread->Push(&packet);
  // A decoder's first packet without the stream headers gets the stream's first.
  TAvPtr<AVPacket> led(av_packet_alloc());
  if (!led || av_new_packet(led.get(), static_cast<int>(mHeaders.size()) + packet.size) < 0) return AVERROR(ENOMEM);
  std::memcpy(led->data, mHeaders.data(), mHeaders.size());
  std::memcpy(led->data + mHeaders.size(), packet.data, static_cast<size_t>(packet.size));
  led->pts = packet.pts;
  return lane.thread->Push(led.get());
}

int CAvTurnDecoders::Work(SLane& lane, const AVPacket* packet) {
  const HandOn handOn = [this, &lane](int result, AVFrame& frame) {
    SOutcome outcome{result, nullptr};
    if (result == 0) {
      outcome.frame.reset(av_frame_alloc());
      if (!outcome.frame) return AVERROR(ENOMEM);
      av_frame_move_ref(outcome.frame.get(), &frame);
    }
    return mTurns.HandOn(lane.index, std::move(outcome));
  };
  int result = Decode(*lane.decoder, packet, *lane.frame, handOn);
  if (result == 0 && !packet) {
    // The group is done: the decoder starts the next afresh.
    lane.decoder->Flush();
    result = mTurns.EndGroup(lane.index);
  }
  if (result != 0) mTurns.Abandon(result);
  return result;
}

int CAvTurnDecoders::DecodeHere(const AVPacket* packet) { return Decode(mDecoder, packet, *mFrame, mHandOnHere); }

int CAvTurnDecoders::Decode(CAvDecoder& decoder, const AVPacket* packet, AVFrame& frame, const HandOn& handOn) {
  const uint8_t* data = packet ? packet->data : nullptr;
  const int size = packet ? packet->size : 0;
  std::optional<int64_t> time;
  if (packet && packet->pts != AV_NOPTS_VALUE) time = packet->pts;
  int sent = decoder.Send(data, size, time);
  if (sent == AVERROR(EAGAIN)) {
    // The decoder is full: its pictures first, then it has room.
    if (const int result = ReceiveAll(decoder, frame, handOn); result != 0) return result;
    sent = decoder.Send(data, size, time);
  }
  // Corrupt data (AVERROR_INVALIDDATA) is handed on like any failure; the end of a drain is none.
  if (sent < 0 && !(size == 0 && sent == AVERROR_EOF)) return handOn(sent, frame);
  return ReceiveAll(decoder, frame, handOn);
}

int CAvTurnDecoders::ReceiveAll(CAvDecoder& decoder, AVFrame& frame, const HandOn& handOn) {
  for (;;) {
    const int received = decoder.Receive(&frame);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return 0;
    const int result = handOn(received, frame);
    av_frame_unref(&frame);
    if (result != 0) return result;
    // A decoder that failed gives nothing more.
    if (received < 0 && received != AVERROR_INVALIDDATA) return received;
  }
}

int CAvTurnDecoders::Drain() {
  // A stream too short to prove its groups is the frame threads'.
  if (mProving)
    if (const int result = ToFrameThreads(); result != 0) return result;
  if (mHeld)
    if (const int result = RouteHeld(Turns() > 0); result != 0) return result;
  if (Turns() == 0) {
    const int result = DecodeHere(nullptr);
    mDecoder.Flush();
    return result;
  }
  // Every other decoder has ended its group; they hand on in turn behind the last.
  int result = mGroup >= 0 ? NextGroup() : 0;
  for (const auto& lane : mLanes)
    if (const int waited = lane->thread->Wait(); waited != 0 && result == 0) result = waited;
  return result;
}

void CAvTurnDecoders::Drop() {
  mTurns.Abandon(0);
  const std::lock_guard lock(mLanesLock);
  for (const auto& lane : mLanes) lane->thread->Drop();
}

void CAvTurnDecoders::Reset() {
  mTurns.Abandon(0);
  for (const auto& lane : mLanes) lane->thread->Reset();
  for (const auto& lane : mLanes) lane->decoder->Flush();
  mDecoder.Flush();
  // What was read ahead goes; the groups before a seek prove nothing of those after it.
  Forget();
  mTurns.Restart(mLanes.size(), mBound);
  mGroup = -1;
}

void CAvTurnDecoders::Stop() {
  mTurns.Abandon(0);
  std::vector<std::unique_ptr<SLane>> lanes;
  {
    const std::lock_guard lock(mLanesLock);
    lanes.swap(mLanes);
  }
  for (const auto& lane : lanes) lane->thread->Stop();
  mGroup = -1;
  mHeld.reset();
  mAhead.clear();
}
