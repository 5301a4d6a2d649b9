#pragma once
// For the tests of files kept parsed in memory: the file clock, changes made by another process,
// and a count of whole-file reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "win32/AtomicFile.h"

// Waits (at most five seconds) until the file clock has passed the file's last change: from then
// on a same-size change can only be told by the file's times.
inline void WaitForFileClock(const std::string& path) {
  const auto timeOf = [](const timespec& time) { return std::pair(time.tv_sec, time.tv_nsec); };
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  timespec now{};
  while (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 && timeOf(now) <= timeOf(info.st_ctim)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the file clock stands still";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

inline void InChildProcess(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

// Counts the whole-file reads of the process while it lives.
class FileReadCounter {
 public:
  FileReadCounter() {
    sReads = 0;
    SetFileReadHook([](const std::string&) { ++sReads; });
  }
  FileReadCounter(const FileReadCounter&) = delete;
  FileReadCounter& operator=(const FileReadCounter&) = delete;
  ~FileReadCounter() { SetFileReadHook(nullptr); }

  int Reads() const { return sReads; }

 private:
  static inline std::atomic<int> sReads{0};
};
