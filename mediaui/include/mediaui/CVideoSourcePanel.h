/*
 * Puts a device list and a sound check box on a dialog panel and hands the bound source and the
 * summary request to one controller, which does the work between controls and source.
 */
#pragma once
// The video capture device to record from, and whether its sound is recorded with it.
#include "mediaui/CVideoSourceController.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/MessageMap.h"
#include "uikit/CPanel.h"

class CVideoSourcePanel : public CPanel {
 public:
  static constexpr UINT kDevicesId = 11117, kCaptureAudioId = 11040;

  explicit CVideoSourcePanel(CWnd* parent = nullptr);

  void SetVideoSource(CVideoSource* source) { mController.SetVideoSource(source); }
  // The controller's char* becomes a CString here, so callers hold their own text.
  CString GetDetailedText(bool& ok) override { return mController.GetText(ok); }

  CVideoSourceController& GetController() { return mController; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

 private:
  // Members are destroyed in reverse order, so this outlives both controls below; its teardown
  // must not touch control pointers.
  CVideoSourceController mController;
  CButton mCaptureAudio;
  CComboBox mDevices;
};
