#pragma once
// Dialogs from templates (win32/Resource.h): modeless ones and child panels with
// CreateDialogParam / CreateDialogIndirectParam, modal ones with DialogBoxParam, which runs the
// backend's loop nested (the owner is disabled meanwhile). Template units become pixels through
// the base units of the template's font as the backend measures it (6 x 13 headless); then
// every control the backend wants taller grows to its best height, centred on its old row and
// never shrunk, so nothing clips while the layout stays the template's. IsDialogMessage gives
// the keyboard interface: Tab and Shift+Tab, arrows within a group, Enter for the default
// button, Esc for Cancel, and '&' mnemonics.
#include <string>
#include <utility>
#include <vector>

#include "win32/Resource.h"

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// The dialog class; its window procedure is DefDlgProc.
constexpr LPCSTR WC_DIALOG = "#32770";
// The dialog's window bytes: the result of a handled message, the dialog procedure, the user's.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(void*));
constexpr int DLGWINDOWEXTRA = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// Returns TRUE for a message it handled (its result then in DWLP_MSGRESULT), FALSE to leave it
// to the default processing. For WM_INITDIALOG, TRUE sets the focus to the first tab stop.
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The default processing: the dialog procedure first, then WM_CLOSE as IDCANCEL, the default
// button (DM_GETDEFID / DM_SETDEFID), focus for the dialog's controls and WM_NEXTDLGCTL.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A modeless dialog (a child panel with WS_CHILD), shown when the template says WS_VISIBLE.
// Null when a control cannot be made (unknown class) or WM_INITDIALOG destroyed it.
HWND CreateDialogIndirectParamA(HINSTANCE module, const SDialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC procedure, LPARAM initParam);
// The template RT_DIALOG `name` of the module (null: the program and its libraries).
HWND CreateDialogParamA(HINSTANCE module, LPCSTR name, HWND parent, DLGPROC procedure,
                        LPARAM initParam);
// Runs until EndDialog and returns its result; -1 when the dialog could not be made or WM_QUIT
// ended the loop first (the quit goes on to the enclosing loop).
INT_PTR DialogBoxIndirectParamA(HINSTANCE module, const SDialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC procedure, LPARAM initParam);
INT_PTR DialogBoxParamA(HINSTANCE module, LPCSTR name, HWND parent, DLGPROC procedure,
                        LPARAM initParam);
// Ends a modal dialog's loop with `result`; a modeless dialog is hidden and keeps the result.
BOOL EndDialog(HWND dialog, INT_PTR result);
// Whether EndDialog was called, and with what.
bool IsDialogEnded(HWND dialog, INT_PTR* result);

// Handles the keyboard interface for the dialog when the message belongs to it or one of its
// controls, and dispatches every other message of it; FALSE for messages of other windows.
BOOL IsDialogMessage(HWND dialog, LPMSG message);
// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping round;
// controls of child dialogs with WS_EX_CONTROLPARENT take part. Null `control`: the first.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The same within the control's group (from a WS_GROUP control to the next).
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's base units.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the dialog font, width in the low and height in the high word.
LONG GetDialogBaseUnits();
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Headless answers of modal dialogs (those no backend shows), for tests without a display. An
// answer is what a user does in one dialog: for each control in turn a text typed into it, a
// check box ticked or cleared, or an entry of a list or combo box chosen (a control of a panel
// inside the dialog too, when the dialog has none of that id), then a button pressed.
// Each step reaches the dialog as that input would, through the control's messages, so the
// dialog's own handlers decide; a hidden or disabled control takes nothing, as no user could
// reach it. A button id without a control (IDCANCEL where there is no Cancel) is given as that
// command, as Escape gives IDCANCEL. A dialog the answer leaves open takes the next one; one
// that the answers leave open ends with -1, so a test that answered too little fails rather than
// waits. Without a queued answer a headless modal dialog runs as it is, for a test that drives
// it itself.
struct SDialogAnswer {
  enum class EAction { Type, Check, Choose };
  struct SStep {
    int control;
    EAction action;
    std::string text;  // Type: the text; Choose: the entry
    bool checked = false;
  };
  std::vector<SStep> steps;
  int button = IDOK;
};
// What an answered dialog showed when its first answer came: its caption, and the id and text of
// each visible control in creation order.
struct SDialogSeen {
  std::string caption;
  std::vector<std::pair<int, std::string>> controls;
};
// Taken in order by the modal dialogs of any thread.
void QueueDialogAnswer(SDialogAnswer answer);
// The answered dialogs since the last call, oldest first; the record is emptied.
std::vector<SDialogSeen> TakeDialogsSeen();
// Drops queued answers and records (between tests).
void ClearModalDialogAnswers();
