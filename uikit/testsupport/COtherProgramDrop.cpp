/*
 * Spawns the drop tool as a child process and reads its answer from the exit status.
 */
#include "COtherProgramDrop.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace uitest {

bool COtherProgramDrop::Start(const char* tool, int x, int y, const std::vector<std::string>& paths) {
  // Reaps an earlier tool first, since mDropper holds a single process id.
  Result();
  std::vector<std::string> words{tool, std::to_string(x), std::to_string(y)};
  words.insert(words.end(), paths.begin(), paths.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return posix_spawn(&mDropper, tool, nullptr, nullptr, argv.data(), environ) == 0;
}

int COtherProgramDrop::Result() {
  // Stays -1 when nothing ran, which WIFEXITED does not take for an exit.
  int status = -1;
  if (mDropper > 0 && waitpid(mDropper, &status, 0) == mDropper) mDropper = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace uitest
