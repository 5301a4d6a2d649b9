/*
 * Works out where the program's files and the user's settings live, and creates folders. The
 * application folder comes from LX_APP_DIR or else from the running executable. The data folder is
 * built in steps from the configuration folder through the maker's folder. Paths end in '/', so
 * callers can append a name directly, and an empty string means that no folder was found.
 */
#include "win32/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "win32/Error.h"

namespace {

constexpr const char* kMakerName = "Zelkin";
constexpr const char* kProgramName = "Lustrex";

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when the user has no entry, so found must be checked as well. The
  // entry's strings live in buffer, which has to outlast the copy.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_dir ? found->pw_dir : "";
  return "";
}

// XDG_CONFIG_HOME counts only when absolute; otherwise ~/.config.
std::string ConfigFolder() {
  std::string config = Environment("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') return WithSlash(config);
  const std::string home = HomeFolder();
  return home.empty() ? "" : WithSlash(home) + ".config/";
}

std::string ExecutableFolder() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink adds no NUL and cuts silently, so a completely filled buffer is taken as a cut path
  // and refused.
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return "";
  const std::string path(buffer.data(), static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::string GetApplicationFolder() {
  const std::string overridden = Environment("LX_APP_DIR");
  return overridden.empty() ? ExecutableFolder() : WithSlash(overridden);
}

std::string GetMakerFolder() {
  const std::string config = ConfigFolder();
  return config.empty() ? "" : config + kMakerName + "/";
}

std::string GetDataFolder() {
  const std::string maker = GetMakerFolder();
  if (maker.empty()) return "";
  const std::string folder = maker + kProgramName + "/";
  // Asking for the folder also creates it, with access for the user alone where a part is new.
  return CreateFolderPath(folder, 0700) ? folder : "";
}

bool CreateFolderPath(const std::string& folder, unsigned mode) {
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // Creates the parents first: "/a/b/" tries "/a", "/a/b" and "/a/b/". The search starts at 1 to
  // skip the root's slash, and a part that already exists is fine.
  for (std::size_t end = folder.find('/', 1); ; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
      SetLastError(ErrorFromErrno(errno));
      return false;
    }
    if (end == std::string::npos) break;
  }
  // EEXIST is also reported for a plain file, so the end result is checked to be a directory.
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
