#include "win32/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "win32/Handle.h"
#include "win32/Thread.h"

extern char** environ;

namespace {

HINSTANCE Result(LONG_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

bool IsEmpty(LPCSTR text) { return !text || !*text; }

std::string Argument(std::string target) {
  if (target.size() >= 2 && target.front() == '"' && target.back() == '"')
    target = target.substr(1, target.size() - 2);
  if (!target.empty() && target.front() == '-') target = "./" + target;
  return target;
}

std::string Opener() {
  const char* overridden = std::getenv("LX_SHELL_OPEN");
  return overridden && *overridden ? overridden : "xdg-open";
}

// The opener may outlive the caller's interest: it is waited for on a thread of its own.
DWORD Reap(LPVOID child) {
  const std::unique_ptr<pid_t> pid(static_cast<pid_t*>(child));
  waitpid(*pid, nullptr, 0);
  return 0;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR target, LPCSTR parameters, LPCSTR folder, INT) {
  if ((operation && std::strcmp(operation, "open") != 0) || !IsEmpty(parameters) || !IsEmpty(folder))
    return Result(SE_ERR_NOASSOC);
  const std::string argument = IsEmpty(target) ? "" : Argument(target);
  if (argument.empty()) return Result(SE_ERR_FNF);
  // The reaper is made before the opener is started, so that a refused thread starts nothing.
  auto reaped = std::make_unique<pid_t>(0);
  HANDLE reaper = CreateThread(nullptr, 0, &Reap, reaped.get(), CREATE_SUSPENDED, nullptr);
  if (!reaper) return Result(SE_ERR_OOM);
  std::string program = Opener();
  char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
  const bool started = posix_spawnp(reaped.get(), program.c_str(), nullptr, nullptr, argv, environ) == 0;
  if (started) {
    reaped.release();  // the reaper's now
    ResumeThread(reaper);
  }
  CloseHandle(reaper);  // a reaper still suspended is let go without running
  return Result(started ? 33 : SE_ERR_FNF);
}
