#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "WindowCore.h"
#include "win32/Thread.h"
#include "win32/WindowBackend.h"

// A paint's device context: the window and what the backend draws on.
struct HDC__ {
  HWND window;
  void* context;
};

namespace {

std::mutex sPaintLock;
std::unordered_set<HDC>& PaintDcs() {
  static auto* dcs = new std::unordered_set<HDC>;
  return *dcs;
}

HDC__* FindDc(HDC dc) {
  std::lock_guard lock(sPaintLock);
  return PaintDcs().count(dc) ? dc : nullptr;
}

bool NeedsPaintLocked(const wincore::SWindow& window, DWORD thread) {
  return window.thread == thread && !window.peer && !IsRectEmpty(&window.update);
}

// Depth first, parents before children; hidden windows hide their subtree.
HWND FindInTreeLocked(const std::vector<HWND>& windows, DWORD thread, HWND filter) {
  for (HWND handle : windows) {
    const wincore::SWindow* window = wincore::FindLocked(handle);
    if (!window || !(window->style & WS_VISIBLE)) continue;
    if (NeedsPaintLocked(*window, thread) && (!filter || handle == filter)) return handle;
    if (HWND found = FindInTreeLocked(window->children, thread, handle == filter ? nullptr : filter))
      return found;
  }
  return nullptr;
}

}  // namespace

namespace wincore {

HWND FindWindowToPaint(HWND filter) {
  std::lock_guard lock(TableLock());
  return FindInTreeLocked(TopLevelLocked(), GetCurrentThreadId(), filter);
}

}  // namespace wincore

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
  RECT area{};
  DWORD thread = 0;
  {
    std::lock_guard lock(wincore::TableLock());
    wincore::SWindow* found = wincore::FindLocked(window);
    if (!found) return FALSE;
    const RECT client = wincore::ClientRectLocked(*found);
    if (rect ? !IntersectRect(&area, rect, &client) : (area = client, IsRectEmpty(&area)))
      return TRUE;
    UnionRect(&found->update, &found->update, &area);
    found->erase = found->erase || erase;
    thread = found->thread;
  }
  GetWindowBackend().WindowInvalidated(window, area, erase != FALSE);
  wincore::WakeThread(thread);
  return TRUE;
}

// The update area is kept as one bounding rectangle: a part validated inside it stays due.
BOOL ValidateRect(HWND window, LPCRECT rect) {
  std::lock_guard lock(wincore::TableLock());
  wincore::SWindow* found = wincore::FindLocked(window);
  if (!found) return FALSE;
  RECT covered{};
  if (!rect || (IntersectRect(&covered, rect, &found->update) &&
                std::equal(&covered.left, &covered.bottom + 1, &found->update.left))) {
    SetRectEmpty(&found->update);
    found->erase = false;
  }
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  const auto [due, peer] = wincore::ReadWindow(
      window, std::pair<bool, bool>{false, false}, [](const wincore::SWindow& w) {
        return std::pair<bool, bool>{!IsRectEmpty(&w.update), w.peer != nullptr};
      });
  if (!due || !IsWindowVisible(window)) return IsWindow(window);
  if (peer) {
    GetWindowBackend().UpdateWindow(window);
  } else {
    SendMessage(window, WM_PAINT, 0, 0);
    ValidateRect(window, nullptr);
  }
  return TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  if (!paint || !wincore::IsOwnWindow(window)) return nullptr;
  *paint = PAINTSTRUCT{};
  bool erase = false;
  {
    std::lock_guard lock(wincore::TableLock());
    wincore::SWindow* found = wincore::FindLocked(window);
    if (!found) return nullptr;
    paint->rcPaint = found->update;
    erase = found->erase;
    SetRectEmpty(&found->update);
    found->erase = false;
  }
  HDC dc = new HDC__{window, GetWindowBackend().BeginPaintContext(window)};
  {
    std::lock_guard lock(sPaintLock);
    PaintDcs().insert(dc);
  }
  paint->hdc = dc;
  paint->fErase =
      erase && SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  HDC dc = FindDc(paint->hdc);
  if (!dc || dc->window != window) return FALSE;
  {
    std::lock_guard lock(sPaintLock);
    PaintDcs().erase(dc);
  }
  GetWindowBackend().EndPaintContext(window, dc->context);
  delete dc;
  return TRUE;
}

HWND WindowFromDC(HDC dc) {
  const HDC__* found = FindDc(dc);
  return found ? found->window : nullptr;
}

void* GetPaintContext(HDC dc) {
  const HDC__* found = FindDc(dc);
  return found ? found->context : nullptr;
}
