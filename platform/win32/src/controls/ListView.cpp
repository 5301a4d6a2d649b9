// List views: columns, rows with a text per column, images, data and states; the top row.
#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "ControlSupport.h"
#include "win32/ListView.h"

namespace {

constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 16;
constexpr int kColumnPadding = 12;

struct SColumn {
  std::string text;
  int width = 0;
  int format = LVCFMT_LEFT;
};

struct SRow {
  std::vector<std::string> texts;  // one per column, the item's own first
  int image = -1;
  LPARAM data = 0;
  UINT state = 0;
};

struct SListViewState : wincore::CControlState {
  std::vector<SColumn> columns;
  std::vector<SRow> rows;
  HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
  DWORD extended = 0;
  int top = 0;
};

SListViewState& View(HWND window) { return controls::State<SListViewState>(window); }

bool Valid(const SListViewState& state, int index) {
  return index >= 0 && index < static_cast<int>(state.rows.size());
}

std::string& TextOf(SRow& row, int column) {
  if (column >= static_cast<int>(row.texts.size())) row.texts.resize(static_cast<std::size_t>(column) + 1);
  return row.texts[static_cast<std::size_t>(column)];
}

std::string TextOf(const SRow& row, int column) {
  return column < static_cast<int>(row.texts.size()) ? row.texts[static_cast<std::size_t>(column)] : std::string();
}

int HeaderHeight(HWND window) {
  return (controls::Style(window) & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight;
}

int RowsPerPage(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return std::max<int>(1, (static_cast<int>(client.bottom) - HeaderHeight(window)) / kRowHeight);
}

RECT RowRect(HWND window, int index) {
  const SListViewState& state = View(window);
  const int width = std::accumulate(state.columns.begin(), state.columns.end(), 0,
                                    [](int sum, const SColumn& c) { return sum + c.width; });
  const int top = HeaderHeight(window) + (index - state.top) * kRowHeight;
  return {0, top, width, top + kRowHeight};
}

int RowAt(HWND window, POINT point) {
  const SListViewState& state = View(window);
  if (point.y < HeaderHeight(window)) return -1;
  const int index = state.top + (point.y - HeaderHeight(window)) / kRowHeight;
  const RECT row = RowRect(window, index);
  return Valid(state, index) && point.x < row.right ? index : -1;
}

void Redraw(HWND window) { InvalidateRect(window, nullptr, TRUE); }

LRESULT Notify(HWND window, UINT code, int item, UINT newState = 0, UINT oldState = 0,
               UINT changed = 0, POINT point = {}) {
  NMLISTVIEW notice{};
  notice.iItem = item;
  notice.uNewState = newState;
  notice.uOldState = oldState;
  notice.uChanged = changed;
  notice.ptAction = point;
  if (Valid(View(window), item)) notice.lParam = View(window).rows[static_cast<std::size_t>(item)].data;
  return controls::NotifyParent(window, code, notice.hdr);
}

// Sets the masked state bits of one row; tells the parent when they changed.
void ChangeState(HWND window, int index, UINT state, UINT mask) {
  SRow& row = View(window).rows[static_cast<std::size_t>(index)];
  const UINT old = row.state;
  UINT wanted = (old & ~mask) | (state & mask);
  if (wanted == old) return;
  // Only one row has the focus.
  if ((wanted & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
    for (int i = 0; i < static_cast<int>(View(window).rows.size()); ++i)
      if (i != index && (View(window).rows[static_cast<std::size_t>(i)].state & LVIS_FOCUSED))
        ChangeState(window, i, 0, LVIS_FOCUSED);
  row.state = wanted;
  Redraw(window);
  Notify(window, LVN_ITEMCHANGED, index, wanted, old, LVIF_STATE);
}

void SetStateOf(HWND window, int index, UINT state, UINT mask) {
  SListViewState& view = View(window);
  if (index == -1) {
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i) ChangeState(window, i, state, mask);
    return;
  }
  if (!Valid(view, index)) return;
  if ((controls::Style(window) & LVS_SINGLESEL) && (state & mask & LVIS_SELECTED))
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i)
      if (i != index) ChangeState(window, i, 0, LVIS_SELECTED);
  ChangeState(window, index, state, mask);
}

// A sorted view places items by their text; descending sorts the other way.
int SortedPlace(HWND window, const std::string& text) {
  const DWORD style = controls::Style(window);
  const SListViewState& view = View(window);
  if (!(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))) return -1;
  const bool descending = (style & LVS_SORTDESCENDING) != 0;
  int at = 0;
  while (at < static_cast<int>(view.rows.size())) {
    const int order = controls::CompareNoCase(TextOf(view.rows[static_cast<std::size_t>(at)], 0), text);
    if (descending ? order < 0 : order > 0) break;
    ++at;
  }
  return at;
}

void Apply(SRow& row, const LVITEM& item) {
  if (item.mask & LVIF_TEXT) TextOf(row, item.iSubItem) = item.pszText ? item.pszText : "";
  if (item.iSubItem != 0) return;
  if (item.mask & LVIF_IMAGE) row.image = item.iImage;
  if (item.mask & LVIF_PARAM) row.data = item.lParam;
}

LRESULT Insert(HWND window, const LVITEM* item) {
  SListViewState& view = View(window);
  if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
  SRow row;
  Apply(row, *item);
  int at = SortedPlace(window, TextOf(row, 0));
  if (at < 0) at = std::min(item->iItem, static_cast<int>(view.rows.size()));
  view.rows.insert(view.rows.begin() + at, std::move(row));
  Notify(window, LVN_INSERTITEM, at);
  if ((item->mask & LVIF_STATE) && item->stateMask) SetStateOf(window, at, item->state, item->stateMask);
  Redraw(window);
  return at;
}

BOOL Delete(HWND window, int index) {
  SListViewState& view = View(window);
  if (!Valid(view, index)) return FALSE;
  Notify(window, LVN_DELETEITEM, index);
  view.rows.erase(view.rows.begin() + index);
  view.top = std::min(view.top, std::max(static_cast<int>(view.rows.size()) - 1, 0));
  Redraw(window);
  return TRUE;
}

BOOL DeleteAll(HWND window) {
  SListViewState& view = View(window);
  // A parent answering TRUE does not want one LVN_DELETEITEM per item.
  const bool quiet = Notify(window, LVN_DELETEALLITEMS, -1) != 0;
  if (!quiet)
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i) Notify(window, LVN_DELETEITEM, i);
  view.rows.clear();
  view.top = 0;
  Redraw(window);
  return TRUE;
}

BOOL Read(const SRow& row, LVITEM& item) {
  if (item.mask & LVIF_TEXT) wincore::CopyText(TextOf(row, item.iSubItem), item.pszText, item.cchTextMax);
  if (item.mask & LVIF_IMAGE) item.iImage = row.image;
  if (item.mask & LVIF_PARAM) item.lParam = row.data;
  if (item.mask & LVIF_STATE) item.state = row.state & item.stateMask;
  return TRUE;
}

int NextItem(const SListViewState& view, int start, UINT flags) {
  for (int i = std::max(start + 1, 0); i < static_cast<int>(view.rows.size()); ++i) {
    const UINT state = view.rows[static_cast<std::size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

int Find(const SListViewState& view, int start, const LVFINDINFO* find) {
  if (!find) return -1;
  for (int i = std::max(start + 1, 0); i < static_cast<int>(view.rows.size()); ++i) {
    const SRow& row = view.rows[static_cast<std::size_t>(i)];
    if ((find->flags & LVFI_PARAM) && row.data == find->lParam) return i;
    if (find->flags & LVFI_STRING) {
      const std::string wanted = find->psz ? find->psz : "";
      const bool match = (find->flags & LVFI_PARTIAL) ? controls::StartsWithNoCase(TextOf(row, 0), wanted)
                                                      : controls::CompareNoCase(TextOf(row, 0), wanted) == 0;
      if (match) return i;
    }
  }
  return -1;
}

// The order of the rows after sorting; `byIndex` hands the callback indexes instead of data.
void Sort(HWND window, PFNLVCOMPARE compare, LPARAM data, bool byIndex) {
  SListViewState& view = View(window);
  if (!compare) return;
  std::vector<int> order(view.rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const LPARAM first = byIndex ? a : view.rows[static_cast<std::size_t>(a)].data;
    const LPARAM second = byIndex ? b : view.rows[static_cast<std::size_t>(b)].data;
    return compare(first, second, data) < 0;
  });
  std::vector<SRow> sorted;
  sorted.reserve(order.size());
  for (int index : order) sorted.push_back(std::move(view.rows[static_cast<std::size_t>(index)]));
  view.rows = std::move(sorted);
  Redraw(window);
}

int AutoWidth(const SListViewState& view, int column, bool useHeader) {
  std::size_t longest = useHeader ? view.columns[static_cast<std::size_t>(column)].text.size() : 0;
  for (const SRow& row : view.rows) longest = std::max(longest, TextOf(row, column).size());
  return static_cast<int>(longest) * controls::kCharWidth + kColumnPadding;
}

LRESULT ColumnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListViewState& view = View(window);
  const int index = static_cast<int>(wParam);
  const bool valid = index >= 0 && index < static_cast<int>(view.columns.size());
  auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
  switch (message) {
    case LVM_INSERTCOLUMN: {
      if (!column || index < 0) return -1;
      SColumn made;
      if (column->mask & LVCF_TEXT) made.text = column->pszText ? column->pszText : "";
      if (column->mask & LVCF_WIDTH) made.width = column->cx;
      if (column->mask & LVCF_FMT) made.format = column->fmt;
      const int at = std::min(index, static_cast<int>(view.columns.size()));
      view.columns.insert(view.columns.begin() + at, std::move(made));
      for (SRow& row : view.rows)
        if (at > 0 && at < static_cast<int>(row.texts.size())) row.texts.insert(row.texts.begin() + at, std::string());
      Redraw(window);
      return at;
    }
    case LVM_DELETECOLUMN:
      if (!valid) return FALSE;
      view.columns.erase(view.columns.begin() + index);
      for (SRow& row : view.rows)
        if (index < static_cast<int>(row.texts.size())) row.texts.erase(row.texts.begin() + index);
      Redraw(window);
      return TRUE;
    case LVM_GETCOLUMN:
      if (!valid || !column) return FALSE;
      if (column->mask & LVCF_TEXT) wincore::CopyText(view.columns[wParam].text, column->pszText, column->cchTextMax);
      if (column->mask & LVCF_WIDTH) column->cx = view.columns[wParam].width;
      if (column->mask & LVCF_FMT) column->fmt = view.columns[wParam].format;
      if (column->mask & LVCF_SUBITEM) column->iSubItem = index;
      return TRUE;
    case LVM_SETCOLUMN:
      if (!valid || !column) return FALSE;
      if (column->mask & LVCF_TEXT) view.columns[wParam].text = column->pszText ? column->pszText : "";
      if (column->mask & LVCF_WIDTH) view.columns[wParam].width = column->cx;
      if (column->mask & LVCF_FMT) view.columns[wParam].format = column->fmt;
      Redraw(window);
      return TRUE;
    case LVM_GETCOLUMNWIDTH:
      return valid ? view.columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (!valid) return FALSE;
      const int width = static_cast<int>(static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam))));
      view.columns[wParam].width = width >= 0 ? width : AutoWidth(view, index, width == LVSCW_AUTOSIZE_USEHEADER);
      Redraw(window);
      return TRUE;
    }
    default:
      return 0;
  }
}

LRESULT ItemMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListViewState& view = View(window);
  const int index = static_cast<int>(wParam);
  auto* item = reinterpret_cast<LVITEM*>(lParam);
  switch (message) {
    case LVM_INSERTITEM:
      return Insert(window, item);
    case LVM_DELETEITEM:
      return Delete(window, index);
    case LVM_DELETEALLITEMS:
      return DeleteAll(window);
    case LVM_GETITEM:
      if (!item || !Valid(view, item->iItem)) return FALSE;
      return Read(view.rows[static_cast<std::size_t>(item->iItem)], *item);
    case LVM_SETITEM:
      if (!item || !Valid(view, item->iItem)) return FALSE;
      Apply(view.rows[static_cast<std::size_t>(item->iItem)], *item);
      if ((item->mask & LVIF_STATE) && item->iSubItem == 0) SetStateOf(window, item->iItem, item->state, item->stateMask);
      Redraw(window);
      return TRUE;
    case LVM_GETITEMTEXT:
      if (!item || !Valid(view, index)) return 0;
      return wincore::CopyText(TextOf(view.rows[wParam], item->iSubItem), item->pszText, item->cchTextMax);
    case LVM_SETITEMTEXT:
      if (!item || !Valid(view, index)) return FALSE;
      TextOf(view.rows[wParam], item->iSubItem) = item->pszText ? item->pszText : "";
      Redraw(window);
      return TRUE;
    case LVM_SETITEMSTATE:
      if (!item) return FALSE;
      SetStateOf(window, index, item->state, item->stateMask);
      return TRUE;
    case LVM_GETITEMSTATE:
      return Valid(view, index) ? static_cast<LRESULT>(view.rows[wParam].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
      return NextItem(view, index, static_cast<UINT>(LOWORD(static_cast<ULONG_PTR>(lParam))));
    case LVM_FINDITEM:
      return Find(view, index, reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_GETITEMRECT:
      if (!Valid(view, index) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = RowRect(window, index);
      return TRUE;
    case LVM_HITTEST: {
      auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!hit) return -1;
      hit->iItem = RowAt(window, hit->pt);
      hit->iSubItem = 0;
      hit->flags = hit->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
      return hit->iItem;
    }
    default:
      return 0;
  }
}

void Click(HWND window, LPARAM lParam, bool control) {
  SetFocus(window);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int index = RowAt(window, point);
  const bool single = (controls::Style(window) & LVS_SINGLESEL) != 0;
  if (index >= 0 && control && !single) {
    const UINT selected = View(window).rows[static_cast<std::size_t>(index)].state & LVIS_SELECTED;
    ChangeState(window, index, (selected ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  } else {
    for (int i = 0; i < static_cast<int>(View(window).rows.size()); ++i)
      if (i != index) ChangeState(window, i, 0, LVIS_SELECTED);
    if (index >= 0) ChangeState(window, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  NMITEMACTIVATE notice{};
  notice.iItem = index;
  notice.ptAction = point;
  controls::NotifyParent(window, NM_CLICK, notice.hdr);
}

void DoubleClick(HWND window, LPARAM lParam) {
  NMITEMACTIVATE notice{};
  notice.ptAction = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  notice.iItem = RowAt(window, notice.ptAction);
  controls::NotifyParent(window, NM_DBLCLK, notice.hdr);
}

void EnsureVisible(HWND window, int index) {
  SListViewState& view = View(window);
  if (!Valid(view, index)) return;
  if (index < view.top) view.top = index;
  if (index >= view.top + RowsPerPage(window)) view.top = index - RowsPerPage(window) + 1;
  Redraw(window);
}

void MoveSelection(HWND window, int step) {
  const SListViewState& view = View(window);
  const int focused = NextItem(view, -1, LVNI_FOCUSED);
  const int target = std::clamp(focused + step, 0, static_cast<int>(view.rows.size()) - 1);
  if (!Valid(view, target) || target == focused) return;
  SetStateOf(window, -1, 0, LVIS_SELECTED);
  SetStateOf(window, target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(window, target);
}

}  // namespace

LRESULT ListViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListViewState& view = View(window);
  switch (message) {
    case LVM_INSERTCOLUMN:
    case LVM_DELETECOLUMN:
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN:
    case LVM_GETCOLUMNWIDTH:
    case LVM_SETCOLUMNWIDTH:
      return ColumnMessage(window, message, wParam, lParam);
    case LVM_INSERTITEM:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_GETITEM:
    case LVM_SETITEM:
    case LVM_GETITEMTEXT:
    case LVM_SETITEMTEXT:
    case LVM_SETITEMSTATE:
    case LVM_GETITEMSTATE:
    case LVM_GETNEXTITEM:
    case LVM_FINDITEM:
    case LVM_GETITEMRECT:
    case LVM_HITTEST:
      return ItemMessage(window, message, wParam, lParam);
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(view.rows.size());
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(view.rows.begin(), view.rows.end(), [](const SRow& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_SETIMAGELIST:
      if (wParam > 2) return 0;
      return reinterpret_cast<LRESULT>(std::exchange(view.images[wParam], reinterpret_cast<HIMAGELIST>(lParam)));
    case LVM_GETIMAGELIST:
      return wParam > 2 ? 0 : reinterpret_cast<LRESULT>(view.images[wParam]);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
      const DWORD previous = view.extended;
      view.extended = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
      Redraw(window);
      return static_cast<LRESULT>(previous);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(view.extended);
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      Sort(window, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), message == LVM_SORTITEMSEX);
      return lParam ? TRUE : FALSE;
    case LVM_ENSUREVISIBLE:
      EnsureVisible(window, static_cast<int>(wParam));
      return TRUE;
    case LVM_GETTOPINDEX:
      return view.top;
    case LVM_GETCOUNTPERPAGE:
      return RowsPerPage(window);
    case WM_LBUTTONDOWN:
      Click(window, lParam, (wParam & MK_CONTROL) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      DoubleClick(window, lParam);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_DOWN) MoveSelection(window, 1);
      if (wParam == VK_UP) MoveSelection(window, -1);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      NMHDR header{};
      controls::NotifyParent(window, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, header);
      Redraw(window);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
