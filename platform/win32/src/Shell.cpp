#include "win32/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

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

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR target, LPCSTR parameters, LPCSTR folder, INT) {
  if ((operation && std::strcmp(operation, "open") != 0) || !IsEmpty(parameters) || !IsEmpty(folder))
    return Result(SE_ERR_NOASSOC);
  const std::string argument = IsEmpty(target) ? "" : Argument(target);
  if (argument.empty()) return Result(SE_ERR_FNF);
  std::string program = Opener();
  char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
    return Result(SE_ERR_FNF);
  // The opener may outlive the caller's interest; reap it without blocking the caller.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return Result(33);
}
