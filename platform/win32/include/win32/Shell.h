#pragma once
// The shell's "open" verb: the desktop's opener (xdg-open) is started with the target as its one
// argument, never through a shell, so a file name cannot become a command. LX_SHELL_OPEN names
// another program to start instead (tests record what would be opened).
#include "win32/Module.h"
#include "win32/Types.h"


constexpr INT SW_SHOW = 5;

constexpr INT SE_ERR_FNF = 2;
constexpr INT SE_ERR_NOASSOC = 31;

// Opens a file, folder or web address without waiting for the opener. One pair of enclosing
// double quotes is taken off the target; a target starting with '-' is passed as "./-...".
// Only "open" (or a null verb) without parameters or folder is known. Returns a value above 32
// when the opener was started, else SE_ERR_FNF or SE_ERR_NOASSOC.
HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR target, LPCSTR parameters,
                        LPCSTR folder, INT show);
