#include "WxTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace wxtest {

void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::path written = file;
  written += "." + std::to_string(getpid());
  std::ofstream(written) << text;
  std::filesystem::rename(written, file);
}

void PinDesktop(const std::string& name, const std::string& settings) {
  const std::filesystem::path folder = std::filesystem::current_path() / name;
  WriteWhole(folder / "gtk-3.0" / "settings.ini", "[Settings]\n" + settings);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

}  // namespace wxtest
