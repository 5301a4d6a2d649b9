// Toolbars: the buttons with their states, the images, the pressed and hot buttons and the
// layout along the bar.
#include <algorithm>
#include <utility>
#include <vector>

#include "ControlSupport.h"
#include "win32/Gdi.h"
#include "win32/ToolBar.h"
#include "win32/WindowBackend.h"

namespace {

// Used for a separator that brings no width of its own.
constexpr int kSeparatorWidth = 8;
constexpr int kBarPadding = 3;

// Buttons are kept in bar order, and their positions are not stored: ItemRect works them out from
// the widths each time. `pressed` and `hot` are indexes into `buttons`, with -1 for none.
struct SToolBarState : wincore::CControlState {
  std::vector<TBBUTTON> buttons;
  SIZE buttonSize{24, 22};
  SIZE bitmapSize{16, 15};
  // The list in use. It is either the caller's, set by TB_SETIMAGELIST, or the same handle as
  // ownImages; only ownImages is destroyed with the state, so a caller's list remains the caller's
  // to free.
  HIMAGELIST images = nullptr;
  HIMAGELIST ownImages = nullptr;  // made for TB_ADDBITMAP
  HWND toolTips = nullptr;
  int pressed = -1;
  int hot = -1;
  ~SToolBarState() override {
    if (ownImages) ImageList_Destroy(ownImages);
  }
};

SToolBarState& Bar(HWND window) { return controls::State<SToolBarState>(window); }

bool Valid(const SToolBarState& state, int index) {
  return index >= 0 && index < static_cast<int>(state.buttons.size());
}

// Separators are skipped, so whatever idCommand they carry is never taken for a command. If two
// buttons share a command, the first one wins.
int IndexOf(const SToolBarState& state, int command) {
  for (int i = 0; i < static_cast<int>(state.buttons.size()); ++i)
    if (!(state.buttons[static_cast<std::size_t>(i)].fsStyle & TBSTYLE_SEP) &&
        state.buttons[static_cast<std::size_t>(i)].idCommand == command)
      return i;
  return -1;
}

// For a separator, iBitmap is a width in pixels and not an image index. Hidden buttons take no
// room, so the ones after them close up.
int WidthOf(const SToolBarState& state, const TBBUTTON& button) {
  if (button.fsState & TBSTATE_HIDDEN) return 0;
  if (button.fsStyle & TBSTYLE_SEP) return button.iBitmap > 0 ? button.iBitmap : kSeparatorWidth;
  return state.buttonSize.cx;
}

// Adds up the widths of everything before the button. With the default sizes, a button, a
// separator with iBitmap 0 and another button put the last one at 24 + 8 = 32 to 56 across and 2
// to 24 down. The index must be valid, as it is not checked here.
RECT ItemRect(const SToolBarState& state, int index) {
  int left = 0;
  for (int i = 0; i < index; ++i) left += WidthOf(state, state.buttons[static_cast<std::size_t>(i)]);
  const int width = WidthOf(state, state.buttons[static_cast<std::size_t>(index)]);
  return {left, kBarPadding - 1, left + width, kBarPadding - 1 + state.buttonSize.cy};
}

// A hidden button has an empty rectangle, which PtInRect never matches. Separators and disabled
// buttons are reported like the others, so callers that want only usable buttons must filter the
// result.
int HitTest(const SToolBarState& state, POINT point) {
  for (int i = 0; i < static_cast<int>(state.buttons.size()); ++i) {
    const RECT rect = ItemRect(state, i);
    if (PtInRect(&rect, point)) return i;
  }
  return -1;
}

// Only marks the whole bar as needing paint, so several changes in a row can end in a single
// repaint.
void Redraw(HWND window) { InvalidateRect(window, nullptr, TRUE); }

// Fits the bar to the full width of its parent's client area, at the top or the bottom edge. The
// default button height of 22 gives 22 + 2 * 3 = 28, unless the backend asks for more.
void AutoSize(HWND window) {
  if (controls::Style(window) & CCS_NORESIZE) return;
  RECT parent;
  if (!GetClientRect(GetParent(window), &parent)) return;
  // A bar the backend shows may need more than the buttons' own height.
  const int height = std::max(Bar(window).buttonSize.cy + 2 * kBarPadding, GetWindowBackend().BestHeight(window));
  // CCS_BOTTOM is made of two bits, one of which is CCS_TOP, so the whole value has to be
  // compared; a plain test for nonzero would also accept a bar with CCS_TOP.
  const bool bottom = (controls::Style(window) & CCS_BOTTOM) == CCS_BOTTOM;
  SetWindowPos(window, nullptr, 0, bottom ? parent.bottom - height : 0, parent.right, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The others of a check group are released when one is checked.
void ReleaseGroup(SToolBarState& state, int index) {
  // TBSTYLE_CHECKGROUP combines the group and check styles, and both must be present. The walk
  // goes outwards from `index` in each direction and ends at the first button without them, so a
  // separator divides two groups. Valid stops it at the ends of the bar, and the button at `index`
  // itself is left as it is.
  auto isGroupCheck = [&](int i) {
    return Valid(state, i) && (state.buttons[static_cast<std::size_t>(i)].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
  };
  for (int i = index - 1; isGroupCheck(i); --i) state.buttons[static_cast<std::size_t>(i)].fsState &= ~TBSTATE_CHECKED;
  for (int i = index + 1; isGroupCheck(i); ++i) state.buttons[static_cast<std::size_t>(i)].fsState &= ~TBSTATE_CHECKED;
}

// Clicking a checked group button changes no state, but the parent still gets its WM_COMMAND.
// Since only a button that was unchecked can toggle within a group, the toggle there always means
// checked, and the neighbours can be released without looking at the new state.
void Click(HWND window, int index) {
  SToolBarState& state = Bar(window);
  TBBUTTON& button = state.buttons[static_cast<std::size_t>(index)];
  const bool group = (button.fsStyle & TBSTYLE_GROUP) != 0;
  // A checked button of a group stays checked; others toggle.
  if ((button.fsStyle & TBSTYLE_CHECK) && !(group && (button.fsState & TBSTATE_CHECKED))) {
    button.fsState ^= TBSTATE_CHECKED;
    if (group) ReleaseGroup(state, index);
  }
  Redraw(window);
  // Sent last, because the parent's handler may add or delete buttons and leave `button` dangling.
  // The id is read before the handler runs, and nothing uses the state afterwards.
  SendMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(button.idCommand, 0),
              reinterpret_cast<LPARAM>(window));
}

// Starts a press, which MouseUp turns into a click. Nothing is sent to the parent yet.
void MouseDown(HWND window, LPARAM point) {
  SToolBarState& state = Bar(window);
  const int index = HitTest(state, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
  if (!Valid(state, index)) return;
  const TBBUTTON& button = state.buttons[static_cast<std::size_t>(index)];
  if ((button.fsStyle & TBSTYLE_SEP) || !(button.fsState & TBSTATE_ENABLED)) return;
  state.pressed = index;
  state.buttons[static_cast<std::size_t>(index)].fsState |= TBSTATE_PRESSED;
  // With the capture, the button-up message reaches the bar even if the pointer has left it, so
  // the pressed look can be taken back.
  SetCapture(window);
  Redraw(window);
}

void MouseUp(HWND window, LPARAM point) {
  SToolBarState& state = Bar(window);
  // Clearing the index here makes a button-up without an earlier press end at the next check, and
  // ends the press before the parent hears of it.
  const int pressed = std::exchange(state.pressed, -1);
  if (!Valid(state, pressed)) return;
  ReleaseCapture();
  state.buttons[static_cast<std::size_t>(pressed)].fsState &= ~TBSTATE_PRESSED;
  Redraw(window);
  // The click counts only if the pointer is still over the button that was pressed, so dragging
  // off it cancels. This comes after the pressed bit is cleared, since Click calls into the
  // parent.
  if (HitTest(state, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)}) == pressed) Click(window, pressed);
}

void MouseMove(HWND window, LPARAM point) {
  SToolBarState& state = Bar(window);
  const int index = HitTest(state, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
  const bool button = Valid(state, index) && !(state.buttons[static_cast<std::size_t>(index)].fsStyle & TBSTYLE_SEP);
  // Over a separator or empty space nothing is hot. The bar is redrawn only when the hot index
  // changes, not on every mouse move.
  const int hot = button ? index : -1;
  if (std::exchange(state.hot, hot) != hot) Redraw(window);
}

// Changes one state bit of the button with `command`.
LRESULT SetBit(HWND window, int command, BYTE bit, bool on) {
  SToolBarState& state = Bar(window);
  const int index = IndexOf(state, command);
  if (index < 0) return FALSE;
  BYTE& flags = state.buttons[static_cast<std::size_t>(index)].fsState;
  flags = on ? flags | bit : flags & ~bit;
  // Checking by message keeps a group to one checked button, just as a click does. Unchecking
  // releases nothing, so a group can end up with none checked.
  if (bit == TBSTATE_CHECKED && on && (state.buttons[static_cast<std::size_t>(index)].fsStyle & TBSTYLE_GROUP))
    ReleaseGroup(state, index);
  Redraw(window);
  return TRUE;
}

// An unknown command gives -1, which is nonzero, so callers must not take the result as a plain
// yes or no.
LRESULT HasBit(HWND window, int command, BYTE bit) {
  const SToolBarState& state = Bar(window);
  const int index = IndexOf(state, command);
  if (index < 0) return -1;
  return (state.buttons[static_cast<std::size_t>(index)].fsState & bit) ? TRUE : FALSE;
}

LRESULT AddBitmap(HWND window, int count, const TBADDBITMAP* bitmap) {
  SToolBarState& state = Bar(window);
  // Only bitmap handles are taken: with a null hInst, nID holds an HBITMAP. A resource of a module
  // is refused with -1.
  if (!bitmap || bitmap->hInst || count <= 0) return -1;
  // The list is made on first use, with the bitmap size known at that time. If the caller has
  // already set a list, the pictures are added to that one instead.
  if (!state.images) {
    state.ownImages = ImageList_Create(state.bitmapSize.cx, state.bitmapSize.cy, ILC_COLOR24 | ILC_MASK, count, 4);
    state.images = state.ownImages;
  }
  // A picture's button face is the bar's own background, whatever the desktop paints it with.
  return ImageList_AddMasked(state.images, reinterpret_cast<HBITMAP>(bitmap->nID), GetSysColor(COLOR_BTNFACE));
}

LRESULT Insert(HWND window, int index, int count, const TBBUTTON* buttons) {
  SToolBarState& state = Bar(window);
  if (!buttons || count <= 0) return FALSE;
  // A negative index appends, which TB_ADDBUTTONS relies on, and one past the end is cut to the
  // end: with 3 buttons, index 9 inserts at 3.
  index = index < 0 ? static_cast<int>(state.buttons.size()) : std::min(index, static_cast<int>(state.buttons.size()));
  state.buttons.insert(state.buttons.begin() + index, buttons, buttons + count);
  Redraw(window);
  return TRUE;
}

LRESULT ButtonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SToolBarState& state = Bar(window);
  // Despite its name this is a command id only for some messages. For TB_ADDBUTTONS it is a count,
  // and for TB_INSERTBUTTON, TB_DELETEBUTTON, TB_GETBUTTON and TB_GETITEMRECT it is an index.
  const int command = static_cast<int>(wParam);
  switch (message) {
    case TB_ENABLEBUTTON:
      return SetBit(window, command, TBSTATE_ENABLED, LOWORD(static_cast<ULONG_PTR>(lParam)) != 0);
    case TB_CHECKBUTTON:
      return SetBit(window, command, TBSTATE_CHECKED, LOWORD(static_cast<ULONG_PTR>(lParam)) != 0);
    case TB_PRESSBUTTON:
      return SetBit(window, command, TBSTATE_PRESSED, LOWORD(static_cast<ULONG_PTR>(lParam)) != 0);
    case TB_HIDEBUTTON:
      return SetBit(window, command, TBSTATE_HIDDEN, LOWORD(static_cast<ULONG_PTR>(lParam)) != 0);
    case TB_ISBUTTONENABLED:
      return HasBit(window, command, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED:
      return HasBit(window, command, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED:
      return HasBit(window, command, TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN:
      return HasBit(window, command, TBSTATE_HIDDEN);
    case TB_SETSTATE: {
      const int index = IndexOf(state, command);
      if (index < 0) return FALSE;
      // Replaces the whole state byte, so a bit that is not passed gets cleared; leaving out
      // TBSTATE_ENABLED disables the button.
      state.buttons[static_cast<std::size_t>(index)].fsState = static_cast<BYTE>(LOWORD(static_cast<ULONG_PTR>(lParam)));
      Redraw(window);
      return TRUE;
    }
    case TB_GETSTATE: {
      const int index = IndexOf(state, command);
      return index < 0 ? -1 : state.buttons[static_cast<std::size_t>(index)].fsState;
    }
    case TB_ADDBUTTONS:
      return Insert(window, -1, command, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_INSERTBUTTON:
      return Insert(window, command, 1, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_DELETEBUTTON:
      if (!Valid(state, command)) return FALSE;
      state.buttons.erase(state.buttons.begin() + command);
      Redraw(window);
      return TRUE;
    case TB_GETBUTTON:
      if (!Valid(state, command) || !lParam) return FALSE;
      *reinterpret_cast<TBBUTTON*>(lParam) = state.buttons[static_cast<std::size_t>(command)];
      return TRUE;
    case TB_COMMANDTOINDEX:
      return IndexOf(state, command);
    case TB_GETITEMRECT:
      if (!Valid(state, command) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(state, command);
      return TRUE;
    // Differs from TB_GETITEMRECT only in taking a command id where that one takes an index.
    case TB_GETRECT: {
      const int index = IndexOf(state, command);
      if (index < 0 || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(state, index);
      return TRUE;
    }
    default:
      return 0;
  }
}

}  // namespace

// Messages that work on buttons go to ButtonMessage; those about the bar as a whole are answered
// here. A new button message needs a case in both switches, or it ends up in DefWindowProc.
LRESULT ToolBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SToolBarState& state = Bar(window);
  switch (message) {
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON:
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN:
    case TB_SETSTATE:
    case TB_GETSTATE:
    case TB_ADDBUTTONS:
    case TB_INSERTBUTTON:
    case TB_DELETEBUTTON:
    case TB_GETBUTTON:
    case TB_COMMANDTOINDEX:
    case TB_GETITEMRECT:
    case TB_GETRECT:
      return ButtonMessage(window, message, wParam, lParam);
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(state.buttons.size());
    // The size is not stored: Insert reads the caller's array with the TBBUTTON layout this code
    // is built with.
    case TB_BUTTONSTRUCTSIZE:
      return 0;
    case TB_ADDBITMAP:
      return AddBitmap(window, static_cast<int>(wParam), reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_SETBUTTONSIZE:
      state.buttonSize = {LOWORD(static_cast<ULONG_PTR>(lParam)), HIWORD(static_cast<ULONG_PTR>(lParam))};
      return TRUE;
    case TB_GETBUTTONSIZE:
      return MAKELRESULT(state.buttonSize.cx, state.buttonSize.cy);
    // AddBitmap reads this size when it creates the list, so it has to be set before the first
    // TB_ADDBITMAP to have an effect on it.
    case TB_SETBITMAPSIZE:
      state.bitmapSize = {LOWORD(static_cast<ULONG_PTR>(lParam)), HIWORD(static_cast<ULONG_PTR>(lParam))};
      return TRUE;
    case TB_AUTOSIZE:
      AutoSize(window);
      return 0;
    case TB_SETIMAGELIST:
      // Hands the previous list back to the caller. If that was the bar's own, ownImages still
      // holds it and destroys it with the state.
      return reinterpret_cast<LRESULT>(std::exchange(state.images, reinterpret_cast<HIMAGELIST>(lParam)));
    case TB_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(state.images);
    case TB_SETTOOLTIPS:
      state.toolTips = reinterpret_cast<HWND>(wParam);
      return 0;
    case TB_GETTOOLTIPS:
      return reinterpret_cast<LRESULT>(state.toolTips);
    case TB_HITTEST: {
      if (!lParam) return -1;
      const int index = HitTest(state, *reinterpret_cast<const POINT*>(lParam));
      // A miss is always negative and also tells the number of buttons: with 5 buttons it gives
      // -6, with none -1.
      return index >= 0 ? index : -1 - static_cast<LRESULT>(state.buttons.size());
    }
    case TB_GETHOTITEM:
      return state.hot;
    case TB_SETHOTITEM: {
      const int previous = std::exchange(state.hot, static_cast<int>(wParam));
      Redraw(window);
      return previous;
    }
    case WM_LBUTTONDOWN:
      MouseDown(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(window, lParam);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
