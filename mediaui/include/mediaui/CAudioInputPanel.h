#pragma once
// The probed sound of an input: sample rate, stereo or mono, sample size; nothing to change.
#include "mediaui/CAudioInfoController.h"
#include "mfc/CButton.h"
#include "mfc/CStatic.h"
#include "uikit/CPanel.h"

class CAudioInputPanel : public CPanel {
 public:
  static constexpr UINT kSampleRateId = 11077, kStereoId = 11007, kMonoId = 11008, kBitsId = 11078;

  explicit CAudioInputPanel(CWnd* parent = nullptr);

  void SetAudioInfo(CAudioInfo* info) { mController.SetAudioInfo(info); }
  CString GetDetailedText(bool& ok) override { return mController.GetText(ok); }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

 private:
  CAudioInfoController mController;
  CButton mMono;
  CButton mStereo;
  CStatic mBits;
  CStatic mSampleRate;
};
