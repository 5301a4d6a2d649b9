// Scroll bar controls: the range, page and position, the parts a click falls on, and the
// dragged thumb.
#include <algorithm>

#include "ControlSupport.h"
#include "win32/Frames.h"
#include "win32/ScrollBar.h"

namespace {

// Runs a scroll bar that reports to its parent but does not move its own position on a click or
// drag: WM_HSCROLL or WM_VSCROLL goes out, and the position changes when a message sets it. Thumb
// turns the window's SScrollState into pixels, and painting, hit testing and dragging build on its
// answer. A drag runs through Press, Drag and Release with the mouse captured. The setters meet in
// SetInfo, which clamps the position, and the SetScrollInfo family at the end reaches the same
// state by messages.
constexpr int kMinimumThumb = 8;

enum class EPart { kNone, kBackArrow, kBackTrack, kThumb, kForwardTrack, kForwardArrow };

// During a drag, track follows the mouse while position stays at what was last set. The range
// includes both ends, so 0 to 100 holds 101 positions.
struct SScrollState : wincore::CControlState {
  int minimum = 0;
  int maximum = 100;
  int page = 0;
  int position = 0;
  int track = 0;
  bool dragging = false;
  int grip = 0;  // where the thumb was taken, from its start
};

SScrollState& Bar(HWND window) { return controls::State<SScrollState>(window); }
bool IsVertical(HWND window) { return (controls::Style(window) & SBS_VERT) != 0; }

// The page covers the last positions, so 0 to 99 with a page of 20 ends at 99 - 19 = 80. A page of
// 0 or 1 takes nothing off, and one longer than the range gives the minimum.
int Highest(const SScrollState& state) {
  return std::max(state.minimum, state.maximum - std::max(state.page - 1, 0));
}

int Clamp(const SScrollState& state, int position) { return std::clamp(position, state.minimum, Highest(state)); }

// Lengths along the bar: the whole, each arrow (square, unless the bar is too short).
int Length(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return IsVertical(window) ? client.bottom : client.right;
}

int ArrowLength(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return std::min<int>(IsVertical(window) ? client.right : client.bottom, Length(window) / 2);
}

// The thumb's start and length along the track.
std::pair<int, int> Thumb(HWND window) {
  const SScrollState& state = Bar(window);
  const int track = std::max(Length(window) - 2 * ArrowLength(window), 0);
  const int span = state.maximum - state.minimum + 1;
  // The thumb is to the track as the page is to the range. A bar 16 wide and 132 long has a track
  // of 100; with range 0 to 99 and page 20 the thumb is 20 long, and position 40 puts it at 16 +
  // 80 * 40 / 80 = 56.
  const int length = state.page > 0 ? std::clamp(track * state.page / std::max(span, 1), kMinimumThumb, track) : kMinimumThumb;
  const int room = std::max(track - length, 0);
  // At least 1, because it divides below and a page that fills the range leaves no travel.
  const int travel = std::max(Highest(state) - state.minimum, 1);
  // The held thumb is drawn where the mouse has it, even if the parent does not follow until the
  // button is released.
  const int shown = state.dragging ? state.track : state.position;
  return {ArrowLength(window) + room * (shown - state.minimum) / travel, std::min(length, track)};
}

EPart PartAt(HWND window, int along) {
  const auto [start, length] = Thumb(window);
  if (along < 0 || along >= Length(window)) return EPart::kNone;
  if (along < ArrowLength(window)) return EPart::kBackArrow;
  if (along >= Length(window) - ArrowLength(window)) return EPart::kForwardArrow;
  if (along < start) return EPart::kBackTrack;
  if (along < start + length) return EPart::kThumb;
  return EPart::kForwardTrack;
}

// Sent, not posted, so the parent has answered before the caller goes on. The position keeps only
// its low 16 bits, 70000 arriving as 4464; a parent with a longer range reads SIF_TRACKPOS
// instead. The bar's handle in lParam tells it from the parent's own scroll bars.
void Tell(HWND window, WORD code, int position = 0) {
  SendMessage(GetParent(window), IsVertical(window) ? WM_VSCROLL : WM_HSCROLL,
              MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(window));
}

int Along(HWND window, LPARAM point) { return IsVertical(window) ? GET_Y_LPARAM(point) : GET_X_LPARAM(point); }

void Press(HWND window, LPARAM point) {
  SScrollState& state = Bar(window);
  const int along = Along(window, point);
  switch (PartAt(window, along)) {
    case EPart::kBackArrow: Tell(window, SB_LINEUP); break;
    case EPart::kForwardArrow: Tell(window, SB_LINEDOWN); break;
    case EPart::kBackTrack: Tell(window, SB_PAGEUP); break;
    case EPart::kForwardTrack: Tell(window, SB_PAGEDOWN); break;
    case EPart::kThumb:
      state.dragging = true;
      state.track = state.position;
      // Keeping the distance from the thumb's start stops the thumb from jumping to the mouse on
      // the first move.
      state.grip = along - Thumb(window).first;
      SetCapture(window);
      return;
    case EPart::kNone: return;
  }
  // Clicks on arrows and track are over at once; a taken thumb has returned above and gets its
  // SB_ENDSCROLL from Release.
  Tell(window, SB_ENDSCROLL);
}

void Drag(HWND window, LPARAM point) {
  SScrollState& state = Bar(window);
  if (!state.dragging) return;
  const int track = std::max(Length(window) - 2 * ArrowLength(window), 0);
  const int room = std::max(track - Thumb(window).second, 1);
  const int offset = Along(window, point) - state.grip - ArrowLength(window);
  // Thumb's sum turned round: in the bar of 132, a thumb taken at 61 has grip 5, and the mouse at
  // 81 gives offset 81 - 5 - 16 = 60 and position 60 * 80 / 80 = 60. Clamp holds it when the mouse
  // runs past the ends.
  const int position = Clamp(state, state.minimum + offset * (Highest(state) - state.minimum) / room);
  // Moves too small to change the position send nothing to the parent.
  if (position == state.track) return;
  state.track = position;
  InvalidateRect(window, nullptr, FALSE);
  Tell(window, SB_THUMBTRACK, position);
}

void Release(HWND window) {
  SScrollState& state = Bar(window);
  if (!state.dragging) return;
  // Cleared before the parent hears of it, so that a position it sets in reply also reaches track.
  // If it sets none, the redraw shows the thumb back at the old position.
  state.dragging = false;
  ReleaseCapture();
  Tell(window, SB_THUMBPOSITION, state.track);
  Tell(window, SB_ENDSCROLL);
  InvalidateRect(window, nullptr, FALSE);
}

// Range comes first, then page, then position, as each is limited by those before it. Fields
// outside fMask are not read, and a null info only asks for the position.
LRESULT SetInfo(HWND window, const SCROLLINFO* info, bool redraw) {
  SScrollState& state = Bar(window);
  if (!info) return state.position;
  if (info->fMask & SIF_RANGE) {
    state.minimum = info->nMin;
    state.maximum = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) state.page = static_cast<int>(std::min<UINT>(info->nPage, static_cast<UINT>(state.maximum - state.minimum + 1)));
  if (info->fMask & SIF_POS) state.position = info->nPos;
  // Done even without SIF_POS, since a new range or page can leave the old position outside: at
  // 90, a range cut to 0 to 50 with no page gives 50.
  state.position = Clamp(state, state.position);
  // A parent that sets the position while handling SB_THUMBTRACK must not pull the thumb from the
  // mouse.
  if ((info->fMask & SIF_POS) && !state.dragging) state.track = state.position;
  if (info->fMask & SIF_TRACKPOS) state.track = Clamp(state, info->nTrackPos);
  if (redraw) InvalidateRect(window, nullptr, FALSE);
  return state.position;
}

BOOL GetInfo(HWND window, SCROLLINFO* info) {
  const SScrollState& state = Bar(window);
  if (!info) return FALSE;
  if (info->fMask & SIF_RANGE) info->nMin = state.minimum, info->nMax = state.maximum;
  if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(state.page);
  if (info->fMask & SIF_POS) info->nPos = state.position;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = state.track;
  return TRUE;
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(paint.hdc, &client, GetSysColorBrush(COLOR_SCROLLBAR));
  const bool vertical = IsVertical(window);
  const int arrow = ArrowLength(window), length = Length(window);
  const auto span = [&](int from, int to) {
    return vertical ? RECT{0, from, client.right, to} : RECT{from, 0, to, client.bottom};
  };
  const UINT inactive = IsWindowEnabled(window) ? 0 : DFCS_INACTIVE;
  RECT back = span(0, arrow), forward = span(length - arrow, length);
  DrawFrameControl(paint.hdc, &back, DFC_SCROLL, (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
  DrawFrameControl(paint.hdc, &forward, DFC_SCROLL, (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
  const auto [start, size] = Thumb(window);
  RECT thumb = span(start, start + size);
  if (!inactive && size > 0) DrawFrameControl(paint.hdc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
  EndPaint(window, &paint);
}

}  // namespace

LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SScrollState& state = Bar(window);
  switch (message) {
    case SBM_SETSCROLLINFO:
      return SetInfo(window, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
      return GetInfo(window, reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_SETPOS: {
      // SBM_SETPOS answers with the position before the change, whereas SBM_SETRANGE answers with
      // the one left after clamping.
      const int previous = state.position;
      SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      SetInfo(window, &info, lParam != 0);
      return previous;
    }
    case SBM_GETPOS:
      return state.position;
    case SBM_SETRANGE: {
      SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      SetInfo(window, &info, true);
      return state.position;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = state.minimum;
      if (lParam) *reinterpret_cast<int*>(lParam) = state.maximum;
      return 0;
    case WM_LBUTTONDOWN:
      Press(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      Drag(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      Release(window);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

namespace {

// Only bars that are controls are served here. A class name cut to 15 characters is still longer
// than the one sought, so it cannot match by accident.
bool IsBarControl(HWND window, int bar) {
  char name[16] = {};
  GetClassName(window, name, sizeof name);
  return bar == SB_CTL && controls::CompareNoCase(name, WC_SCROLLBAR) == 0;
}

}  // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!IsBarControl(window, bar)) return 0;
  return static_cast<int>(SendMessage(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  if (!IsBarControl(window, bar)) return FALSE;
  return static_cast<BOOL>(SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  if (!IsBarControl(window, bar)) return 0;
  return static_cast<int>(SendMessage(window, SBM_SETPOS, static_cast<WPARAM>(position), redraw));
}

int GetScrollPos(HWND window, int bar) {
  return IsBarControl(window, bar) ? static_cast<int>(SendMessage(window, SBM_GETPOS, 0, 0)) : 0;
}

// Goes by SBM_SETSCROLLINFO because SBM_SETRANGE redraws whatever the caller asked for.
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  if (!IsBarControl(window, bar)) return FALSE;
  SCROLLINFO info{sizeof info, SIF_RANGE, minimum, maximum, 0, 0, 0};
  SendMessage(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(&info));
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  if (!IsBarControl(window, bar)) return FALSE;
  SendMessage(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum), reinterpret_cast<LPARAM>(maximum));
  return TRUE;
}
