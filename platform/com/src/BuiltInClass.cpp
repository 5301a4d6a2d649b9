#include "com/BuiltInClass.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "BuiltInClasses.h"

namespace {

struct BuiltInClassEntry {
  CLSID clsid;
  BuiltInClassFactory factory;
  const StBuiltInClass* guard;
};

// Guards are mostly static objects of the libraries that provide classes; the table is made on
// first use, so it outlives every guard made during static initialisation.
struct BuiltInClassTable {
  std::mutex lock;
  std::vector<BuiltInClassEntry> entries;  // in registration order
};

BuiltInClassTable& Table() {
  static BuiltInClassTable table;
  return table;
}

}  // namespace

StBuiltInClass::StBuiltInClass(REFCLSID clsid, BuiltInClassFactory factory) {
  BuiltInClassTable& table = Table();
  const std::lock_guard<std::mutex> locked(table.lock);
  table.entries.push_back({clsid, factory, this});
}

StBuiltInClass::~StBuiltInClass() {
  BuiltInClassTable& table = Table();
  const std::lock_guard<std::mutex> locked(table.lock);
  std::erase_if(table.entries, [this](const BuiltInClassEntry& entry) { return entry.guard == this; });
}

BuiltInClassFactory FindBuiltInClass(REFCLSID clsid) {
  BuiltInClassTable& table = Table();
  const std::lock_guard<std::mutex> locked(table.lock);
  const auto latest = std::find_if(table.entries.rbegin(), table.entries.rend(),
                                   [&clsid](const BuiltInClassEntry& entry) { return entry.clsid == clsid; });
  return latest == table.entries.rend() ? nullptr : latest->factory;
}
