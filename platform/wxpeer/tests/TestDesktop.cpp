/*
 * Each guard here swaps process-wide state, an environment variable or descriptor 2, in its
 * constructor and puts the saved one back when destroyed, so nested guards must end in reverse
 * order.
 */
#include "WxTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace wxtest {

void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::path written = file;
  written += "." + std::to_string(getpid());
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // rename.
  std::ofstream(written) << text;
  std::filesystem::rename(written, file);
}

StPinnedDesktop::StPinnedDesktop(const std::string& name, const std::string& settings) {
  // Stays disengaged when the variable is unset, so the destructor unsets it again instead of
  // leaving it empty.
  if (const char* config = std::getenv("XDG_CONFIG_HOME")) mSaved = config;
  const std::filesystem::path folder = std::filesystem::current_path() / name;
  WriteWhole(folder / "gtk-3.0" / "settings.ini", "[Settings]\n" + settings);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

StPinnedDesktop::~StPinnedDesktop() {
  if (mSaved) setenv("XDG_CONFIG_HOME", mSaved->c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

StCapturedErrors::StCapturedErrors()
    : mFile(std::filesystem::temp_directory_path() / ("lx-errors-" + std::to_string(getpid()))), mSaved(dup(2)) {
  const int file = open(mFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, 2);
  close(file);
}

StCapturedErrors::~StCapturedErrors() {
  Restore();
  std::filesystem::remove(mFile);
}

void StCapturedErrors::Restore() {
  // After Text() has restored, -1 makes the destructor's call do nothing, so no descriptor is
  // closed twice.
  if (mSaved < 0) return;
  dup2(mSaved, 2);
  close(mSaved);
  mSaved = -1;
}

std::string StCapturedErrors::Text() {
  Restore();
  std::ifstream in(mFile);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace wxtest
