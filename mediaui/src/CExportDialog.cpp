/*
 * Frames a paged export dialog: derived classes add panels, and a combo box with previous and next
 * buttons chooses the one shown. A page number is both a row of mPages and an index into mPanels,
 * so the two must stay in the same order. ReflectPage brings panels and buttons in line with the
 * combo box.
 */
#include "mediaui/CExportDialog.h"

#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"
#include "uikit/UWindowsUtils.h"

BEGIN_MESSAGE_MAP(CExportDialog, CDialog)
ON_CBN_SELCHANGE(CExportDialog::kPagesId, &CExportDialog::OnPageChosen)
ON_BN_CLICKED(CExportDialog::kPreviousId, &CExportDialog::OnPrevious)
ON_BN_CLICKED(CExportDialog::kNextId, &CExportDialog::OnNext)
END_MESSAGE_MAP()

CExportDialog::CExportDialog(CWnd* parent) : CDialog(mediaui::kExportDialogId, parent) {}

void CExportDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kPagePlaceId, mPagePlace);
  DDX_Control(exchange, kNextId, mNext);
  DDX_Control(exchange, kPreviousId, mPrevious);
  DDX_Control(exchange, kPagesId, mPages);
}

void CExportDialog::AddPage(const char* name, CPanel& panel, UINT templateId) {
  panel.SetId(templateId);
  // A panel whose window cannot be created enters neither list, so page numbers count created
  // panels.
  if (!panel.CreateInWindow(this)) return;
  UWindowsUtils::ReplaceWindow(&panel, &mPagePlace);
  mPages.AddString(name);
  mPanels.push_back(&panel);
}

void CExportDialog::ShowPage(int page) {
  if (page < 0 || page >= static_cast<int>(mPanels.size())) return;
  mPages.SetCurSel(page);
  // SetCurSel sends no CBN_SELCHANGE, so the panels have to be updated here.
  ReflectPage();
}

void CExportDialog::ReflectPage() {
  // GetCurSel gives -1 when nothing is chosen, which hides the panels and disables both buttons.
  // With three pages, page 2 is the last and disables Next.
  const int page = mPages.GetCurSel();
  const int last = static_cast<int>(mPanels.size()) - 1;
  for (int i = 0; i <= last; ++i) UWindowsUtils::ShowWindow(mPanels[static_cast<std::size_t>(i)], i == page);
  mPrevious.EnableWindow(page > 0);
  mNext.EnableWindow(page >= 0 && page < last);
}

void CExportDialog::OnOK() {
  // Typed text may still be just in the entry field, so it is moved to mFile before the path is
  // tested.
  EnterPath();
  if (mFile.GetFilePath().IsEmpty()) {
    ShowPage(mPathPage);
    // Owned by the dialog, so that the dialog is on top again once the message is read.
    MessageBox("Please enter a file path.");
    return;
  }
  CDialog::OnOK();
}
