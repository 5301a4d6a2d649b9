#pragma once
// The parts of controls drawn in the desktop's colours (GetSysColor): 3-D edges, check boxes,
// radio buttons, push buttons and the arrows of scroll bars and combo boxes, for windows that
// draw controls of their own.
#include "win32/Gdi.h"

// Edges: an outer and an inner line, each raised (light above and left) or sunken.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;  // fills the inside with the face colour
constexpr UINT BF_ADJUST = 0x2000;  // moves the rectangle inside the edge
constexpr UINT BF_FLAT = 0x4000;    // one shadow line instead of the 3-D pair
constexpr UINT BF_MONO = 0x8000;    // one frame-coloured line

// Draws the sides `flags` names; FALSE for a DC that cannot be drawn on.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);

constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;

// Kinds of DFC_BUTTON.
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTONRADIO = 0x0004;
constexpr UINT DFCS_BUTTON3STATE = 0x0008;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
// Kinds of DFC_SCROLL: an arrow on a push button.
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
// States.
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_FLAT = 0x4000;
constexpr UINT DFCS_MONO = 0x8000;

// A check box or radio button fills the largest square centred in the rectangle. FALSE for
// other types (captions and menu parts are not drawn).
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
