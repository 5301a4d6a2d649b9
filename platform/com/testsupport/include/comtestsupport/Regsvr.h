#pragma once
// Runs programs for a test: lx-regsvr as the build does (a child process that registers into the
// registry of the test's environment), and tools such as the ffmpeg command that make fixtures.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// Runs a program (a path, or a name looked up in PATH) with the arguments, no shell between: its
// exit status, or -1 when it could not be run. Its messages (standard error) are appended to `log`.
inline int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& log) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The tool's exit status, or -1 when it could not be run; its messages are appended to `log`.
inline int RunRegsvr(const std::string& regsvr, const std::vector<std::string>& arguments, const std::string& log) {
  return RunProgram(regsvr, arguments, log);
}
