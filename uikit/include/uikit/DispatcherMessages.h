#pragma once
// Messages of the hidden dispatcher windows.
#include "win32/Message.h"

// Destroys the dispatcher's window.
constexpr UINT WM_DISPATCHER_CLOSE = WM_USER + 201;
