#pragma once
// Keyboard state. Headless, every key reads as up; a window backend installs the real answer.
#include "win32/Types.h"

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;

// High bit set while the key is down; low bit set while a lock key (VK_CAPITAL, VK_NUMLOCK,
// VK_SCROLL) is on.
SHORT GetKeyState(int virtualKey);

using KeyStateHook = SHORT (*)(int virtualKey);
// Installs the backend's key query; null restores the headless answer.
void SetKeyStateHook(KeyStateHook hook);
