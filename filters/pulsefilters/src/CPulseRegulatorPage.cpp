/*
 * Lets the user edit the regulator's frame rate. mRate is the page's working copy: OnConnect fills
 * it from the regulator, edits change it, and OnApplyChanges sends it back. The page owns one
 * reference to the regulator, from OnConnect until OnDisconnect or the destructor.
 */
#include "pulsefilters/CPulseRegulatorPage.h"

#include <new>

#include "filterbase/UPageNumbers.h"
#include "win32/CommonControls.h"
#include "win32/Edit.h"

CUnknown* CPulseRegulatorPage::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* page = new (std::nothrow) CPulseRegulatorPage(outer);
  if (!page) *phr = E_OUTOFMEMORY;
  return page;
}

CPulseRegulatorPage::CPulseRegulatorPage(LPUNKNOWN outer)
    : CBasePropertyPage("pulse regulator page", outer, kDialogId, kTitleId) {
  InitCommonControls();
}

CPulseRegulatorPage::~CPulseRegulatorPage() {
  if (mRegulator) mRegulator->Release();
}

HRESULT CPulseRegulatorPage::OnConnect(IUnknown* object) {
  IPulseRegulator* regulator = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IPulseRegulatorProperties, reinterpret_cast<void**>(&regulator))))
    return E_NOINTERFACE;
  // The new interface is already in hand here, so a failed query leaves the previous connection as
  // it was.
  if (mRegulator) mRegulator->Release();
  mRegulator = regulator;
  mRegulator->GetFrameRate(&mRate);
  return S_OK;
}

HRESULT CPulseRegulatorPage::OnDisconnect() {
  if (!mRegulator) return E_UNEXPECTED;
  mRegulator->Release();
  mRegulator = nullptr;
  return S_OK;
}

HRESULT CPulseRegulatorPage::OnApplyChanges() {
  if (!mRegulator) return E_UNEXPECTED;
  mRegulator->SetFrameRate(mRate);
  // Read back because the regulator may refuse the rate; the page then shows the one in force.
  mRegulator->GetFrameRate(&mRate);
  ShowRate();
  // Cleared after ShowRate, since setting the text raises EN_CHANGE, and 23.976 shown as 23.98
  // reads as a different rate and marks the page dirty.
  m_bDirty = FALSE;
  return S_OK;
}

void CPulseRegulatorPage::ShowRate() {
  if (!m_Dlg) return;
  SetDlgItemText(m_Dlg, kRateEdit, UPageNumbers::Format(mRate).c_str());
}

INT_PTR CPulseRegulatorPage::OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ShowRate();
    return 1;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kRateEdit && HIWORD(wParam) == EN_CHANGE) {
    char text[128] = {};
    GetDlgItemText(m_Dlg, kRateEdit, text, sizeof text);
    // The comparison keeps the page clean when the text merely shows the rate, as 29.97 does.
    if (const double rate = UPageNumbers::Read(text); rate != mRate) {
      mRate = rate;
      SetDirty();
    }
    return 1;
  }
  return CBasePropertyPage::OnReceiveMessage(window, message, wParam, lParam);
}
