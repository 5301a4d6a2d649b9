/*
 * Keeps a table of windows and window classes and builds the Win32 window calls on it: creation,
 * destruction, placing, finding, showing, focus and capture. One non-recursive mutex guards the
 * table. Helpers with Locked in their name expect the caller to hold it; messages and backend
 * calls go out after it is released, because a handler may call straight back into these
 * functions. The usual path is to look the window up, change or copy its fields under the lock,
 * release it, then send messages with the copied values. A handler may destroy the window, so code
 * looks the handle up again after a message.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "WindowCore.h"
#include "win32/Cursor.h"
#include "win32/Menu.h"
#include "win32/Thread.h"
#include "win32/WindowBackend.h"

namespace {

// The name in info points into the name string beside it. That holds because std::map does not
// move its entries; copying or moving an SClass elsewhere would leave the pointer aimed at the old
// string.
struct SClass {
  std::string name;
  WNDCLASS info;
};

std::string LowerCase(LPCSTR text);

struct STable {
  STable() {
    for (const WNDCLASS& info : wincore::SystemClasses()) {
      SClass& entry = classes[LowerCase(info.lpszClassName)];
      entry.name = info.lpszClassName;
      entry.info = info;
      entry.info.lpszClassName = entry.name.c_str();
    }
  }
  // Windows sit behind unique_ptr, so an SWindow pointer survives growth of the map, though not
  // the erasing of that window.
  std::unordered_map<HWND, std::unique_ptr<wincore::SWindow>> windows;
  // From front to back: the first one is the topmost. Message-only windows are left out.
  std::vector<HWND> topLevel;
  std::map<std::string, SClass> classes;  // by lower-case name
  // Raised by 4 before use, so the first window gets 0x10004. Numbers are not given back, so the
  // handle of a destroyed window does not come to mean a newer one.
  std::uintptr_t nextHandle = 0x10000;
};

STable& Table() {
  static auto* table = new STable;  // outlives every static that might still touch a window
  return *table;
}

// Focus and capture are kept per thread. A handle here can outlive its window, so GetFocus and
// GetCapture check it with IsWindow before they hand it out.
thread_local HWND sFocus = nullptr;
thread_local HWND sCapture = nullptr;

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Makes class names compare without regard to case: "Button" and "BUTTON" both become "button". A
// null text gives an empty string. The lambda takes unsigned char because std::tolower is
// undefined for negative values other than EOF.
std::string LowerCase(LPCSTR text) {
  std::string lower(text ? text : "");
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

SClass* FindClassLocked(LPCSTR name) {
  auto found = Table().classes.find(LowerCase(name));
  return found == Table().classes.end() ? nullptr : &found->second;
}

using wincore::CopyText;
using wincore::FindLocked;
using wincore::SWindow;

// The list a window sits in among its siblings; null for a message-only window.
std::vector<HWND>* SiblingsLocked(const SWindow& window) {
  if (window.messageOnly) return nullptr;
  if (!window.parent) return &Table().topLevel;
  SWindow* parent = FindLocked(window.parent);
  // Null as well when the parent has already left the table; callers then leave the order alone.
  return parent ? &parent->children : nullptr;
}

void UnlinkLocked(const SWindow& window) {
  if (std::vector<HWND>* siblings = SiblingsLocked(window))
    std::erase(*siblings, window.handle);
}

// A new child goes behind its siblings, a new top-level window in front of the others.
void LinkLocked(const SWindow& window) {
  std::vector<HWND>* siblings = SiblingsLocked(window);
  if (!siblings) return;
  if (window.parent)
    siblings->push_back(window.handle);
  else
    siblings->insert(siblings->begin(), window.handle);
}

// Climbs the parent links to the window that has none. Gives null for a null or unknown window, or
// when a parent on the way is gone.
HWND TopLevelOfLocked(HWND window) {
  for (SWindow* found = FindLocked(window); found; found = FindLocked(found->parent))
    if (!found->parent) return found->handle;
  return nullptr;
}

// A window does not count as its own descendant; InSubtree is the test that includes the root.
bool IsDescendantLocked(HWND ancestor, HWND window) {
  for (SWindow* found = FindLocked(window); found && found->parent;
       found = FindLocked(found->parent))
    if (found->parent == ancestor) return true;
  return false;
}

// Takes the table lock through IsChild, so the caller must not hold it.
bool InSubtree(HWND root, HWND window) {
  return window && (window == root || IsChild(root, window));
}

// Width of the border inside a window's rectangle. A top-level window has none here: its rectangle
// is its client area. WS_DLGFRAME is tested before WS_BORDER because WS_CAPTION contains both
// bits. Extended edges add up: WS_THICKFRAME with WS_EX_CLIENTEDGE gives 4 + 2 = 6 on each side.
RECT Insets(bool child, DWORD style, DWORD exStyle) {
  if (!child) return {};
  LONG edge = 0;
  if (style & WS_THICKFRAME)
    edge = 4;
  else if (style & WS_DLGFRAME)
    edge = 3;
  else if (style & WS_BORDER)
    edge = 1;
  if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
  if (exStyle & WS_EX_STATICEDGE) edge += 1;
  return {edge, edge, edge, edge};
}

RECT InsetsLocked(const SWindow& window) {
  // Goes by the parent link and not by WS_CHILD, so SetParent can change a window's border, and
  // with it the client size.
  return Insets(window.parent != nullptr, window.style, window.exStyle);
}

// Screen position of a window's client area.
POINT ClientOriginLocked(const SWindow& window) {
  const RECT insets = InsetsLocked(window);
  POINT origin{window.rect.left + insets.left, window.rect.top + insets.top};
  // A child's rectangle is relative to its parent's client area, so the origins add up along the
  // chain. With a top-level window at (100, 50) and a WS_BORDER child at (10, 20), the child's
  // client area starts at (100 + 10 + 1, 50 + 20 + 1) = (111, 71).
  if (const SWindow* parent = FindLocked(window.parent)) {
    const POINT parentOrigin = ClientOriginLocked(*parent);
    origin.x += parentOrigin.x;
    origin.y += parentOrigin.y;
  }
  return origin;
}

RECT InitialRect(bool child, int x, int y, int width, int height) {
  // CW_USEDEFAULT in x decides y too, and in width it decides height; the other value of the pair
  // is then ignored. Negative sizes become 0.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : kDefaultWidth;
    height = child ? 0 : kDefaultHeight;
  }
  return {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// Leaves the table without any message; for creations that fail before WM_NCCREATE.
void Discard(HWND window) {
  std::lock_guard lock(wincore::TableLock());
  if (SWindow* found = FindLocked(window)) {
    // Unlinked first: that step reads the window's parent and handle, and the erase below frees
    // them.
    UnlinkLocked(*found);
    Table().windows.erase(window);
  }
}

std::vector<HWND> Snapshot(const std::vector<HWND>& handles) { return handles; }

// Returns a copy, so that callers can send messages while they walk it even if a handler adds or
// destroys children.
std::vector<HWND> ChildrenOf(HWND window) {
  return wincore::ReadWindow(window, std::vector<HWND>{},
                             [](const SWindow& w) { return Snapshot(w.children); });
}

std::vector<HWND> OwnedBy(HWND owner) {
  std::lock_guard lock(wincore::TableLock());
  std::vector<HWND> owned;
  // Looks each entry up without a null check: a window has to be out of topLevel before it is
  // erased from the table.
  for (HWND top : Table().topLevel)
    if (FindLocked(top)->owner == owner) owned.push_back(top);
  return owned;
}

// WM_DESTROY travels from the parent down. The children are read after the parent's handler has
// run, so children it destroyed itself are not visited. Marking a child as destroying makes a
// DestroyWindow on it from a handler return FALSE.
void SendDestroyTree(HWND window) {
  SendMessage(window, WM_DESTROY, 0, 0);
  for (HWND child : ChildrenOf(window)) {
    {
      std::lock_guard lock(wincore::TableLock());
      if (SWindow* found = FindLocked(child)) found->destroying = true;
    }
    SendDestroyTree(child);
  }
}

// Second pass of destruction, from the deepest children up. The window stays in the table through
// WM_NCDESTROY, so its handler can still reach the window's data. The menu handle is read before
// Discard frees the window that holds it.
void FinishTree(HWND window) {
  wincore::ReleaseSurface(window);
  for (HWND child : ChildrenOf(window)) FinishTree(child);
  wincore::ForgetWindowMessages(window);
  GetWindowBackend().WindowDestroyed(window);
  SendMessage(window, WM_NCDESTROY, 0, 0);
  HMENU menu = wincore::ReadWindow(window, HMENU{}, [](const SWindow& w) { return w.menu; });
  Discard(window);
  if (menu) DestroyMenu(menu);
}

// Clears the handles without sending messages. It has to run before FinishTree, since afterwards
// the parent links that tell what lies inside the window are gone.
void DropFocusAndCaptureIn(HWND window) {
  if (InSubtree(window, sFocus)) sFocus = nullptr;
  if (InSubtree(window, sCapture)) sCapture = nullptr;
}

// The lock ends with the inner block, before the backend is told. A null text is stored as an
// empty one.
void StoreText(HWND window, LPCSTR text) {
  {
    std::lock_guard lock(wincore::TableLock());
    SWindow* found = FindLocked(window);
    if (!found) return;
    found->text = text ? text : "";
  }
  GetWindowBackend().WindowTextChanged(window);
}

void ReorderLocked(const SWindow& window, HWND insertAfter) {
  std::vector<HWND>* siblings = SiblingsLocked(window);
  if (!siblings) return;
  auto after = std::find(siblings->begin(), siblings->end(), insertAfter);
  if (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM &&
      (after == siblings->end() || insertAfter == window.handle))
    return;  // not a sibling: the order stays
  // Erasing shifts the positions, so the iterator found above is no longer good and insertAfter is
  // searched again. Moving C after A in A, B, C first gives A, B and then A, C, B.
  std::erase(*siblings, window.handle);
  if (insertAfter == HWND_TOP)
    siblings->insert(siblings->begin(), window.handle);
  else if (insertAfter == HWND_BOTTOM)
    siblings->push_back(window.handle);
  else
    siblings->insert(std::find(siblings->begin(), siblings->end(), insertAfter) + 1,
                     window.handle);
}

void InvalidateTree(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  for (HWND child : ChildrenOf(window)) InvalidateTree(child);
}

// Reports the client area's size and its origin, which for a child is relative to the parent's
// client area. MAKELPARAM keeps 16 bits of each value, so a receiver must read the position as
// signed numbers to get negative ones right.
void SendSizeAndMove(HWND window) {
  POINT origin{};
  RECT client{};
  {
    std::lock_guard lock(wincore::TableLock());
    const SWindow* found = FindLocked(window);
    if (!found) return;
    const RECT insets = InsetsLocked(*found);
    origin = {found->rect.left + insets.left, found->rect.top + insets.top};
    client = wincore::ClientRectLocked(*found);
  }
  SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  SendMessage(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

// A slot of the window's extra bytes: a non-negative index at a pointer-sized step.
LONG_PTR* ExtraSlot(SWindow& window, int index) {
  // With 8-byte slots and 16 extra bytes, indices 0 and 8 are slots, 4 is refused as misaligned
  // and 16 as out of range. The negative GWL and GWLP indices are refused too, which sends the
  // callers on to their switch.
  if (index < 0 || index % static_cast<int>(sizeof(LONG_PTR)) != 0) return nullptr;
  const auto slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
  return slot < window.extra.size() ? &window.extra[slot] : nullptr;
}

// A change asked for on another thread than the window's is made on the window's own thread (the
// caller waits), so that its messages and the backend run there.
template <class R, class Call>
std::optional<R> OnOwnThread(HWND window, Call call) {
  // An empty result tells the caller to go on by itself. The public function passes a call to
  // itself; when that runs on the window's thread, it gets the empty result here and does the
  // work.
  if (!IsWindow(window) || wincore::IsOwnWindow(window)) return std::nullopt;
  return static_cast<R>(
      wincore::CallOnWindowThread(window, [&call] { return static_cast<LRESULT>(call()); }));
}

}  // namespace

namespace wincore {

// Not destroyed at exit, like the table it guards.
std::mutex& TableLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// The pointer is good while the caller keeps the lock; after releasing it, look the handle up
// again.
SWindow* FindLocked(HWND window) {
  if (!window) return nullptr;
  auto found = Table().windows.find(window);
  return found == Table().windows.end() ? nullptr : found->second.get();
}

std::vector<HWND>& TopLevelLocked() { return Table().topLevel; }

bool IsOwnWindow(HWND window) {
  return ReadWindow(window, false,
                    [](const SWindow& w) { return w.thread == GetCurrentThreadId(); });
}

WNDPROC GetProcedure(HWND window) {
  return ReadWindow(window, WNDPROC{nullptr}, [](const SWindow& w) { return w.procedure; });
}

// Returns the number of bytes copied, without the terminator. Whenever there is room for at least
// one byte, the result is terminated.
int CopyText(const std::string& text, LPSTR target, int size) {
  if (!target || size <= 0) return 0;
  std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  // A cut must not split a UTF-8 character, so it moves back over continuation bytes. For the
  // bytes 61 C3 A9 and a size of 3, length starts at 2; byte 2 is a continuation, so length
  // becomes 1 and the single byte 61 is copied.
  if (length < text.size())
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
  return static_cast<int>(length);
}

std::string WindowText(HWND window) {
  return ReadWindow(window, std::string{}, [](const SWindow& w) { return w.text; });
}

// The window keeps ownership; the pointer ends with the window or with the next SetControlState.
CControlState* GetControlState(HWND window) {
  return ReadWindow(window, static_cast<CControlState*>(nullptr),
                    [](const SWindow& w) { return w.control.get(); });
}

void SetControlState(HWND window, std::unique_ptr<CControlState> state) {
  // Declared before the lock guard so that it is destroyed after it: the old state's destructor
  // then runs with the table unlocked.
  std::unique_ptr<CControlState> previous;
  std::lock_guard lock(TableLock());
  if (SWindow* found = FindLocked(window)) previous = std::exchange(found->control, std::move(state));
}

// The result starts at (0, 0). A window smaller than its borders gets an empty area: a width of 10
// with insets of 6 on both sides would be -2 and becomes 0.
RECT ClientRectLocked(const SWindow& window) {
  const RECT insets = InsetsLocked(window);
  const LONG width = window.rect.right - window.rect.left - insets.left - insets.right;
  const LONG height = window.rect.bottom - window.rect.top - insets.top - insets.bottom;
  return {0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

}  // namespace wincore

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName ||
      !windowClass->lpfnWndProc)
    return 0;
  std::lock_guard lock(wincore::TableLock());
  auto [entry, added] = Table().classes.try_emplace(LowerCase(windowClass->lpszClassName));
  // A name already taken, by a system class too, is refused and the first registration stays.
  if (!added) return 0;
  entry->second.name = windowClass->lpszClassName;
  entry->second.info = *windowClass;
  // The caller's string may go away after the call, so the stored record points at the table's own
  // copy.
  entry->second.info.lpszClassName = entry->second.name.c_str();
  entry->second.info.lpszMenuName = nullptr;  // menus are not kept
  return static_cast<ATOM>(0xC000 + Table().classes.size());
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  std::lock_guard lock(wincore::TableLock());
  // Windows of the class live on, as they hold their own copies of its name and procedure.
  return Table().classes.erase(LowerCase(className)) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* windowClass) {
  std::lock_guard lock(wincore::TableLock());
  // The copied record's class name points into the table and is good until the class is
  // unregistered.
  const SClass* found = FindClassLocked(className);
  if (!found || !windowClass) return FALSE;
  *windowClass = found->info;
  return TRUE;
}

int GetClassName(HWND window, LPSTR name, int size) {
  const std::string className =
      wincore::ReadWindow(window, std::string{}, [](const SWindow& w) { return w.className; });
  return CopyText(className, name, size);
}

// The window enters the table first, then come the create hooks, the backend, WM_NCCREATE,
// WM_CREATE, WM_SIZE, WM_MOVE and the showing. The undoing grows with the progress: a veto by a
// hook discards the window silently, a refused WM_NCCREATE finishes it without WM_DESTROY, and -1
// from WM_CREATE destroys it in full.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
  const bool child = (style & WS_CHILD) != 0;
  const bool messageOnly = parent == HWND_MESSAGE;
  const RECT rect = InitialRect(child, x, y, width, height);
  wincore::EnsureQueue();
  HWND handle = nullptr;
  {
    std::lock_guard lock(wincore::TableLock());
    const SClass* windowClass = FindClassLocked(className);
    const SWindow* parentWindow = messageOnly ? nullptr : FindLocked(parent);
    // A child needs a parent in the table, so WS_CHILD together with HWND_MESSAGE fails. Another
    // window may go without a parent, but one that is given has to exist.
    if (!windowClass || (parent && !messageOnly && !parentWindow) || (child && !parentWindow))
      return nullptr;
    auto window = std::make_unique<SWindow>();
    handle = reinterpret_cast<HWND>(Table().nextHandle += 4);
    window->handle = handle;
    window->className = windowClass->name;
    window->procedure = windowClass->info.lpfnWndProc;
    window->instance = instance;
    window->parent = child ? parent : nullptr;
    // For a window that is not a child, the parent argument names an owner, and the top-level
    // window above it is taken: a popup opened from a button belongs to the window that holds the
    // button.
    window->owner = child || messageOnly ? nullptr : TopLevelOfLocked(parent);
    // Visibility is held back so that ShowWindow at the end sees a change; with the bit already
    // set it would return without sending WM_SHOWWINDOW.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    // For a child the menu argument carries the control's id.
    window->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    window->menu = child || !IsMenu(menu) ? nullptr : menu;
    window->rect = rect;
    window->thread = GetCurrentThreadId();
    window->messageOnly = messageOnly;
    window->extra.resize(static_cast<std::size_t>(std::max(windowClass->info.cbWndExtra, 0)) / sizeof(LONG_PTR));
    LinkLocked(*window);
    Table().windows.emplace(handle, std::move(window));
  }
  // Hands the handlers the caller's own style, WS_VISIBLE included, and the caller's strings,
  // which are not copied here.
  CREATESTRUCT create{param,      instance,
                      menu,       parent,
                      static_cast<int>(rect.bottom - rect.top),
                      static_cast<int>(rect.right - rect.left),
                      static_cast<int>(rect.top),
                      static_cast<int>(rect.left),
                      static_cast<LONG>(style), windowName,
                      className,  exStyle};
  CBT_CREATEWND hookData{&create, HWND_TOP};
  if (wincore::CallCreateHooks(handle, &hookData) != 0) {
    Discard(handle);
    return nullptr;
  }
  // Realised after the hooks, which bind the window's object: realising it may already send it
  // or its parent messages (a control's colours), which must reach that object.
  GetWindowBackend().WindowCreated(handle);
  if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    FinishTree(handle);
    return nullptr;
  }
  if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  SendSizeAndMove(handle);
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // A handler may have destroyed the window during the messages above; the caller then gets null.
  return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
  {
    std::lock_guard lock(wincore::TableLock());
    SWindow* found = FindLocked(window);
    // Refuses windows of other threads, and a second call for a window already on its way out,
    // such as one made from its WM_DESTROY handler.
    if (!found || found->thread != GetCurrentThreadId() || found->destroying) return FALSE;
    found->destroying = true;
  }
  // Owned windows go first, while their owner is still whole.
  for (HWND owned : OwnedBy(window)) DestroyWindow(owned);
  SendDestroyTree(window);
  DropFocusAndCaptureIn(window);
  FinishTree(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  {
    // The inner block frees the lock before the backend is asked. Windows that the backend knows
    // from the desktop count as windows too.
    std::lock_guard lock(wincore::TableLock());
    if (FindLocked(window)) return TRUE;
  }
  SDesktopWindow desktop;
  return window && GetWindowBackend().DescribeDesktopWindow(window, &desktop) ? TRUE : FALSE;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The title is stored here, so a procedure that answers WM_NCCREATE without passing it on
    // leaves the text unset. TRUE lets the creation go on.
    case WM_NCCREATE:
      StoreText(window, reinterpret_cast<const CREATESTRUCT*>(lParam)->lpszName);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SETTEXT:
      StoreText(window, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return CopyText(
          wincore::WindowText(window),
          reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return wincore::ReadWindow(window, LRESULT{0},
                                 [](const SWindow& w) { return LRESULT(w.text.size()); });
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    // The click arrives in client coordinates, while WM_CONTEXTMENU carries screen coordinates.
    case WM_RBUTTONUP: {
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &screen);
      SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(screen.x, screen.y));
      return 0;
    }
    case WM_CONTEXTMENU:
      // An unhandled request climbs from child to parent until a window handles it or one without
      // WS_CHILD is reached. wParam keeps naming the window that was clicked.
      if (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) return SendMessage(GetParent(window), message, wParam, lParam);
      return 0;
    case WM_SETCURSOR: {
      // The parent is asked first and a non-zero answer settles the cursor. Otherwise the class
      // cursor is set, and that just over the client area, whose hit code is in the low word of
      // lParam.
      if ((GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) && SendMessage(GetParent(window), message, wParam, lParam)) return TRUE;
      char name[256] = {};
      WNDCLASS info{};
      if (LOWORD(lParam) != HTCLIENT || !GetClassName(window, name, sizeof name) || !GetClassInfo(nullptr, name, &info) ||
          !info.hCursor)
        return FALSE;
      SetCursor(info.hCursor);
      return TRUE;
    }
    default:
      return 0;
  }
}

HWND GetParent(HWND window) {
  // A child reports its parent, another window its owner, or null if it has neither.
  return wincore::ReadWindow(window, HWND{nullptr},
                             [](const SWindow& w) { return w.parent ? w.parent : w.owner; });
}

// A null new parent makes the window top-level. Null is returned on failure, but also when the
// window had no parent before.
HWND SetParent(HWND child, HWND newParent) {
  HWND oldParent = nullptr;
  {
    std::lock_guard lock(wincore::TableLock());
    SWindow* found = FindLocked(child);
    if (!found || found->messageOnly || newParent == child) return nullptr;
    // A window placed under its own descendant would close the parent links into a loop, and walks
    // such as ClientOriginLocked would not end.
    if (newParent && (!FindLocked(newParent) || IsDescendantLocked(child, newParent)))
      return nullptr;
    oldParent = found->parent;
    // Unlinking comes before the new parent is set, because the list to remove it from is found
    // through the old one.
    UnlinkLocked(*found);
    found->parent = newParent;
    LinkLocked(*found);
  }
  GetWindowBackend().WindowParentChanged(child);
  return oldParent;
}

HWND GetWindow(HWND window, UINT relation) {
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(window);
  if (!found) return nullptr;
  if (relation == GW_CHILD) return found->children.empty() ? nullptr : found->children.front();
  if (relation == GW_OWNER) return found->owner;
  const std::vector<HWND>* siblings = SiblingsLocked(*found);
  if (!siblings || siblings->empty()) return nullptr;
  const auto at = std::find(siblings->begin(), siblings->end(), window);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings->front();
    case GW_HWNDLAST:
      return siblings->back();
    // Next means further back in the order, previous means closer to the front.
    case GW_HWNDNEXT:
      return at + 1 < siblings->end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV:
      return at > siblings->begin() ? *(at - 1) : nullptr;
    default:
      return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND window) {
  std::lock_guard lock(wincore::TableLock());
  return parent && IsDescendantLocked(parent, window) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND parent, int id) {
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(parent);
  if (!found) return nullptr;
  // Looks at direct children, not deeper ones; with equal ids the one nearest the front wins.
  for (HWND child : found->children)
    if (FindLocked(child)->id == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  return wincore::ReadWindow(window, 0, [](const SWindow& w) { return static_cast<int>(w.id); });
}

// A null class or title matches anything. Classes compare without regard to case, titles exactly,
// and the frontmost match is returned.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  std::lock_guard lock(wincore::TableLock());
  const std::string wantedClass = LowerCase(className);
  for (HWND top : Table().topLevel) {
    const SWindow* found = FindLocked(top);
    if ((!className || LowerCase(found->className.c_str()) == wantedClass) &&
        (!windowName || found->text == windowName))
      return top;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
  if (processId) *processId = 1;
  return wincore::ReadWindow(window, DWORD{0}, [](const SWindow& w) { return w.thread; });
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  return wincore::ReadWindow(window, LONG_PTR{0}, [index](const SWindow& w) -> LONG_PTR {
    // The cast is there because ExtraSlot also serves the setter; the slot is just read here.
    if (LONG_PTR* slot = ExtraSlot(const_cast<SWindow&>(w), index)) return *slot;
    switch (index) {
      case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w.procedure);
      case GWLP_ID:
        return w.id;
      case GWL_STYLE:
        return static_cast<LONG_PTR>(w.style);
      case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w.exStyle);
      case GWLP_USERDATA:
        return w.userData;
      default:
        return 0;
    }
  });
}

// Changes the stored value and nothing else: no message is sent and the backend is not told.
// Returns the previous value, which for GWLP_WNDPROC is the procedure a subclass passes messages
// on to. Zero can mean a previous zero or a failure.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  std::lock_guard lock(wincore::TableLock());
  SWindow* found = FindLocked(window);
  if (!found) return 0;
  LONG_PTR previous = 0;
  if (LONG_PTR* slot = ExtraSlot(*found, index)) return std::exchange(*slot, value);
  switch (index) {
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(found->procedure);
      found->procedure = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      previous = std::exchange(found->id, value);
      break;
    case GWL_STYLE:
      previous = static_cast<LONG_PTR>(std::exchange(found->style, static_cast<DWORD>(value)));
      break;
    case GWL_EXSTYLE:
      previous = static_cast<LONG_PTR>(std::exchange(found->exStyle, static_cast<DWORD>(value)));
      break;
    case GWLP_USERDATA:
      previous = std::exchange(found->userData, value);
      break;
    default:
      break;
  }
  return previous;
}

BOOL SetWindowText(HWND window, LPCSTR text) {
  // Goes through WM_SETTEXT so that the window's procedure can act on it; DefWindowProc is what
  // stores the text.
  return static_cast<BOOL>(SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowText(HWND window, LPSTR text, int size) {
  // The buffer holds an empty string even if no handler fills it.
  if (text && size > 0) *text = '\0';
  if (SDesktopWindow desktop; GetWindowBackend().DescribeDesktopWindow(window, &desktop))
    return text ? CopyText(desktop.title, text, size) : 0;
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                      reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLength(HWND window) {
  if (SDesktopWindow desktop; GetWindowBackend().DescribeDesktopWindow(window, &desktop))
    return static_cast<int>(desktop.title.size());
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (SDesktopWindow desktop; rect && GetWindowBackend().DescribeDesktopWindow(window, &desktop)) {
    *rect = desktop.rect;
    return TRUE;
  }
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(window);
  if (!found || !rect) return FALSE;
  *rect = found->rect;
  // The stored rectangle of a child is relative to the parent's client area, so that area's screen
  // origin is added. A top-level one is in screen coordinates already.
  if (const SWindow* parent = FindLocked(found->parent)) {
    const POINT origin = ClientOriginLocked(*parent);
    OffsetRect(rect, origin.x, origin.y);
  }
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(window);
  if (!found || !rect) return FALSE;
  *rect = wincore::ClientRectLocked(*found);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // SWP_NOZORDER matters here: without it the null insertAfter would read as HWND_TOP and raise
  // the window.
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  UINT flags) {
  if (auto result = OnOwnThread<BOOL>(window, [&] {
        return SetWindowPos(window, insertAfter, x, y, width, height, flags);
      }))
    return *result;
  bool moved = false;
  bool sized = false;
  POINT origin{};
  RECT client{};
  {
    std::lock_guard lock(wincore::TableLock());
    SWindow* found = FindLocked(window);
    if (!found) return FALSE;
    RECT rect = found->rect;
    // The move comes before the size, since the new right and bottom are counted from the new left
    // and top. OffsetRect shifts all four edges, so moving (10, 10, 110, 60) to x = 30 gives (30,
    // 10, 130, 60) and the size stays.
    if (!(flags & SWP_NOMOVE)) OffsetRect(&rect, x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
      rect.right = rect.left + std::max(width, 0);
      rect.bottom = rect.top + std::max(height, 0);
    }
    // Compared with the old rectangle, so that a call that changes nothing sends neither WM_MOVE
    // nor WM_SIZE.
    moved = rect.left != found->rect.left || rect.top != found->rect.top;
    sized = rect.right - rect.left != found->rect.right - found->rect.left ||
            rect.bottom - rect.top != found->rect.bottom - found->rect.top;
    found->rect = rect;
    if (!(flags & SWP_NOZORDER)) ReorderLocked(*found, insertAfter);
    const RECT insets = InsetsLocked(*found);
    origin = {rect.left + insets.left, rect.top + insets.top};
    client = wincore::ClientRectLocked(*found);
  }
  if (moved || sized || (flags & SWP_FRAMECHANGED)) GetWindowBackend().WindowMoved(window);
  if (sized && !(flags & SWP_NOREDRAW)) InvalidateRect(window, nullptr, TRUE);
  if (moved) SendMessage(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (sized) SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

// Grows a wanted client rectangle by the same insets that ClientRectLocked takes off. For a
// WS_BORDER child, (0, 0, 100, 20) becomes (-1, -1, 101, 21); without WS_CHILD the rectangle stays
// as it is.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT insets = Insets((style & WS_CHILD) != 0, style, exStyle);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(window);
  if (!found || !point) return FALSE;
  const POINT origin = ClientOriginLocked(*found);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(window);
  if (!found || !point) return FALSE;
  const POINT origin = ClientOriginLocked(*found);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // A null window stands for the screen. The offset goes from client to screen and back to the
  // other client area: with client origins (111, 71) and (100, 50) it ends as (11, 21). The result
  // packs that offset, so 0 can mean no shift as well as failure.
  POINT offset{0, 0};
  if (from && !ClientToScreen(from, &offset)) return 0;
  if (to && !ScreenToClient(to, &offset)) return 0;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += offset.x;
    points[i].y += offset.y;
  }
  return MAKELONG(offset.x, offset.y);
}

namespace {

// Tests the whole rectangle, borders included. PtInRect leaves out the right and bottom edges, so
// a point on the line between two adjoining windows belongs to one of them.
bool ContainsLocked(const SWindow& window, POINT screen) {
  RECT rect = window.rect;
  if (const SWindow* parent = FindLocked(window.parent)) {
    const POINT origin = ClientOriginLocked(*parent);
    OffsetRect(&rect, origin.x, origin.y);
  }
  return PtInRect(&rect, screen) != FALSE;
}

// The deepest visible descendant of `window` at the point, or the window itself.
HWND DeepestLocked(const SWindow& window, POINT screen) {
  // The list runs from front to back, so the first hit covers those behind it and the search goes
  // down into that one alone.
  for (HWND child : window.children) {
    const SWindow* found = FindLocked(child);
    if (found && (found->style & WS_VISIBLE) && ContainsLocked(*found, screen)) return DeepestLocked(*found, screen);
  }
  return window.handle;
}

}  // namespace

HWND WindowFromPoint(POINT screen) {
  {
    std::lock_guard lock(wincore::TableLock());
    for (HWND top : Table().topLevel) {
      const SWindow* found = FindLocked(top);
      if (found && (found->style & WS_VISIBLE) && ContainsLocked(*found, screen)) return DeepestLocked(*found, screen);
    }
  }
  // The desktop's other windows are asked after the table's own, with the lock released.
  return GetWindowBackend().DesktopWindowAt(screen);
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(parent);
  if (!found) return nullptr;
  const RECT area = wincore::ClientRectLocked(*found);
  if (!PtInRect(&area, client)) return nullptr;
  const POINT origin = ClientOriginLocked(*found);
  const POINT screen{client.x + origin.x, client.y + origin.y};
  // Hidden children count here, unlike in WindowFromPoint, and the search does not go deeper than
  // one level. A point that no child holds belongs to the parent.
  for (HWND child : found->children)
    if (const SWindow* each = FindLocked(child); each && ContainsLocked(*each, screen)) return child;
  return parent;
}

HWND GetForegroundWindow() { return GetWindowBackend().ForegroundWindow(); }

BOOL IsZoomed(HWND window) { return GetWindowBackend().WindowShowState(window) == EShowState::Maximised; }

BOOL IsIconic(HWND window) { return GetWindowBackend().WindowShowState(window) == EShowState::Minimised; }

BOOL ShowWindow(HWND window, int command) {
  if (auto result = OnOwnThread<BOOL>(window, [&] { return ShowWindow(window, command); }))
    return *result;
  // Every command other than SW_HIDE counts as showing. The result is whether the window was
  // visible before.
  const bool visible = command != SW_HIDE;
  const bool wasVisible =
      wincore::ReadWindow(window, false, [](const SWindow& w) { return (w.style & WS_VISIBLE) != 0; });
  if (!IsWindow(window) || visible == wasVisible) return wasVisible ? TRUE : FALSE;
  // Sent before the style changes, so the handler still sees the old state. It may also destroy
  // the window, hence the new lookup below.
  SendMessage(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  {
    std::lock_guard lock(wincore::TableLock());
    SWindow* found = FindLocked(window);
    if (!found) return FALSE;
    found->style = visible ? found->style | WS_VISIBLE : found->style & ~WS_VISIBLE;
  }
  // A hidden window must not keep the keyboard, nor may a child inside it.
  if (!visible && InSubtree(window, sFocus)) SetFocus(nullptr);
  GetWindowBackend().WindowShown(window, visible);
  if (visible) InvalidateTree(window);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  if (SDesktopWindow desktop; GetWindowBackend().DescribeDesktopWindow(window, &desktop))
    return desktop.state != EShowState::Minimised ? TRUE : FALSE;
  std::lock_guard lock(wincore::TableLock());
  const SWindow* found = FindLocked(window);
  if (!found || found->messageOnly) return FALSE;
  // A window shows just when its parents up to the top do, so one hidden ancestor is enough for
  // FALSE.
  for (; found; found = FindLocked(found->parent))
    if (!(found->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  if (auto result = OnOwnThread<BOOL>(window, [&] { return EnableWindow(window, enable); }))
    return *result;
  const bool wasDisabled =
      wincore::ReadWindow(window, false, [](const SWindow& w) { return (w.style & WS_DISABLED) != 0; });
  // Already in the wanted state: no message goes out. The result tells whether the window was
  // disabled before, not whether the call worked.
  if (!IsWindow(window) || wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  {
    std::lock_guard lock(wincore::TableLock());
    SWindow* found = FindLocked(window);
    if (!found) return FALSE;
    found->style = enable ? found->style & ~WS_DISABLED : found->style | WS_DISABLED;
  }
  if (!enable) {
    // The focus is taken from the window and its descendants, the capture just from the window
    // itself.
    if (InSubtree(window, sFocus)) SetFocus(nullptr);
    if (sCapture == window) ReleaseCapture();
  }
  SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  GetWindowBackend().WindowEnabled(window, enable != FALSE);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  return wincore::ReadWindow(window, false,
                             [](const SWindow& w) { return (w.style & WS_DISABLED) == 0; })
             ? TRUE
             : FALSE;
}

HWND SetFocus(HWND window) {
  // Focus belongs to a thread, so a window of another thread is refused; null is allowed and
  // clears it.
  if (window && !wincore::IsOwnWindow(window)) return nullptr;
  const HWND previous = sFocus;
  if (previous == window) return previous;
  // Set before the messages, so that GetFocus in a handler already gives the new window.
  sFocus = window;
  // The remembered window may have been destroyed since; it then gets no message and is not
  // returned.
  if (IsWindow(previous))
    SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  GetWindowBackend().FocusChanged(window);
  return IsWindow(previous) ? previous : nullptr;
}

HWND GetFocus() { return IsWindow(sFocus) ? sFocus : nullptr; }

HWND SetCapture(HWND window) {
  if (!wincore::IsOwnWindow(window)) return nullptr;
  const HWND previous = GetCapture();
  sCapture = window;
  if (previous && previous != window)
    SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  GetWindowBackend().CaptureChanged(window);
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = GetCapture();
  // Cleared before the message, so that a handler of WM_CAPTURECHANGED that calls ReleaseCapture
  // again finds nothing to release and does not loop.
  sCapture = nullptr;
  if (previous) {
    SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    GetWindowBackend().CaptureChanged(nullptr);
  }
  return TRUE;
}

HWND GetCapture() { return IsWindow(sCapture) ? sCapture : nullptr; }

void SetWindowPeer(HWND window, void* peer) {
  std::lock_guard lock(wincore::TableLock());
  // The table stores the pointer without owning it; whoever sets it has to keep its object alive
  // or clear it.
  if (SWindow* found = FindLocked(window)) found->peer = peer;
}

bool IsMessageOnlyWindow(HWND window) {
  return wincore::ReadWindow(window, false, [](const SWindow& w) { return w.messageOnly; });
}

void* GetWindowPeer(HWND window) {
  return wincore::ReadWindow(window, static_cast<void*>(nullptr),
                             [](const SWindow& w) { return w.peer; });
}

namespace wincore {

// Removes a thread's windows from the table without messages or backend calls, so their procedures
// do not run.
void ForgetThreadWindows(DWORD threadId) {
  std::lock_guard lock(TableLock());
  // Collected first, because erasing while walking the map would invalidate the iterator in use.
  std::vector<HWND> ending;
  for (const auto& [handle, window] : Table().windows)
    if (window->thread == threadId) ending.push_back(handle);
  for (HWND handle : ending) {
    SWindow* window = FindLocked(handle);
    if (!window) continue;
    UnlinkLocked(*window);
    // Children lose their parent link before the parent goes. Those of the same thread are in the
    // list and get erased in their own turn.
    for (HWND child : window->children)
      if (SWindow* orphan = FindLocked(child)) orphan->parent = nullptr;
    Table().windows.erase(handle);
  }
  // Children of other threads whose parent went: they leave too.
  for (auto it = Table().windows.begin(); it != Table().windows.end();)
    it = it->second->parent == nullptr && !it->second->messageOnly &&
                 (it->second->style & WS_CHILD)
             ? Table().windows.erase(it)
             : std::next(it);
}

}  // namespace wincore
