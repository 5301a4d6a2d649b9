#pragma once
// What the video and audio export dialogs share: the copies they edit, and their pages. A page
// chooser, "<< Previous" and "Next >>" show one page panel at a time in the page place. OK with
// no output path shows the path's page and asks for one.
#include <vector>

#include "mediadata/CPersistFile.h"
#include "mediadata/CVideoType.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CStatic.h"
#include "uikit/CPanel.h"

class CExportDialog : public CDialog {
 public:
  static constexpr UINT kPagesId = 11103, kPreviousId = 11104, kNextId = 11105, kPagePlaceId = 11106;

  // Copies; the caller's objects are never touched.
  void SetFile(CPersistFile& file) { mFile = file; }
  CPersistFile& GetFile() { return mFile; }
  void SetVideoType(CVideoType& type) { mVideoType = type; }
  CVideoType& GetVideoType() { return mVideoType; }

  // The shown page's panel, and the buttons' states: none back from the first, none on from the
  // last.
  void ReflectPage();

 protected:
  explicit CExportDialog(CWnd* parent);

  void DoDataExchange(CDataExchange* exchange) override;
  // The panel, given its template first, made in the dialog at the page place under that name.
  void AddPage(const char* name, CPanel& panel, UINT templateId);
  void ShowPage(int page);
  // The page that holds the output path.
  void SetPathPage(int page) { mPathPage = page; }
  // Takes what the path's entry holds, committed or not.
  virtual void EnterPath() = 0;
  void OnOK() override;
  void OnPrevious() { ShowPage(mPages.GetCurSel() - 1); }
  void OnNext() { ShowPage(mPages.GetCurSel() + 1); }
  void OnPageChosen() { ReflectPage(); }
  DECLARE_MESSAGE_MAP()

  CPersistFile mFile;
  CVideoType mVideoType;

 private:
  std::vector<CPanel*> mPanels;
  int mPathPage = 0;
  CStatic mPagePlace;
  CButton mNext;
  CButton mPrevious;
  CComboBox mPages;
};
