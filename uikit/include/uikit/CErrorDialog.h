#pragma once
// The error box: a text inside a red frame, Cancel, and optionally one action button (for
// example "Install DX") that the caller acts on when it is chosen.
#include "mfc/CButton.h"
#include "mfc/CDialog.h"
#include "mfc/CGdiObject.h"
#include "mfc/CStatic.h"

class CErrorDialog : public CDialog {
 public:
  explicit CErrorDialog(CWnd* parent = nullptr);

  void SetErrorText(const char* text) { mErrorText = text; }
  // Null or empty: no action button.
  void SetButtonText(const char* text) { mButtonText = text; }

  // Shows the box modally; true only when the action button was chosen. Without a button text the
  // box offers only Cancel and answers false.
  static bool Prompt(const char* text, const char* buttonText);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnPaint();

  DECLARE_MESSAGE_MAP()

 private:
  CString mErrorText;
  CString mButtonText;
  CStatic mFrame;  // where the red frame goes; hidden
  CButton mButton;
  CStatic mText;
  CBrush mRedBrush{RGB(255, 0, 0)};
};
