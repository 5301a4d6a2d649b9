#pragma once
// A child dialog made from one template and placed in a host window or a tab control: the base
// of every page and panel. Its enabled flag says whether it is in use and to be shown (it is not
// the window's input state); a change of it is broadcast, and containers show, hide and stack
// their panels by it. Enter and Escape never end a panel, and a command it does not handle does
// not go on to its host, so a host may route its commands into a panel without them coming back.
#include "enginebase/CBroadcaster.h"
#include "mfc/CDialog.h"
#include "mfc/CRect.h"

class CTabCtrl;

constexpr LONG kPanelEnableMessage = 775342;  // both pointers null

class CPanel : public CDialog, public CBroadcaster {
 public:
  explicit CPanel(UINT templateId, CWnd* parent = nullptr);

  // Makes the panel from its template inside the host, hidden, filling the host; false for a
  // null host or a template that cannot be made. Showing it is the caller's business.
  bool CreateInWindow(CWnd* host);
  // The same in a tab control's display area.
  bool CreateInWindow(CTabCtrl* host);
  // Moves and sizes the panel to the host's client area (the tab control's display area).
  void FitInWindow(CWnd* host);
  void FitInWindow(CTabCtrl* host);
  // The client rectangle the template gave the panel.
  CRect& GetNativeRect() { return mNativeRect; }

  // Broadcasts kPanelEnableMessage when the flag changes.
  void SetEnable(bool enable);
  virtual bool IsEnabled() { return mEnabled; }
  // Re-reads the controls from the model; nothing in the base.
  virtual void Refresh() {}
  // A one-line summary of the panel's settings for a collapsed section, and in `ok` whether they
  // are sound; "" and true in the base.
  virtual CString GetDetailedText(bool& ok);

  // The template the next CreateInWindow makes.
  void SetId(UINT id) { mTemplateId = id; }
  UINT GetId() const { return mTemplateId; }

  // The panel's own maps only.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  void OnOK() override {}
  void OnCancel() override {}

 private:
  bool Create(CWnd* host);
  template <class Host>
  bool CreateAndFit(Host* host);

  UINT mTemplateId;
  CRect mNativeRect;
  bool mEnabled = true;
};
