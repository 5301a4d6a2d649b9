#pragma once
// Lanes that work on groups of a stream at once and hand on what they make in the stream's order:
// lane i takes groups i, i + lanes, i + 2 lanes ..., and only the group that has the turn hands on;
// a later group's outputs are kept until its turn comes, and a lane that keeps `bound` of them
// waits for it. A lane whose group is complete waits for its turn, hands on what it kept and
// passes the turn to the next group. The encoders in turn keep packets, the decoders in turn
// pictures.
//
// Threads: each lane calls HandOn and EndGroup from its own thread, one thread per lane; Restart
// only while no lane works; Abandon from any thread. mLock guards the turn, the kept outputs and
// the abandoning; it is never held while an output is handed on.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

template <typename Item>
class TAvTurns {
 public:
  // Hands one output on; 0, or a result that ends the lane's work.
  using Deliver = std::function<int(Item& item)>;

  explicit TAvTurns(Deliver deliver) : mDeliver(std::move(deliver)) {}

  // The stream starts again at the first group with `lanes` lanes, each keeping at most `bound`
  // outputs before its turn; what was kept goes.
  void Restart(size_t lanes, size_t bound = std::numeric_limits<size_t>::max());
  size_t Lanes() const { return mLanes.size(); }
  // An output of the lane's group: handed on while the group has the turn (what was kept first),
  // else kept, waiting for the turn while the lane keeps `bound`.
  int HandOn(size_t lane, Item item);
  // The lane's group is complete: waits for its turn, hands on what was kept and passes the turn;
  // the lane goes on to its next group.
  int EndGroup(size_t lane);
  // Lanes waiting for their turn give up, with `error` where it is the first (0: a drop or a stop,
  // which is no failure), until the next Restart.
  void Abandon(int error);

 private:
  struct SLane {
    int64_t group = 0;        // the group the lane works on (its thread's)
    std::vector<Item> kept;  // mLock: outputs of the group before its turn
  };

  // Caller holds `lock`: waits until the lane's group has the turn; false when abandoned.
  bool AwaitTurn(std::unique_lock<std::mutex>& lock, const SLane& lane);
  int DeliverAll(std::vector<Item>& items);

  const Deliver mDeliver;
  std::vector<SLane> mLanes;
  size_t mBound = 0;
  std::mutex mLock;
  std::condition_variable mTurnPassed;
  int64_t mTurn = 0;        // mLock: the group whose outputs are handed on now
  bool mAbandoned = false;  // mLock
  int mFailure = 0;         // mLock: the first error of a lane, which the others give up with
};

template <typename Item>
void TAvTurns<Item>::Restart(size_t lanes, size_t bound) {
  const std::lock_guard lock(mLock);
  mLanes.clear();
  mLanes.resize(lanes);
  for (size_t i = 0; i < lanes; ++i) mLanes[i].group = static_cast<int64_t>(i);
  mBound = bound;
  mTurn = 0;
  mAbandoned = false;
  mFailure = 0;
}

template <typename Item>
bool TAvTurns<Item>::AwaitTurn(std::unique_lock<std::mutex>& lock, const SLane& lane) {
  mTurnPassed.wait(lock, [&] { return mTurn == lane.group || mAbandoned; });
  return !mAbandoned;
}

template <typename Item>
int TAvTurns<Item>::HandOn(size_t index, Item item) {
  SLane& lane = mLanes[index];
  std::vector<Item> kept;
  {
    std::unique_lock lock(mLock);
    if (lane.group != mTurn && lane.kept.size() < mBound) {
      lane.kept.push_back(std::move(item));
      return 0;
    }
    // Dropped work is no failure: only another lane's error is passed on.
    if (!AwaitTurn(lock, lane)) return mFailure;
    kept.swap(lane.kept);
  }
  const int result = DeliverAll(kept);
  return result != 0 ? result : mDeliver(item);
}

template <typename Item>
int TAvTurns<Item>::EndGroup(size_t index) {
  SLane& lane = mLanes[index];
  std::vector<Item> kept;
  {
    std::unique_lock lock(mLock);
    if (!AwaitTurn(lock, lane)) return mFailure;
    kept.swap(lane.kept);
  }
  if (const int result = DeliverAll(kept); result != 0) return result;
  {
    const std::lock_guard lock(mLock);
    mTurn = lane.group + 1;
  }
  mTurnPassed.notify_all();
  lane.group += static_cast<int64_t>(mLanes.size());
  return 0;
}

template <typename Item>
void TAvTurns<Item>::Abandon(int error) {
  {
    const std::lock_guard lock(mLock);
    mAbandoned = true;
    if (mFailure == 0) mFailure = error;
  }
  mTurnPassed.notify_all();
}

template <typename Item>
int TAvTurns<Item>::DeliverAll(std::vector<Item>& items) {
  for (Item& item : items)
    if (const int result = mDeliver(item); result != 0) return result;
  items.clear();
  return 0;
}
