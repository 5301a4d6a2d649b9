#pragma once
// What the graph benchmarks share: interface queries, a filter's pins, and filter modules
// registered into a registry of the program's own, gone again with it.
#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "com/InprocServer.h"
#include "com/Runtime.h"
#include "dshow/Graph.h"

namespace bench {

// The interface with one reference, or null.
template <typename T>
T* Query(IUnknown* object, REFIID iid) {
  void* found = nullptr;
  return object && SUCCEEDED(object->QueryInterface(iid, &found)) ? static_cast<T*>(found) : nullptr;
}

// The filter's pins of the direction, each with one reference, in the filter's order.
inline std::vector<IPin*> Pins(IBaseFilter* filter, PIN_DIRECTION direction) {
  std::vector<IPin*> found;
  IEnumPins* pins = nullptr;
  if (FAILED(filter->EnumPins(&pins))) return found;
  for (IPin* pin = nullptr; pins->Next(1, &pin, nullptr) == S_OK;) {
    PIN_DIRECTION actual = PINDIR_INPUT;
    if (SUCCEEDED(pin->QueryDirection(&actual)) && actual == direction)
      found.push_back(pin);
    else
      pin->Release();
  }
  pins->Release();
  return found;
}

inline void ReleaseAll(const std::vector<IPin*>& pins) {
  for (IPin* pin : pins) pin->Release();
}

// The modules registered into a registry in a temporary folder (XDG_CONFIG_HOME), which goes
// with the object.
class StBenchRegistry {
 public:
  explicit StBenchRegistry(std::initializer_list<const char*> modules) {
    char folder[] = "/tmp/lx-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    mFolder = folder;
    setenv("XDG_CONFIG_HOME", mFolder.c_str(), 1);
    mRegistered = true;
    for (const char* module : modules) mRegistered = mRegistered && Register(module);
  }
  StBenchRegistry(const StBenchRegistry&) = delete;
  StBenchRegistry& operator=(const StBenchRegistry&) = delete;
  ~StBenchRegistry() {
    std::error_code ignored;
    if (!mFolder.empty()) std::filesystem::remove_all(mFolder, ignored);
  }
  bool Registered() const { return mRegistered; }
  // A file in the temporary folder.
  std::string File(const std::string& name) const { return mFolder + "/" + name; }

 private:
  static bool Register(const char* path) {
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    const auto entry = module ? reinterpret_cast<DllRegisterServerFunction>(dlsym(module, "DllRegisterServer")) : nullptr;
    return entry && SUCCEEDED(entry());
  }

  std::string mFolder;
  bool mRegistered = false;
};

}  // namespace bench
