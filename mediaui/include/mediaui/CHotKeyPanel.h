#pragma once
// One line of the recorder's hot keys: what the key does, the modifier boxes and the key.
#include "mediaui/CHotKeyController.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "mfc/MessageMap.h"
#include "uikit/CPanel.h"

class CHotKeyPanel : public CPanel {
 public:
  static constexpr UINT kLabelId = 11120, kCtlId = 11043, kAltId = 11044, kShiftId = 11045, kKeysId = 11046;

  explicit CHotKeyPanel(CWnd* parent = nullptr);

  void SetHotKey(CHotKey* key) { mController.SetHotKey(key); }
  // What the key does, shown before it (kept until the panel is made).
  void SetLabel(const char* text);
  // The label, a blank and the key's combination.
  CString GetDetailedText(bool& ok) override;
  void Enable() { mController.Enable(); }
  void Disable() { mController.Disable(); }

  CHotKeyController& GetController() { return mController; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

 private:
  CHotKeyController mController;
  CComboBox mKeys;
  CButton mShift, mAlt, mCtl;
  CStatic mLabel;
  CString mLabelText = "Label";
};
