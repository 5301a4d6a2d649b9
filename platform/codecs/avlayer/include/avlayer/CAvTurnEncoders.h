#pragma once
// Pictures encoded on threads of their own, by one video encoder or by several that take groups of
// pictures in turn, and the packets handed on in the pictures' order. One encoder with slice
// threads waits for its slices at a barrier every picture; encoders of one thread each, each on a
// group of its own, wait for nobody. Each group begins with a key frame and is as long as the
// key-frame interval, so the stream keeps the key frames one encoder would give it; the packets of
// a later group are kept until the group before has handed on its last. Only encoders that write
// each picture's packet as the picture comes (no B-frames, no frame delay) take turns: Open falls
// back to one encoder for the others.
//
// Each encoder has its encoding thread (TAvWorkThread) with room for a whole group, so that the
// streaming thread can go on to the next group while the one before is still being encoded: the
// raw pictures held are at most the encoders times the group.
//
// Threads: Open, Start, Push, Wait, Reset and Stop are the streaming thread's; Drop may come from
// another (a flush). The encoders deliver on their own threads, one at a time: the one whose group
// has the turn (TAvTurns).
#include <functional>
#include <memory>
#include <vector>

#include "avlayer/CAvEncoder.h"
#include "avlayer/TAvTurns.h"
#include "avlayer/TAvWorkThread.h"

class CAvTurnEncoders {
 public:
  // Hands one packet on; 0, or an AVERROR that ends the run (AVERROR_EXIT: downstream stopped).
  using Deliver = std::function<int(const AVPacket& packet)>;

  explicit CAvTurnEncoders(Deliver deliver);
  ~CAvTurnEncoders();
  CAvTurnEncoders(const CAvTurnEncoders&) = delete;
  CAvTurnEncoders& operator=(const CAvTurnEncoders&) = delete;

  // Opens the encoders of `settings` (before Start, or after Reset). With `turns`, as many as
  // UCodecThreads counts for the picture and a group of the key-frame interval (the encoder's
  // own when the settings leave it) take groups in turn, one thread each, if the encoder holds no
  // picture back; otherwise one encoder has the threads of the settings. 0 or an AVERROR.
  int Open(const SAvVideoSettings& settings, bool turns);
  // The first encoder's context: every encoder has the same time base, size and format.
  const AVCodecContext* Context() const { return mLanes.empty() ? nullptr : mLanes.front()->encoder.Context(); }
  // The encoders that take turns, and the pictures of each turn (0: one encoder, no turns).
  int Encoders() const { return static_cast<int>(mLanes.size()); }
  int GroupLength() const { return mGroupLength; }

  // Starts the encoding threads; the stream begins with the first group.
  void Start();
  // Queues `frame` for the encoder whose group it falls in (null: drains every encoder), waiting
  // while that encoder's room is full; 0 or the first error of the work.
  int Push(const AVFrame* frame);
  // Waits until every encoder has taken what was queued; 0 or the first error.
  int Wait();
  // Drops the pictures that wait and lets go of an encoder waiting for its turn (a flush).
  void Drop();
  // Drops, waits until no encoder has a picture in hand and forgets the errors and the turn.
  void Reset();
  // Drops and ends the threads.
  void Stop();

 private:
  struct SLane {
    size_t index = 0;  // in mLanes and in the turns
    CAvEncoder encoder;
    std::unique_ptr<TAvWorkThread<AVFrame>> thread;
    TAvPtr<AVPacket> packet{av_packet_alloc()};
    int taken = 0;  // pictures of the lane's group encoded (its thread's)
  };

  // The work of a lane's thread: one picture (null: the drain) in, its packets on in turn.
  int Encode(SLane& lane, const AVFrame* frame);
  // Lanes for `count` encoders, each with room for `depth` pictures.
  void MakeLanes(size_t count, size_t depth);
  // The stream starts again at the first group; the threads have nothing in hand.
  void Restart();

  const Deliver mDeliver;
  std::vector<std::unique_ptr<SLane>> mLanes;
  int mGroupLength = 0;
  int64_t mPushed = 0;  // pictures pushed since the stream began (the streaming thread's)
  bool mStarted = false;
  TAvTurns<TAvPtr<AVPacket>> mTurns;
};
