/*
 * Keeps a property page's site, object and window, and calls the derived page's OnConnect,
 * OnActivate, OnApplyChanges, OnDeactivate and OnDisconnect at the matching moments. Apply needs
 * both a site and a connected object, and does work only after SetDirty.
 */
#include "dshowbase/CBasePropertyPage.h"

CBasePropertyPage::CBasePropertyPage(LPCSTR name, LPUNKNOWN outer, int, int) : CUnknown(name, outer) {}

CBasePropertyPage::~CBasePropertyPage() {
  if (m_pPageSite) m_pPageSite->Release();
}

HRESULT CBasePropertyPage::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IPropertyPage) return GetInterface(static_cast<IPropertyPage*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CBasePropertyPage::SetPageSite(IPropertyPageSite* site) {
  if (site) {
    // A second site is refused until the first has been cleared with a null one.
    if (m_pPageSite) return E_UNEXPECTED;
    m_pPageSite = site;
    m_pPageSite->AddRef();
    return S_OK;
  }
  if (!m_pPageSite) return E_UNEXPECTED;
  m_pPageSite->Release();
  m_pPageSite = nullptr;
  return S_OK;
}

HRESULT CBasePropertyPage::Activate(HWND parent, LPCRECT, BOOL) {
  if (!parent) return E_POINTER;
  if (m_Dlg) return E_UNEXPECTED;
  // No window is created: the parent serves as the page's own, and a non-null m_Dlg marks the page
  // as active.
  m_hwnd = m_Dlg = parent;
  return OnActivate();
}

HRESULT CBasePropertyPage::Deactivate() {
  if (!m_Dlg) return E_UNEXPECTED;
  // Called while the window handles are still set, so the page can read its controls.
  const HRESULT hr = OnDeactivate();
  m_hwnd = m_Dlg = nullptr;
  return hr;
}

HRESULT CBasePropertyPage::SetObjects(ULONG count, IUnknown** objects) {
  if (count == 0) {
    mObjectSet = false;
    return OnDisconnect();
  }
  if (count > 1) return E_UNEXPECTED;
  if (!objects || !objects[0]) return E_POINTER;
  const HRESULT hr = OnConnect(objects[0]);
  mObjectSet = SUCCEEDED(hr);
  return hr;
}

HRESULT CBasePropertyPage::Apply() {
  if (!mObjectSet || !m_pPageSite) return E_UNEXPECTED;
  if (!m_bDirty) return S_OK;
  const HRESULT hr = OnApplyChanges();
  // A failed apply leaves the page dirty, so the next Apply tries again.
  if (SUCCEEDED(hr)) m_bDirty = FALSE;
  return hr;
}

void CBasePropertyPage::SetDirty() {
  m_bDirty = TRUE;
  if (m_pPageSite) m_pPageSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}
