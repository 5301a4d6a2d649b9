#pragma once
// A window of the class library (`TBase`: CWnd, CButton ...) that carries a tooltip of its own:
// one tool (id 1) over its client area, whose control is made on first use.
#include "mfc/CToolTipCtrl.h"

template <class TBase>
class TTooltipWindow : public TBase {
 public:
  static constexpr UINT_PTR kToolId = 1;
  static constexpr int kMaxTipWidth = 400;  // longer tips wrap

  // Makes the tooltip control, inactive, when it has no window yet.
  void InitToolTip() {
    if (mToolTip.GetSafeHwnd()) return;
    mToolTip.Create(this);
    mToolTip.Activate(FALSE);
    mToolTip.SetMaxTipWidth(kMaxTipWidth);
  }
  // The tip's text (null: nothing): the tool over the client area as it is now is added the
  // first time, and the tooltip is activated.
  void SetTooltipText(const char* text) {
    if (!text) return;
    InitToolTip();
    if (mToolTip.GetToolCount() == 0) {
      RECT client{};
      this->GetClientRect(&client);
      mToolTip.AddTool(this, text, &client, kToolId);
    }
    mToolTip.UpdateTipText(text, this, kToolId);
    mToolTip.Activate(TRUE);
  }
  void MakeTooltip(const char* text) { SetTooltipText(text); }
  // Nothing before a tool exists.
  void ActivateTooltip(bool active) {
    if (mToolTip.GetSafeHwnd() && mToolTip.GetToolCount() > 0) mToolTip.Activate(active ? TRUE : FALSE);
  }
  CToolTipCtrl& GetToolTip() { return mToolTip; }

  // Relays every message of the window to its tooltip.
  BOOL PreTranslateMessage(MSG* message) override {
    InitToolTip();
    mToolTip.RelayEvent(message);
    return TBase::PreTranslateMessage(message);
  }

 private:
  CToolTipCtrl mToolTip;
};
