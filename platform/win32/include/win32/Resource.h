#pragma once
// Resources: dialog templates in dialog units, bitmaps (with an optional double-size copy),
// icons, cursors, menus, accelerator tables, strings and toolbars, keyed by module, type and id.
// Each library (and the program) writes its own as data in its source tree and registers them
// with a static CResourceRegistration; the module is the loaded object holding that code, the
// same handle LoadLibraryA gives for it. A null module searches the program's resources first,
// then each library's in the order they were registered.
#include <initializer_list>
#include <string>
#include <vector>

#include "win32/Bitmap.h"
#include "win32/CommonControls.h"

inline LPCSTR MAKEINTRESOURCE(int id) {
  return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0; }

constexpr WORD RT_CURSOR = 1;
constexpr WORD RT_BITMAP = 2;
constexpr WORD RT_MENU = 4;
constexpr WORD RT_DIALOG = 5;
constexpr WORD RT_STRING = 6;
constexpr WORD RT_ACCELERATOR = 9;
constexpr WORD RT_GROUP_ICON = 14;
constexpr WORD RT_TOOLBAR = 241;

// One control of a dialog template; positions and sizes in dialog units.
struct SDialogItem {
  int id;
  const char* className;  // "Button", "Static", "Edit", "SysListView32" ...
  const char* text;
  int x, y, cx, cy;
  DWORD style;  // WS_CHILD is implied
  DWORD exStyle = 0;
};

// A dialog template. The size is the client area's, in dialog units of the font.
struct SDialogTemplate {
  DWORD style;
  DWORD exStyle;
  const char* caption;
  const char* fontFace;
  int pointSize;
  int x, y, cx, cy;
  std::vector<SDialogItem> items;
};

// Pixels, top-down rows of `bitsPerPixel` (24: B, G, R), each row padded to 2 bytes.
struct SPixels {
  int width;
  int height;
  int bitsPerPixel;
  std::vector<BYTE> bits;
};

// A bitmap at its own size, and optionally drawn again at twice the size.
struct SBitmapResource {
  SPixels normal;
  SPixels doubled;  // empty when there is none
};

// An icon or a cursor: colour and 1-bit mask (1 = transparent), and for a cursor its hot spot.
struct SIconResource {
  SPixels colour;
  SPixels mask;
  SPixels doubledColour;
  SPixels doubledMask;
  int hotX = 0, hotY = 0;
};

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// A menu tree: texts keep their '&' mnemonics and "\t" accelerator texts.
struct SMenuItem {
  const char* text;
  int id;
  UINT flags;
  std::vector<SMenuItem> items;  // of a popup
};
struct SMenuTemplate {
  std::vector<SMenuItem> items;
};

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
struct SAcceleratorTable {
  std::vector<ACCEL> entries;
};

struct SStringResource {
  const char* text;
};

// A toolbar: the bitmap of the same id holds one image per button; 0 marks a separator.
struct SToolBarResource {
  int buttonWidth;
  int buttonHeight;
  std::vector<int> commands;
};

struct SResourceEntry {
  WORD type;
  int id;
  const void* data;  // the structure of the type above
};

class CResourceRegistration {
 public:
  // `anchor` is any address in the registering library's own code or data.
  CResourceRegistration(const void* anchor, std::vector<SResourceEntry> entries);
  ~CResourceRegistration();
  CResourceRegistration(const CResourceRegistration&) = delete;
  CResourceRegistration& operator=(const CResourceRegistration&) = delete;

 private:
  HMODULE mModule;
  std::vector<SResourceEntry> mEntries;
};

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = HANDLE;

// The module of a loaded object holding `address` (the program's own for the executable).
HMODULE GetModuleOfAddress(const void* address);
// Null name: the program.
HMODULE GetModuleHandleA(LPCSTR name);

// Integer names and types only (MAKEINTRESOURCE). Null with ERROR_RESOURCE_NAME_NOT_FOUND.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The module a found resource belongs to.
HMODULE GetResourceModule(HRSRC resource);
// Calls `callback` for each resource of the type, in search order, until it answers FALSE.
using ENUMRESNAMEPROC = BOOL (*)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROC callback, LONG_PTR param);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The resource's structure (SDialogTemplate, SMenuTemplate ...), valid while it is registered.
LPVOID LockResource(HGLOBAL resource);

// The double-size drawing when the backend shows windows at twice the size and one exists.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
// A null module with IDC_ names gives the standard cursors (no bitmaps of their own).
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline const LPCSTR IDC_HAND = MAKEINTRESOURCE(32649);
HICON LoadIconA(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
// Which standard cursor a handle stands for (its IDC_ number), 0 for a drawn one.
int GetStandardCursorId(HCURSOR cursor);
// The bitmaps belong to the caller, who deletes them.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);

// Copies the string (cut between characters); 0 when there is none.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);

struct HACCEL__;
using HACCEL = HACCEL__*;
HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name);
BOOL DestroyAcceleratorTable(HACCEL table);
// A key-down matching an entry (with Shift, Ctrl and Alt as GetKeyState reads them) is sent to
// `window` as WM_COMMAND with the command and 1 in the high word; TRUE when one matched.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message);
