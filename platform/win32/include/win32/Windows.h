#pragma once
// Everything of the Win32 layer in one include, as system code written for Windows expects.
#include "win32/CodePage.h"
#include "win32/Keyboard.h"
#include "win32/Types.h"
