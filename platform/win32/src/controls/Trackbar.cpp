// Trackbars: range, position, line and page sizes, ticks, a selection range, and the thumb's
// geometry in the client area (a channel inset by half a thumb on each end).
#include <algorithm>
#include <utility>
#include <vector>

#include "ControlSupport.h"
#include "win32/Trackbar.h"

namespace {

// Odd, so the thumb lies evenly around its centre: 11 / 2 is 5, and ThumbRect covers centre - 5 up
// to centre + 6 exclusive, 11 pixels.
constexpr int kThumbLength = 11;
// Pixels left free at both ends of the channel. With the position at the low end the centre is
// pixel 8, so the 11-pixel thumb starts at pixel 3, still inside the client area.
constexpr int kInset = 8;

struct STrackbarState : wincore::CControlState {
  // The bounds are stored as given and may be inverted for a while; Clamp copes with that.
  int low = 0;
  int high = 100;
  // Kept within the bounds by MoveTo and SetRange, the two places that write it.
  int position = 0;
  int line = 1;
  // A fifth of the initial range; SetRange works it out anew for each new range.
  int page = 20;
  // Used as a divisor when automatic ticks are counted, so TBM_SETTICFREQ stores at least 1.
  int frequency = 1;
  // Holds the ticks added by TBM_SETTIC. The two end ticks are not stored here but added when the
  // ticks are counted.
  std::vector<int> tics;
  // The selection is kept as the caller gives it, neither clamped to the range nor put in order.
  int selStart = 0;
  int selEnd = 0;
  // True from a press on the thumb until the button goes up; MouseMove does nothing without it.
  bool tracking = false;
};

STrackbarState& Track(HWND window) { return controls::State<STrackbarState>(window); }
bool IsVertical(HWND window) { return (controls::Style(window) & TBS_VERT) != 0; }

// std::clamp needs its lower bound not to exceed the upper one. An inverted range therefore
// collapses to its low end: with low 10 and high 5, any position becomes 10.
int Clamp(const STrackbarState& state, int position) {
  return std::clamp(position, state.low, std::max(state.low, state.high));
}

// The length of the channel along the trackbar, in pixels.
int ChannelLength(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const int along = IsVertical(window) ? client.bottom : client.right;
  // A client area 216 pixels long leaves a channel of 200. The floor of 1 keeps PositionAt from
  // dividing by zero in a window smaller than the two insets.
  return std::max(along - 2 * kInset, 1);
}

// Maps a position to the pixel of the thumb's centre, in proportion to the channel. In the range 0
// to 100 on a 200-pixel channel, position 25 gives 8 + 25 * 200 / 100 = 58. The span of at least 1
// avoids dividing by zero when both bounds are equal, and the product is 64-bit so that large
// ranges do not overflow it.
int PixelOf(HWND window, int position) {
  const STrackbarState& state = Track(window);
  const int span = std::max(state.high - state.low, 1);
  return kInset + static_cast<int>(static_cast<long long>(position - state.low) * ChannelLength(window) / span);
}

// The inverse of PixelOf, rounded to the nearest position by adding half the channel before
// dividing. In the range 0 to 100 on a 200-pixel channel, pixel 59 is offset 51, and (5100 + 100)
// / 200 gives 26. Pixels beyond the channel count as its nearer end, so a drag past the window
// stops at a bound.
int PositionAt(HWND window, int pixel) {
  const STrackbarState& state = Track(window);
  const int span = state.high - state.low;
  const int offset = std::clamp(pixel - kInset, 0, ChannelLength(window));
  return Clamp(state, state.low + static_cast<int>((static_cast<long long>(offset) * span + ChannelLength(window) / 2) /
                                                   ChannelLength(window)));
}

// Used for hit testing as well as for TBM_GETTHUMBRECT, so both agree. A horizontal thumb centred
// on pixel 58 spans 53 to 64, the right edge exclusive, and stays 2 pixels clear of the top and
// bottom.
RECT ThumbRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const int centre = PixelOf(window, Track(window).position);
  if (IsVertical(window))
    return {2, centre - kThumbLength / 2, client.right - 2, centre + kThumbLength / 2 + 1};
  return {centre - kThumbLength / 2, 2, centre + kThumbLength / 2 + 1, client.bottom - 2};
}

// Reads the position from the state, so the move has to come first. Only the two thumb codes carry
// the position, cut to 16 bits; for the others the parent asks with TBM_GETPOS.
void Scrolled(HWND window, WORD code) {
  const WORD position = static_cast<WORD>(Track(window).position);
  const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  SendMessage(GetParent(window), IsVertical(window) ? WM_VSCROLL : WM_HSCROLL,
              MAKEWPARAM(code, thumb ? position : 0), reinterpret_cast<LPARAM>(window));
}

// Moves without telling the parent, which is why TBM_SETPOS can use it directly; user actions add
// their own Scrolled call. An unchanged position causes no repaint.
void MoveTo(HWND window, int position) {
  STrackbarState& state = Track(window);
  const int clamped = Clamp(state, position);
  if (clamped == state.position) return;
  state.position = clamped;
  InvalidateRect(window, nullptr, FALSE);
}

// A user's step: moves, then tells the parent the step and its end.
void UserStep(HWND window, WORD code, int position) {
  // The parent is told even if clamping left the thumb where it was, as with a right arrow at the
  // high end.
  MoveTo(window, position);
  Scrolled(window, code);
  Scrolled(window, TB_ENDTRACK);
}

// Steps may overshoot, as MoveTo clamps them: Page Down from 95 with a page of 20 asks for 115 and
// lands on 100. Left and up both lower the position, whichever way the trackbar runs.
void Key(HWND window, WPARAM key) {
  const STrackbarState& state = Track(window);
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      return UserStep(window, TB_LINEUP, state.position - state.line);
    case VK_RIGHT:
    case VK_DOWN:
      return UserStep(window, TB_LINEDOWN, state.position + state.line);
    case VK_PRIOR:
      return UserStep(window, TB_PAGEUP, state.position - state.page);
    case VK_NEXT:
      return UserStep(window, TB_PAGEDOWN, state.position + state.page);
    case VK_HOME:
      return UserStep(window, TB_TOP, state.low);
    case VK_END:
      return UserStep(window, TB_BOTTOM, state.high);
    default:
      return;
  }
}

// The macros sign-extend the coordinate, so a captured drag left of or above the window gives a
// negative pixel, which PositionAt clamps.
int Along(HWND window, LPARAM point) {
  return IsVertical(window) ? GET_Y_LPARAM(point) : GET_X_LPARAM(point);
}

void MouseDown(HWND window, LPARAM point) {
  SetFocus(window);
  const RECT thumb = ThumbRect(window);
  if (PtInRect(&thumb, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)})) {
    Track(window).tracking = true;
    // Capture keeps the moves and the release coming here when the mouse leaves the window;
    // without it the drag could stay on after the button went up.
    SetCapture(window);
    return;
  }
  const STrackbarState& state = Track(window);
  // A click beside the thumb moves one page towards the pointer, not to it, so it may jump past
  // the point clicked.
  const bool before = Along(window, point) < PixelOf(window, state.position);
  UserStep(window, before ? TB_PAGEUP : TB_PAGEDOWN,
           state.position + (before ? -state.page : state.page));
}

void MouseMove(HWND window, LPARAM point) {
  if (!Track(window).tracking) return;
  const int position = PositionAt(window, Along(window, point));
  // Many pixels can share a position: a range of 0 to 10 on 200 pixels has 20 pixels to a step.
  // The parent hears only of real changes.
  if (position == Track(window).position) return;
  MoveTo(window, position);
  Scrolled(window, TB_THUMBTRACK);
}

void MouseUp(HWND window) {
  STrackbarState& state = Track(window);
  if (state.tracking) {
    // Cleared before the messages go out, so a handler that runs inside them finds the drag over.
    state.tracking = false;
    ReleaseCapture();
    Scrolled(window, TB_THUMBPOSITION);
    Scrolled(window, TB_ENDTRACK);
  }
  // Sent on each button release, after a click on the channel as well as after a drag.
  NMHDR header{};
  controls::NotifyParent(window, NM_RELEASEDCAPTURE, header);
}

// Replaces the page size too, so a caller's own TBM_SETPAGESIZE has to follow the range: 0 to 50
// gives a page of 10, 0 to 3 gives 1. The position is clamped after both bounds are stored, and
// the parent is not told if it moves.
void SetRange(HWND window, int low, int high, bool redraw) {
  STrackbarState& state = Track(window);
  state.low = low;
  state.high = high;
  state.page = std::max((high - low) / 5, 1);
  state.position = Clamp(state, state.position);
  if (redraw) InvalidateRect(window, nullptr, FALSE);
}

LRESULT Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  STrackbarState& state = Track(window);
  switch (message) {
    case TBM_GETPOS:
      return state.position;
    case TBM_SETPOS:
      MoveTo(window, static_cast<int>(lParam));
      return 0;
    case TBM_GETRANGEMIN:
      return state.low;
    case TBM_GETRANGEMAX:
      return state.high;
    case TBM_SETRANGE:
      // Both bounds are signed 16-bit words, so -100 to 100 passes intact; wider bounds need the
      // separate minimum and maximum messages.
      SetRange(window, static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam))),
               static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam))), wParam != 0);
      return 0;
    case TBM_SETRANGEMIN:
      // A minimum above the current maximum pulls the position up to it: 200 over a high of 100
      // leaves the position at 200, also once the maximum follows.
      SetRange(window, static_cast<int>(lParam), state.high, wParam != 0);
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(window, state.low, static_cast<int>(lParam), wParam != 0);
      return 0;
    case TBM_SETTIC:
      // The bounds themselves are accepted; a tick outside them is refused and not stored.
      if (lParam < state.low || lParam > state.high) return FALSE;
      state.tics.push_back(static_cast<int>(lParam));
      return TRUE;
    case TBM_CLEARTICS:
      state.tics.clear();
      return 0;
    case TBM_GETNUMTICS:
      if (controls::Style(window) & TBS_NOTICKS) return 0;
      // Counts the ticks strictly between the bounds and adds the two ends: 0 to 100 at a
      // frequency of 10 gives 99 / 10 = 9 inner ticks, 11 in all. Ticks set one by one are ignored
      // in this style.
      if (controls::Style(window) & TBS_AUTOTICKS)
        return 2 + std::max((state.high - state.low - 1) / std::max(state.frequency, 1), 0);
      return 2 + static_cast<LRESULT>(state.tics.size());
    case TBM_SETTICFREQ:
      state.frequency = std::max(static_cast<int>(wParam), 1);
      return 0;
    case TBM_SETSEL:
      state.selStart = static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam)));
      state.selEnd = static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam)));
      return 0;
    case TBM_SETSELSTART:
      state.selStart = static_cast<int>(lParam);
      return 0;
    case TBM_SETSELEND:
      state.selEnd = static_cast<int>(lParam);
      return 0;
    case TBM_GETSELSTART:
      return state.selStart;
    case TBM_GETSELEND:
      return state.selEnd;
    case TBM_CLEARSEL:
      state.selStart = state.selEnd = 0;
      return 0;
    case TBM_SETPAGESIZE:
      // The setter answers with the size it replaces, so a caller can restore it later.
      return std::exchange(state.page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE:
      return state.page;
    case TBM_SETLINESIZE:
      return std::exchange(state.line, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
      return state.line;
    case TBM_GETTHUMBRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = ThumbRect(window);
      return 0;
    case TBM_GETCHANNELRECT: {
      RECT client;
      GetClientRect(window, &client);
      // The channel is 4 pixels thick across the middle: a horizontal client area of 216 by 30
      // gives 8, 13, 208, 17.
      if (lParam)
        *reinterpret_cast<RECT*>(lParam) =
            IsVertical(window) ? RECT{client.right / 2 - 2, kInset, client.right / 2 + 2, client.bottom - kInset}
                               : RECT{kInset, client.bottom / 2 - 2, client.right - kInset, client.bottom / 2 + 2};
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

// Takes the input messages itself and leaves the rest to Message, which ends in DefWindowProc.
LRESULT TrackbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      Key(window, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      MouseDown(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(window);
      return 0;
    case WM_GETDLGCODE:
      // Without this, HandleKey in a dialog would use the arrows to move within the group. Tab is
      // not claimed and still leaves the trackbar.
      return DLGC_WANTARROWS;
    default:
      return Message(window, message, wParam, lParam);
  }
}
