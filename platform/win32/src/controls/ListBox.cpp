// List boxes: an item list with selection marks, a caret, the top item and the item height.
#include <algorithm>

#include "ControlSupport.h"
#include "ItemList.h"
#include "win32/ListBox.h"

namespace {

// The selection is not kept here but as marks on the items. `caret` is the item last picked or
// set, -1 for none, and `top` is the first item shown.
struct SListBoxState : wincore::CControlState {
  controls::CItemList items;
  int caret = -1;
  int top = 0;
  int itemHeight = controls::kLineHeight + 2;
};

SListBoxState& List(HWND window) { return controls::State<SListBoxState>(window); }

bool IsMultiple(HWND window) {
  return (controls::Style(window) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
bool IsOwnerDrawn(HWND window) {
  return (controls::Style(window) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

void Redraw(HWND window) { InvalidateRect(window, nullptr, TRUE); }

int VisibleCount(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  // Counts whole rows: a client height of 100 with items of 18 gives 5. The minimum of 1 keeps the
  // scrolling sums in EnsureVisible sensible in a window lower than one item.
  return std::max<int>(1, static_cast<int>(client.bottom) / List(window).itemHeight);
}

// Scrolls by the least amount that shows the item. With top 0 and 5 rows visible, index 7 sets top
// to 3, so that rows 3 to 7 show.
void EnsureVisible(HWND window, int index) {
  SListBoxState& state = List(window);
  if (index < state.top) state.top = index;
  if (index >= state.top + VisibleCount(window)) state.top = index - VisibleCount(window) + 1;
  state.top = std::max(state.top, 0);
}

LRESULT SetCurrent(HWND window, int index) {
  SListBoxState& state = List(window);
  if (IsMultiple(window)) return LB_ERR;
  // An invalid index, -1 included, clears the selection and still answers LB_ERR; the caret then
  // stays where it was. The parent gets no notification from here, only from UserPick, so its own
  // LB_SETCURSEL does not come back to it as LBN_SELCHANGE.
  state.items.SelectOnly(state.items.Valid(index) ? index : -1);
  if (!state.items.Valid(index)) {
    Redraw(window);
    return LB_ERR;
  }
  state.caret = index;
  EnsureVisible(window, index);
  Redraw(window);
  return index;
}

LRESULT SetSelected(HWND window, bool select, int index) {
  SListBoxState& state = List(window);
  // Here -1 is allowed and means every item; in that case the caret does not move.
  if (!IsMultiple(window) || (index != -1 && !state.items.Valid(index))) return LB_ERR;
  for (int i = 0; i < state.items.Count(); ++i)
    if (index == -1 || i == index) state.items.At(i).selected = select;
  if (index >= 0) state.caret = index;
  Redraw(window);
  return 0;
}

// The user picks an item: the selection moves (or toggles in a multiple-selection list).
void UserPick(HWND window, int index) {
  SListBoxState& state = List(window);
  // Catches clicks below the last item, for which ItemAt gives -1, and the down key on the last
  // item.
  if (!state.items.Valid(index)) return;
  if (IsMultiple(window)) {
    state.items.At(index).selected = !state.items.At(index).selected;
    state.caret = index;
    Redraw(window);
  } else if (state.items.Selected() == index) {
    // Picking the item that is already selected changes nothing, so no LBN_SELCHANGE is sent.
    return;
  } else {
    SetCurrent(window, index);
  }
  if (controls::Style(window) & LBS_NOTIFY) controls::NotifyCommand(window, LBN_SELCHANGE);
}

int ItemAt(HWND window, LPARAM point) {
  // With top 3 and items 18 high, a click at y = 40 is in row 2 and hits item 5.
  const int index = List(window).top + GET_Y_LPARAM(point) / List(window).itemHeight;
  return List(window).items.Valid(index) ? index : -1;
}

RECT ItemRect(HWND window, int index) {
  RECT client;
  GetClientRect(window, &client);
  // Relative to the top item, so an item scrolled off above gets a negative rectangle.
  const int top = (index - List(window).top) * List(window).itemHeight;
  return {0, top, client.right, top + List(window).itemHeight};
}

void SendDeleteItem(HWND window, int index) {
  // Only owner-drawn lists tell their parent about items that go.
  if (IsOwnerDrawn(window)) controls::SendDeleteItem(window, ODT_LISTBOX, List(window).items, index);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run for every list, even when no item is drawn between them, because
  // they validate the window; without them WM_PAINT would keep arriving.
  BeginPaint(window, &paint);
  if (IsOwnerDrawn(window)) {
    SListBoxState& state = List(window);
    const int last = std::min(state.items.Count(), state.top + VisibleCount(window));
    for (int i = state.top; i < last; ++i) {
      UINT drawState = state.items.At(i).selected ? ODS_SELECTED : 0;
      // The focus mark depends on the keyboard focus, which is why gaining and losing it both
      // redraw the window.
      if (i == state.caret && GetFocus() == window) drawState |= ODS_FOCUS;
      if (!IsWindowEnabled(window)) drawState |= ODS_DISABLED;
      controls::DrawOwnerItem(window, ODT_LISTBOX, static_cast<UINT>(i), drawState, paint.hdc,
                              ItemRect(window, i), state.items.At(i).data);
    }
  }
  EndPaint(window, &paint);
}

LRESULT ItemMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListBoxState& state = List(window);
  const int index = static_cast<int>(wParam);
  switch (message) {
    case LB_ADDSTRING: {
      const int at = state.items.Add(controls::ItemArgument(state.items, lParam));
      Redraw(window);
      return at;
    }
    case LB_INSERTSTRING: {
      // The caller's position is used even in a sorted list, unlike LB_ADDSTRING; -1 appends.
      const int at = state.items.Insert(index, controls::ItemArgument(state.items, lParam));
      Redraw(window);
      return at < 0 ? LB_ERR : at;
    }
    case LB_DELETESTRING:
      if (!state.items.Valid(index)) return LB_ERR;
      // Sent before the removal, since the message carries the item's data.
      SendDeleteItem(window, index);
      state.items.Remove(index);
      // Keeps the caret inside the list: with 3 items and the caret on 2, a deletion leaves 2
      // items and moves it to 1. Emptying the list makes it -1.
      if (state.caret >= state.items.Count()) state.caret = state.items.Count() - 1;
      Redraw(window);
      return state.items.Count();
    case LB_RESETCONTENT:
      // All items are announced while the list is still whole, and only then cleared.
      for (int i = 0; i < state.items.Count(); ++i) SendDeleteItem(window, i);
      state.items.Clear();
      state.caret = -1;
      state.top = 0;
      Redraw(window);
      return 0;
    case LB_GETTEXT:
      return controls::ReadItemText(state.items, index, lParam);
    case LB_GETTEXTLEN:
      return controls::ItemTextLength(state.items, index);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      // `index` is the item to search after, not the first one tried; -1 begins at item 0.
      return controls::FindItem(state.items, index, lParam, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      const auto found = static_cast<int>(controls::FindItem(state.items, index, lParam, false));
      if (found < 0) return LB_ERR;
      // SetSelected answers 0 on success, so the found index has to be returned in its place.
      if (IsMultiple(window)) return SetSelected(window, true, found) == LB_ERR ? LB_ERR : found;
      return SetCurrent(window, found);
    }
    case LB_GETITEMDATA:
      return controls::ItemData(state.items, index);
    case LB_SETITEMDATA:
      return controls::SetItemData(state.items, index, lParam);
    default:
      return LB_ERR;
  }
}

LRESULT SelectionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListBoxState& state = List(window);
  const int index = static_cast<int>(wParam);
  switch (message) {
    case LB_SETCURSEL:
      return SetCurrent(window, index);
    case LB_GETCURSEL:
      // A multiple-selection list can have several marked items, so it answers with its caret
      // instead.
      return IsMultiple(window) ? state.caret : state.items.Selected();
    case LB_SETSEL:
      // The arguments are the other way round from the neighbouring messages: wParam is the new
      // state and lParam the item.
      return SetSelected(window, wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
      return state.items.Valid(index) ? (state.items.At(index).selected ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
      return IsMultiple(window) ? state.items.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!IsMultiple(window)) return LB_ERR;
      int written = 0;
      auto* out = reinterpret_cast<int*>(lParam);
      // `index` is here the number of ints the caller's array can take. With three items selected
      // and room for two, the first two are written and 2 is returned.
      for (int i = 0; i < state.items.Count() && written < index; ++i)
        if (state.items.At(i).selected) out[written++] = i;
      return written;
    }
    case LB_SETCARETINDEX:
      if (!state.items.Valid(index)) return LB_ERR;
      state.caret = index;
      EnsureVisible(window, index);
      return 0;
    case LB_GETCARETINDEX:
      return state.caret;
    default:
      return LB_ERR;
  }
}

}  // namespace

LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto& create = *reinterpret_cast<const CREATESTRUCT*>(lParam);
      SListBoxState& state = List(window);
      // Owner-drawn lists hold bare data unless LBS_HASSTRINGS is set. This is settled at creation
      // because it decides how the lParam of every later add and search is read, and which order a
      // sorted list uses.
      const bool hasStrings = !IsOwnerDrawn(window) || (create.style & LBS_HASSTRINGS);
      state.items.SetHasStrings(hasStrings);
      if (create.style & LBS_SORT)
        state.items.SetSorted(controls::ListOrder(window, ODT_LISTBOX, hasStrings));
      // Items of a fixed-height list share one height, so the parent is asked just once, for item
      // 0.
      if (create.style & LBS_OWNERDRAWFIXED)
        state.itemHeight = static_cast<int>(controls::MeasureOwnerItem(
            window, ODT_LISTBOX, 0, 0, static_cast<UINT>(state.itemHeight)));
      return 0;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING:
    case LB_GETITEMDATA:
    case LB_SETITEMDATA:
      return ItemMessage(window, message, wParam, lParam);
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SETCARETINDEX:
    case LB_GETCARETINDEX:
      return SelectionMessage(window, message, wParam, lParam);
    case LB_GETCOUNT:
      return List(window).items.Count();
    case LB_GETTOPINDEX:
      return List(window).top;
    case LB_SETTOPINDEX:
      if (!List(window).items.Valid(static_cast<int>(wParam))) return LB_ERR;
      // Any valid item may become the top one, even the last, which leaves empty rows below it.
      List(window).top = static_cast<int>(wParam);
      Redraw(window);
      return 0;
    case LB_GETITEMRECT:
      if (!List(window).items.Valid(static_cast<int>(wParam)) || !lParam) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(window, static_cast<int>(wParam));
      return 1;
    case LB_SETITEMHEIGHT:
      // The height is a divisor in VisibleCount and ItemAt, so it must never reach 0.
      List(window).itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<ULONG_PTR>(lParam))));
      Redraw(window);
      return 0;
    case LB_GETITEMHEIGHT:
      return List(window).itemHeight;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      UserPick(window, ItemAt(window, lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      // Only notifies: the first click of the pair has already picked the item through
      // WM_LBUTTONDOWN.
      if (ItemAt(window, lParam) >= 0 && (controls::Style(window) & LBS_NOTIFY))
        controls::NotifyCommand(window, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN: {
      // With no caret yet (-1) both keys arrive at item 0: down gives -1 + 1, and up gives -2,
      // raised to 0.
      const int caret = List(window).caret;
      if (wParam == VK_DOWN) UserPick(window, caret + 1);
      if (wParam == VK_UP) UserPick(window, std::max(caret - 1, 0));
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Redraw(window);
      if (controls::Style(window) & LBS_NOTIFY)
        controls::NotifyCommand(window, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      // Without this a dialog would take the arrow keys to move between its controls, and they
      // would not reach WM_KEYDOWN above.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
