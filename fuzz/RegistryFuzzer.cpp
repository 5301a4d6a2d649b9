// The registry on any hive file: the calls hold their size and handle rules, a change writes a
// hive that reads back as the same tree of keys, and every call stays cheap however the file is
// made (libFuzzer's time-out catches a slow one).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "win32/Registry.h"

namespace {

constexpr std::size_t kMaxKeysWalked = 2000;

// The names of the key's sub-keys and theirs, depth first, as paths from the key.
void Walk(HKEY key, const std::string& path, std::vector<std::string>& paths) {
  for (DWORD index = 0; paths.size() < kMaxKeysWalked; ++index) {
    char name[300];
    DWORD size = sizeof name;
    const LONG error = RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) return;
    FUZZ_CHECK(error == ERROR_SUCCESS && size == std::strlen(name));
    const std::string child = path.empty() ? name : path + "\\" + name;
    paths.push_back(child);
    HKEY opened = nullptr;
    if (RegOpenKeyExA(key, name, 0, KEY_READ, &opened) != ERROR_SUCCESS) continue;  // too deep
    Walk(opened, child, paths);
    RegCloseKey(opened);
  }
}

std::vector<std::string> Tree() {
  std::vector<std::string> paths;
  Walk(HKEY_CURRENT_USER, "", paths);
  return paths;
}

void Query(HKEY key, const std::string& name, DWORD room) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return;
  std::vector<BYTE> data(room + 1);  // never null: a null buffer asks for the size only
  DWORD given = room;
  const LONG error = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &given);
  FUZZ_CHECK(given == size && (error == ERROR_SUCCESS) == (room >= size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::Initialize(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string subKey = input.ConsumeRandomLengthString(64);
  const std::string valueName = input.ConsumeRandomLengthString(16);
  const auto room = input.ConsumeIntegralInRange<DWORD>(0, 64);
  const std::string hive = input.ConsumeRemainingBytesAsString();
  fuzz::Write("Zelkin/registry.reg", hive.data(), hive.size());

  const std::vector<std::string> before = Tree();
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    Query(key, valueName, room);
    RegCloseKey(key);
  }
  // A value of the root's "Software" changes no key: the rewritten hive has the same tree.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    const DWORD number = 1;
    FUZZ_CHECK(RegSetValueExA(key, "Fuzzed", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4) ==
               ERROR_SUCCESS);
    Query(key, "Fuzzed", room);
    RegCloseKey(key);
  }
  if (before.size() < kMaxKeysWalked) FUZZ_CHECK(Tree() == before);
  return 0;
}
