/*
 * Registers the modules of the application's folder by running lx-regsvr once for each path found.
 * The constructor does all the work: it fills a directory tree and Execute descends it, starting
 * one process for each leaf.
 */
#include "mediaruntime/StFilterRegistration.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "uikit/CDirectoryPath.h"
#include "uikit/UDirectoryUtils.h"

extern char** environ;

namespace {

// The path goes to the tool as one argument, so no file name can become part of a command.
void Start(const char* tool, const char* module, bool wait) {
  std::string program = tool, argument = module;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return;
  if (wait) {
    waitpid(child, nullptr, 0);
    return;
  }
  // A child nobody waits for would stay a zombie, so a detached thread collects it while the
  // caller goes on.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

StFilterRegistration::StFilterRegistration(bool wait) : mWait(wait) {
  const CString folder = UDirectoryUtils::GetAppDirectory();
  if (folder.IsEmpty()) return;
  CDirectoryPath modules(folder);
  modules.Populate("so");
  Execute(folder + "lx-regsvr", &modules);
}

void StFilterRegistration::Execute(const char* tool, CPath* path) {
  if (!tool || !path) return;
  auto* folder = path->IsDir() ? dynamic_cast<CDirectoryPath*>(path) : nullptr;
  if (!folder) return Start(tool, path->GetFilePath(), mWait);
  // Subfolders come back through Execute, and null entries end at its first check.
  for (int i = 0; i < folder->GetPathCount(); ++i) Execute(tool, folder->GetPath(i));
}
