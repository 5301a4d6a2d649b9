/*
 * Encodes video with one encoder or several, each on a work thread of its own. With several, Push
 * deals the pictures out in groups of mGroupLength, one group to each lane in turn. Encode runs on
 * the lane's thread and gives its packets to mTurns under the lane's index, and from there they
 * reach mDeliver. Push and Encode count pictures separately, so both counts and mTurns go back to
 * the start together in Restart.
 */
#include "avlayer/CAvTurnEncoders.h"

#include "avlayer/UCodecThreads.h"

namespace {

// Pictures waiting for a single encoder: two keep it and the streaming thread busy.
constexpr size_t kSingleEncoderDepth = 2;

// The encoder writes each picture's packet as the picture comes: none is held back for B-frames
// or frame threads.
bool HoldsNoPicture(const AVCodecContext& context) {
  // Encode ends a group by counting the pictures sent, so a packet held back would come out in a
  // later group.
  return context.delay == 0 && context.max_b_frames == 0 && context.has_b_frames == 0;
}

}  // namespace

CAvTurnEncoders::CAvTurnEncoders(Deliver deliver)
    : mDeliver(std::move(deliver)), mTurns([this](TAvPtr<AVPacket>& packet) { return mDeliver(*packet); }) {}

// The work functions hold `this`, so the threads must stop before the members go.
CAvTurnEncoders::~CAvTurnEncoders() { Stop(); }

int CAvTurnEncoders::Open(const SAvVideoSettings& settings, bool turns) {
  // The old lanes go first; if the first encoder then fails to open, Push finds no lanes and
  // returns EINVAL.
  MakeLanes(0, 0);
  mGroupLength = 0;
  SAvVideoSettings single = settings;
  single.threads = 1;
  CAvEncoder first;
  int result = first.OpenVideo(turns ? single : settings, false);
  if (result < 0) return result;
  int count = 1;
  if (turns && HoldsNoPicture(*first.Context())) {
    const int group = settings.keyFrameInterval > 0 ? settings.keyFrameInterval : first.Context()->gop_size;
    count = group > 0 ? UCodecThreads::TurnEncoders(settings.width, settings.height, group) : 1;
    if (count > 1) mGroupLength = group;
  }
  // One encoder has the threads of the settings.
  if (turns && count == 1 && CAvEncoder::Threads(settings) != 1 && (result = first.OpenVideo(settings, false)) < 0)
    return result;
  // With several lanes each queue takes a whole group, so Push can go on to the next lane while
  // this one still encodes.
  MakeLanes(static_cast<size_t>(count), count > 1 ? static_cast<size_t>(mGroupLength) : kSingleEncoderDepth);
  mLanes.front()->encoder = std::move(first);
  for (size_t i = 1; i < mLanes.size(); ++i)
    if ((result = mLanes[i]->encoder.OpenVideo(single, false)) < 0) return result;
  Restart();
  return 0;
}

void CAvTurnEncoders::MakeLanes(size_t count, size_t depth) {
  for (const auto& lane : mLanes) lane->thread->Stop();
  mLanes.clear();
  for (size_t i = 0; i < count; ++i) {
    auto lane = std::make_unique<SLane>();
    lane->index = i;
    // The lane is on the heap, so this pointer stays good when the unique_ptr moves into mLanes.
    SLane* self = lane.get();
    const auto work = [this, self](const AVFrame* frame) { return Encode(*self, frame); };
    lane->thread = std::make_unique<TAvWorkThread<AVFrame>>(work, depth);
    // Opening again between Start and Stop leaves the new lanes running too.
    if (mStarted) lane->thread->Start();
    mLanes.push_back(std::move(lane));
  }
}

void CAvTurnEncoders::Restart() {
  mPushed = 0;
  mTurns.Restart(mLanes.size());
  for (const auto& lane : mLanes) lane->taken = 0;
}

void CAvTurnEncoders::Start() {
  Restart();
  for (const auto& lane : mLanes) lane->thread->Start();
  mStarted = true;
}

int CAvTurnEncoders::Push(const AVFrame* frame) {
  if (mLanes.empty()) return AVERROR(EINVAL);
  // Null ends the stream: each lane gets it, even after one fails, and the first error is
  // returned.
  if (!frame) {
    int result = 0;
    for (const auto& lane : mLanes)
      if (const int pushed = lane->thread->Push(nullptr); pushed < 0 && result == 0) result = pushed;
    return result;
  }
  if (mLanes.size() == 1) return mLanes.front()->thread->Push(frame);
  // With groups of 12 and 3 lanes, picture 40 is in group 3, so it goes to lane 0; 40 % 12 is 4,
  // so it opens no group.
  const int64_t group = mPushed / mGroupLength;
  const bool opensGroup = mPushed % mGroupLength == 0;
  ++mPushed;
  TAvWorkThread<AVFrame>& thread = *mLanes[static_cast<size_t>(group) % mLanes.size()]->thread;
  if (!opensGroup) return thread.Push(frame);
  // Each group begins with a key frame, whichever encoder it falls to.
  TAvPtr<AVFrame> key(AvReference(frame));
  if (!key) return AVERROR(ENOMEM);
  // Set on a second reference, as the caller's frame is const.
  key->pict_type = AV_PICTURE_TYPE_I;
  return thread.Push(key.get());
}

int CAvTurnEncoders::Wait() {
  int result = 0;
  for (const auto& lane : mLanes)
    if (const int waited = lane->thread->Wait(); waited < 0 && result == 0) result = waited;
  return result;
}

void CAvTurnEncoders::Drop() {
  mTurns.Abandon(0);
  for (const auto& lane : mLanes) lane->thread->Drop();
}

void CAvTurnEncoders::Reset() {
  mTurns.Abandon(0);
  for (const auto& lane : mLanes) lane->thread->Reset();
  // Comes after the threads' reset, because Encode also writes the `taken` counts.
  Restart();
}

void CAvTurnEncoders::Stop() {
  mTurns.Abandon(0);
  for (const auto& lane : mLanes) lane->thread->Stop();
  mStarted = false;
}

int CAvTurnEncoders::Encode(SLane& lane, const AVFrame* frame) {
  int result = lane.encoder.Send(frame);
  while (result >= 0 && (result = lane.encoder.Receive(lane.packet.get())) == 0) {
    TAvPtr<AVPacket> packet(av_packet_alloc());
    if (!packet) {
      result = AVERROR(ENOMEM);
      break;
    }
    av_packet_move_ref(packet.get(), lane.packet.get());
    result = mTurns.HandOn(lane.index, std::move(packet));
  }
  // The encoder wants more input, or is fully drained: both are normal ends of the loop.
  if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) result = 0;
  // A null frame ends a group early, without being counted. A single lane has no groups to end.
  if (result == 0 && mLanes.size() > 1 && (!frame || ++lane.taken == mGroupLength)) {
    lane.taken = 0;
    result = mTurns.EndGroup(lane.index);
  }
  if (result < 0) mTurns.Abandon(result);
  return result;
}
