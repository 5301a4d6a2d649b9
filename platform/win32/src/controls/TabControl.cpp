// Tab controls: tabs with texts, images and item data, the selection and the focus.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ControlSupport.h"
#include "win32/TabControl.h"
#include "win32/WindowBackend.h"

namespace {

// Keeps the tabs of a tab control with the selected and focused index, and works out where each
// tab lies in a single row. Mouse clicks and arrow keys go through UserSelect, which asks the
// parent first and tells it afterwards; TCM_SETCURSEL changes the selection without either notice.
// Insert and Delete shift the selected index so that it stays on the same tab. TabRect is the one
// source of tab positions, for hit testing as well as for callers.
constexpr int kRowHeight = 20;
constexpr int kTabPadding = 12;
constexpr int kBorder = 2;

struct STab {
  std::string text;
  int image = -1;
  LPARAM data = 0;
};

// An index of -1 means no tab. The image list is only held: replacing it hands the old one back to
// the caller, and it is not destroyed here.
struct STabState : wincore::CControlState {
  std::vector<STab> tabs;
  int selected = -1;
  int focus = -1;
  HIMAGELIST images = nullptr;
  int rowHeight = kRowHeight;  // the backend's tabs may need more
};

STabState& Tabs(HWND window) { return controls::State<STabState>(window); }

bool Valid(const STabState& state, int index) {
  return index >= 0 && index < static_cast<int>(state.tabs.size());
}

// Needs a valid index, which callers check first. Widths are summed from the left by the bytes of
// each text, images adding nothing: after a tab "One", the next starts at 2 + 3 * kCharWidth + 12.
RECT TabRect(HWND window, int index) {
  const STabState& state = Tabs(window);
  int left = kBorder;
  for (int i = 0; i < index; ++i)
    left += static_cast<int>(state.tabs[static_cast<std::size_t>(i)].text.size()) * controls::kCharWidth + kTabPadding;
  const int width = static_cast<int>(state.tabs[static_cast<std::size_t>(index)].text.size()) * controls::kCharWidth + kTabPadding;
  return {left, 0, left + width, state.rowHeight};
}

void Apply(STab& tab, const TCITEM& item) {
  // Fields outside the mask keep their values, so TCM_SETITEM can change one alone. A null text
  // empties the label.
  if (item.mask & TCIF_TEXT) tab.text = item.pszText ? item.pszText : "";
  if (item.mask & TCIF_IMAGE) tab.image = item.iImage;
  if (item.mask & TCIF_PARAM) tab.data = item.lParam;
}

BOOL Read(const STab& tab, TCITEM& item) {
  // Here pszText is the caller's buffer and cchTextMax its size, while Apply reads pszText as
  // input.
  if (item.mask & TCIF_TEXT) wincore::CopyText(tab.text, item.pszText, item.cchTextMax);
  if (item.mask & TCIF_IMAGE) item.iImage = tab.image;
  if (item.mask & TCIF_PARAM) item.lParam = tab.data;
  return TRUE;
}

// PtInRect leaves out the right and bottom edges, so a point where two tabs meet belongs to the
// later one. Points left of the first tab, past the last or below the row give -1.
int HitTest(HWND window, POINT point) {
  for (int i = 0; i < static_cast<int>(Tabs(window).tabs.size()); ++i) {
    const RECT rect = TabRect(window, i);
    if (PtInRect(&rect, point)) return i;
  }
  return -1;
}

// Turns the control's rectangle into the page area inside it, or back when larger is set. With
// rows of 20, 0, 0, 200, 100 becomes 2, 22, 198, 98.
void Adjust(HWND window, bool larger, RECT& rect) {
  const int sign = larger ? -1 : 1;
  rect.left += sign * kBorder;
  rect.right -= sign * kBorder;
  rect.top += sign * (Tabs(window).rowHeight + kBorder);
  rect.bottom -= sign * kBorder;
}

void UserSelect(HWND window, int index) {
  STabState& state = Tabs(window);
  // Takes in a click beside the tabs and an arrow key at either end, so callers pass such indexes
  // unchecked.
  if (!Valid(state, index) || index == state.selected) return;
  NMHDR header{};
  // A nonzero answer refuses the change. The parent still reads the old selection here and the new
  // one at TCN_SELCHANGE, which lets it hide one page and show the other.
  if (controls::NotifyParent(window, TCN_SELCHANGING, header)) return;
  state.selected = state.focus = index;
  InvalidateRect(window, nullptr, TRUE);
  controls::NotifyParent(window, TCN_SELCHANGE, header);
}

LRESULT Insert(HWND window, int index, const TCITEM* item) {
  STabState& state = Tabs(window);
  if (!item || index < 0) return -1;
  index = std::min(index, static_cast<int>(state.tabs.size()));
  STab tab;
  Apply(tab, *item);
  state.tabs.insert(state.tabs.begin() + index, std::move(tab));
  // Inserting at 1 while 2 is selected moves the selection to 3, the same tab as before.
  if (state.selected >= index) ++state.selected;
  // The first tab of an empty control becomes the selected one without a notice to the parent. The
  // same happens on the next insertion after the selected tab was deleted.
  if (state.selected < 0) state.selected = 0;
  InvalidateRect(window, nullptr, TRUE);
  return index;
}

BOOL Delete(HWND window, int index) {
  STabState& state = Tabs(window);
  if (!Valid(state, index)) return FALSE;
  state.tabs.erase(state.tabs.begin() + index);
  // No neighbour takes over a deleted selection; the caller chooses the next one. Deleting 1 while
  // 3 is selected gives 2.
  if (state.selected == index) state.selected = -1;
  else if (state.selected > index) --state.selected;
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

}  // namespace

LRESULT TabControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  STabState& state = Tabs(window);
  const int index = static_cast<int>(wParam);
  switch (message) {
    case WM_CREATE:
      state.rowHeight = std::max(kRowHeight, GetWindowBackend().BestHeight(window));
      return 0;
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(state.tabs.size());
    case TCM_INSERTITEM:
      return Insert(window, index, reinterpret_cast<const TCITEM*>(lParam));
    case TCM_SETITEM:
      if (!Valid(state, index) || !lParam) return FALSE;
      Apply(state.tabs[static_cast<std::size_t>(index)], *reinterpret_cast<const TCITEM*>(lParam));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEM:
      if (!Valid(state, index) || !lParam) return FALSE;
      return Read(state.tabs[static_cast<std::size_t>(index)], *reinterpret_cast<TCITEM*>(lParam));
    case TCM_DELETEITEM:
      return Delete(window, index);
    case TCM_DELETEALLITEMS:
      state.tabs.clear();
      state.selected = state.focus = -1;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_GETCURSEL:
      return state.selected;
    case TCM_SETCURSEL: {
      if (!Valid(state, index)) return -1;
      state.focus = index;
      // The old index is the answer, -1 if there was none, which looks the same as the answer to
      // an invalid index.
      const int previous = std::exchange(state.selected, index);
      InvalidateRect(window, nullptr, TRUE);  // after the change, which a backend reads as it redraws
      return previous;
    }
    case TCM_GETCURFOCUS:
      return state.focus;
    case TCM_SETCURFOCUS:
      if (Valid(state, index)) state.focus = index;
      return 0;
    case TCM_GETITEMRECT:
      if (!Valid(state, index) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = TabRect(window, index);
      return TRUE;
    case TCM_HITTEST:
      return lParam ? HitTest(window, reinterpret_cast<TCHITTESTINFO*>(lParam)->pt) : -1;
    case TCM_ADJUSTRECT:
      if (lParam) Adjust(window, wParam != 0, *reinterpret_cast<RECT*>(lParam));
      return 0;
    case TCM_SETIMAGELIST:
      return reinterpret_cast<LRESULT>(std::exchange(state.images, reinterpret_cast<HIMAGELIST>(lParam)));
    case TCM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(state.images);
    case WM_LBUTTONDOWN:
      SetFocus(window);
      UserSelect(window, HitTest(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_LEFT) UserSelect(window, state.selected - 1);
      // With nothing selected this gives 0, so the right arrow picks the first tab, while the left
      // one does nothing.
      if (wParam == VK_RIGHT) UserSelect(window, state.selected + 1);
      return 0;
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between its controls, and
      // WM_KEYDOWN above would not see them.
      return DLGC_WANTARROWS;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
