#pragma once
// The toolkit's key codes as the core's virtual keys, and the lParam of the key messages.
#include "win32/Types.h"

// The virtual key of a toolkit key code (letters, digits, function keys, navigation, keypad and
// punctuation); 0 for keys the core has no code for.
int VirtualKeyFromToolkit(int toolkitKey);

// Repeat count 1, the scan code, bit 30 when the key was down before (a key-up, an auto-repeat)
// and bit 31 on a key-up.
LPARAM KeyMessageLParam(bool down, bool wasDown, int scanCode);
