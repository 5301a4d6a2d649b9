/*
 * Holds the files of a drop behind a handle and answers queries about them. CreateDropFiles stores
 * the paths and the point in a handle table, the query functions look them up there, and
 * DragFinish removes the entry. DragAcceptFiles marks a window as a drop target in its extended
 * style and tells the backend.
 */
#include <cstring>

#include "THandleTable.h"
#include "WindowCore.h"
#include "win32/WindowBackend.h"
#include "win32/Shell.h"

namespace {

struct DropFiles {
  std::vector<std::string> paths;
  POINT point;
};

THandleTable<DropFiles> sDrops;

constexpr UINT kCountIndex = 0xFFFFFFFF;

}  // namespace

HDROP CreateDropFiles(const std::vector<std::string>& paths, POINT point) {
  return reinterpret_cast<HDROP>(sDrops.Add(std::make_unique<DropFiles>(DropFiles{paths, point})));
}

void DragAcceptFiles(HWND window, BOOL accept) {
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
  const DWORD wanted = accept ? exStyle | WS_EX_ACCEPTFILES : exStyle & ~WS_EX_ACCEPTFILES;
  // An unchanged style ends the call, so the backend is not told twice about the same state.
  if (!IsWindow(window) || wanted == exStyle) return;
  SetWindowLongPtr(window, GWL_EXSTYLE, static_cast<LONG_PTR>(wanted));
  wincore::CallOnWindowThread(window, [window, accept] {
    GetWindowBackend().WindowAcceptsFiles(window, accept != FALSE);
    return LRESULT{0};
  });
}

BOOL DragQueryPoint(HDROP handle, POINT* point) {
  const DropFiles* drop = sDrops.Find(handle);
  if (!drop || !point) return FALSE;
  *point = drop->point;
  return TRUE;  // only client areas take drops
}

UINT DragQueryFileA(HDROP handle, UINT index, LPSTR buffer, UINT size) {
  const DropFiles* drop = sDrops.Find(handle);
  if (!drop) return 0;
  if (index == kCountIndex) return static_cast<UINT>(drop->paths.size());
  if (index >= drop->paths.size()) return 0;
  const std::string& path = drop->paths[index];
  if (!buffer) return static_cast<UINT>(path.size());
  // The NUL needs room too: "/a/b" takes a size of 5. A smaller buffer gets an empty string and
  // the result 0, never a cut path.
  if (size <= path.size()) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<UINT>(path.size());
}

void DragFinish(HDROP handle) { sDrops.Delete(handle); }
