#pragma once
// The logic of a settings page: the object it edits, its changes not yet applied (dirty) and
// their application, driven by the page frame through IPropertyPage. Pages draw no dialog of
// their own here: the controls live in the window of whoever shows the page, which Activate
// hands over, and that host passes the page its dialog messages (WM_INITDIALOG first) through
// OnReceiveMessage.
#include "dshow/PropertyPages.h"
#include "dshowbase/CUnknown.h"

class CBasePropertyPage : public CUnknown, public IPropertyPage {
 public:
  // The dialog and title resources name the page's template and title; they are not loaded, as
  // no dialog is drawn.
  CBasePropertyPage(LPCSTR name, LPUNKNOWN outer, int dialogId, int titleId);
  ~CBasePropertyPage() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // A site when none is set, or null to let go of it; E_UNEXPECTED otherwise.
  HRESULT SetPageSite(IPropertyPageSite* site) override;
  // `parent` holds the page's controls: it becomes m_Dlg, then OnActivate. E_UNEXPECTED while
  // active.
  HRESULT Activate(HWND parent, LPCRECT rect, BOOL modal) override;
  // OnDeactivate; the controls' window is let go.
  HRESULT Deactivate() override;
  // One object connects (OnConnect), none disconnects (OnDisconnect); more: E_UNEXPECTED.
  HRESULT SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT IsPageDirty() override { return m_bDirty ? S_OK : S_FALSE; }
  // OnApplyChanges when dirty; the page is clean after it succeeds. E_UNEXPECTED without an
  // object or a site.
  HRESULT Apply() override;
  // The page has no window, title or help of its own to show.
  HRESULT GetPageInfo(PROPPAGEINFO* info) override { return E_NOTIMPL; }
  HRESULT Show(UINT showCommand) override { return E_NOTIMPL; }
  HRESULT Move(LPCRECT rect) override { return E_NOTIMPL; }
  HRESULT Help(LPCOLESTR helpFolder) override { return E_NOTIMPL; }
  HRESULT TranslateAccelerator(MSG* message) override { return E_NOTIMPL; }

  virtual HRESULT OnConnect(IUnknown* object) { return S_OK; }
  virtual HRESULT OnDisconnect() { return S_OK; }
  virtual HRESULT OnActivate() { return S_OK; }
  virtual HRESULT OnDeactivate() { return S_OK; }
  virtual HRESULT OnApplyChanges() { return S_OK; }
  // A message of the controls' window; 0 when the page does not handle it.
  virtual INT_PTR OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { return 0; }

 protected:
  // Marks the page dirty and tells the site.
  void SetDirty();

  HWND m_hwnd = nullptr;
  HWND m_Dlg = nullptr;
  IPropertyPageSite* m_pPageSite = nullptr;  // one reference
  BOOL m_bDirty = FALSE;

 private:
  bool mObjectSet = false;
};
