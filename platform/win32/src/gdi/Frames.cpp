// Edges and the drawn parts of controls, in the system colours.
#include "win32/Frames.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"

namespace {

// `colour` is a COLOR_ index, not a COLORREF. The brush belongs to the system, so there is nothing
// to delete.
void Fill(HDC dc, const RECT& rect, int colour) { FillRect(dc, &rect, GetSysColorBrush(colour)); }

// One line round the rectangle on the sides asked for: top and left in one colour, bottom and
// right in the other. The rectangle shrinks by the sides drawn.
void Ring(HDC dc, RECT& rect, int topLeft, int bottomRight, UINT sides) {
  // The strips are placed by this copy while `rect` shrinks. Bottom and right are drawn last, so
  // with all sides asked for they own the top right and bottom left corners.
  const RECT r = rect;
  if (sides & BF_TOP) Fill(dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
  if (sides & BF_LEFT) Fill(dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
  if (sides & BF_BOTTOM) Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (sides & BF_RIGHT) Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  if (sides & BF_TOP) ++rect.top;
  if (sides & BF_LEFT) ++rect.left;
  if (sides & BF_BOTTOM) --rect.bottom;
  if (sides & BF_RIGHT) --rect.right;
}

// The largest square centred in the rectangle.
RECT Square(const RECT& rect) {
  const LONG side = std::min(rect.right - rect.left, rect.bottom - rect.top);
  // An odd pixel left over goes to the right or bottom: {0, 0, 20, 13} gives {3, 0, 16, 13}.
  const LONG left = rect.left + (rect.right - rect.left - side) / 2;
  const LONG top = rect.top + (rect.bottom - rect.top - side) / 2;
  return {left, top, left + side, top + side};
}

// A tick across the box, a short stroke down and a long one up at 45 degrees, as columns of
// pixels thicker in larger boxes.
void CheckMark(HDC dc, const RECT& box, int colour) {
  const LONG side = box.right - box.left;
  const LONG thick = std::max<LONG>(2, side / 4);
  const LONG first = box.left + side / 5, last = box.right - 1 - side / 5;
  const LONG turn = first + (last - first) / 3;
  // The top of the column at the turn, set so that its lowest pixel stays a fifth of the box above
  // the bottom. A box of 9 at 0, 0 has thick 2, first 1, turn 3, last 7 and low 6: the columns
  // start at rows 4, 5, 6, then 5, 4, 3, 2.
  const LONG low = box.bottom - 1 - side / 5 - (thick - 1);
  for (LONG x = first; x <= last; ++x) {
    const LONG top = x <= turn ? low - (turn - x) : low - (x - turn);
    Fill(dc, {x, top, x + 1, top + thick}, colour);
  }
}

// A triangle pointing the arrow's way, centred in the rectangle, as rows (or columns) of pixels
// each one shorter at both ends.
void Arrow(HDC dc, const RECT& rect, UINT kind, int colour) {
  const LONG side = std::min(rect.right - rect.left, rect.bottom - rect.top);
  const LONG half = std::max<LONG>(2, side * 3 / 10);
  const LONG cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const bool across = kind == DFCS_SCROLLLEFT || kind == DFCS_SCROLLRIGHT;
  const bool backwards = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLLEFT;
  const LONG first = (across ? cx : cy) - half / 2;
  // i = 0 is the base and i = half the one-pixel tip. In a 17-pixel square at 0, 0 half is 5:
  // pointing down, row 6 spans 3 to 13 and row 11 only pixel 8. Backwards, the lines are laid from
  // the other end.
  for (LONG i = 0; i <= half; ++i) {
    const LONG line = backwards ? first + half - i : first + i;
    const LONG from = (across ? cy : cx) - half + i, to = (across ? cy : cx) + half - i + 1;
    Fill(dc, across ? RECT{line, from, line + 1, to} : RECT{from, line, to, line + 1}, colour);
  }
}

// Leaves `rect` as the area inside the edge, which the scroll buttons use to place their arrow.
BOOL PushButton(HDC dc, RECT& rect, UINT state) {
  const bool down = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
  return DrawEdge(dc, &rect, down ? EDGE_SUNKEN : EDGE_RAISED,
                  BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
}

BOOL CheckBox(HDC dc, const RECT& rect, UINT state) {
  RECT box = Square(rect);
  const bool flat = (state & (DFCS_FLAT | DFCS_MONO)) != 0;  // one line round the box
  // Fails here when `dc` is no memory DC, before anything is filled. BF_ADJUST leaves `box` as the
  // interior for the fill and the tick.
  if (!DrawEdge(dc, &box, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST | (flat ? BF_FLAT : 0))) return FALSE;
  const bool grey = (state & DFCS_INACTIVE) || (state & DFCS_BUTTON3STATE);
  Fill(dc, box, (state & (DFCS_INACTIVE | DFCS_PUSHED)) ? COLOR_3DFACE : COLOR_WINDOW);
  if (state & DFCS_CHECKED) CheckMark(dc, box, grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  return TRUE;
}

BOOL RadioButton(HDC dc, const RECT& rect, UINT state) {
  gdi::CCanvas canvas(dc);
  if (!canvas) return FALSE;
  const RECT box = Square(rect);
  const double radius = (box.right - box.left) / 2.0;
  const double cx = box.left + radius, cy = box.top + radius;
  const COLORREF inside = GetSysColor((state & (DFCS_INACTIVE | DFCS_PUSHED)) ? COLOR_3DFACE : COLOR_WINDOW);
  const COLORREF dot = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  for (LONG y = box.top; y < box.bottom; ++y)
    for (LONG x = box.left; x < box.right; ++x) {
      // Measured from the pixel's middle, hence the 0.5, so the circle comes out symmetric. A box
      // of 13 has radius 6.5: beyond 5.5 lies the ring, up to 2.6 the dot, and pixels outside the
      // circle are left untouched.
      const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (distance > radius) continue;
      COLORREF colour = inside;
      // The diagonal through the centre splits the ring: shadow at the top left, highlight at the
      // bottom right, for a sunken look.
      if (distance > radius - 1) colour = GetSysColor(x + y < cx + cy ? COLOR_3DSHADOW : COLOR_3DHILIGHT);
      else if ((state & DFCS_CHECKED) && distance <= radius * 0.4) colour = dot;
      canvas.Plot(x, y, colour);
    }
  return TRUE;
}

}  // namespace

// Draws up to two nested rings, each on the rectangle the last one shrank. `*rect` changes only
// with BF_ADJUST: for EDGE_RAISED on all sides, {0, 0, 20, 20} becomes {2, 2, 18, 18}.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect || !gdi::CCanvas(dc)) return FALSE;
  RECT inside = *rect;
  const UINT sides = flags & BF_RECT;
  if (flags & BF_MONO) {
    Ring(dc, inside, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME, sides);
  } else if (flags & BF_FLAT) {
    Ring(dc, inside, COLOR_3DSHADOW, COLOR_3DSHADOW, sides);
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) Ring(dc, inside, COLOR_3DFACE, COLOR_3DFACE, sides);
  } else {
    if (edge & BDR_RAISEDOUTER) Ring(dc, inside, COLOR_3DLIGHT, COLOR_3DDKSHADOW, sides);
    else if (edge & BDR_SUNKENOUTER) Ring(dc, inside, COLOR_3DSHADOW, COLOR_3DHILIGHT, sides);
    if (edge & BDR_RAISEDINNER) Ring(dc, inside, COLOR_3DHILIGHT, COLOR_3DSHADOW, sides);
    else if (edge & BDR_SUNKENINNER) Ring(dc, inside, COLOR_3DDKSHADOW, COLOR_3DLIGHT, sides);
  }
  // The rings may have used up a small rectangle, leaving no middle to fill.
  if ((flags & BF_MIDDLE) && !IsRectEmpty(&inside)) Fill(dc, inside, COLOR_3DFACE);
  if (flags & BF_ADJUST) *rect = inside;
  return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  if (!rect) return FALSE;
  if (type == DFC_BUTTON) {
    RECT area = *rect;
    if (state & DFCS_BUTTONPUSH) return PushButton(dc, area, state);
    if (state & DFCS_BUTTONRADIO) return RadioButton(dc, area, state);
    // DFCS_BUTTONCHECK is 0 and has no bit to test, so it is what remains; the three-state box
    // comes here too.
    return CheckBox(dc, area, state);
  }
  if (type == DFC_SCROLL) {
    RECT face = *rect;
    // With DFCS_CHECKED removed, only DFCS_PUSHED makes a scroll button look pressed.
    if (!PushButton(dc, face, state & ~DFCS_CHECKED)) return FALSE;
    if (state & DFCS_PUSHED) OffsetRect(&face, 1, 1);
    // The arrow's kind sits in the low byte, below flags such as DFCS_INACTIVE, and Arrow()
    // compares it whole.
    Arrow(dc, face, state & 0xFF, (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    return TRUE;
  }
  return FALSE;
}
