#include "avlayer/CAvTurnDecoders.h"

#include <algorithm>
#include <cstring>

#include "avlayer/UCodecThreads.h"

namespace {

// Whole groups the frame threads decode before the decoders may take turns.
constexpr int kProvingGroups = 2;
// Packets that may wait for a decoder beyond its longest group.
constexpr size_t kSpareLanePackets = 2;

}  // namespace

CAvTurnDecoders::CAvTurnDecoders(CAvDecoder& frameThreads, Deliver deliver)
    : mFrameThreads(frameThreads),
      mDeliver(std::move(deliver)),
      mHandOnHere([this](int result, AVFrame& frame) { return mDeliver(result, result == 0 ? &frame : nullptr); }),
      mTurns([this](SOutcome& outcome) { return mDeliver(outcome.result, outcome.frame.get()); }) {}

CAvTurnDecoders::~CAvTurnDecoders() { Stop(); }

void CAvTurnDecoders::Start(bool turns, bool beforeEncoder) {
  StopLanes();
  const AVCodecContext* context = mFrameThreads.Context();
  mTurnsAllowed = turns && context && context->codec_id == AV_CODEC_ID_MPEG4 && mFrame && mView;
  mBeforeEncoder = beforeEncoder;
  mHeld.reset();
  mHeaders.clear();
  mBidirectional = false;
  mSinceKey = -1;
  mGroupsSeen = 0;
  mLongestGroup = 0;
  mBound = 0;
}

int CAvTurnDecoders::Push(const uint8_t* data, int size, std::optional<int64_t> tag) {
  if (!mView) return AVERROR(ENOMEM);
  AVPacket& packet = *mView;
  packet.data = const_cast<uint8_t*>(data);
  packet.size = size;
  packet.pts = tag ? *tag : AV_NOPTS_VALUE;
  if (!mTurnsAllowed) return DecodeHere(&packet);
  const SVopScan scan = UMpeg4Vops::Scan(data, static_cast<size_t>(std::max(size, 0)));
  Watch(scan, packet);
  // A B-VOP after a key frame refers to the group before: the key frame stays where that went.
  if (mHeld)
    if (const int result = RouteHeld(!scan.bidirectional); result != 0) return result;
  if (scan.intra && !mBidirectional && (Turns() > 0 || ProvenTurns() > 1)) {
    mHeld.reset(AvReference(&packet));
    return mHeld ? 0 : AVERROR(ENOMEM);
  }
  return Route(packet, false);
}

void CAvTurnDecoders::Watch(const SVopScan& scan, const AVPacket& packet) {
  if (mHeaders.empty() && scan.headerBytes > 0) mHeaders.assign(packet.data, packet.data + scan.headerBytes);
  if (scan.bidirectional) mBidirectional = true;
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

int CAvTurnDecoders::ProvenTurns() const {
  if (!mTurnsAllowed || mBidirectional || mGroupsSeen < kProvingGroups) return 1;
  const AVCodecContext& context = *mFrameThreads.Context();
  return UCodecThreads::TurnDecoders(context.width, context.height, mLongestGroup, mBeforeEncoder);
}

int CAvTurnDecoders::RouteHeld(bool opensGroup) {
  const TAvPtr<AVPacket> held = std::move(mHeld);
  return Route(*held, opensGroup);
}

int CAvTurnDecoders::Route(const AVPacket& packet, bool opensGroup) {
  if (opensGroup && Turns() == 0)
    if (const int count = ProvenTurns(); count > 1)
      if (const int result = SwitchToTurns(count); result != 0) return result;
  if (Turns() == 0) return DecodeHere(&packet);
  if (opensGroup || mGroup < 0)
    if (const int result = NextGroup(); result != 0) return result;
  return PushToLane(*mLanes[static_cast<size_t>(mGroup) % mLanes.size()], packet);
}

int CAvTurnDecoders::SwitchToTurns(int count) {
  std::vector<std::unique_ptr<SLane>> lanes;
  const size_t depth = static_cast<size_t>(mLongestGroup) + kSpareLanePackets;
  for (int i = 0; i < count; ++i) {
    auto lane = std::make_unique<SLane>();
    lane->index = static_cast<size_t>(i);
    SLane* self = lane.get();
    lane->thread = std::make_unique<TAvWorkThread<AVPacket>>(
        [this, self](const AVPacket* packet) { return Work(*self, packet); }, depth);
    // Decoders that cannot open leave the frame threads at it.
    if (!lane->frame || lane->decoder.OpenAs(mFrameThreads, 1) < 0) {
      mTurnsAllowed = false;
      return 0;
    }
    lanes.push_back(std::move(lane));
  }
  // The frame threads give all they hold first; then their threads' memory goes (a decoder that
  // cannot open again keeps them, idle).
  if (const int result = DecodeHere(nullptr); result != 0) return result;
  mFrameThreads.Flush();
  mFrameThreads.SetFrameThreads(1);
  mBound = static_cast<size_t>(mLongestGroup);
  mTurns.Restart(lanes.size(), mBound);
  for (const auto& lane : lanes) lane->thread->Start();
  {
    const std::lock_guard lock(mLanesLock);
    mLanes = std::move(lanes);
  }
  mGroup = -1;
  return 0;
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
  int result = Decode(lane.decoder, packet, *lane.frame, handOn);
  if (result == 0 && !packet) {
    // The group is done: the decoder starts the next afresh.
    lane.decoder.Flush();
    result = mTurns.EndGroup(lane.index);
  }
  if (result != 0) mTurns.Abandon(result);
  return result;
}

int CAvTurnDecoders::DecodeHere(const AVPacket* packet) { return Decode(mFrameThreads, packet, *mFrame, mHandOnHere); }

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
  if (sent == AVERROR_INVALIDDATA) return handOn(sent, frame);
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
  if (mHeld)
    if (const int result = RouteHeld(Turns() > 0); result != 0) return result;
  if (Turns() == 0) {
    const int result = DecodeHere(nullptr);
    mFrameThreads.Flush();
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
  for (const auto& lane : mLanes) {
    lane->thread->Reset();
    lane->decoder.Flush();
  }
  mFrameThreads.Flush();
  mHeld.reset();
  // The interval before a seek is no group.
  mSinceKey = -1;
  mTurns.Restart(mLanes.size(), mBound);
  mGroup = -1;
}

void CAvTurnDecoders::Stop() { StopLanes(); }

void CAvTurnDecoders::StopLanes() {
  mTurns.Abandon(0);
  std::vector<std::unique_ptr<SLane>> lanes;
  {
    const std::lock_guard lock(mLanesLock);
    lanes.swap(mLanes);
  }
  for (const auto& lane : lanes) lane->thread->Stop();
  mGroup = -1;
  mHeld.reset();
}
