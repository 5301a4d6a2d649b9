#pragma once
// Menus: trees of items (a text, a command id or a popup, and a state) behind HMENU handles, made
// by hand or from a menu resource. Handles are checked against a table, so a destroyed menu is
// refused rather than read. A top-level window shows its menu as the menu bar of its frame and
// destroys it with itself; popups are shown by TrackPopupMenu. Both are the backend's own menus,
// built from the tree when they open, so the program's WM_INITMENUPOPUP changes show.
#include "win32/Resource.h"
#include "win32/Window.h"

constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BYPOSITION = 0x0400;

// Sent to the window whose menu opens, before it is shown: wParam the popup, LOWORD(lParam) its
// position in its parent menu.
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// Sent while the user moves through a menu: LOWORD(wParam) the item's command (a popup's
// position), HIWORD(wParam) its MF_ flags, lParam the menu holding it. When the menu closes:
// HIWORD(wParam) 0xFFFF and a null lParam.
constexpr UINT WM_MENUSELECT = 0x011F;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
// No WM_INITMENUPOPUP, WM_MENUSELECT or WM_COMMAND to the owner.
constexpr UINT TPM_NONOTIFY = 0x0080;
// TrackPopupMenu answers the chosen command (0: none) instead of sending it as WM_COMMAND.
constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the popups below it too; FALSE for a handle that is not a menu.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, `item` is the popup menu, which then belongs to this one; MF_SEPARATOR takes no
// text.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
// A copy of the menu resource; the caller destroys it (DestroyMenu) unless a window takes it.
HMENU LoadMenuA(HINSTANCE module, LPCSTR name);

// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU menu);
// The item's command id; -1 for a popup or no item, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's MF_ flags (with the popup's item count in the high byte of a popup, as the count
// field); -1 when there is no such item. Items are named by command (searching popups too) or by
// position (MF_BYPOSITION).
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// Both return the previous state of the flag (MF_GRAYED/MF_CHECKED), -1 when there is no item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);

// The menu bar of a top-level window (FALSE for a child or a handle that is not a menu). The
// previous menu is not destroyed; a null menu takes the bar away.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// Shows the menu bar again after its items changed.
BOOL DrawMenuBar(HWND window);
// Shows `menu` at the screen point (x, y) for `owner` and waits until it closes. The chosen
// command is posted to the owner as WM_COMMAND (the answer is TRUE unless the menu or the owner
// is not one), or returned with TPM_RETURNCMD. Headless the next answer queued below is chosen, none when nothing is queued.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
// Headless: the command the next popup menu chooses (0 dismisses it).
void QueuePopupMenuAnswer(UINT command);
