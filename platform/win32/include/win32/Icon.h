#pragma once
// Icons made from bitmaps and icons drawn: the mask (1 = transparent) is ANDed onto the
// destination and the colour bitmap XORed over it, so an icon whose colour is black under its
// mask shows what lies behind it there. Icons come from resources (win32/Resource.h) or from
// CreateIconIndirect.
#include "win32/Gdi.h"
#include "win32/Resource.h"

// An icon holding copies of the bitmaps (which stay the caller's); null without a colour bitmap
// or a mask of its size. DestroyIcon deletes it.
HICON CreateIconIndirect(const ICONINFO* info);

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = DI_MASK | DI_IMAGE;
constexpr UINT DI_DEFAULTSIZE = 0x0008;
// At its own size; FALSE for what is not a drawable icon.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Stretched to width x height (0: the icon's own). A brush first fills the rectangle, as the
// flicker-free drawing of Windows leaves it; `step` (the frame of an animated cursor) is ignored.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH brush,
                UINT flags);
