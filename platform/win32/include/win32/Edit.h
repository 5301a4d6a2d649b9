#pragma once
// The edit control (class "Edit"), single or multi-line. The text is the window's text; the
// selection, the limit, the modified flag and one undo are the control's. Positions count bytes
// of the UTF-8 text and always fall between characters. Typing (WM_CHAR), Backspace, Delete
// and the caret keys edit it; every change sends EN_CHANGE, WM_SETTEXT included. WM_CUT,
// WM_CUT, WM_COPY and WM_PASTE use the clipboard (win32/Clipboard.h).
#include "win32/CommonControls.h"

constexpr LPCSTR WC_EDIT = "Edit";

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// wParam and lParam: DWORD* for the start and end (either may be null); returns both packed.
constexpr UINT EM_GETSEL = 0x00B0;
// wParam start, lParam end; a start of -1 removes the selection, an end of -1 is the text's end.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
// wParam: can undo; lParam the text.
constexpr UINT EM_REPLACESEL = 0x00C2;
// wParam the line; the buffer's first WORD holds its size; no terminating NUL is written.
constexpr UINT EM_GETLINE = 0x00C4;
// wParam the limit in bytes, 0 for none.
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// Dialog helpers for texts.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// A decimal number with optional blanks around it (and a sign when signed); *translated tells
// whether the text was one.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
