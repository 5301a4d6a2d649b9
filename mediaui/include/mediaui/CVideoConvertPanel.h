#pragma once
// An input and what it becomes, in two tabs: "Input" shows the probed picture and sound, "Output"
// the output settings.
#include "mediadata/CVideoInput.h"
#include "mediadata/CVideoType.h"
#include "mediaui/CInputPanel.h"
#include "mediaui/COutputPanel.h"
#include "mfc/CTabCtrl.h"
#include "uikit/CPanel.h"

class CVideoConvertPanel : public CPanel {
 public:
  static constexpr UINT kTabsId = 11087;

  explicit CVideoConvertPanel(CWnd* parent = nullptr);

  void SetVideoInput(CVideoInput* input) { mInputPanel.SetVideoInput(input); }
  void SetVideoType(CVideoType* type) { mOutputPanel.SetVideoType(type); }
  // Tab 0 shows the input panel, tab 1 the output panel; another changes nothing.
  void DisplayWindow();

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnTabChosen(NMHDR* notify, LRESULT* result);
  void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  CInputPanel mInputPanel;
  COutputPanel mOutputPanel;
  CTabCtrl mTabs;
};
