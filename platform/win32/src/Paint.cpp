#include <algorithm>
#include <mutex>
#include <tuple>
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

// Windows invalidated from another thread than their own. Guarded by the table lock.
std::unordered_set<HWND>& ForeignInvalidatedLocked() {
  static auto* windows = new std::unordered_set<HWND>;
  return *windows;
}

}  // namespace

namespace wincore {

HWND FindWindowToPaint(HWND filter) {
  std::lock_guard lock(TableLock());
  return FindInTreeLocked(TopLevelLocked(), GetCurrentThreadId(), filter);
}

void FlushForeignInvalidations() {
  std::vector<std::tuple<HWND, RECT, bool>> pending;
  {
    std::lock_guard lock(TableLock());
    for (auto it = ForeignInvalidatedLocked().begin(); it != ForeignInvalidatedLocked().end();) {
      wincore::SWindow* window = FindLocked(*it);
      if (window && window->thread != GetCurrentThreadId()) {
        ++it;
        continue;
      }
      if (window) {
        pending.emplace_back(*it, window->foreignUpdate, window->foreignErase);
        SetRectEmpty(&window->foreignUpdate);
        window->foreignErase = false;
      }
      it = ForeignInvalidatedLocked().erase(it);
    }
  }
  for (const auto& [window, area, erase] : pending)
    GetWindowBackend().WindowInvalidated(window, area, erase);
}

}  // namespace wincore

// Never waits for the window's thread: a streaming thread invalidates a video window while the
// UI thread may be waiting for it. The backend hears of it on the window's thread.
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
    if (thread != GetCurrentThreadId()) {
      UnionRect(&found->foreignUpdate, &found->foreignUpdate, &area);
      found->foreignErase = found->foreignErase || erase;
      ForeignInvalidatedLocked().insert(window);
    }
  }
  if (thread == GetCurrentThreadId())
    GetWindowBackend().WindowInvalidated(window, area, erase != FALSE);
  wincore::WakeThread(thread);
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  const auto [update, due] = wincore::ReadWindow(
      window, std::pair<RECT, bool>{RECT{}, false},
      [](const wincore::SWindow& w) { return std::pair<RECT, bool>{w.update, true}; });
  if (!due) return FALSE;
  if (rect) *rect = update;
  return IsRectEmpty(&update) ? FALSE : TRUE;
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
  if (!wincore::IsOwnWindow(window))
    return static_cast<BOOL>(
        wincore::CallOnWindowThread(window, [window] { return LRESULT(UpdateWindow(window)); }));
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
