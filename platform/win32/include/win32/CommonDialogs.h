#pragma once
// The common dialogs: open and save file dialogs, folder browsing and message boxes. A backend
// shows them as the desktop's native dialogs; headless (or when the backend has none), each call
// takes the next answer a test queued, and without one it is cancelled. Those headless calls are
// recorded, so tests read what was asked.
#include <string>
#include <utility>
#include <vector>

#include "win32/Dialog.h"
#include "win32/Files.h"
#include "win32/Window.h"

// Open and save dialogs.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // description NUL pattern NUL ... NUL
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based; the one chosen on return
  LPSTR lpstrFile;     // the initial name in, the choice out
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;  // added to a name chosen without an extension
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
using LPOPENFILENAMEA = OPENFILENAMEA*;

// The extension a filter's pattern names first ("lxb" of "*.lxb;*.lxs"); empty for "*.*" or "*".
std::string GetFilterExtension(const std::string& pattern);

// A name chosen without an extension gets one when lpstrDefExt is set: the chosen filter's own
// extension, or else lpstrDefExt.
// A multiple selection comes back as the folder, NUL, each name, NUL, and a final NUL; one file as
// its full path. FALSE when cancelled or failed (CommDlgExtendedError tells which: 0 cancelled,
// FNERR_BUFFERTOOSMALL with the size needed in the first two bytes of lpstrFile).
BOOL GetOpenFileNameA(LPOPENFILENAMEA request);
BOOL GetSaveFileNameA(LPOPENFILENAMEA request);
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
// The calling thread's error of its last common dialog.
DWORD CommDlgExtendedError();

// Folder browsing. The item list is a heap block freed with CoTaskMemFree (or ILFree).
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND dialog, UINT message, LPARAM lParam, LPARAM data);
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_RETURNFSANCESTORS = 0x0008;
constexpr UINT BIF_VALIDATE = 0x0020;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
constexpr UINT BIF_NONEWFOLDERBUTTON = 0x0200;
// The callback hears BFFM_INITIALIZED before the dialog shows and may send it BFFM_SETSELECTIONA
// (wParam TRUE, lParam the path) to start in a folder.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SETSELECTIONA = WM_USER + 102;
struct BROWSEINFOA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;  // at least MAX_PATH bytes: the chosen folder's name
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
// Null when cancelled.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* request);
// Copies the folder's path (MAX_PATH bytes); FALSE for a null list or a path that does not fit.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path);
void ILFree(LPITEMIDLIST list);

// Message boxes.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;
// The button chosen; closing the box counts as Cancel, or No without one, or OK without either.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// What a dialog was asked, in the layer's own terms (also what a backend shows).
struct SFileDialogRequest {
  bool save = false;
  HWND owner = nullptr;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
  int filterIndex = 1;
  std::string folder;
  std::string fileName;
  DWORD flags = 0;
  std::string defaultExtension;
};
struct SFileDialogAnswer {
  bool confirmed = false;
  std::vector<std::string> paths;  // full paths
  int filterIndex = 1;
};
struct SFolderDialogRequest {
  HWND owner = nullptr;
  std::string title;
  std::string folder;  // the initial selection
  UINT flags = 0;
};
struct SMessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = MB_OK;
};

// Headless answers, taken in order by the next dialogs of their kind (any thread).
void QueueFileDialogAnswer(SFileDialogAnswer answer);
// An empty folder is a cancel.
void QueueFolderDialogAnswer(std::string folder);
void QueueMessageBoxAnswer(int button);
// The requests made since the last call, oldest first; the record is emptied.
std::vector<SFileDialogRequest> TakeFileDialogRequests();
std::vector<SFolderDialogRequest> TakeFolderDialogRequests();
std::vector<SMessageBoxRequest> TakeMessageBoxRequests();
// Drops queued answers and records (between tests).
void ClearDialogAnswers();
