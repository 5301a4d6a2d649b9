#pragma once
// System-wide hot keys: a key with modifiers grabbed on the whole desktop (the X display), so
// that it reaches the window that registered it, as WM_HOTKEY with the id, whichever program has
// the keyboard. Caps Lock and Num Lock do not change a hot key. Without a display nothing can be
// registered. Integer atoms name hot keys.
#include "win32/Window.h"

constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;
constexpr DWORD ERROR_HOTKEY_ALREADY_REGISTERED = 1409;
constexpr DWORD ERROR_HOTKEY_NOT_REGISTERED = 1419;

// Keys: the letters, digits, F1 to F24, the arrows, Home, End, Page Up and Down, Insert, Delete,
// Print Screen, Backspace, Tab, Clear, Return, Escape and Space. FALSE (with the error) for a
// window and id already registered, a combination grabbed already, by this program or another,
// a key the keyboard lacks, or no display. A press posts WM_HOTKEY (id, modifiers in the low
// and the key in the high word of lParam) to the window's thread.
BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
BOOL UnregisterHotKey(HWND window, int id);

// An integer atom (MAKEINTATOM) is its number when that is 1 to 0xBFFF and 0 otherwise; a name
// gets an atom from 0xC000 on, the same for the same name, ignoring case.
inline LPCSTR MAKEINTATOM(WORD atom) { return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(atom)); }
ATOM GlobalAddAtomA(LPCSTR name);
