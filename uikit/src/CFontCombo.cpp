/*
 * Sorted, owner-drawn combo box that lists the system's fonts, each name drawn in its own face.
 * LoadFonts enumerates them, and the callback passes each one to AddFont, which allocates a
 * CFontEntry and stores its pointer as the item's data. The list owns these entries: ResetFonts or
 * DeleteItem frees them, and EntryAt is the way back from an index to an entry.
 */
#include "uikit/CFontCombo.h"

#include <cstring>

#include "mfc/CClientDC.h"

namespace {

constexpr LONG kListPointSize = 90;  // tenths of a point
// Windows reports a failed item data request as -1, so this value must never be taken for a
// pointer.
constexpr ULONG_PTR kNoEntry = static_cast<ULONG_PTR>(-1);

// The system passes a LOGFONTA pointer that is really the start of a larger ENUMLOGFONTEXA, hence
// the cast. A nonzero result keeps the enumeration going.
int AddReported(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM combo) {
  reinterpret_cast<CFontCombo*>(combo)->AddFont(reinterpret_cast<const ENUMLOGFONTEXA*>(font), fontType);
  return 1;
}

}  // namespace

CFontCombo::~CFontCombo() {
  // Once this destructor has finished, the DeleteItem override no longer runs, so the entries have
  // to be freed while it does.
  if (GetSafeHwnd()) ResetFonts();
}

BOOL CFontCombo::PreCreateWindow(CREATESTRUCT& create) {
  create.style |= CBS_SORT;
  return CDrawComboBox::PreCreateWindow(create);
}

int CFontCombo::OnCreate(LPCREATESTRUCT create) {
  if (CDrawComboBox::OnCreate(create) == -1) return -1;
  LoadFonts();
  return 0;
}

void CFontCombo::OnDestroy() {
  ResetFonts();
  CDrawComboBox::OnDestroy();
}

void CFontCombo::LoadFonts() {
  CClientDC dc(this);
  LOGFONTA every{};
  // With this character set and an empty face name the system reports every font, and a face comes
  // once for each character set it supports. That is why lookups need both values.
  every.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc.GetSafeHdc(), &every, &AddReported, reinterpret_cast<LPARAM>(this), 0);
}

void CFontCombo::AddFont(const ENUMLOGFONTEXA* font, DWORD fontType) {
  ENUMLOGFONTEXA listed = *font;
  // Entries share one size and weight whatever the font reported, which keeps the rows alike; a
  // width of 0 lets it follow the height.
  listed.elfLogFont.lfHeight = kListPointSize;
  listed.elfLogFont.lfWidth = 0;
  listed.elfLogFont.lfWeight = FW_NORMAL;
  auto* entry = new CFontEntry(listed, fontType);
  const int index = AddString(entry->GetFontName());
  // A negative result means the item was not added, so nothing else would free the entry.
  if (index < 0) {
    delete entry;
    return;
  }
  SetItemData(index, reinterpret_cast<DWORD_PTR>(entry));
}

void CFontCombo::ResetFonts() {
  for (int i = 0; i < GetCount(); ++i) {
    delete EntryAt(i);
    SetItemData(i, 0);  // the item's own deletion then finds nothing to delete
  }
  ResetContent();
}

CFontEntry* CFontCombo::EntryAt(int index) const {
  const DWORD_PTR data = GetItemData(index);
  return data == 0 || data == kNoEntry ? nullptr : reinterpret_cast<CFontEntry*>(data);
}

// The comparison is exact and case-sensitive. No match gives -1, which SelectFont passes on to
// clear the selection.
int CFontCombo::GetFontIndex(LPCSTR face, BYTE charSet) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CFontEntry* entry = EntryAt(i);
    if (entry && std::strcmp(entry->GetLogFont().lfFaceName, face) == 0 && entry->GetLogFont().lfCharSet == charSet)
      return i;
  }
  return -1;
}

int CFontCombo::SelectFont(LPCSTR face, BYTE charSet) {
  const int index = GetFontIndex(face, charSet);
  SetCurSel(index);
  return index;
}

// The result points into the list's entry and is valid only until that entry is freed.
const LOGFONTA* CFontCombo::GetFontInfo(int index) const {
  const CFontEntry* entry = index < 0 ? nullptr : EntryAt(index);
  return entry ? &entry->GetLogFont() : nullptr;
}

int CFontCombo::CompareItem(LPCOMPAREITEMSTRUCT item) {
  const auto textOf = [](UINT id, ULONG_PTR data) {
    // An id of -1 marks a string that is not an item yet, and its data is the text itself; listed
    // items carry an entry pointer.
    return id == static_cast<UINT>(-1) ? CString(reinterpret_cast<LPCSTR>(data))
                                       : reinterpret_cast<const CFontEntry*>(data)->GetFontName();
  };
  const int order = std::strcmp(textOf(item->itemID1, item->itemData1), textOf(item->itemID2, item->itemData2));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void CFontCombo::DeleteItem(DELETEITEMSTRUCT* item) {
  if (item->itemData != 0 && item->itemData != kNoEntry) delete reinterpret_cast<CFontEntry*>(item->itemData);
}

void CFontCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  CDrawComboBox::DrawItem(item);
  if (item->itemData == kNoEntry || item->itemData == 0 || item->itemID == static_cast<UINT>(-1)) return;
  const auto* entry = reinterpret_cast<const CFontEntry*>(item->itemData);
  CFont face;
  // This call reads the height in tenths of a point, so the 90 set in AddFont gives 9 points.
  face.CreatePointFontIndirect(&entry->GetLogFont());
  CDC dc;
  dc.Attach(item->hDC);
  const HGDIOBJ previous = dc.SelectObject(&face);
  RECT text = item->rcItem;
  dc.DrawText(entry->GetFontName(), &text, DT_VCENTER | DT_SINGLELINE);
  // The font must leave the DC before face is destroyed, and the DC goes back to its owner
  // undeleted.
  dc.SelectObject(previous);
  dc.Detach();
}

BEGIN_MESSAGE_MAP(CFontCombo, CDrawComboBox)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()
