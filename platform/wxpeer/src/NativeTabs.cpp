/*
 * Mirrors a tab control in a notebook whose pages are empty windows. SyncTabs copies texts and
 * selection from the control to the notebook; BindTabs sends the user's choice the other way, as a
 * mouse click, and the notebook changes page only when SyncTabs next runs.
 */
#include "NativeTabs.h"

#include <wx/notebook.h>

#include <string>
#include <vector>

namespace nativetab {

namespace {

std::vector<wxString> TabTexts(HWND control) {
  std::vector<wxString> texts;
  const LRESULT count = SendMessage(control, TCM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    // The zeroed buffer makes an unanswered request an empty text, so each tab keeps its index.
    SendMessage(control, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    texts.push_back(wxString::FromUTF8(text));
  }
  return texts;
}

}  // namespace

wxWindow* MakeTabs(wxWindow* parent, const wxPoint& at, const wxSize& size) {
  return new wxNotebook(parent, wxID_ANY, at, size);
}

void SyncTabs(wxWindow* widget, HWND control) {
  auto* book = static_cast<wxNotebook*>(widget);
  const std::vector<wxString> texts = TabTexts(control);
  bool same = book->GetPageCount() == texts.size();
  for (std::size_t i = 0; same && i < texts.size(); ++i) same = book->GetPageText(i) == texts[i];
  if (!same) {
    book->DeleteAllPages();
    for (const wxString& text : texts) book->AddPage(new wxWindow(book, wxID_ANY), text);
  }
  // Read after any rebuild, which loses the notebook's selection. ChangeSelection sends no page
  // events, so the veto in BindTabs does not stop it; -1, no selection, changes nothing.
  const int selected = static_cast<int>(SendMessage(control, TCM_GETCURSEL, 0, 0));
  if (selected >= 0 && selected < static_cast<int>(book->GetPageCount()) && book->GetSelection() != selected)
    book->ChangeSelection(static_cast<std::size_t>(selected));
}

void BindTabs(wxWindow* widget, HWND control) {
  widget->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [control](wxBookCtrlEvent& event) {
    event.Veto();  // the core decides, and the notebook follows it
    RECT tab{};
    if (!SendMessage(control, TCM_GETITEMRECT, static_cast<WPARAM>(event.GetSelection()), reinterpret_cast<LPARAM>(&tab)))
      return;
    // A tab from 60 to 120 across and 2 to 22 down is clicked at (90, 12). Posting lets this
    // handler return before the control acts on the click.
    const LPARAM middle = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    PostMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessage(control, WM_LBUTTONUP, 0, middle);
  });
}

int RowHeight(wxWindow* scratch) {
  auto* book = new wxNotebook(scratch, wxID_ANY);
  book->AddPage(new wxWindow(book, wxID_ANY), "Xy");
  // The size around an empty page is what the notebook itself adds; the page is there so that a
  // tab is measured.
  const int height = book->CalcSizeFromPage(wxSize(0, 0)).y;
  book->Destroy();
  return height;
}

}  // namespace nativetab
