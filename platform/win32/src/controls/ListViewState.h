#pragma once
// The state of a list view and the geometry its messages, its painting and its input share.
#include <string>
#include <vector>

#include "ControlSupport.h"
#include "win32/ListView.h"

namespace listview {

// Posted to the view to destroy an ended label edit (wParam): not while the edit's own key or
// focus message is still being handled, by the core or by a toolkit's widget.
constexpr UINT kDestroyEdit = LVM_FIRST + 0xF0;

struct SColumn {
  std::string text;
  int width = 0;
  int format = LVCFMT_LEFT;
};

struct SCell {
  std::string text;
  bool callback = false;  // the parent gives the text (LPSTR_TEXTCALLBACK)
};

struct SRow {
  std::vector<SCell> cells;  // one per column, the item's own first
  int image = 0;
  LPARAM data = 0;
  UINT state = 0;
};

struct SListViewState : wincore::CControlState {
  std::vector<SColumn> columns;
  std::vector<SRow> rows;
  HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
  HIMAGELIST checkBoxes = nullptr;  // the state images made for LVS_EX_CHECKBOXES
  DWORD extended = 0;
  int top = 0;   // the first row shown
  int left = 0;  // pixels scrolled across
  HWND vertical = nullptr;  // the scroll bars, made at creation
  HWND horizontal = nullptr;
  HFONT font = nullptr;
  int fontHeight = 0;  // the font's cell height, measured when it is set
  COLORREF background = CLR_DEFAULT;
  COLORREF text = CLR_DEFAULT;
  COLORREF textBackground = CLR_DEFAULT;
  // The mouse: a heading held down, a column edge being dragged, a click that may edit a label.
  int pressedColumn = -1;
  int sizedColumn = -1;
  int sizeGrip = 0;
  int pendingEdit = -1;
  int anchor = -1;  // where a selection extended with Shift starts
  POINT pointer{-1, -1};  // where the mouse last moved
  // The label being edited.
  HWND edit = nullptr;
  int editItem = -1;
  bool ending = false;
};

SListViewState& View(HWND window);
bool Valid(const SListViewState& view, int index);
std::string TextOf(const SRow& row, int column);

// Geometry, in client coordinates. The content is the client area below the header and inside
// the scroll bars shown.
int HeaderHeight(HWND window);
int RowHeight(HWND window);
RECT ContentRect(HWND window);
int RowsPerPage(HWND window);
int TotalWidth(const SListViewState& view);
// The whole row (every column) of an item, where it lies now.
RECT RowRect(HWND window, int index);
RECT CellRect(HWND window, int index, int column);
// Parts of an item's first cell: its state image, its small image and its label.
RECT StateImageRect(HWND window, int index);
RECT IconRect(HWND window, int index);
RECT LabelRect(HWND window, int index);
// The column whose heading or cells lie under a client x, -1 when none.
int ColumnAt(HWND window, int x);
// The row under a point in the content, -1 when none.
int RowAt(HWND window, POINT point);

// Shows the rows first to last again (last -1: to the end of the content).
void RowsChanged(HWND window, int first, int last);
// Places the scroll bars and sets their ranges after a change of size, rows or columns.
void Layout(HWND window);
void EnsureVisible(HWND window, int index);
// Scrolls to show `top` as the first row and `left` pixels across (clamped).
void ScrollTo(HWND window, int top, int left);

// Notifications to the parent: a list view notification for an item, and NMITEMACTIVATE ones.
LRESULT Notify(HWND window, UINT code, int item, UINT newState = 0, UINT oldState = 0, UINT changed = 0,
               POINT point = {}, int subItem = 0);
void NotifyActivate(HWND window, UINT code, int item, int subItem, POINT point);

// Sets the masked state bits of one row (LVN_ITEMCHANGING may keep them); all rows for -1.
void SetStateOf(HWND window, int index, UINT state, UINT mask);
// The text of a cell as shown: its own or the parent's (LVN_GETDISPINFO).
std::string DisplayText(HWND window, int index, int column);
int DisplayImage(HWND window, int index);
UINT StateImageIndex(const SRow& row);
// The state image list shown: the program's, or the check boxes'.
HIMAGELIST StateImages(const SListViewState& view);

// Painting (ListViewPaint.cpp).
void Paint(HWND window);

// Input (ListViewInput.cpp): mouse, keys, scrolling and label editing.
LRESULT InputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND EditLabel(HWND window, int index);
void EndEditLabel(HWND window, bool keep);

}  // namespace listview
