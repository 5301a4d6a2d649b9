#pragma once
// A video decoder's packets decoded by its frame threads, or by decoders of one thread each that
// take whole groups of pictures (key frame to key frame) in turn, with the outcomes handed on in
// the packets' order either way. Frame threads wait on each other's rows and cost CPU time of
// their own (the 720p clip takes half as much again on two as on one); a group that decodes alone
// keeps one thread's cost, and the groups decode side by side.
//
// Only MPEG-4 part 2 groups are proven to decode alone: a packet whose first VOP is intra coded
// begins one, in a stream that has shown no B-VOP (B-VOPs after a key frame refer to the group
// before it) but in groups that begin with a closed group-of-VOPs header. Such a stream is read
// ahead, undecoded: once two whole groups and the packet after the next key frame have shown no
// such B-VOP, and the longest group leaves room for more than one decoder
// (UCodecThreads::TurnDecoders), the decoder is opened again with one thread as the first of the
// decoders in turn and everything read takes turns; once such a B-VOP, a group too long or no key
// frame for too long shows, the decoder takes what was read with its frame threads, for the rest of
// the run. Every other stream has the frame threads throughout. After the switch a key frame of an
// open group is held until the packet after it shows no B-VOP; a B-VOP then keeps every later
// packet on the decoder of the group it falls in, which has the references. A later decoder keeps at most the
// longest group's pictures (before an encoder a third of them) before its turn and then waits for
// it; the one whose group has the turn hands its pictures on as they come (delivery may wait on
// downstream buffers: no kept picture holds one). A decoder that starts with a group whose key
// frame lacks the stream headers gets those of the stream's first packet before it, so it decodes
// as the first decoder does.
//
// Threads: Start, Push, Drain, Reset and Stop are the streaming thread's; Drop may come from
// another (a flush). The outcomes are handed on from the streaming thread on the frame threads and
// from the decoders' threads in turn, one at a time (TAvTurns).
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "avlayer/CAvDecoder.h"
#include "avlayer/TAvTurns.h"
#include "avlayer/TAvWorkThread.h"
#include "avlayer/UMpeg4Vops.h"

class CAvTurnDecoders {
 public:
  // One outcome, in the packets' order: a picture (result 0), or with none the error a packet or
  // the decoder gave (AVERROR_INVALIDDATA: corrupt data, the decoding goes on). 0 goes on; any
  // other result ends the run's work and is what Push or Drain returns next.
  using Deliver = std::function<int(int result, AVFrame* frame)>;

  // The most packets whose outcomes are not yet handed on, in the decoders, their queues and
  // their kept pictures: decoders that would have more do not take turns.
  static constexpr size_t kMostInFlight = 512;

  // `decoder`: the open decoder that begins each run (the caller's), the first in turn.
  CAvTurnDecoders(CAvDecoder& decoder, Deliver deliver);
  ~CAvTurnDecoders();
  CAvTurnDecoders(const CAvTurnDecoders&) = delete;
  CAvTurnDecoders& operator=(const CAvTurnDecoders&) = delete;

  // A run begins: with `turns` the decoders may take turns once the stream proves its groups,
  // fewer of them `beforeEncoder`; the decoder has `frameThreads` (0: as many as it has) where
  // they do not.
  void Start(bool turns, bool beforeEncoder, int frameThreads);
  // Decodes one packet of `size` bytes with `tag` as its pts; 0 or the first failure.
  int Push(const uint8_t* data, int size, std::optional<int64_t> tag);
  // The end of the stream: every decoder gives what it holds, in turn; 0 or the first failure.
  int Drain();
  // Drops the packets that wait and lets go of a decoder waiting for its turn (a flush begins).
  void Drop();
  // Drops, waits until no decoder has a packet in hand and forgets the decoders' pictures and the
  // failures (a flush ends): the stream goes on from the next key frame.
  void Reset();
  // Drops and ends the decoders' threads.
  void Stop();

  // Decoders taking turns (0: the decoder decodes on the streaming thread).
  int Turns() const { return static_cast<int>(mLanes.size()); }
  // Pictures a later decoder may keep before its turn.
  size_t HeldBound() const { return mBound; }

 private:
  struct SAhead {
    TAvPtr<AVPacket> packet;
    bool intra;
  };
  struct SOutcome {
    int result = 0;
    TAvPtr<AVFrame> frame;
  };
  struct SLane {
    size_t index = 0;  // in mLanes and in the turns
    CAvDecoder own;
    CAvDecoder* decoder = &own;  // the first lane's is the caller's
    std::unique_ptr<TAvWorkThread<AVPacket>> thread;
    TAvPtr<AVFrame> frame{av_frame_alloc()};
    bool primed = false;  // has had a packet (the streaming thread's)
  };
  using HandOn = std::function<int(int result, AVFrame& frame)>;

  // Sends one packet (none: drains) and hands on each outcome; 0 or the first failure.
  static int Decode(CAvDecoder& decoder, const AVPacket* packet, AVFrame& frame, const HandOn& handOn);
  // Hands on what the decoder holds.
  static int ReceiveAll(CAvDecoder& decoder, AVFrame& frame, const HandOn& handOn);
  // The work of a lane's thread: a packet of its group, or none at the group's end.
  int Work(SLane& lane, const AVPacket* packet);
  // The decoder decodes `packet` on the streaming thread.
  int DecodeHere(const AVPacket* packet);

  // Takes what `packet` shows of the stream: its headers, B-VOPs, the groups' lengths.
  void Watch(const SVopScan& scan, const AVPacket& packet);
  // Forgets what was read ahead and the groups seen.
  void Forget();
  // Keeps `packet` unread until the stream has shown whether its groups take turns.
  int ReadAhead(const AVPacket& packet, bool intra);
  // The decoders that may take turns on groups of `group` pictures at most (1: none).
  int TurnsFor(int group) const;
  // Packets that may be in flight with `count` decoders in turn on groups of `group` at most.
  static size_t InFlight(int count, int group);
  // The decoder takes what was read ahead with its frame threads, and the rest of the run.
  int ToFrameThreads();
  // Routes the key frame held: opening a group of its own, or (`opensGroup` false) where the
  // packets before it went.
  int RouteHeld(bool opensGroup);
  // `packet` to the decoder here, or to the lane of the current group (a new group first).
  int Route(const AVPacket& packet, bool opensGroup);
  // From reading ahead to `count` decoders in turn, what was read first.
  int SwitchToTurns(int count);
  // The current group ends on its lane and the next begins on the next lane.
  int NextGroup();
  int PushToLane(SLane& lane, const AVPacket& packet);

  CAvDecoder& mDecoder;
  const Deliver mDeliver;
  const HandOn mHandOnHere;  // the outcomes on the streaming thread, straight to mDeliver
  TAvPtr<AVFrame> mFrame{av_frame_alloc()};
  TAvPtr<AVPacket> mView{av_packet_alloc()};  // a packet over the caller's bytes
  std::mutex mLanesLock;  // the streaming thread changes mLanes under it; Drop reads it so
  std::vector<std::unique_ptr<SLane>> mLanes;
  TAvTurns<SOutcome> mTurns;
  size_t mBound = 0;

  // The run's state, the streaming thread's.
  bool mProving = false;  // reading ahead: the stream may yet prove its groups
  bool mBeforeEncoder = false;
  int mFrameThreadCount = 0;  // the decoder's where the groups are not taken in turn
  int64_t mGroup = -1;  // the group the packets go to (turns)
  std::vector<SAhead> mAhead;  // read, not yet decoded
  TAvPtr<AVPacket> mHeld;  // a key frame whose group is not yet known to decode alone
  std::vector<uint8_t> mHeaders;  // the stream headers of its first packet that had them
  bool mBidirectional = false;  // a B-VOP was seen that may refer to the group before its own
  bool mClosedGroup = false;    // the current group began with a closed group-of-VOPs header
  int64_t mSinceKey = -1;  // packets since the last key frame (-1: none seen yet)
  int mGroupsSeen = 0;
  int mLongestGroup = 0;
};
