#pragma once
// A dialog made from a template of the program or its libraries, bound to this object from its
// first message on, so the controls the object exchanges with (DoDataExchange) are bound before
// OnInitDialog returns. Modal through DoModal (the owner disabled meanwhile), or modeless through
// Create; a dialog given no parent is owned by the thread's main window. Commands go to the
// dialog's maps, then its parent's routing, then the application.
#include "mfc/CWnd.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr)
      : m_nIDHelp(templateId), m_pParentWnd(parent) {}

  // Runs the dialog until it ends; the result it ended with (IDOK, IDCANCEL ...), -1 when it
  // could not be made or its controls could not be bound.
  virtual INT_PTR DoModal();
  // Makes the dialog modeless (shown when the template says WS_VISIBLE); FALSE when the
  // template or one of its controls cannot be made or binding them failed.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);

  // Ends a modal dialog's loop with `result`; a modeless dialog is hidden and keeps it.
  void EndDialog(int result);
  // The default push button's id, 0 when there is none.
  UINT GetDefID() const;
  void SetDefID(UINT id);
  // Moves the focus to `control`, or to the next (previous) tab stop.
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;

  // Commands (and their updates) not taken by the dialog's maps go on to the parent's routing,
  // then to the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // The dialog keyboard (IsDialogMessage) for keys of the dialog and its controls, modal and
  // modeless alike. A dialog inside another that navigates for it (DS_CONTROL) leaves its keys
  // to that one; a panel inside a frame lets the frames translate their accelerators first.
  BOOL PreTranslateMessage(MSG* message) override;

  UINT m_nIDHelp = 0;  // the template id
  CWnd* m_pParentWnd = nullptr;

 protected:
  // Fills the controls (UpdateData(FALSE)); TRUE lets the dialog put the focus on the first tab
  // stop, FALSE says the dialog set it. A failed exchange ends the dialog with -1.
  virtual BOOL OnInitDialog();
  // Reads the controls back (UpdateData(TRUE)) and ends with IDOK; a failed exchange keeps the
  // dialog open.
  virtual void OnOK();
  virtual void OnCancel();

  DECLARE_MESSAGE_MAP()

 private:
  // The parent named, else the thread's main window.
  HWND OwnerWindow(CWnd* parent) const;
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  // While modal: the dialog's messages pass the pre-translation of its windows (the thread's
  // walk stops at the owner) before the dialog manager's own filter.
  static BOOL ModalFilter(LPMSG message, void* dialog);
  bool mModal = false;
  void HandleOK() { OnOK(); }
  void HandleCancel() { OnCancel(); }
};
