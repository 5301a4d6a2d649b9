// Progress bars keep their range, position, step and colours.
#include <algorithm>
#include <utility>

#include "ControlSupport.h"
#include "win32/ProgressBar.h"

namespace {

// ProgressBarProcedure answers the progress bar messages from this state, and DefWindowProc gets
// the rest. New positions, whether set, added, stepped or forced by a new range, go through
// MoveTo, which limits them to the range and redraws on a change. Setters reply with the value
// they replaced, so the old one is read before the new is stored.
struct SProgressState : wincore::CControlState {
  int low = 0;
  int high = 100;
  int position = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF background = CLR_DEFAULT;
};

SProgressState& Progress(HWND window) { return controls::State<SProgressState>(window); }

LRESULT MoveTo(HWND window, int position) {
  SProgressState& state = Progress(window);
  const int previous = state.position;
  // std::clamp needs its upper limit not to be below the lower. With a range of 10 to 5 the
  // maximum makes both limits 10, and the position rests at low.
  state.position = std::clamp(position, state.low, std::max(state.low, state.high));
  if (state.position != previous) InvalidateRect(window, nullptr, FALSE);
  return previous;
}

LRESULT SetRange(HWND window, int low, int high) {
  SProgressState& state = Progress(window);
  // The reply packs the lower 16 bits of each old limit into one value.
  const LRESULT previous = MAKELRESULT(state.low, state.high);
  state.low = low;
  state.high = high;
  // Brings the old position into the new range: 80 becomes 50 when the range shrinks to 0 to 50.
  MoveTo(window, state.position);
  // The filled share changes with the range even when the position does not.
  InvalidateRect(window, nullptr, FALSE);
  return previous;
}

LRESULT StepIt(HWND window) {
  SProgressState& state = Progress(window);
  const int previous = state.position;
  int next = state.position + state.step;
  // A step past the end wraps round and carries the excess: from 95 in 0 to 100, a step of 10
  // gives 105 and lands on 5.
  if (next > state.high) next = state.low + (next - state.high);
  MoveTo(window, next);
  return previous;
}

// Returns the previous colour; redraws after the change, which a backend reads as it redraws.
LRESULT SetColour(HWND window, COLORREF& slot, COLORREF colour) {
  const COLORREF previous = std::exchange(slot, colour);
  InvalidateRect(window, nullptr, FALSE);
  return static_cast<LRESULT>(previous);
}

}  // namespace

LRESULT ProgressBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SProgressState& state = Progress(window);
  switch (message) {
    case PBM_SETRANGE:
      // The casts to SHORT keep the sign, so a low word of 0xFFF6 means -10.
      return SetRange(window, static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam))),
                      static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam))));
    case PBM_SETRANGE32:
      return SetRange(window, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
      if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{state.low, state.high};
      return wParam ? state.low : state.high;
    case PBM_SETPOS:
      return MoveTo(window, static_cast<int>(wParam));
    case PBM_DELTAPOS:
      return MoveTo(window, state.position + static_cast<int>(wParam));
    case PBM_GETPOS:
      return state.position;
    case PBM_SETSTEP:
      return std::exchange(state.step, static_cast<int>(wParam));
    case PBM_STEPIT:
      return StepIt(window);
    case PBM_SETBARCOLOR:
      return SetColour(window, state.bar, static_cast<COLORREF>(lParam));
    case PBM_SETBKCOLOR:
      return SetColour(window, state.background, static_cast<COLORREF>(lParam));
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
