// lx-regsvr <module.so> [-u]: loads an in-process server module and calls its
// DllRegisterServer, or DllUnregisterServer with -u. Exit status 0 on success, 1 when the module
// cannot be loaded or its call fails, 2 for a wrong command line.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "com/InprocServer.h"
#include "win32/Registry.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Request {
  std::string module;
  bool unregister = false;
};

bool ParseArguments(int argc, char** argv, Request& request) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-u") == 0)
      request.unregister = true;
    else if (argv[i][0] == '-' || !request.module.empty())
      return false;
    else
      request.module = argv[i];
  }
  return !request.module.empty();
}

int Run(const Request& request) {
  // Loaded by its canonical path: a bare file name is the file in the current folder, never one
  // found on the library search path.
  const std::string path = CanonicalModulePath(request.module.c_str());
  if (path.empty()) {
    std::fprintf(stderr, "lx-regsvr: %s is not a module file\n", request.module.c_str());
    return kFailed;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "lx-regsvr: cannot load %s: %s\n", path.c_str(), dlerror());
    return kFailed;
  }
  const char* entryName = request.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const auto entry = reinterpret_cast<DllRegisterServerFunction>(dlsym(module, entryName));
  if (!entry) {
    std::fprintf(stderr, "lx-regsvr: %s has no %s\n", path.c_str(), entryName);
    return kFailed;
  }
  // Its classes' keys and values go to the file in one rewrite, not one each.
  HRESULT result = E_FAIL;
  if (const LONG error = RegGatherChanges(HKEY_CLASSES_ROOT, [&] { result = entry(); })) {
    std::fprintf(stderr, "lx-regsvr: the class registry cannot be written (error %ld)\n", static_cast<long>(error));
    return kFailed;
  }
  if (FAILED(result)) {
    std::fprintf(stderr, "lx-regsvr: %s of %s failed (0x%08X)\n", entryName, path.c_str(),
                 static_cast<unsigned>(result));
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (!ParseArguments(argc, argv, request)) {
    std::fprintf(stderr, "usage: lx-regsvr <module.so> [-u]\n");
    return kUsage;
  }
  return Run(request);
}
