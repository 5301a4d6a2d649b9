#pragma once
// Everything of the Win32 layer in one include, as system code written for Windows expects.
#include "win32/CodePage.h"
#include "win32/Handle.h"
#include "win32/Hook.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/Paint.h"
#include "win32/Rect.h"
#include "win32/Sync.h"
#include "win32/Thread.h"
#include "win32/Time.h"
#include "win32/Types.h"
#include "win32/Window.h"
