#pragma once
// Stands in for the desktop's opener (LX_SHELL_OPEN) for the lifetime of the object and records
// the arguments each start receives.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "testsupport/TestFolders.h"

class ShellRecorder {
 public:
  ShellRecorder() {
    // The arguments, NUL-terminated, after their count; moved into place when complete.
    mFolder.Write("recorder",
                  "#!/bin/sh\n"
                  "out=\"$LX_SHELL_RECORD\"\n"
                  "printf '%s\\n' \"$#\" > \"$out.part\"\n"
                  "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
                  "mv \"$out.part\" \"$out\"\n");
    chmod(mFolder.File("recorder").c_str(), 0700);
  }

  // The arguments of the next start, after waiting for it to finish (at most ten seconds);
  // empty when none came.
  std::vector<std::string> Arguments() const {
    WaitForRecord();
    const std::string record = mFolder.Read("record");
    unlink(mFolder.File("record").c_str());
    const std::size_t newline = record.find('\n');
    if (newline == std::string::npos) return {};
    std::vector<std::string> arguments;
    for (std::size_t start = newline + 1; start < record.size();) {
      const std::size_t end = record.find('\0', start);
      arguments.push_back(record.substr(start, end - start));
      start = end + 1;
    }
    if (std::to_string(arguments.size()) != record.substr(0, newline)) return {};
    return arguments;
  }

 private:
  // The record is moved into the folder whole: its arrival ends the wait.
  void WaitForRecord() const {
    const int folder = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(folder, mFolder.Path().c_str(), IN_MOVED_TO);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pollfd heard{folder, POLLIN, 0};
    while (!mFolder.Exists("record")) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&heard, 1, static_cast<int>(left.count())) <= 0) break;
      char events[4096];
      if (read(folder, events, sizeof events) < 0) break;
    }
    close(folder);
  }

  TempFolder mFolder;
  ScopedEnvironment mOpener{"LX_SHELL_OPEN", mFolder.File("recorder").c_str()};
  ScopedEnvironment mRecord{"LX_SHELL_RECORD", mFolder.File("record").c_str()};
};
