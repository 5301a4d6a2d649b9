// Menu trees behind checked handles. A popup belongs to the menu it was appended to.
#include "win32/Menu.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "THandleTable.h"
#include "WindowCore.h"
#include "win32/CommonControls.h"
#include "win32/WindowBackend.h"


namespace {

// Popup items hold the popup's handle and leave id at 0, as separators do.
struct SItem {
  std::string text;
  UINT id = 0;
  UINT flags = MF_STRING;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  HMENU popup = nullptr;
};

struct SMenu {
  std::vector<SItem> items;
};

// One lock for every menu: a lookup may walk from a menu into its popups.
std::recursive_mutex sLock;
THandleTable<SMenu> sMenus;

SMenu* Menu(HMENU menu) { return sMenus.Find(menu); }

// The item named by position, or by command anywhere in the tree.
SItem* FindItem(HMENU menu, UINT item, UINT flags) {
  SMenu* found = Menu(menu);
  if (!found) return nullptr;
  if (flags & MF_BYPOSITION)
    return item < found->items.size() ? &found->items[item] : nullptr;
  // Searches depth first in append order, so with a command id used twice the earlier item wins,
  // and one inside a popup wins over a later one beside it. Popup items themselves never match by
  // id.
  for (SItem& each : found->items) {
    if (each.popup) {
      if (SItem* inner = FindItem(each.popup, item, flags)) return inner;
    } else if (!(each.flags & MF_SEPARATOR) && each.id == item) {
      return &each;
    }
  }
  return nullptr;
}

// Sets the bits of `mask` in the item's flags to those of `value`; the previous bits, or -1.
UINT ChangeFlags(HMENU menu, UINT item, UINT flags, UINT mask, UINT value) {
  // Held throughout, because FindItem's pointer leads into a vector that an append on another
  // thread could reallocate.
  std::lock_guard lock(sLock);
  SItem* found = FindItem(menu, item, flags);
  if (!found) return static_cast<UINT>(-1);
  const UINT previous = found->flags & mask;
  // The mask keeps lookup bits such as MF_BYPOSITION out of the item and leaves its other flags
  // alone: graying a checked item keeps MF_CHECKED.
  found->flags = (found->flags & ~mask) | (value & mask);
  return previous;
}

HMENU NewMenu() { return reinterpret_cast<HMENU>(sMenus.Add(std::make_unique<SMenu>())); }

BOOL AppendItems(HMENU menu, const std::vector<SMenuItem>& items) {
  for (const SMenuItem& item : items) {
    if (item.flags & MF_POPUP) {
      // The popup is filled before it is appended. Until then no menu holds it, so a failure must
      // destroy it here; afterwards destroying the parent reaches it.
      HMENU popup = CreatePopupMenu();
      if (!AppendItems(popup, item.items) ||
          !AppendMenuA(menu, item.flags, reinterpret_cast<UINT_PTR>(popup), item.text)) {
        DestroyMenu(popup);
        return FALSE;
      }
    } else if (!AppendMenuA(menu, item.flags, static_cast<UINT_PTR>(item.id), item.text)) {
      return FALSE;
    }
  }
  return TRUE;
}

// Headless answers of popup menus, for tests.
std::mutex sAnswerLock;
std::deque<UINT> sPopupAnswers;

// An empty queue gives 0, which TrackPopupMenu takes as nothing chosen.
UINT TakePopupAnswer() {
  std::lock_guard lock(sAnswerLock);
  if (sPopupAnswers.empty()) return 0;
  const UINT answer = sPopupAnswers.front();
  sPopupAnswers.pop_front();
  return answer;
}

bool IsTopLevel(HWND window) {
  return wincore::ReadWindow(window, false, [](const wincore::SWindow& w) {
    return !w.parent && !w.messageOnly;
  });
}

// The backend is called on the window's own thread, and the caller waits for it; the 0 only
// satisfies the call's type.
void TellMenuBarChanged(HWND window) {
  wincore::CallOnWindowThread(window, [window] {
    GetWindowBackend().MenuBarChanged(window);
    return LRESULT{0};
  });
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }

BOOL IsMenu(HMENU menu) { return Menu(menu) ? TRUE : FALSE; }

// Popup handles are copied out first, since deleting the menu drops the items that hold them.
BOOL DestroyMenu(HMENU menu) {
  std::vector<HMENU> popups;
  {
    std::lock_guard lock(sLock);
    SMenu* found = Menu(menu);
    if (!found) return FALSE;
    for (const SItem& item : found->items)
      if (item.popup) popups.push_back(item.popup);
    sMenus.Delete(menu);
  }
  for (HMENU popup : popups) DestroyMenu(popup);
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text) {
  std::lock_guard lock(sLock);
  SMenu* found = Menu(menu);
  if (!found) return FALSE;
  SItem added;
  added.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    added.popup = reinterpret_cast<HMENU>(item);
    // Refuses a dead popup handle and a menu put directly into itself, which would send FindItem
    // into endless recursion.
    if (!Menu(added.popup) || added.popup == menu) return FALSE;
  } else if (!(flags & MF_SEPARATOR)) {
    added.id = static_cast<UINT>(item);
  }
  if (!(flags & MF_SEPARATOR) && text) added.text = text;
  found->items.push_back(std::move(added));
  return TRUE;
}

HMENU LoadMenuA(HINSTANCE module, LPCSTR name) {
  HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCE(RT_MENU));
  if (!resource) return nullptr;
  const auto* menuTemplate = static_cast<const SMenuTemplate*>(
      LockResource(LoadResource(GetResourceModule(resource), resource)));
  if (!menuTemplate) return nullptr;
  HMENU menu = CreateMenu();
  // A failure part way destroys the menu along with the popups already appended.
  if (AppendItems(menu, menuTemplate->items)) return menu;
  DestroyMenu(menu);
  return nullptr;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(sLock);
  const SMenu* found = Menu(menu);
  return found ? static_cast<int>(found->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(sLock);
  // A negative position becomes a huge unsigned one, -1 turning into 0xFFFFFFFF, and fails the
  // range check in FindItem.
  const SItem* item = FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  if (!item || item->popup) return static_cast<UINT>(-1);
  return item->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(sLock);
  const SItem* item = FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return item ? item->popup : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(sLock);
  const SItem* found = FindItem(menu, item, flags);
  if (!found) return static_cast<UINT>(-1);
  if (!found->popup) return found->flags;
  // A popup's item count goes above the low flag byte: three items add 0x300. GetMenuItemCount
  // locks again, which needs the recursive mutex.
  return found->flags | (static_cast<UINT>(GetMenuItemCount(found->popup)) << 8);
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  std::lock_guard lock(sLock);
  const SItem* found = FindItem(menu, item, flags);
  if (!found) return 0;
  return wincore::CopyText(found->text, buffer, size);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  // The one argument both picks the lookup and gives the new bits; MF_ENABLED has none, so both
  // are cleared.
  return ChangeFlags(menu, item, enable, MF_GRAYED | MF_DISABLED, enable);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  return ChangeFlags(menu, item, check, MF_CHECKED, check);
}

BOOL SetMenu(HWND window, HMENU menu) {
  if (!IsTopLevel(window) || (menu && !IsMenu(menu))) return FALSE;
  {
    // The window may go between the check above and this lock, so it is looked up again. The lock
    // ends before the backend is told, since that may wait for another thread, which may need the
    // table.
    std::lock_guard lock(wincore::TableLock());
    wincore::SWindow* found = wincore::FindLocked(window);
    if (!found) return FALSE;
    found->menu = menu;
  }
  TellMenuBarChanged(window);
  return TRUE;
}

HMENU GetMenu(HWND window) {
  return wincore::ReadWindow(window, HMENU{}, [](const wincore::SWindow& w) { return w.menu; });
}

BOOL DrawMenuBar(HWND window) {
  if (!GetMenu(window)) return FALSE;
  TellMenuBarChanged(window);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || !wincore::IsOwnWindow(owner)) return FALSE;
  const bool notify = !(flags & TPM_NONOTIFY);
  UINT command = 0;
  // On false the owner still gets WM_INITMENUPOPUP, so it can update its items, and the answer
  // comes from the test queue.
  if (!GetWindowBackend().ShowPopupMenu(menu, owner, POINT{x, y}, notify, &command)) {
    if (notify) SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    command = TakePopupAnswer();
  }
  // With TPM_RETURNCMD the command is the result and no WM_COMMAND follows; 0 then means nothing
  // was chosen.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  if (command && notify) PostMessage(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return TRUE;
}

// Answers are used in order: after 7 and 0 the first popup menu picks command 7 and the second
// picks nothing.
void QueuePopupMenuAnswer(UINT command) {
  std::lock_guard lock(sAnswerLock);
  sPopupAnswers.push_back(command);
}
