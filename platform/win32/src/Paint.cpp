/*
 * Keeps track of which window areas need painting and gives programs device contexts to paint them
 * with. InvalidateRect grows a window's update rectangle, FindWindowToPaint finds a window that
 * has one, and BeginPaint takes the rectangle and opens a memory DC on the window's stored
 * picture. EndPaint or ReleaseDC then passes the drawn pixels to the backend. Window state is read
 * and changed under the table lock, pictures, DCs and regions under sPaintLock. Backend calls and
 * messages go out after these locks are released.
 */
#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "WindowCore.h"
#include "gdi/GdiObjects.h"
#include "win32/Gdi.h"
#include "win32/Thread.h"
#include "win32/WindowBackend.h"

namespace {

// Guards the window pictures and the window DCs; never held while calling out.
std::mutex sPaintLock;

// The window whose drawing is suspended (LockWindowUpdate), or null. Guarded by the table lock.
HWND sUpdateLocked = nullptr;

// Whether the window or one of its parents is the one locked. Under the table lock.
bool InLockedTreeLocked(const wincore::SWindow& window) {
  for (const wincore::SWindow* at = &window; at; at = at->parent ? wincore::FindLocked(at->parent) : nullptr)
    if (at->handle == sUpdateLocked) return true;
  return false;
}

bool IsUpdateLocked(HWND window) {
  std::lock_guard lock(wincore::TableLock());
  const wincore::SWindow* found = wincore::FindLocked(window);
  return found && sUpdateLocked && InLockedTreeLocked(*found);
}

// A window with a peer is left out, as its painting goes through the backend (see UpdateWindow). A
// locked window keeps its update area, so it comes due again once the lock is lifted.
bool NeedsPaintLocked(const wincore::SWindow& window, DWORD thread) {
  return window.thread == thread && !window.peer && !IsRectEmpty(&window.update) &&
         !(sUpdateLocked && InLockedTreeLocked(window));
}

// Depth first, parents before children; hidden windows hide their subtree.
HWND FindInTreeLocked(const std::vector<HWND>& windows, DWORD thread, HWND filter) {
  for (HWND handle : windows) {
    const wincore::SWindow* window = wincore::FindLocked(handle);
    if (!window || !(window->style & WS_VISIBLE)) continue;
    if (NeedsPaintLocked(*window, thread) && (!filter || handle == filter)) return handle;
    // Below the filter window the filter is dropped, so its descendants match too. With the tree P
    // > C > G and filter C, P is passed over, then C is tried, then G.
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

// Looks only at windows of the calling thread and leaves the update area alone: the same window is
// found again until BeginPaint or ValidateRect empties it.
HWND FindWindowToPaint(HWND filter) {
  std::lock_guard lock(TableLock());
  return FindInTreeLocked(TopLevelLocked(), GetCurrentThreadId(), filter);
}

// Has to run on the thread that owns the windows: entries of other threads stay in the set for
// their own call, and entries of windows that are gone are dropped. The areas are copied out
// first, so that the backend is called without the table lock.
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
    // Clipped to the client area: with a client of 100 x 80, the rectangle (50, 50, 200, 200)
    // leaves (50, 50, 100, 80). If nothing is left there is nothing to paint, which still counts
    // as success.
    if (rect ? !IntersectRect(&area, rect, &client) : (area = client, IsRectEmpty(&area)))
      return TRUE;
    UnionRect(&found->update, &found->update, &area);
    // An erase request sticks until the area is painted or validated; a later call without erase
    // does not take it back.
    found->erase = found->erase || erase;
    thread = found->thread;
    if (thread != GetCurrentThreadId()) {
      // Collected apart from the update area, which may be painted and emptied before the owning
      // thread flushes.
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
  // The caller gets the rectangle even when it is empty; only the return value tells whether
  // anything is due.
  if (rect) *rect = update;
  return IsRectEmpty(&update) ? FALSE : TRUE;
}

// The update area is kept as one bounding rectangle: a part validated inside it stays due.
BOOL ValidateRect(HWND window, LPCRECT rect) {
  std::lock_guard lock(wincore::TableLock());
  wincore::SWindow* found = wincore::FindLocked(window);
  if (!found) return FALSE;
  RECT covered{};
  // Compares the four fields of the intersection with the update area, so the area is cleared only
  // if rect covers all of it. For an update of (0, 0, 100, 100), the rectangle (-10, -10, 200,
  // 200) clears it and (0, 0, 50, 100) changes nothing.
  if (!rect || (IntersectRect(&covered, rect, &found->update) &&
                std::equal(&covered.left, &covered.bottom + 1, &found->update.left))) {
    SetRectEmpty(&found->update);
    found->erase = false;
  }
  return TRUE;
}

// Paints at once instead of waiting for the message loop. A call from another thread is run again
// on the window's own thread, where IsOwnWindow holds and the recursion ends.
BOOL UpdateWindow(HWND window) {
  if (!wincore::IsOwnWindow(window))
    return static_cast<BOOL>(
        wincore::CallOnWindowThread(window, [window] { return LRESULT(UpdateWindow(window)); }));
  const auto [due, peer] = wincore::ReadWindow(
      window, std::pair<bool, bool>{false, false}, [](const wincore::SWindow& w) {
        return std::pair<bool, bool>{!IsRectEmpty(&w.update), w.peer != nullptr};
      });
  // With nothing due, or with the window hidden or locked, there is no painting, and the result
  // only says whether the window exists.
  if (!due || !IsWindowVisible(window) || IsUpdateLocked(window)) return IsWindow(window);
  if (peer) {
    GetWindowBackend().UpdateWindow(window);
  } else {
    SendMessage(window, WM_PAINT, 0, 0);
    // A handler that never calls BeginPaint leaves the update area in place; clearing it here
    // keeps the window from coming due for the same area again.
    ValidateRect(window, nullptr);
  }
  return TRUE;
}

namespace {

// A window's backing picture: 32-bit top-down BGRX rows at the client size. Kept between
// paints, so a window DC taken outside WM_PAINT draws on what the window shows.
struct SSurface {
  HBITMAP bitmap = nullptr;
  BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
};

// A device context handed out for a window: a memory DC on the window's surface.
struct SWindowDc {
  HWND window;
  void* context;  // the backend's paint context, null for GetDC
};

std::unordered_map<HWND, SSurface>& Surfaces() {
  // Never freed, so the map is still there for calls made while the process exits.
  static auto* surfaces = new std::unordered_map<HWND, SSurface>;
  return *surfaces;
}
std::unordered_map<HDC, SWindowDc>& WindowDcs() {
  static auto* dcs = new std::unordered_map<HDC, SWindowDc>;
  return *dcs;
}

// Returns a copy, so callers can use the entry after the lock is released and after the DC is
// removed from the map.
std::optional<SWindowDc> FindDc(HDC dc) {
  std::lock_guard lock(sPaintLock);
  auto found = WindowDcs().find(dc);
  if (found == WindowDcs().end()) return std::nullopt;
  return found->second;
}

// The window's surface at its client size; a new or resized one starts in the face colour.
HBITMAP SurfaceOf(HWND window, SSurface* copy) {
  RECT client{};
  GetClientRect(window, &client);
  // At least one pixel each way, so an empty client area still gets a bitmap. It also makes a
  // fresh entry, with its size of 0 x 0, always differ and be created below.
  const int width = std::max<LONG>(client.right, 1), height = std::max<LONG>(client.bottom, 1);
  std::lock_guard lock(sPaintLock);
  SSurface& surface = Surfaces()[window];
  if (surface.width != width || surface.height != height) {
    if (surface.bitmap) DeleteObject(surface.bitmap);
    BITMAPINFO info{};
    // The negative height makes the first row in memory the top one.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    surface.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    surface.bits = static_cast<BYTE*>(bits);
    surface.width = width;
    surface.height = height;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int i = 0; i < width * height; ++i) {
      // A COLORREF holds red in its lowest byte, while the pixels start with blue. A face of
      // 0x00332211 is stored as the bytes 33, 22, 11, 00.
      surface.bits[i * 4] = static_cast<BYTE>(face >> 16);
      surface.bits[i * 4 + 1] = static_cast<BYTE>(face >> 8);
      surface.bits[i * 4 + 2] = static_cast<BYTE>(face);
      surface.bits[i * 4 + 3] = 0;
    }
  }
  *copy = surface;
  return surface.bitmap;
}

HDC OpenWindowDc(HWND window, void* context) {
  HDC dc = CreateCompatibleDC(nullptr);
  SSurface surface;
  // SurfaceOf takes and releases sPaintLock itself. The lock is not recursive, so it may be taken
  // here only after that call.
  SelectObject(dc, SurfaceOf(window, &surface));
  std::lock_guard lock(sPaintLock);
  WindowDcs()[dc] = {window, context};
  return dc;
}

// Regions of windows (SetWindowRgn), owned. Guarded by sPaintLock.
std::unordered_map<HWND, HRGN>& WindowRegions() {
  static auto* regions = new std::unordered_map<HWND, HRGN>;
  return *regions;
}

// Shows what the DC drew (the part `area` of the surface) and lets the DC go.
bool CloseWindowDc(HWND window, HDC dc, const RECT& area) {
  const std::optional<SWindowDc> found = FindDc(dc);
  // A DC that is unknown or belongs to another window is refused and stays open.
  if (!found || found->window != window) return false;
  SSurface surface;
  {
    std::lock_guard lock(sPaintLock);
    WindowDcs().erase(dc);
    if (auto picture = Surfaces().find(window); picture != Surfaces().end())
      surface = picture->second;
  }
  RECT shown{};
  const RECT whole{0, 0, surface.width, surface.height};
  // While updates are locked the drawing stays in the surface without being shown;
  // LockWindowUpdate invalidates the window when the lock is lifted.
  if (surface.bits && !IsUpdateLocked(window) && IntersectRect(&shown, &area, &whole))
    GetWindowBackend().PresentPixels(window, found->context,
                                     SWindowPixels{surface.width, surface.height, surface.bits, shown});
  // Only the DC goes. The bitmap belongs to the surface map and keeps the picture for the next DC.
  DeleteDC(dc);
  return true;
}

}  // namespace

namespace wincore {

// Drops what is held for a window: picture, region and a pending update lock. The two locks are
// taken one after the other, never nested.
void ReleaseSurface(HWND window) {
  HRGN region = nullptr;
  HBITMAP bitmap = nullptr;
  {
    std::lock_guard lock(sPaintLock);
    if (auto found = Surfaces().find(window); found != Surfaces().end()) {
      bitmap = found->second.bitmap;
      Surfaces().erase(found);
    }
    if (auto found = WindowRegions().find(window); found != WindowRegions().end()) {
      region = found->second;
      WindowRegions().erase(found);
    }
  }
  if (bitmap) DeleteObject(bitmap);
  if (region) DeleteObject(region);
  std::lock_guard lock(TableLock());
  if (sUpdateLocked == window) sUpdateLocked = nullptr;
}

}  // namespace wincore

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
    // Emptied before the erase message and the drawing, so an area invalidated meanwhile is kept
    // for the next paint.
    SetRectEmpty(&found->update);
    found->erase = false;
  }
  HDC dc = OpenWindowDc(window, GetWindowBackend().BeginPaintContext(window));
  paint->hdc = dc;
  // The erase message goes out only if an erase was asked for. fErase stays set when the handler
  // returns 0, which leaves the background to the caller.
  paint->fErase =
      erase && SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // The copy keeps the backend's context at hand after CloseWindowDc has removed the entry. The
  // context is ended last, because presenting the pixels still uses it.
  const std::optional<SWindowDc> found = FindDc(paint->hdc);
  if (!found || found->window != window) return FALSE;
  CloseWindowDc(window, paint->hdc, paint->rcPaint);
  GetWindowBackend().EndPaintContext(window, found->context);
  return TRUE;
}

HDC GetDC(HWND window) {
  // A screen DC is not entered in the map of window DCs, which is how ReleaseDC tells the two
  // apart.
  if (!window || window == GetDesktopWindow()) return gdi::CreateScreenDc();
  return wincore::IsOwnWindow(window) ? OpenWindowDc(window, nullptr) : nullptr;
}

HDC GetWindowDC(HWND window) { return GetDC(window); }

int ReleaseDC(HWND window, HDC dc) {
  // A window DC released without its window is refused: deleting it here would leave its entry in
  // the map and its drawing unshown.
  if (!window || window == GetDesktopWindow()) return !FindDc(dc) && DeleteDC(dc) ? 1 : 0;
  RECT client{};
  GetClientRect(window, &client);
  return CloseWindowDc(window, dc, client) ? 1 : 0;
}

BOOL LockWindowUpdate(HWND window) {
  HWND unlocked = nullptr;
  {
    std::lock_guard lock(wincore::TableLock());
    if (window) {
      // One window at a time: a second lock fails until a call with null lifts the first.
      if (sUpdateLocked || !wincore::FindLocked(window)) return FALSE;
      sUpdateLocked = window;
      return TRUE;
    }
    unlocked = std::exchange(sUpdateLocked, nullptr);
  }
  // Called after the table lock is released, as InvalidateRect takes it itself. The whole window
  // is due, since drawing was held back while it was locked.
  if (unlocked) InvalidateRect(unlocked, nullptr, TRUE);
  return TRUE;
}

// Takes over the region: the caller must not delete it afterwards. The one held before is deleted,
// unless the same handle is set again.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  if (!wincore::IsOwnWindow(window)) return FALSE;
  HRGN previous = nullptr;
  {
    std::lock_guard lock(sPaintLock);
    HRGN& held = WindowRegions()[window];
    previous = std::exchange(held, region);
    // The lookup above has added an entry, and without this erase GetWindowRgn would find a null
    // region instead of none.
    if (!region) WindowRegions().erase(window);
  }
  if (previous && previous != region) DeleteObject(previous);
  if (redraw) InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

int GetWindowRgn(HWND window, HRGN region) {
  HRGN held = nullptr;
  {
    std::lock_guard lock(sPaintLock);
    auto found = WindowRegions().find(window);
    if (found == WindowRegions().end()) return ERROR;
    held = found->second;
  }
  // Copies into the caller's region; the window keeps its own.
  return CombineRgn(region, held, nullptr, RGN_COPY);
}

HWND WindowFromDC(HDC dc) {
  const std::optional<SWindowDc> found = FindDc(dc);
  return found ? found->window : nullptr;
}

// Null both for an unknown DC and for one from GetDC, so null does not tell whether the DC belongs
// to a window; WindowFromDC does.
void* GetPaintContext(HDC dc) {
  const std::optional<SWindowDc> found = FindDc(dc);
  return found ? found->context : nullptr;
}
