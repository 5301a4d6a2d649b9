#pragma once
// Runs a write in a child process that is killed once part of the new file is on disk, as a crash
// or a kill in the middle of a save would leave it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "win32/AtomicFile.h"

// True when the child died by the kill before the write could finish.
inline bool KilledDuringWrite(const std::function<void()>& write) {
  const pid_t child = fork();
  if (child == 0) {
    SetAtomicWriteHook([](std::size_t written, std::size_t total) {
      if (written < total) raise(SIGKILL);
    });
    write();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
