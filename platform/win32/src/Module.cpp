/*
 * Carries the Windows module calls on the dlopen family. An HMODULE here is the dlopen handle
 * itself, so it goes straight to dlsym, dlclose and dlinfo. A null module means the running
 * executable to GetModuleFileNameA, while GetProcAddress and FreeLibrary refuse it. Failures are
 * reported through SetLastError.
 */
#include "win32/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32/Error.h"
#include "win32/Folders.h"

namespace {

struct NameMapping {
  const char* windowsName;
  const char* fileName;
};

constexpr NameMapping kNameMap[] = {
    {"wmvcore.dll", "libwmformat.so"},
};

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The table goes first, because its names would also match the general rule. "Foo.DLL" becomes
// "libfoo.so"; a name without the suffix, or ".dll" alone, comes back with its case unchanged.
std::string LibraryFileName(const std::string& name) {
  const std::string lowered = Lowered(name);
  for (const NameMapping& mapping : kNameMap)
    if (lowered == mapping.windowsName) return mapping.fileName;
  const std::string suffix = ".dll";
  if (lowered.size() > suffix.size() && lowered.compare(lowered.size() - suffix.size(), suffix.size(), suffix) == 0)
    return "lib" + lowered.substr(0, lowered.size() - suffix.size()) + ".so";
  return name;
}

// A name with a slash is used as it stands. With no application folder the result is empty, which
// LoadLibraryA treats as not found, so a bare name never reaches dlopen's own search.
std::string LibraryPath(const char* name) {
  if (std::strchr(name, '/')) return name;
  const std::string folder = GetApplicationFolder();
  return folder.empty() ? "" : folder + LibraryFileName(name);
}

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path silently, so a completely filled buffer counts as failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return "";
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string ModulePath(HMODULE module) {
  if (!module) return ExecutablePath();
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return "";
  return map->l_name;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
  const std::string path = name && *name ? LibraryPath(name) : "";
  void* handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) SetLastError(ERROR_MOD_NOT_FOUND);
  return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  void* symbol = module && name ? dlsym(module, name) : nullptr;
  if (!symbol) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (!module || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::string path = ModulePath(module);
  // The terminator needs room too: a path of 10 characters takes a size of 11. A shorter buffer
  // gets an empty string, not a cut path.
  if (path.empty() || path.size() >= size) {
    buffer[0] = '\0';
    SetLastError(path.empty() ? ERROR_MOD_NOT_FOUND : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}
