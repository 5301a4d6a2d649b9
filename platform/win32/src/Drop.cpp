#include <cstring>

#include "THandleTable.h"
#include "win32/Shell.h"

namespace {

struct DropFiles {
  std::vector<std::string> paths;
};

THandleTable<DropFiles> sDrops;

constexpr UINT kCountIndex = 0xFFFFFFFF;

}  // namespace

HDROP CreateDropFiles(const std::vector<std::string>& paths) {
  return reinterpret_cast<HDROP>(sDrops.Add(std::make_unique<DropFiles>(DropFiles{paths})));
}

UINT DragQueryFileA(HDROP handle, UINT index, LPSTR buffer, UINT size) {
  const DropFiles* drop = sDrops.Find(handle);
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

void DragFinish(HDROP handle) { sDrops.Delete(handle); }
