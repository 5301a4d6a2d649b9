#pragma once
// Thread hooks. Only the computer-based-training hook, and of it only window creation: it runs
// before WM_NCCREATE, so a class library can bind its object to the window before the first
// message arrives.
#include "win32/Window.h"

struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

constexpr int WH_CBT = 5;
constexpr int HCBT_CREATEWND = 3;

// Carried by HCBT_CREATEWND: wParam is the new window, lParam points here.
struct CBT_CREATEWND {
  LPCREATESTRUCT lpcs;
  HWND hwndInsertAfter;
};

// Hooks the calling thread only (threadId must be its own id); the newest hook runs first.
// A non-zero result of HCBT_CREATEWND makes the creation fail.
HHOOK SetWindowsHookEx(int id, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
