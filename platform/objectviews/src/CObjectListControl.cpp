/*
 * Keeps a report list view in step with the child displays of its bound list. Creating a child's
 * handle inserts a row and disposing of it deletes the row, with row number and child index kept
 * equal, so lookups go through the index. Rows hold callbacks instead of text, and OnGetDispInfo
 * answers them from the object when a cell is drawn. User changes come in through OnItemchanged,
 * while changes made by the program go out through SetRowState, whose mSettingState flag stops
 * them from returning as the user's.
 */
#include "objectviews/CObjectListControl.h"

#include <cstring>

#include "enginebase/CPersistObject.h"
#include "objectviews/CObjectListDisplay.h"

namespace {

bool HasCheckBoxes(const CListCtrl& list) { return (list.GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0; }

// List view check boxes are state images: 1 is the empty box, 2 the ticked one. The macro shifts
// the index left by 12 bits, giving 0x1000 or 0x2000.
UINT CheckState(bool checked) { return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1); }

// The text into the list's buffer, cut between characters when it does not fit.
void CopyText(const CString& text, LPSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return;
  std::size_t length = std::strlen(text);
  if (length >= static_cast<std::size_t>(capacity)) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to a lead byte.
    // With capacity 3 and the bytes 61 C3 A9, length goes from 2 to 1 and only the "a" is copied.
    length = static_cast<std::size_t>(capacity) - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(buffer, static_cast<const char*>(text), length);
  buffer[length] = '\0';
}

}  // namespace

BEGIN_MESSAGE_MAP(CObjectListControl, CListCtrl)
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CObjectListControl::OnGetDispInfo)
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CObjectListControl::OnItemchanged)
END_MESSAGE_MAP()

CObjectListControl::~CObjectListControl() { CTopObjectDisplay::SetObject(nullptr); }

bool CObjectListControl::SetupImageList() { return CreateColumnsAndImages(); }

int CObjectListControl::GetRow(const CObjectDisplay* child) const {
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (GetChildDisplay(i) == child) return i;
  return -1;
}

CObjectDisplay* CObjectListControl::GetRowDisplay(int row) const {
  return row >= 0 && row < GetChildDisplayCount() ? GetChildDisplay(row) : nullptr;
}

CPersistObject* CObjectListControl::GetRowObject(int row) const {
  const CObjectDisplay* display = GetRowDisplay(row);
  return display ? display->GetObject() : nullptr;
}

// The children list gets the new display at the same index right after this, so row and child
// index stay equal.
CObjectDisplay::DisplayHandle CObjectListControl::CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* item,
                                                                           int index) {
  LVITEM row{};
  row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  row.iItem = index;
  row.pszText = LPSTR_TEXTCALLBACK;
  row.iImage = I_IMAGECALLBACK;
  row.lParam = reinterpret_cast<LPARAM>(child);
  const int inserted = InsertItem(&row);
  // A zero handle tells the caller that no row was made.
  if (inserted < 0) return 0;
  // Every cell of the row is asked for when it is drawn.
  for (int column = 1; column < GetColumnCount(); ++column) SetItemText(inserted, column, LPSTR_TEXTCALLBACK);
  if (HasCheckBoxes(*this)) ShowCheck(inserted, item);
  return reinterpret_cast<DisplayHandle>(child);
}

void CObjectListControl::DisposeChildDisplayHandle(CObjectDisplay* child) {
  // The row is found through the child's index, so the child must still be among the children
  // here.
  const int row = GetRow(child);
  if (row >= 0) DeleteItem(row);
}

void CObjectListControl::DisplayChanged(CObjectDisplay* display) {
  const int row = display == this ? -1 : GetRow(display);
  if (row < 0) return;
  if (HasCheckBoxes(*this)) ShowCheck(row, display->GetObject());
  RedrawItems(row, row);
}

void CObjectListControl::SelectChild(CObjectDisplay* child, bool selected) {
  CTopObjectDisplay::SelectChild(child, selected);
  // The row is touched only when its state differs, which also ends the round trip between display
  // and row.
  const int row = GetRow(child);
  if (row >= 0 && ((GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0) != selected)
    SetRowState(row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int CObjectListControl::OnCreate(LPCREATESTRUCT create) {
  if (CListCtrl::OnCreate(create) == -1) return -1;
  return CreateColumnsAndImages() ? 0 : -1;
}

void CObjectListControl::OnGetDispInfo(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  *result = 0;
  CPersistObject* object = GetRowObject(info->item.iItem);
  if (!object) return;
  if (info->item.mask & LVIF_TEXT)
    CopyText(GetObjectText(object, info->item.iSubItem, false), info->item.pszText, info->item.cchTextMax);
  if (info->item.mask & LVIF_IMAGE) info->item.iImage = GetObjectImage(object);
}

void CObjectListControl::OnItemchanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  *result = 0;
  CObjectDisplay* display = GetRowDisplay(change->iItem);
  // Skips changes made through SetRowState, rows without a display and notifications that are not
  // about state.
  if (mSettingState || !display || !(change->uChanged & LVIF_STATE)) return;
  // Only bits that flipped count: a row that merely gains the focus passes both tests below
  // untouched.
  const UINT changed = change->uNewState ^ change->uOldState;
  if (changed & LVIS_SELECTED) {
    const bool selected = (change->uNewState & LVIS_SELECTED) != 0;
    display->SetSelected(selected);
    // Calls the base version, since the row already shows the new selection and needs no second
    // update.
    CTopObjectDisplay::SelectChild(display, selected);
  }
  CPersistObject* object = display->GetObject();
  if ((changed & LVIS_STATEIMAGEMASK) && object && HasCheckBoxes(*this)) {
    const bool checked = (change->uNewState & LVIS_STATEIMAGEMASK) == CheckState(true);
    // The object is asked only if its own state differs from the box. On refusal ShowCheck writes
    // the object's state back under the flag, so the correction does not ask again.
    if (checked != GetObjectChecked(object) && !CheckObject(object, checked)) ShowCheck(change->iItem, object);
  }
}

bool CObjectListControl::CreateColumnsAndImages() {
  CreateListHeaders();
  int width = 0, height = 0;
  const UINT bitmap = GetImageListResource(width, height);
  // No bitmap id means a list without images, which counts as success.
  if (!bitmap) return true;
  // Drops the images of an earlier call before loading new ones.
  mImages.DeleteImageList();
  if (!mImages.Create(bitmap, width, 1, CLR_DEFAULT)) return false;
  SetImageList(&mImages, LVSIL_SMALL);
  return true;
}

int CObjectListControl::GetColumnCount() const {
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  int count = 0;
  while (::SendMessage(m_hWnd, LVM_GETCOLUMN, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column))) ++count;
  return count;
}

void CObjectListControl::SetRowState(int row, UINT state, UINT mask) {
  // Restoring the former value, not false, keeps the flag set when calls nest.
  const bool was = mSettingState;
  mSettingState = true;
  SetItemState(row, state, mask);
  mSettingState = was;
}

void CObjectListControl::ShowCheck(int row, CPersistObject* object) {
  if (object) SetRowState(row, CheckState(GetObjectChecked(object)), LVIS_STATEIMAGEMASK);
}
