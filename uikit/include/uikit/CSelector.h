#pragma once
// A list to choose one entry from. The entries are added before the dialog shows, and one may be
// preselected; a selector is shown once.
#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CListBox.h"

class CSelector : public CDialog {
 public:
  explicit CSelector(CWnd* parent = nullptr);

  void SetTitle(const char* title) { mTitle = title; }
  void SetPromptText(const char* text) { mPromptText = text; }
  // Appends an entry; a selected one becomes the response text and is preselected.
  void AddSelection(const char* text, bool selected);
  // True on OK, which needs an entry chosen.
  bool Prompt();
  // Takes the list's selection as the response text; false when nothing is selected.
  bool RetrieveResponseText();
  const CString& GetResponseText() const { return mResponseText; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  // Fills the list, selects the first entry that begins with the response text (in either case)
  // and gives the list the keyboard.
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDoubleClick();

  DECLARE_MESSAGE_MAP()

 private:
  CString mTitle = "Select";
  std::vector<CString> mPending;
  CString mResponseText;
  CListBox mList;
  CString mPromptText;
};
