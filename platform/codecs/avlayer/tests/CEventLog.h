#pragma once
// Events that a test's threads record in the order they happen, and a wait for one of them.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class CEventLog {
 public:
  void Log(const std::string& event) {
    const std::lock_guard lock(mLock);
    mEvents.push_back(event);
    mChanged.notify_all();
  }
  void Await(const std::string& event) {
    std::unique_lock lock(mLock);
    mChanged.wait(lock, [&] { return Has(event); });
  }
  bool Logged(const std::string& event) {
    const std::lock_guard lock(mLock);
    return Has(event);
  }
  std::vector<std::string> Events() {
    const std::lock_guard lock(mLock);
    return mEvents;
  }

 private:
  bool Has(const std::string& event) const { return std::find(mEvents.begin(), mEvents.end(), event) != mEvents.end(); }

  std::mutex mLock;
  std::condition_variable mChanged;
  std::vector<std::string> mEvents;
};
