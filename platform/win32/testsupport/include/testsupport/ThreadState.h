#pragma once
// What the kernel says of a thread of this process, for a test that must know a thread has gone
// to sleep inside a call that has to block, instead of sleeping a while and hoping.
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

// The calling thread's id, for IsSleeping.
inline pid_t CurrentThreadId() { return gettid(); }

// Whether the thread sleeps in a wait (state S in /proc: a futex, a read, a sleep).
inline bool IsSleeping(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), {});
  const std::size_t nameEnd = text.rfind(')');  // the state follows the name in parentheses
  return nameEnd != std::string::npos && nameEnd + 2 < text.size() && text[nameEnd + 2] == 'S';
}
