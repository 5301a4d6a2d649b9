#pragma once
// One run of a window's DoDataExchange: which way it goes and whether a step failed. DDX calls
// do not throw: a failed step marks the exchange and the rest still runs, and UpdateData
// answers FALSE.
#include "mfc/CString.h"
#include "win32/Types.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  // Marks the exchange failed.
  void Fail() { mFailed = true; }
  bool Failed() const { return mFailed; }

  CWnd* m_pDlgWnd;
  // TRUE: controls to data (UpdateData(TRUE)); FALSE: data to controls.
  BOOL m_bSaveAndValidate;

 private:
  bool mFailed = false;
};

// Binds `control` to the dialog's control `id` the first time (it then receives that control's
// messages and reflected notifications); later exchanges find it bound and do nothing. Fails the
// exchange when the dialog has no such control or it is bound to another object.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

// The text of the dialog's control `id`: set from `text`, or read into it when saving. Fails the
// exchange when the dialog has no such control.
void DDX_Text(CDataExchange* exchange, int id, CString& text);
// The check state of the button `id` (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE) the same way.
void DDX_Check(CDataExchange* exchange, int id, int& value);
