#pragma once
// The pieces the settings pages' templates are made of, in dialog units of "MS Sans Serif" 8.
// Each page registers its template and title beside its class, so a program that links the page
// has them.
#include "win32/Windows.h"

namespace pagetemplates {

constexpr DWORD kPage = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;

inline SDialogTemplate Page(int width, int height, std::vector<SDialogItem> items) {
  return {kPage, 0, "", "MS Sans Serif", 8, 0, 0, width, height, std::move(items)};
}
inline SDialogItem Label(const char* text, int x, int y, int id = -1, int width = 62) {
  return {id, WC_STATIC, text, x, y, width, 8, kLabel};
}
inline SDialogItem List(int id, int x, int y, int width, int height) {
  return {id, WC_COMBOBOX, "", x, y, width, height, kList};
}
inline SDialogItem Edit(int id, int x, int y, int width = 40) { return {id, WC_EDIT, "", x, y, width, 13, kEdit}; }

}  // namespace pagetemplates
