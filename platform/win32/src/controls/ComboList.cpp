// The dropped list of an owner-drawn combo box: the combo box's items, drawn by its parent
// (WM_DRAWITEM with the combo box as the control), under a highlight that follows the pointer
// and the keys, with a scroll bar when they do not all fit. The list holds the mouse while it
// shows: a release on an item chooses it, a press outside closes it. Keys that reach it are the
// combo box's.
#include <algorithm>

#include "ComboBoxState.h"
#include "win32/Gdi.h"
#include "win32/ScrollBar.h"
#include "win32/SystemMetrics.h"

namespace {

constexpr int kWheelRows = 3;

struct SListState : wincore::CControlState {
  HWND combo = nullptr;
  HWND bar = nullptr;
  int top = 0;
  int highlighted = -1;
};

SListState& List(HWND window) { return controls::State<SListState>(window); }

int Count(const SListState& list) { return combo::Combo(list.combo).items.Count(); }

bool BarShows(const SListState& list) { return list.bar && (GetWindowLongPtr(list.bar, GWL_STYLE) & WS_VISIBLE); }

// Inside the one-pixel frame, left of the scroll bar.
RECT ItemArea(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  InflateRect(&client, -1, -1);
  if (BarShows(List(window))) client.right -= GetSystemMetrics(SM_CXVSCROLL);
  return client;
}

// An item's rectangle, its top counted from the first item shown; empty above it.
RECT ItemRect(HWND window, int index) {
  const SListState& list = List(window);
  const RECT area = ItemArea(window);
  LONG top = area.top;
  for (int i = list.top; i < index; ++i) top += combo::ItemHeight(list.combo, i);
  if (index < list.top) return RECT{area.left, area.top, area.right, area.top};
  return {area.left, top, area.right, top + combo::ItemHeight(list.combo, index)};
}

int ItemAt(HWND window, POINT point) {
  const SListState& list = List(window);
  const RECT area = ItemArea(window);
  if (!PtInRect(&area, point)) return -1;
  LONG top = area.top;
  for (int i = list.top; i < Count(list); ++i) {
    top += combo::ItemHeight(list.combo, i);
    if (point.y < top) return i;
  }
  return -1;
}

// The items that fit from the first shown.
int Fitting(HWND window) {
  const SListState& list = List(window);
  const RECT area = ItemArea(window);
  int fitting = 0;
  for (LONG used = 0; list.top + fitting < Count(list); ++fitting) {
    used += combo::ItemHeight(list.combo, list.top + fitting);
    if (used > area.bottom - area.top) break;
  }
  return std::max(fitting, 1);
}

void Layout(HWND window) {
  SListState& list = List(window);
  RECT client;
  GetClientRect(window, &client);
  int total = 0;
  for (int i = 0; i < Count(list); ++i) total += combo::ItemHeight(list.combo, i);
  const bool scrolls = total > client.bottom - 2;
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  if (scrolls) SetWindowPos(list.bar, nullptr, client.right - 1 - width, 1, width, client.bottom - 2, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(list.bar, scrolls ? SW_SHOWNA : SW_HIDE);
  const int page = Fitting(window);
  list.top = std::clamp(list.top, 0, std::max(Count(list) - page, 0));
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(Count(list) - 1, 0), static_cast<UINT>(page), list.top, 0};
  SetScrollInfo(list.bar, SB_CTL, &info, TRUE);
}

void ScrollTo(HWND window, int top) {
  SListState& list = List(window);
  if (top == list.top) return;
  list.top = top;
  Layout(window);
  InvalidateRect(window, nullptr, FALSE);
}

void Paint(HWND window) {
  const SListState& list = List(window);
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FrameRect(paint.hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT area = ItemArea(window);
  FillRect(paint.hdc, &area, GetSysColorBrush(COLOR_WINDOW));
  const controls::CItemList& items = combo::Combo(list.combo).items;
  for (int i = list.top; i < items.Count(); ++i) {
    const RECT rect = ItemRect(window, i);
    if (rect.top >= area.bottom) break;
    const UINT state = i == list.highlighted ? ODS_SELECTED | ODS_FOCUS : 0;
    controls::DrawOwnerItem(list.combo, ODT_COMBOBOX, static_cast<UINT>(i), state, paint.hdc, rect, items.At(i).data);
  }
  EndPaint(window, &paint);
}

POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Hands a mouse message over the scroll bar (or while the bar drags its thumb) to the bar: the
// list's hold on the mouse brings them here. False when it is not the bar's.
bool ToBar(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const SListState& list = List(window);
  if (!BarShows(list)) return false;
  RECT bar;
  GetWindowRect(list.bar, &bar);
  POINT point = PointOf(lParam);
  ClientToScreen(window, &point);
  if (GetCapture() != list.bar && (message != WM_LBUTTONDOWN || !PtInRect(&bar, point))) return false;
  SendMessage(list.bar, message, wParam, MAKELPARAM(point.x - bar.left, point.y - bar.top));
  return true;
}

void Press(HWND window, LPARAM lParam) {
  RECT client;
  GetClientRect(window, &client);
  const POINT point = PointOf(lParam);
  if (!PtInRect(&client, point)) return combo::Cancel(List(window).combo);
  if (ToBar(window, WM_LBUTTONDOWN, MK_LBUTTON, lParam)) return;
  if (const int item = ItemAt(window, point); item >= 0) combo::Highlight(window, item);
}

}  // namespace

namespace combo {

int Highlighted(HWND window) { return List(window).highlighted; }

void Highlight(HWND window, int index) {
  SListState& list = List(window);
  if (index < -1 || index >= Count(list)) return;
  if (index == list.highlighted) return;
  for (int each : {list.highlighted, index}) {
    const RECT rect = ItemRect(window, each);
    if (each >= 0) InvalidateRect(window, &rect, FALSE);
  }
  list.highlighted = index;
  if (index >= 0 && index < list.top) ScrollTo(window, index);
  if (index >= list.top + Fitting(window)) ScrollTo(window, index - Fitting(window) + 1);
}

}  // namespace combo

LRESULT ComboListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListState& list = List(window);
  switch (message) {
    case WM_CREATE:
      list.combo = static_cast<HWND>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
      list.bar = CreateWindowEx(0, WC_SCROLLBAR, nullptr, WS_CHILD | SBS_VERT, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
      Layout(window);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_MOUSEMOVE:
      if (ToBar(window, message, wParam, lParam)) return 0;
      if (const int item = ItemAt(window, PointOf(lParam)); item >= 0) combo::Highlight(window, item);
      return 0;
    case WM_LBUTTONDOWN:
      Press(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (ToBar(window, message, wParam, lParam)) return 0;
      if (const int item = ItemAt(window, PointOf(lParam)); item >= 0) combo::Choose(list.combo, item);
      return 0;
    case WM_MOUSEWHEEL:
      ScrollTo(window, std::clamp(list.top - static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA * kWheelRows, 0,
                                  std::max(Count(list) - Fitting(window), 0)));
      return 0;
    case WM_VSCROLL: {
      SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(list.bar, SB_CTL, &info);
      const WORD code = LOWORD(wParam);
      int top = list.top;
      if (code == SB_LINEUP) top -= 1;
      if (code == SB_LINEDOWN) top += 1;
      if (code == SB_PAGEUP) top -= Fitting(window);
      if (code == SB_PAGEDOWN) top += Fitting(window);
      if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) top = info.nTrackPos;
      ScrollTo(window, std::clamp(top, 0, std::max(Count(list) - Fitting(window), 0)));
      // The bar held the mouse for its thumb; the list takes it back.
      if (code == SB_ENDSCROLL && combo::Combo(list.combo).list == window) SetCapture(window);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
      // The keyboard belongs to the combo box even where a toolkit gave the list its keys.
      return SendMessage(list.combo, message, wParam, lParam);
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the list closes (its own bar only borrows it).
      if (reinterpret_cast<HWND>(lParam) != list.bar && combo::Combo(list.combo).list == window) combo::Cancel(list.combo);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
