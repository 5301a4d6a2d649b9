#pragma once
// Shared by the harnesses: a private folder for the files the loaders read and write (the
// registry, ini files and the data folder live there), the input as a file, and the checks of a
// harness, which stop the run like a crash so that libFuzzer keeps the input.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fuzz {

inline std::string& FolderPath() {
  static std::string path;
  return path;
}

// Points the per-user and the application folders at a new temporary folder, removed at exit.
// Once, from LLVMFuzzerInitialize.
inline void UseTemporaryFolders() {
  char pattern[] = "/tmp/lx-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  FolderPath() = std::string(pattern) + "/";
  setenv("XDG_CONFIG_HOME", FolderPath().c_str(), 1);
  setenv("LX_APP_DIR", FolderPath().c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(FolderPath(), ignored);
  });
}

// The whole LLVMFuzzerInitialize of a harness that writes files.
inline int Initialize() {
  UseTemporaryFolders();
  return 0;
}

inline std::string File(const std::string& name) { return FolderPath() + name; }

inline std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Writes the bytes as the file of that name in the folder (its folders made) and gives its path.
inline std::string Write(const std::string& name, const void* data, std::size_t size) {
  const std::string path = File(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  return path;
}

[[noreturn]] inline void Broken(const char* check, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, check);
  std::abort();
}

}  // namespace fuzz

// A property every input must keep.
#define FUZZ_CHECK(condition) ((condition) ? void(0) : fuzz::Broken(#condition, __FILE__, __LINE__))
