/*
 * Tells whether a modifier key is held, from the high bit of GetKeyState; the low bit, the toggle
 * state, is masked away.
 */
#include "enginebase/UKeyUtils.h"

#include "win32/Keyboard.h"

namespace {

bool IsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

bool UKeyUtils::IsControlDown() { return IsDown(VK_CONTROL); }
bool UKeyUtils::IsShiftDown() { return IsDown(VK_SHIFT); }
bool UKeyUtils::IsAltDown() { return IsDown(VK_MENU); }
