#include <cstring>
#include <mutex>
#include <set>

#include "win32/Shell.h"

namespace {

struct DropFiles {
  std::vector<std::string> paths;
};

std::mutex sDropsMutex;
std::set<DropFiles*> sDrops;

const DropFiles* Find(HDROP handle) {
  auto* drop = reinterpret_cast<DropFiles*>(handle);
  const std::lock_guard lock(sDropsMutex);
  return sDrops.count(drop) ? drop : nullptr;
}

constexpr UINT kCountIndex = 0xFFFFFFFF;

}  // namespace

HDROP CreateDropFiles(const std::vector<std::string>& paths) {
  auto* drop = new DropFiles{paths};
  const std::lock_guard lock(sDropsMutex);
  sDrops.insert(drop);
  return reinterpret_cast<HDROP>(drop);
}

UINT DragQueryFileA(HDROP handle, UINT index, LPSTR buffer, UINT size) {
  const DropFiles* drop = Find(handle);
  if (!drop) return 0;
  if (index == kCountIndex) return static_cast<UINT>(drop->paths.size());
  if (index >= drop->paths.size()) return 0;
  const std::string& path = drop->paths[index];
  if (!buffer) return static_cast<UINT>(path.size());
  if (size <= path.size()) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<UINT>(path.size());
}

void DragFinish(HDROP handle) {
  auto* drop = reinterpret_cast<DropFiles*>(handle);
  {
    const std::lock_guard lock(sDropsMutex);
    if (!sDrops.erase(drop)) return;
  }
  delete drop;
}
