#pragma once
// The sound input to record from: the device, its input line, and automatic or manual volume
// with the level. Camcorders are offered too unless the owner says otherwise.
#include "mediaui/CAudioSourceController.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CStatic.h"
#include "mfc/MessageMap.h"
#include "uikit/CPanel.h"

class CAudioSourcePanel : public CPanel {
 public:
  static constexpr UINT kDevicesId = 11117, kConnectorLabelId = 1002, kConnectorsId = 11060;
  static constexpr UINT kVolumeLabelId = 11118, kAutoId = 11126, kManualId = 11127, kVolumeId = 11128;

  // The template by the application (GetAudioSourcePanelTemplate).
  explicit CAudioSourcePanel(ULONG applicationId, CWnd* parent = nullptr);

  void SetAudioSource(CAudioSource* source) { mController.SetAudioSource(source); }
  void SetWantDv(bool want) { mController.SetWantDv(want); }
  CString GetDetailedText(bool& ok) override { return mController.GetText(ok); }

  CAudioSourceController& GetController() { return mController; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnAuto() { mController.EnterAutoVolume(true); }
  void OnManual() { mController.EnterAutoVolume(false); }
  DECLARE_MESSAGE_MAP()

 private:
  CAudioSourceController mController;
  CStatic mVolumeLabel, mConnectorLabel;
  CSliderCtrl mVolume;
  CButton mManual, mAuto;
  CComboBox mConnectors, mDevices;
};
