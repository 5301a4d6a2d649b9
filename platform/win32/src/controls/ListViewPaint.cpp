// Painting a list view: the header, then each row the paint's area touches, cell by cell, with
// the parent's custom drawing at each stage; the grid and the focus over them.
#include <algorithm>

#include "ListViewState.h"
#include "win32/Frames.h"
#include "win32/ScrollBar.h"
#include "win32/SystemMetrics.h"
#include "win32/Text.h"

namespace listview {

namespace {

// Paint asks the parent what it wants and hands the answer down in an SPaint. PaintRow asks about
// a row, and then about its cells, only when the stage above requested it, and PaintCell draws
// with the colours that come back. Fills come before text and the grid after the rows, since later
// drawing covers earlier. The parent can change the rows while it is being asked, so a row's index
// is tested again after its item and cell stages.
constexpr int kTextPadding = 6;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// CLR_DEFAULT is resolved at each paint, so a change of the system colours shows without being
// stored.
COLORREF Or(COLORREF colour, int fallback) { return colour == CLR_DEFAULT ? GetSysColor(fallback) : colour; }

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

bool Touches(const RECT& a, const RECT& b) {
  RECT common;
  // Rectangles that only share an edge, and empty ones, do not count as touching.
  return IntersectRect(&common, &a, &b) != FALSE;
}

UINT AlignmentOf(const SColumn& column) {
  // The lowest two bits hold the alignment; masking them lets other format flags be set without
  // upsetting the comparison.
  if ((column.format & 0x3) == LVCFMT_RIGHT) return DT_RIGHT;
  if ((column.format & 0x3) == LVCFMT_CENTER) return DT_CENTER;
  return DT_LEFT;
}

// One paint: its DC, the area it redraws, and what the parent asked for at its first stage.
struct SPaint {
  HWND window;
  HDC dc;
  RECT area;
  HFONT font;
  LRESULT wanted;
  bool focused;
};

LRESULT CustomDraw(HWND window, NMLVCUSTOMDRAW& draw) { return controls::NotifyParent(window, NM_CUSTOMDRAW, draw.nmcd.hdr); }

void PaintHeader(const SPaint& paint) {
  const SListViewState& view = View(paint.window);
  const RECT content = ContentRect(paint.window);
  const RECT header{content.left, 0, content.right, HeaderHeight(paint.window)};
  // A header of no height is empty and leaves early.
  if (IsRectEmpty(&header) || !Touches(header, paint.area)) return;
  const COLORREF face = GetSysColor(COLOR_3DFACE), line = GetSysColor(COLOR_3DSHADOW);
  FillColour(paint.dc, header, face);
  SetTextColor(paint.dc, GetSysColor(COLOR_BTNTEXT));
  // Starts left by the scrolled distance, so headings stay above their cells: with the content at
  // 0, 30 pixels scrolled and widths of 100 and 80, they span -30 to 70 and 70 to 150.
  int x = content.left - view.left;
  for (int i = 0; i < static_cast<int>(view.columns.size()); ++i) {
    const SColumn& column = view.columns[static_cast<std::size_t>(i)];
    const RECT cell{x, header.top, x + column.width, header.bottom};
    // Advanced before the test below, so a column out of sight still moves the next ones along.
    x = cell.right;
    if (!Touches(cell, header)) continue;
    if (i == view.pressedColumn) FillColour(paint.dc, cell, GetSysColor(COLOR_3DLIGHT));
    FillColour(paint.dc, {cell.right - 1, cell.top + 3, cell.right, cell.bottom - 3}, line);
    RECT label{cell.left + kTextPadding, cell.top, cell.right - kTextPadding, cell.bottom};
    DrawTextA(paint.dc, column.text.c_str(), -1, &label, kTextFormat | AlignmentOf(column));
  }
  // Drawn last, because the fill of a pressed heading reaches down to the bottom edge.
  FillColour(paint.dc, {header.left, header.bottom - 1, header.right, header.bottom}, line);
}

// The images of an item's first cell: its state image (a check box) and its small image.
void PaintImages(const SPaint& paint, int index) {
  const SListViewState& view = View(paint.window);
  const int height = RowHeight(paint.window);
  // Centres an image in the row's height: 16 pixels in a row of 20 start 2 down. A missing list or
  // a negative image draws nothing.
  const auto draw = [&](HIMAGELIST images, int image, const RECT& place) {
    int width = 0, imageHeight = 0;
    if (!images || image < 0 || !ImageList_GetIconSize(images, &width, &imageHeight)) return;
    ImageList_Draw(images, image, paint.dc, place.left, place.top + (height - imageHeight) / 2, ILD_TRANSPARENT);
  };
  const UINT state = StateImageIndex(view.rows[static_cast<std::size_t>(index)]);
  // State images count from 1 and the list from 0, so state 2 draws image 1.
  if (state > 0) draw(StateImages(view), static_cast<int>(state) - 1, StateImageRect(paint.window, index));
  if (view.images[LVSIL_SMALL]) draw(view.images[LVSIL_SMALL], DisplayImage(paint.window, index), IconRect(paint.window, index));
}

// What a row or cell looks like after the parent had its say.
struct SLook {
  COLORREF text;
  COLORREF background;
  // The row is selected and the selection is to be shown; which cells are lit for it also depends
  // on full row selection.
  bool highlighted;
};

void PaintCell(const SPaint& paint, int index, int column, const SLook& look, bool fullRow) {
  const SListViewState& view = View(paint.window);
  RECT cell = CellRect(paint.window, index, column);
  if (column == 0) {
    PaintImages(paint, index);
    // The first cell shrinks to its label, so neither the text nor the highlight runs over the
    // images.
    cell = LabelRect(paint.window, index);
    if (look.highlighted && !fullRow) FillColour(paint.dc, cell, GetSysColor(GetFocus() == paint.window ? COLOR_HIGHLIGHT : COLOR_3DFACE));
  }
  const std::string text = DisplayText(paint.window, index, column);
  RECT label{cell.left + (column == 0 ? 2 : kTextPadding), cell.top, cell.right - kTextPadding, cell.bottom};
  SetTextColor(paint.dc, look.text);
  // The first column is drawn left-aligned whatever its format says; the format applies to the
  // others.
  DrawTextA(paint.dc, text.c_str(), -1, &label, kTextFormat | (column == 0 ? DT_LEFT : AlignmentOf(view.columns[static_cast<std::size_t>(column)])));
}

void PaintRow(const SPaint& paint, int index) {
  const SListViewState& view = View(paint.window);
  const RECT row = RowRect(paint.window, index);
  if (!Touches(row, paint.area)) return;
  const SRow& stored = view.rows[static_cast<std::size_t>(index)];
  const bool fullRow = (view.extended & LVS_EX_FULLROWSELECT) != 0;
  NMLVCUSTOMDRAW item{};
  item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  item.nmcd.hdc = paint.dc;
  item.nmcd.rc = row;
  item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
  item.nmcd.lItemlParam = stored.data;
  if (stored.state & LVIS_SELECTED) item.nmcd.uItemState |= CDIS_SELECTED;
  if ((stored.state & LVIS_FOCUSED) && paint.focused) item.nmcd.uItemState |= CDIS_FOCUS;
  // State image 2 is the checked box, the same rule as in ToggleCheck.
  if (StateImageIndex(stored) == 2) item.nmcd.uItemState |= CDIS_CHECKED;
  // These are the colours offered to the parent, which may overwrite them in the structure; the
  // look below is read from it afterwards.
  item.clrText = Or(view.text, COLOR_WINDOWTEXT);
  item.clrTextBk = Or(view.textBackground, COLOR_WINDOW);
  const LRESULT wanted = (paint.wanted & CDRF_NOTIFYITEMDRAW) ? CustomDraw(paint.window, item) : CDRF_DODEFAULT;
  if (!Valid(view, index)) return;  // the parent took the row away
  if (wanted & CDRF_SKIPDEFAULT) return;
  const bool showSelection = paint.focused || (controls::Style(paint.window) & LVS_SHOWSELALWAYS);
  // Uses the item state as the parent left it, so a parent that clears CDIS_SELECTED gets the row
  // without a highlight. A view without the focus shows its selection only with LVS_SHOWSELALWAYS.
  SLook look{item.clrText, item.clrTextBk, (item.nmcd.uItemState & CDIS_SELECTED) && showSelection};
  FillColour(paint.dc, row, look.background);
  // Laid over the plain background, in the face colour when the view lacks the focus.
  if (look.highlighted && fullRow) FillColour(paint.dc, row, GetSysColor(paint.focused ? COLOR_HIGHLIGHT : COLOR_3DFACE));
  const COLORREF highlightText = GetSysColor(paint.focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  const RECT content = ContentRect(paint.window);
  for (int column = 0; column < static_cast<int>(view.columns.size()); ++column) {
    const RECT cell = CellRect(paint.window, index, column);
    if (!Touches(cell, content)) continue;  // scrolled out of sight
    // Each cell starts from a fresh copy of the row's answer, so colours set for one cell do not
    // carry over to the next.
    NMLVCUSTOMDRAW sub = item;
    sub.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    sub.nmcd.rc = cell;
    sub.iSubItem = column;
    const LRESULT subWanted = (wanted & CDRF_NOTIFYSUBITEMDRAW) ? CustomDraw(paint.window, sub) : CDRF_DODEFAULT;
    if (!Valid(view, index)) return;
    if (subWanted & CDRF_SKIPDEFAULT) continue;
    const bool lit = look.highlighted && (fullRow || column == 0);
    // The row's fill already covers a cell with the same background. A lit cell is not filled, as
    // that would wipe out the highlight.
    if (!lit && sub.clrTextBk != look.background) FillColour(paint.dc, cell, sub.clrTextBk);
    PaintCell(paint, index, column, SLook{lit ? highlightText : sub.clrText, sub.clrTextBk, look.highlighted}, fullRow);
    // A font announced for the whole row with CDRF_NEWFONT stays selected for its cells and is put
    // back after the row.
    if (!(wanted & CDRF_NEWFONT)) SelectObject(paint.dc, paint.font);  // a sub-item's font is its own
  }
  // Drawn after the cells, whose fills would otherwise cover the rectangle.
  if (paint.focused && (stored.state & LVIS_FOCUSED)) {
    const RECT focus = fullRow ? row : LabelRect(paint.window, index);
    DrawFocusRect(paint.dc, &focus);
  }
  if (wanted & CDRF_NOTIFYPOSTPAINT) {
    item.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
    CustomDraw(paint.window, item);
  }
  SelectObject(paint.dc, paint.font);
}

// Lines between the rows (shown or not) and the columns, over the content.
void PaintGrid(const SPaint& paint) {
  const SListViewState& view = View(paint.window);
  const RECT content = ContentRect(paint.window);
  const COLORREF line = GetSysColor(COLOR_3DLIGHT);
  const int height = RowHeight(paint.window);
  // Each line takes the last pixel of a row: with the content at 20 and rows of 18 they lie at 37,
  // 55 and so on, past the last row too. The row height must be above 0 for the loop to advance.
  for (int y = content.top + height - 1; y < content.bottom; y += height) FillColour(paint.dc, {content.left, y, content.right, y + 1}, line);
  int x = content.left - view.left;
  for (const SColumn& column : view.columns) {
    x += column.width;
    // The line is the column's last pixel, so it takes no width of its own.
    FillColour(paint.dc, {x - 1, content.top, x, content.bottom}, line);
  }
}

}  // namespace

void Paint(HWND window) {
  const SListViewState& view = View(window);
  PAINTSTRUCT ps;
  BeginPaint(window, &ps);
  // The fallback is a stock font, which needs no deleting.
  HFONT font = view.font ? view.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ oldFont = SelectObject(ps.hdc, font);
  // Text is drawn without its own background, so the fills beneath it show.
  const int oldMode = SetBkMode(ps.hdc, TRANSPARENT);
  // While a label is edited the focus is on the edit control, and the view still paints as
  // focused.
  SPaint paint{window, ps.hdc, ps.rcPaint, font, CDRF_DODEFAULT, GetFocus() == window || (view.edit && GetFocus() == view.edit)};
  RECT client;
  GetClientRect(window, &client);
  NMLVCUSTOMDRAW whole{};
  whole.nmcd.dwDrawStage = CDDS_PREPAINT;
  whole.nmcd.hdc = ps.hdc;
  whole.nmcd.rc = client;
  paint.wanted = CustomDraw(window, whole);
  if (!(paint.wanted & CDRF_SKIPDEFAULT)) {
    const RECT content = ContentRect(window);
    // The corner between two scroll bars in the face colour; the content's part of the paint in
    // the background, which the rows then cover.
    FillColour(ps.hdc, {content.right, content.bottom, client.right, client.bottom}, GetSysColor(COLOR_3DFACE));
    RECT blank;
    if (IntersectRect(&blank, &content, &ps.rcPaint)) FillColour(ps.hdc, blank, Or(view.background, COLOR_WINDOW));
    PaintHeader(paint);
    HRGN clip = CreateRectRgnIndirect(&content);
    // Set after the header is painted, which lies outside the content; rows scrolled partly out of
    // sight cannot then draw over it.
    SelectClipRgn(ps.hdc, clip);
    // One row more than a page, for a row only partly in view at the bottom.
    const int last = std::min<int>(static_cast<int>(view.rows.size()), view.top + RowsPerPage(window) + 1);
    // The index is tested each time round because a notification may have shortened the list since
    // the limit was worked out.
    for (int index = view.top; index < last && Valid(view, index); ++index) PaintRow(paint, index);
    if (view.extended & LVS_EX_GRIDLINES) PaintGrid(paint);
    // Lifted before the last stage, so the parent's own drawing there is not held to the content.
    SelectClipRgn(ps.hdc, nullptr);
    DeleteObject(clip);
  }
  if (paint.wanted & CDRF_NOTIFYPOSTPAINT) {
    whole.nmcd.dwDrawStage = CDDS_POSTPAINT;
    CustomDraw(window, whole);
  }
  // The DC gets its old mode and font back before EndPaint, which runs even when the parent
  // skipped the default drawing.
  SetBkMode(ps.hdc, oldMode);
  SelectObject(ps.hdc, oldFont);
  EndPaint(window, &ps);
}

}  // namespace listview
