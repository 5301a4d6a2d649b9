#pragma once
// The clipboard: text (CF_TEXT, UTF-8 here) that the process, and with a backend the desktop's
// other programs, cut, copy and paste. It is opened by one window at a time; the data handed to
// SetClipboardData belongs to the clipboard from then on, and the handle GetClipboardData gives
// stays the clipboard's until its next change. The edit controls' WM_CUT, WM_COPY and WM_PASTE
// use it too.
#include <string>

#include "win32/Window.h"

// Movable memory blocks, the form clipboard data comes in.
using HGLOBAL = HANDLE;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes (it never moves); null for what is not a block.
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
// Null when freed, the block itself when it was not one.
HGLOBAL GlobalFree(HGLOBAL block);

constexpr UINT CF_TEXT = 1;

// FALSE while another thread has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Empties it for the opener; FALSE when the caller has not opened it.
BOOL EmptyClipboard();
// Text up to its NUL; the block is the clipboard's afterwards. Null for another format or when
// the caller has not opened it.
HANDLE SetClipboardData(UINT format, HANDLE data);
// A block holding the text and its NUL, null when there is none.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

namespace wincore {
// The clipboard's text without opening it, and a new text, for the controls' edit commands.
std::string ClipboardText();
void SetClipboardText(const std::string& text);
}  // namespace wincore
