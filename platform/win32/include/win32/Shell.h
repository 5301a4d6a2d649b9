#pragma once
// The shell's "open" verb: the desktop's opener (xdg-open) is started with the target as its one
// argument, never through a shell, so a file name cannot become a command. LX_SHELL_OPEN names
// another program to start instead (tests record what would be opened).
#include <string>
#include <vector>

#include "win32/Module.h"
#include "win32/Types.h"
#include "win32/Message.h"

constexpr INT SE_ERR_FNF = 2;
constexpr INT SE_ERR_OOM = 8;
constexpr INT SE_ERR_NOASSOC = 31;

// Opens a file, folder or web address without waiting for the opener. One pair of enclosing
// double quotes is taken off the target; a target starting with '-' is passed as "./-...".
// Only "open" (or a null verb) without parameters or folder is known. Returns a value above 32
// when the opener was started, else SE_ERR_FNF, SE_ERR_NOASSOC, or SE_ERR_OOM when no thread was
// left to reap the opener (then nothing is started).
HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR target, LPCSTR parameters,
                        LPCSTR folder, INT show);

// The file list of a shell drop. The window backend makes one per drop of files on a window and
// hands it to the window; the receiver reads the names and releases it with DragFinish.
struct HDROP__;
using HDROP = HDROP__*;

// A drop handle listing these paths, in this order, dropped at `point` (client coordinates of
// the window it goes to).
HDROP CreateDropFiles(const std::vector<std::string>& paths, POINT point = {0, 0});

// Sets or clears WS_EX_ACCEPTFILES: the backend then takes files dropped on the window and
// posts it WM_DROPFILES with a drop handle as wParam.
void DragAcceptFiles(HWND window, BOOL accept);
// Where the files were dropped. Only client areas take drops, so TRUE for every drop handle.
BOOL DragQueryPoint(HDROP drop, POINT* point);

// With index 0xFFFFFFFF, the number of names. Otherwise, with a null buffer, the length of the
// name at the index (without its NUL); with a buffer, copies the name and returns its length. A
// name that does not fit the buffer is refused (0, an empty buffer), never cut. 0 for an unknown
// handle or an index outside the list.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size);

// Releases the handle; an unknown handle is ignored.
void DragFinish(HDROP drop);
