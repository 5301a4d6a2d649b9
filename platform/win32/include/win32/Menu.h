#pragma once
// Menus: trees of items (a text, a command id or a popup, and a state) behind HMENU handles, made
// by hand or from a menu resource. Handles are checked against a table, so a destroyed menu is
// refused rather than read.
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
