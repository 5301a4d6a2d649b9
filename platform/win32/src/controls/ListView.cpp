// List views: columns, rows with a cell per column, images, data and states, the geometry of
// the report, and the messages that read and change them.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "ListViewState.h"
#include "win32/Frames.h"
#include "win32/Keyboard.h"
#include "win32/ScrollBar.h"
#include "win32/SystemMetrics.h"
#include "win32/Text.h"

namespace listview {

namespace {

// These fixed sizes are the least the layout works with: rows grow past 16 pixels for taller
// images or fonts in RowHeight, while the header is 20 pixels high or absent.
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 16;
constexpr int kImageGap = 2;

// A row stores cells only up to the last column written, so writing column 3 of a one-cell row
// grows it to four, with the cells between left empty. The column must not be negative. The
// reference holds only until the row's cells are next resized. Reading goes through TextOf, which
// does not grow the row.
SCell& CellOf(SRow& row, int column) {
  if (column >= static_cast<int>(row.cells.size())) row.cells.resize(static_cast<std::size_t>(column) + 1);
  return row.cells[static_cast<std::size_t>(column)];
}

// The style bit is tested rather than IsWindowVisible, which also depends on the parents, so a bar
// still counts in the geometry while the list itself is hidden. A bar not yet created counts as
// hidden.
bool Shows(HWND bar) { return bar && (GetWindowLongPtr(bar, GWL_STYLE) & WS_VISIBLE); }

SIZE ImageSize(HIMAGELIST images) {
  int width = 0, height = 0;
  if (!images || !ImageList_GetIconSize(images, &width, &height)) return {0, 0};
  return {width, height};
}

}  // namespace

SListViewState& View(HWND window) { return controls::State<SListViewState>(window); }

// Handlers of notifications can change the rows, so callers test an index again after telling the
// parent and before touching the row.
bool Valid(const SListViewState& view, int index) {
  return index >= 0 && index < static_cast<int>(view.rows.size());
}

// A column the row has no cell for reads as empty. So does a callback cell, because Apply stores
// no text for it; DisplayText is the one that asks the parent.
std::string TextOf(const SRow& row, int column) {
  return column < static_cast<int>(row.cells.size()) ? row.cells[static_cast<std::size_t>(column)].text : std::string();
}

// Images set by LVM_SETIMAGELIST win over the built-in check boxes, which stay in the state as the
// fallback.
HIMAGELIST StateImages(const SListViewState& view) {
  return view.images[LVSIL_STATE] ? view.images[LVSIL_STATE] : view.checkBoxes;
}

// Bits 12 to 15 hold a one-based image number, with 0 for no image: a state of 0x2000 gives 2.
UINT StateImageIndex(const SRow& row) { return (row.state & LVIS_STATEIMAGEMASK) >> 12; }

int HeaderHeight(HWND window) { return (controls::Style(window) & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight; }

// The tallest of the default 16 pixels, the small images, the state images and the font plus 3
// wins, so a 20-pixel font gives 23. The result is never below 16, which lets other methods divide
// by it.
int RowHeight(HWND window) {
  const SListViewState& view = View(window);
  int height = kRowHeight;
  for (HIMAGELIST images : {view.images[LVSIL_SMALL], StateImages(view)})
    if (images) height = std::max<int>(height, ImageSize(images).cy);
  return std::max(height, view.fontHeight ? view.fontHeight + 3 : 0);
}

// The area left for rows once the header and the showing bars are taken off. It depends on the
// visibility that Layout last gave the bars, so Layout must run after a change of rows, columns or
// sizes before this geometry is used. The clamps keep a tiny window from giving an inverted
// rectangle.
RECT ContentRect(HWND window) {
  const SListViewState& view = View(window);
  RECT client;
  GetClientRect(window, &client);
  client.top = std::min<LONG>(HeaderHeight(window), client.bottom);
  if (Shows(view.vertical)) client.right = std::max<LONG>(client.right - GetSystemMetrics(SM_CXVSCROLL), 0);
  if (Shows(view.horizontal)) client.bottom = std::max<LONG>(client.bottom - GetSystemMetrics(SM_CYHSCROLL), client.top);
  return client;
}

// Only rows that fit whole are counted. The least is 1, so paging and EnsureVisible still move in
// a window lower than one row.
int RowsPerPage(HWND window) {
  const RECT content = ContentRect(window);
  return std::max<int>(1, (content.bottom - content.top) / RowHeight(window));
}

int TotalWidth(const SListViewState& view) {
  return std::accumulate(view.columns.begin(), view.columns.end(), 0,
                         [](int sum, const SColumn& c) { return sum + c.width; });
}

// The index is not checked and the result is not clipped, so a row scrolled out lies above or
// below the content. With a 20-pixel header, 16-pixel rows and row 3 on top, row 5 spans 20 + 2 *
// 16 = 52 to 68.
RECT RowRect(HWND window, int index) {
  const SListViewState& view = View(window);
  const RECT content = ContentRect(window);
  const int height = RowHeight(window);
  const LONG top = content.top + (index - view.top) * height;
  return {content.left - view.left, top, content.left - view.left + TotalWidth(view), top + height};
}

// A column past the last one gives an empty cell at the right end of the row. That also covers
// column 0 of a view without columns.
RECT CellRect(HWND window, int index, int column) {
  const SListViewState& view = View(window);
  RECT cell = RowRect(window, index);
  for (int i = 0; i < column && i < static_cast<int>(view.columns.size()); ++i) cell.left += view.columns[static_cast<std::size_t>(i)].width;
  cell.right = cell.left + (column < static_cast<int>(view.columns.size()) ? view.columns[static_cast<std::size_t>(column)].width : 0);
  return cell;
}

// Without state images the width is 0, so the rectangle is empty and no point hits it. Its right
// edge still marks where the icon starts.
RECT StateImageRect(HWND window, int index) {
  const RECT cell = CellRect(window, index, 0);
  const SIZE size = ImageSize(StateImages(View(window)));
  return {cell.left + kImageGap, cell.top, cell.left + kImageGap + size.cx, cell.bottom};
}

RECT IconRect(HWND window, int index) {
  const RECT state = StateImageRect(window, index);
  const SIZE size = ImageSize(View(window).images[LVSIL_SMALL]);
  return {state.right, state.top, state.right + size.cx, state.bottom};
}

// With 16-pixel state and small images in a cell starting at 0, the state image spans 2 to 18, the
// icon 18 to 34, and the label starts at 36. In a column narrower than that, the minimum makes the
// label empty instead of inverted.
RECT LabelRect(HWND window, int index) {
  const RECT icon = IconRect(window, index);
  const RECT cell = CellRect(window, index, 0);
  return {std::min(icon.right + kImageGap, cell.right), cell.top, cell.right, cell.bottom};
}

// The first right edge beyond x decides. With widths 50 and 30 and no scrolling, x = 49 is column
// 0, x = 50 is column 1, and x = 80 is past the last column, which gives -1.
int ColumnAt(HWND window, int x) {
  const SListViewState& view = View(window);
  int edge = ContentRect(window).left - view.left;
  for (int i = 0; i < static_cast<int>(view.columns.size()); ++i) {
    edge += view.columns[static_cast<std::size_t>(i)].width;
    if (x < edge) return i;
  }
  return -1;
}

int RowAt(HWND window, POINT point) {
  const SListViewState& view = View(window);
  const RECT content = ContentRect(window);
  // Points on the header or the bars are turned away first, which also keeps the division below
  // from seeing a negative offset and rounding it up to the top row.
  if (!PtInRect(&content, point)) return -1;
  const int index = view.top + (point.y - content.top) / RowHeight(window);
  // The space to the right of the last column belongs to no row.
  return Valid(view, index) && point.x < RowRect(window, index).right ? index : -1;
}

// A negative `last` means down to the bottom of the content, as needed when rows move up or down
// after an insert, a delete or a sort. Both ends are clipped to the content, so rows out of sight
// invalidate nothing.
void RowsChanged(HWND window, int first, int last) {
  const RECT content = ContentRect(window);
  RECT area = content;
  area.top = std::max(content.top, RowRect(window, first).top);
  if (last >= 0) area.bottom = std::min(content.bottom, RowRect(window, last).bottom);
  if (!IsRectEmpty(&area)) InvalidateRect(window, &area, FALSE);
}

namespace {

// Shows or hides a bar at its place with its range; whether it shows.
void PlaceBar(HWND bar, bool show, const RECT& place, int count, int page, int position) {
  if (!bar) return;
  // The range ends at count - 1 because a scroll bar's highest position is the maximum less the
  // page plus 1. For 50 rows and a page of 10 that is 49 - 10 + 1 = 40, the same limit Layout sets
  // for `top`.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(count - 1, 0), static_cast<UINT>(std::max(page, 0)), position, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  if (show) SetWindowPos(bar, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (show != Shows(bar)) ShowWindow(bar, show ? SW_SHOWNA : SW_HIDE);
}

}  // namespace

// Settles which bars show, pulls the scroll position back into range and places the bars. It must
// run after a change to the rows, columns, font, images or window size. It does not invalidate the
// rows; callers do that.
void Layout(HWND window) {
  SListViewState& view = View(window);
  RECT client;
  GetClientRect(window, &client);
  const int across = GetSystemMetrics(SM_CXVSCROLL), down = GetSystemMetrics(SM_CYHSCROLL);
  const int rowHeight = RowHeight(window), rows = static_cast<int>(view.rows.size());
  const int total = TotalWidth(view), header = HeaderHeight(window);
  // A bar needs room the other may take: decide the vertical, then the horizontal, then again.
  bool vertical = rows * rowHeight > client.bottom - header;
  // Take a client of 200 by 116 with a 20-pixel header, six 16-pixel rows, 210 pixels of columns
  // and 17-pixel bars. The rows need 96 of 96, so no vertical bar at first; 210 > 200 asks for the
  // horizontal one, and then 96 > 79 asks for the vertical one too.
  const bool horizontal = total > client.right - (vertical ? across : 0);
  // No further pass is needed. This step can only turn the vertical bar on, and only when the
  // horizontal one already shows.
  vertical = rows * rowHeight > client.bottom - header - (horizontal ? down : 0);
  const int width = std::max<int>(client.right - (vertical ? across : 0), 0);
  const int height = std::max<int>(client.bottom - header - (horizontal ? down : 0), 0);
  const int page = std::max(1, height / rowHeight);
  // After rows go away or the window grows, the old position may lie past the end. With 12 rows
  // and a page of 10, `top` is at most 2; when all rows fit it is 0.
  view.top = std::clamp(view.top, 0, std::max(rows - page, 0));
  view.left = std::clamp(view.left, 0, std::max(total - width, 0));
  PlaceBar(view.vertical, vertical, {client.right - across, 0, client.right, client.bottom - (horizontal ? down : 0)}, rows,
           page, view.top);
  PlaceBar(view.horizontal, horizontal, {0, client.bottom - down, width, client.bottom}, total, width, view.left);
}

// Takes positions out of range as well: Layout clamps them, and the comparison comes after that,
// so scrolling on at either end causes no repaint.
void ScrollTo(HWND window, int top, int left) {
  SListViewState& view = View(window);
  const std::pair before{view.top, view.left};
  view.top = top;
  view.left = left;
  Layout(window);
  if (std::pair{view.top, view.left} != before) InvalidateRect(window, nullptr, FALSE);
}

// Scrolls as little as it can. With `top` 0 and 10 rows a page, row 12 gives 12 - 10 + 1 = 3, so
// it becomes the last whole row. An invalid index is ignored.
void EnsureVisible(HWND window, int index) {
  SListViewState& view = View(window);
  if (!Valid(view, index)) return;
  int top = view.top;
  if (index < top) top = index;
  if (index >= top + RowsPerPage(window)) top = index - RowsPerPage(window) + 1;
  ScrollTo(window, top, view.left);
}

// Returns the parent's answer, which matters for LVN_ITEMCHANGING and LVN_DELETEALLITEMS. The
// row's data goes along only while the index is valid, so deletions must be announced before the
// row is erased. With item -1 the data stays 0.
LRESULT Notify(HWND window, UINT code, int item, UINT newState, UINT oldState, UINT changed, POINT point,
               int subItem) {
  NMLISTVIEW notice{};
  notice.iItem = item;
  notice.iSubItem = subItem;
  notice.uNewState = newState;
  notice.uOldState = oldState;
  notice.uChanged = changed;
  notice.ptAction = point;
  if (Valid(View(window), item)) notice.lParam = View(window).rows[static_cast<std::size_t>(item)].data;
  return controls::NotifyParent(window, code, notice.hdr);
}

// Mouse-style notices carry the modifier keys as well. GetKeyState is negative while a key is
// down.
void NotifyActivate(HWND window, UINT code, int item, int subItem, POINT point) {
  NMITEMACTIVATE notice{};
  notice.iItem = item;
  notice.iSubItem = subItem;
  notice.ptAction = point;
  if (GetKeyState(VK_CONTROL) < 0) notice.uKeyFlags |= LVKF_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) notice.uKeyFlags |= LVKF_SHIFT;
  if (GetKeyState(VK_MENU) < 0) notice.uKeyFlags |= LVKF_ALT;
  if (Valid(View(window), item)) notice.lParam = View(window).rows[static_cast<std::size_t>(item)].data;
  controls::NotifyParent(window, code, notice.hdr);
}

namespace {

// Sets the masked state bits of one row; the parent hears of a change before and after it.
void ChangeState(HWND window, int index, UINT state, UINT mask) {
  SListViewState& view = View(window);
  const UINT old = view.rows[static_cast<std::size_t>(index)].state;
  // Bits outside the mask stay as they were. A focused and selected row (0x3) given state 0 with
  // mask LVIS_SELECTED (0x2) becomes 0x1. If nothing differs, the parent hears nothing.
  const UINT wanted = (old & ~mask) | (state & mask);
  if (wanted == old) return;
  // Only one row has the focus.
  if ((wanted & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i)
      if (i != index && (view.rows[static_cast<std::size_t>(i)].state & LVIS_FOCUSED)) ChangeState(window, i, 0, LVIS_FOCUSED);
  // A nonzero answer refuses the change. The index is tested again because the parent may have
  // removed rows while it handled the notice.
  if (Notify(window, LVN_ITEMCHANGING, index, wanted, old, LVIF_STATE) != 0 || !Valid(view, index)) return;
  view.rows[static_cast<std::size_t>(index)].state = wanted;
  RowsChanged(window, index, index);
  Notify(window, LVN_ITEMCHANGED, index, wanted, old, LVIF_STATE);
}

}  // namespace

// Index -1 addresses all rows. The row count is read again on each turn of the loop, since
// notifications go out in between.
void SetStateOf(HWND window, int index, UINT state, UINT mask) {
  SListViewState& view = View(window);
  if (index == -1) {
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i) ChangeState(window, i, state, mask);
    return;
  }
  if (!Valid(view, index)) return;
  // In a single-selection view the other rows lose their selection before this one gains it, so
  // the parent hears of the deselection first.
  if ((controls::Style(window) & LVS_SINGLESEL) && (state & mask & LVIS_SELECTED))
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i)
      if (i != index) ChangeState(window, i, 0, LVIS_SELECTED);
  ChangeState(window, index, state, mask);
}

namespace {

// Asks the parent for what `mask` names of a cell; keeps it when the parent says so.
LVITEM AskParent(HWND window, int index, int column, UINT mask, char* buffer, int size) {
  SListViewState& view = View(window);
  NMLVDISPINFO info{};
  info.item.mask = mask;
  info.item.iItem = index;
  info.item.iSubItem = column;
  info.item.pszText = buffer;
  info.item.cchTextMax = size;
  // This is what the caller gets when the parent leaves the image alone.
  info.item.iImage = I_IMAGENONE;
  info.item.lParam = view.rows[static_cast<std::size_t>(index)].data;
  buffer[0] = '\0';
  controls::NotifyParent(window, LVN_GETDISPINFO, info.hdr);
  // The row is looked up afresh after the notification instead of being held across it. Storing
  // the text also clears the cell's callback mark, so the parent is not asked for that cell again.
  if ((info.item.mask & LVIF_DI_SETITEM) && Valid(view, index)) {
    SRow& row = view.rows[static_cast<std::size_t>(index)];
    if (mask & LVIF_TEXT) CellOf(row, column) = SCell{info.item.pszText ? info.item.pszText : "", false};
    if (mask & LVIF_IMAGE) row.image = info.item.iImage;
  }
  return info.item;
}

}  // namespace

// The text to show: the stored one, or the parent's answer for a callback cell. The index must be
// valid. The answer is copied into the returned string before the local buffer goes away, and an
// answer that is null or again the callback marker reads as empty.
std::string DisplayText(HWND window, int index, int column) {
  const SRow& row = View(window).rows[static_cast<std::size_t>(index)];
  if (column >= static_cast<int>(row.cells.size()) || !row.cells[static_cast<std::size_t>(column)].callback)
    return TextOf(row, column);
  char buffer[512];
  const LVITEM answer = AskParent(window, index, column, LVIF_TEXT, buffer, sizeof buffer);
  return answer.pszText && answer.pszText != LPSTR_TEXTCALLBACK ? answer.pszText : "";
}

int DisplayImage(HWND window, int index) {
  const SRow& row = View(window).rows[static_cast<std::size_t>(index)];
  if (row.image != I_IMAGECALLBACK) return row.image;
  // Only the image is asked for, but AskParent still clears the first byte, so one byte is the
  // least it can be given.
  char buffer[1];
  return AskParent(window, index, 0, LVIF_IMAGE, buffer, 1).iImage;
}

}  // namespace listview

using namespace listview;

namespace {

constexpr int kColumnPadding = 12;
constexpr int kCheckBoxSize = 16;

void Redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// A sorted view places items by their text; descending sorts the other way.
int SortedPlace(HWND window, const std::string& text) {
  const DWORD style = controls::Style(window);
  const SListViewState& view = View(window);
  // -1 tells Insert that the view is unsorted and the caller's index counts.
  if (!(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING))) return -1;
  const bool descending = (style & LVS_SORTDESCENDING) != 0;
  int at = 0;
  while (at < static_cast<int>(view.rows.size())) {
    const int order = controls::CompareNoCase(TextOf(view.rows[static_cast<std::size_t>(at)], 0), text);
    // Only a strictly later text stops the search, so equal items keep the order they were
    // inserted in. Adding "b" to "a", "b", "c" stops at "c" and gives 2.
    if (descending ? order < 0 : order > 0) break;
    ++at;
  }
  return at;
}

// Stores text, image and data as the mask asks. State is left out on purpose: it has to go through
// SetStateOf so that the parent is told and the focus and selection rules hold.
void Apply(SRow& row, const LVITEM& item) {
  if (item.mask & LVIF_TEXT) {
    SCell& cell = CellOf(row, item.iSubItem);
    cell.callback = item.pszText == LPSTR_TEXTCALLBACK;
    cell.text = item.pszText && !cell.callback ? item.pszText : "";
  }
  // Image and data belong to the whole row, so an item that names a sub-item can change only text.
  if (item.iSubItem != 0) return;
  if (item.mask & LVIF_IMAGE) row.image = item.iImage;
  if (item.mask & LVIF_PARAM) row.data = item.lParam;
}

LRESULT Insert(HWND window, const LVITEM* item) {
  SListViewState& view = View(window);
  if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
  SRow row;
  Apply(row, *item);
  const bool ownStateImage = (item->mask & LVIF_STATE) && (item->stateMask & LVIS_STATEIMAGEMASK);
  // The state image is in place before the row exists for the parent, so it raises no state
  // notice. A caller's own state image takes precedence over the clear check box.
  if (ownStateImage) row.state = item->state & LVIS_STATEIMAGEMASK;
  else if (view.extended & LVS_EX_CHECKBOXES) row.state = INDEXTOSTATEIMAGEMASK(1);
  int at = SortedPlace(window, TextOf(row, 0));
  // An index past the end appends: 100 in a view of 3 rows becomes 3.
  if (at < 0) at = std::min(item->iItem, static_cast<int>(view.rows.size()));
  view.rows.insert(view.rows.begin() + at, std::move(row));
  // The row being edited moves down by one when the new row lands at or above it. The value -1,
  // for no edit, is never reached as `at` is at least 0.
  if (view.editItem >= at) ++view.editItem;
  Layout(window);
  RowsChanged(window, at, -1);
  Notify(window, LVN_INSERTITEM, at);
  // Focus, selection and the like are set only now, as SetStateOf needs the row in the list, and
  // its notices then follow LVN_INSERTITEM.
  if ((item->mask & LVIF_STATE) && (item->stateMask & ~LVIS_STATEIMAGEMASK))
    SetStateOf(window, at, item->state, item->stateMask & ~LVIS_STATEIMAGEMASK);
  return at;
}

// An edit of this row ends first, and the parent is told while the row still exists, so the notice
// can carry its data. The index is tested again afterwards. An edit further down moves up with its
// row, and a pending edit is dropped because its index may no longer fit.
BOOL Delete(HWND window, int index) {
  SListViewState& view = View(window);
  if (!Valid(view, index)) return FALSE;
  if (view.editItem == index) EndEditLabel(window, false);
  Notify(window, LVN_DELETEITEM, index);
  if (!Valid(view, index)) return FALSE;
  view.rows.erase(view.rows.begin() + index);
  if (view.editItem > index) --view.editItem;
  view.pendingEdit = -1;
  Layout(window);
  RowsChanged(window, index, -1);
  return TRUE;
}

BOOL DeleteAll(HWND window) {
  SListViewState& view = View(window);
  // The edit ends while its row is still there. The rows are cleared only after the notices, so
  // those can still carry the rows' data.
  EndEditLabel(window, false);
  // A parent answering TRUE does not want one LVN_DELETEITEM per item.
  const bool quiet = Notify(window, LVN_DELETEALLITEMS, -1) != 0;
  if (!quiet)
    for (int i = 0; i < static_cast<int>(view.rows.size()); ++i) Notify(window, LVN_DELETEITEM, i);
  view.rows.clear();
  view.pendingEdit = -1;
  Layout(window);
  Redraw(window);
  return TRUE;
}

// Fills only what the mask names; the caller has checked the index. Callback images and texts are
// fetched from the parent on the way, so a plain read can send notifications.
BOOL Read(HWND window, int index, LVITEM& item) {
  const SRow& row = View(window).rows[static_cast<std::size_t>(index)];
  if (item.mask & LVIF_STATE) item.state = row.state & item.stateMask;
  if (item.mask & LVIF_PARAM) item.lParam = row.data;
  if (item.mask & LVIF_IMAGE) item.iImage = item.iSubItem == 0 ? DisplayImage(window, index) : I_IMAGENONE;
  if (item.mask & LVIF_TEXT) wincore::CopyText(DisplayText(window, index, item.iSubItem), item.pszText, item.cchTextMax);
  return TRUE;
}

int NextItem(const SListViewState& view, int start, UINT flags) {
  // The search starts after `start`, so -1 begins at row 0 and passing each result back in walks
  // through the matches. With both flags a row must meet both; with neither, the next row is
  // returned.
  for (int i = std::max(start + 1, 0); i < static_cast<int>(view.rows.size()); ++i) {
    const UINT state = view.rows[static_cast<std::size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

// Searches the rows after `start`, with -1 for the whole list. Data and text are alternatives:
// either match is enough. Text is compared without regard to case and only against the stored text
// of the first column, so callback cells count as empty.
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
  EndEditLabel(window, false);
  // Indexes are sorted rather than the rows, so the list stays unchanged while the callback runs,
  // and indexes handed to it keep naming the same rows. Data of 30, 10, 20 gives the order 1, 2,
  // 0, and the rows are moved once at the end, each with its state and cells.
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
  RowsChanged(window, 0, -1);
}

// An estimate from the character count, not a measurement: a longest text of 10 characters gives
// 10 * kCharWidth + 12. Cells whose text comes from the parent count as empty.
int AutoWidth(const SListViewState& view, int column, bool useHeader) {
  std::size_t longest = useHeader ? view.columns[static_cast<std::size_t>(column)].text.size() : 0;
  for (const SRow& row : view.rows) longest = std::max(longest, TextOf(row, column).size());
  return static_cast<int>(longest) * controls::kCharWidth + kColumnPadding;
}

int StringWidth(const SListViewState& view, const char* text) {
  if (!text) return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  // Text is measured in the view's font, or in the default one while none is set. The previous
  // font is selected back before the device context is deleted, so the view's font is not left in
  // use.
  HGDIOBJ old = SelectObject(dc, view.font ? view.font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return static_cast<int>(size.cx);
}

// Layout comes first, because widths and row heights decide the bars and the scroll limits that
// the repaint then relies on.
void ColumnsChanged(HWND window) {
  Layout(window);
  Redraw(window);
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
      if (column->mask & LVCF_WIDTH) made.width = std::max(column->cx, 0);
      if (column->mask & LVCF_FMT) made.format = column->fmt;
      const int at = std::min(index, static_cast<int>(view.columns.size()));
      view.columns.insert(view.columns.begin() + at, std::move(made));
      // Cells from the new place on move right with their columns: a, b, c with a column inserted
      // at 1 becomes a, empty, b, c. Shorter rows need nothing, as missing cells read as empty. A
      // column inserted at 0 leaves the cells alone, so the item's own text stays in the first
      // column.
      for (SRow& row : view.rows)
        if (at > 0 && at < static_cast<int>(row.cells.size())) row.cells.insert(row.cells.begin() + at, SCell{});
      ColumnsChanged(window);
      return at;
    }
    case LVM_DELETECOLUMN:
      if (!valid) return FALSE;
      view.columns.erase(view.columns.begin() + index);
      // The later cells move left along with their columns. Deleting column 0 thus makes the
      // second cell the item's text.
      for (SRow& row : view.rows)
        if (index < static_cast<int>(row.cells.size())) row.cells.erase(row.cells.begin() + index);
      ColumnsChanged(window);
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
      if (column->mask & LVCF_WIDTH) view.columns[wParam].width = std::max(column->cx, 0);
      if (column->mask & LVCF_FMT) view.columns[wParam].format = column->fmt;
      ColumnsChanged(window);
      return TRUE;
    case LVM_GETCOLUMNWIDTH:
      return valid ? view.columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (!valid) return FALSE;
      // The width is the signed low word: 0xFFFF becomes -1 and fits the cells, 0xFFFE becomes -2
      // and takes the header text into account as well.
      const int width = static_cast<int>(static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam))));
      view.columns[wParam].width = width >= 0 ? width : AutoWidth(view, index, width == LVSCW_AUTOSIZE_USEHEADER);
      ColumnsChanged(window);
      return TRUE;
    }
    default:
      return 0;
  }
}

// A part of an item (LVIR_ICON, LVIR_LABEL) or a sub-item; the first column's bounds are the row's.
RECT PartRect(HWND window, int index, int column, int part) {
  if (column > 0) return CellRect(window, index, column);
  if (part == LVIR_ICON) return IconRect(window, index);
  if (part == LVIR_LABEL) return LabelRect(window, index);
  return RowRect(window, index);
}

LRESULT HitTest(HWND window, LVHITTESTINFO* hit, bool subItem) {
  if (!hit) return -1;
  hit->iItem = RowAt(window, hit->pt);
  // The row is found first, and the column matters only inside a row.
  hit->iSubItem = hit->iItem >= 0 ? std::max(ColumnAt(window, hit->pt.x), 0) : 0;
  hit->flags = LVHT_NOWHERE;
  if (hit->iItem >= 0) {
    const RECT state = StateImageRect(window, hit->iItem), icon = IconRect(window, hit->iItem);
    hit->flags = PtInRect(&state, hit->pt) ? LVHT_ONITEMSTATEICON
                 : PtInRect(&icon, hit->pt) ? LVHT_ONITEMICON
                                            : LVHT_ONITEMLABEL;
    // Images wider than the first column reach into the next one. With a 10-pixel column and a
    // state image from 2 to 18, x = 12 is in column 1, so a sub-item test reports the label and
    // not the state image.
    if (subItem && hit->iSubItem > 0) hit->flags = LVHT_ONITEMLABEL;
  }
  return hit->iItem;
}

LRESULT ItemMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListViewState& view = View(window);
  const int index = static_cast<int>(wParam);
  // What lParam holds depends on the message. This view of it is used only in the cases that are
  // sent an LVITEM; others cast it to their own type or read it as a number.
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
      return Read(window, item->iItem, *item);
    case LVM_SETITEM:
      if (!item || !Valid(view, item->iItem)) return FALSE;
      Apply(view.rows[static_cast<std::size_t>(item->iItem)], *item);
      RowsChanged(window, item->iItem, item->iItem);
      // State goes last, since it notifies the parent, whose handler may change the rows.
      if ((item->mask & LVIF_STATE) && item->iSubItem == 0) SetStateOf(window, item->iItem, item->state, item->stateMask);
      return TRUE;
    case LVM_GETITEMTEXT:
      if (!item || !Valid(view, index)) return 0;
      return wincore::CopyText(DisplayText(window, index, item->iSubItem), item->pszText, item->cchTextMax);
    case LVM_SETITEMTEXT: {
      if (!item || !Valid(view, index)) return FALSE;
      // Works on a copy, so the caller need not set a mask and its structure stays as it was.
      LVITEM text = *item;
      text.mask = LVIF_TEXT;
      Apply(view.rows[wParam], text);
      RowsChanged(window, index, index);
      return TRUE;
    }
    case LVM_SETITEMSTATE:
      if (!item) return FALSE;
      // The index goes on unchecked because SetStateOf takes -1 for all rows and ignores other
      // invalid ones.
      SetStateOf(window, index, item->state, item->stateMask);
      return TRUE;
    case LVM_GETITEMSTATE:
      return Valid(view, index) ? static_cast<LRESULT>(view.rows[wParam].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
      return NextItem(view, index, static_cast<UINT>(LOWORD(static_cast<ULONG_PTR>(lParam))));
    case LVM_FINDITEM:
      return Find(view, index, reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!Valid(view, index) || !rect) return FALSE;
      // The rectangle is input as well as output: `left` names the part and, for a sub-item, `top`
      // names the column. Both are read before the result overwrites them.
      const int column = message == LVM_GETSUBITEMRECT ? static_cast<int>(rect->top) : 0;
      // Column 0 is accepted even when no columns exist, as the item itself is still there.
      if (column < 0 || column >= std::max<int>(static_cast<int>(view.columns.size()), 1)) return FALSE;
      *rect = PartRect(window, index, column, static_cast<int>(rect->left));
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      return HitTest(window, reinterpret_cast<LVHITTESTINFO*>(lParam), message == LVM_SUBITEMHITTEST);
    case LVM_REDRAWITEMS:
      RowsChanged(window, static_cast<int>(wParam), static_cast<int>(lParam));
      return TRUE;
    case LVM_UPDATE:
      RowsChanged(window, index, index);
      return TRUE;
    default:
      return 0;
  }
}

// The state images of check boxes: a clear box, then a checked one.
HIMAGELIST MakeCheckBoxes() {
  constexpr COLORREF kKey = RGB(255, 0, 254);
  HIMAGELIST list = ImageList_Create(kCheckBoxSize, kCheckBoxSize, ILC_COLOR32 | ILC_MASK, 2, 0);
  HBITMAP strip = CreateBitmap(2 * kCheckBoxSize, kCheckBoxSize, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, strip);
  const RECT all{0, 0, 2 * kCheckBoxSize, kCheckBoxSize};
  HBRUSH key = CreateSolidBrush(kKey);
  FillRect(dc, &all, key);
  DeleteObject(key);
  for (int i = 0; i < 2; ++i) {
    // The two boxes sit side by side in one strip, from 1 to 14 and from 17 to 30, so that adding
    // the strip once yields two images. The margin keeps the key colour, which ImageList_AddMasked
    // makes transparent.
    RECT box{i * kCheckBoxSize + 1, 1, i * kCheckBoxSize + kCheckBoxSize - 2, kCheckBoxSize - 2};
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (i ? DFCS_CHECKED : 0) | DFCS_FLAT);
  }
  // The strip must be out of the device context before it goes to the image list. The list takes a
  // copy, so the strip is deleted afterwards.
  SelectObject(dc, old);
  DeleteDC(dc);
  ImageList_AddMasked(list, strip, kKey);
  DeleteObject(strip);
  return list;
}

void SetExtendedStyle(HWND window, DWORD mask, DWORD styles) {
  SListViewState& view = View(window);
  const DWORD previous = view.extended;
  // Only bits in the mask change; the others keep their value.
  view.extended = (previous & ~mask) | (styles & mask);
  const bool boxes = (view.extended & LVS_EX_CHECKBOXES) != 0;
  // Rows are touched only when check boxes are switched on or off. Setting the same style again
  // therefore keeps the boxes the user has checked.
  if (boxes != ((previous & LVS_EX_CHECKBOXES) != 0)) {
    // Every row gets a clear box, or loses its box.
    if (boxes && !view.checkBoxes) view.checkBoxes = MakeCheckBoxes();
    if (!boxes && view.checkBoxes) ImageList_Destroy(std::exchange(view.checkBoxes, nullptr));
    for (SRow& row : view.rows) row.state = (row.state & ~LVIS_STATEIMAGEMASK) | (boxes ? INDEXTOSTATEIMAGEMASK(1) : 0);
  }
  ColumnsChanged(window);
}

// Returns one slot for reading and for writing a colour. Anything but the background and text
// messages ends up at the text background, so only the six colour messages may come here.
COLORREF* ColourSlot(SListViewState& view, UINT message) {
  if (message == LVM_GETBKCOLOR || message == LVM_SETBKCOLOR) return &view.background;
  if (message == LVM_GETTEXTCOLOR || message == LVM_SETTEXTCOLOR) return &view.text;
  return &view.textBackground;
}

void Create(HWND window) {
  SListViewState& view = View(window);
  // The bars start hidden and without size; the Layout that follows places them and shows those
  // that are needed.
  for (HWND* bar : {&view.vertical, &view.horizontal})
    *bar = CreateWindowEx(0, WC_SCROLLBAR, nullptr, WS_CHILD | (bar == &view.vertical ? SBS_VERT : SBS_HORZ), 0, 0, 0, 0,
                          window, nullptr, nullptr, nullptr);
  Layout(window);
}

}  // namespace

// Column and item messages go to their own handlers, messages about the whole view are answered
// here, and the rest goes to InputMessage.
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
    case LVM_GETSUBITEMRECT:
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
      return ItemMessage(window, message, wParam, lParam);
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(view.rows.size());
    case LVM_GETSTRINGWIDTHA:
      return StringWidth(view, reinterpret_cast<const char*>(lParam));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(view.rows.begin(), view.rows.end(), [](const SRow& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_SETIMAGELIST: {
      // The image slots run from LVSIL_NORMAL (0) to LVSIL_STATE (2), so a higher number must not
      // reach the array.
      if (wParam > 2) return 0;
      const auto previous = reinterpret_cast<LRESULT>(std::exchange(view.images[wParam], reinterpret_cast<HIMAGELIST>(lParam)));
      // New images can change the row height and with it the page and the bars.
      ColumnsChanged(window);
      return previous;
    }
    case LVM_GETIMAGELIST:
      return wParam > 2 ? 0 : reinterpret_cast<LRESULT>(view.images[wParam]);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = view.extended;
      // A mask of 0 means that all extended styles are replaced.
      SetExtendedStyle(window, wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF, static_cast<DWORD>(lParam));
      return static_cast<LRESULT>(previous);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(view.extended);
    case LVM_GETBKCOLOR:
    case LVM_GETTEXTCOLOR:
    case LVM_GETTEXTBKCOLOR:
      return static_cast<LRESULT>(*ColourSlot(view, message));
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR:
      *ColourSlot(view, message) = static_cast<COLORREF>(lParam);
      Redraw(window);
      return TRUE;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      // The comparison function comes in lParam and the value passed through to it in wParam.
      Sort(window, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), message == LVM_SORTITEMSEX);
      return lParam ? TRUE : FALSE;
    case LVM_ENSUREVISIBLE:
      EnsureVisible(window, static_cast<int>(wParam));
      return TRUE;
    case LVM_SCROLL:
      // The vertical distance comes in pixels but the view scrolls by whole rows: with 16-pixel
      // rows, 40 moves 2 rows, -40 moves back 2, and 10 moves none. The horizontal distance stays
      // in pixels.
      ScrollTo(window, view.top + static_cast<int>(static_cast<LONG_PTR>(lParam)) / RowHeight(window),
               view.left + static_cast<int>(static_cast<LONG_PTR>(wParam)));
      return TRUE;
    case LVM_GETTOPINDEX:
      return view.top;
    case LVM_GETCOUNTPERPAGE:
      return RowsPerPage(window);
    case LVM_EDITLABEL:
      return reinterpret_cast<LRESULT>(EditLabel(window, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(view.edit);
    case LVM_CANCELEDITLABEL:
      EndEditLabel(window, false);
      return 0;
    case WM_CREATE:
      Create(window);
      return 0;
    case WM_SIZE:
      Layout(window);
      Redraw(window);
      return 0;
    case WM_SETFONT: {
      view.font = reinterpret_cast<HFONT>(wParam);
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, view.font ? view.font : GetStockObject(DEFAULT_GUI_FONT));
      TEXTMETRICA metrics{};
      GetTextMetricsA(dc, &metrics);
      SelectObject(dc, old);
      DeleteDC(dc);
      // Without a font the height is 0, which makes RowHeight leave the font out.
      view.fontHeight = view.font ? static_cast<int>(metrics.tmHeight) : 0;
      ColumnsChanged(window);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(view.font);
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      // Only the check box images are made by the view, so only they are destroyed here; image
      // lists and the font handed in by messages are left alone.
      if (view.checkBoxes) ImageList_Destroy(std::exchange(view.checkBoxes, nullptr));
      return 0;
    case WM_GETDLGCODE:
      // Inside a dialog this brings arrow keys and characters to the list instead of letting the
      // dialog use them to move between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
      return InputMessage(window, message, wParam, lParam);
  }
}
