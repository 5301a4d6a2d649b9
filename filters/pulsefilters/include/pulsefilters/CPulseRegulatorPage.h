#pragma once
// The regulator's settings page: the frame rate in edit 1000 of dialog 102 ("Frame Rate"), shown
// with two decimals. The page draws nothing itself; its host passes it the dialog's messages.
#include "dshowbase/CBasePropertyPage.h"
#include "filters/PulseFilters.h"

class CPulseRegulatorPage : public CBasePropertyPage {
 public:
  static constexpr int kDialogId = 102;
  static constexpr int kTitleId = 1;
  static constexpr int kRateEdit = 1000;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  explicit CPulseRegulatorPage(LPUNKNOWN outer);
  ~CPulseRegulatorPage() override;

  // The object's regulator settings (E_NOINTERFACE without them) and its rate.
  HRESULT OnConnect(IUnknown* object) override;
  // E_UNEXPECTED when nothing is connected.
  HRESULT OnDisconnect() override;
  // The edited rate goes to the regulator; the edit then shows the rate the regulator has.
  HRESULT OnApplyChanges() override;
  // WM_INITDIALOG shows the rate; an edit of it is read (0 for text that is no number) and a
  // changed value marks the page dirty.
  INT_PTR OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  double EditedRate() const { return mRate; }

 private:
  void ShowRate();

  IPulseRegulator* mRegulator = nullptr;  // one reference while connected
  double mRate = 0.0;
};
