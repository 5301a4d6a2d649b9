#pragma once
// The audio-only output settings of the audio export dialog and the engine's sound applications:
// the file type, and in one place the audio codec panel or, for WMA, the Windows Media panel.
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoTypeController.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "uikit/CPanel.h"

class CAudioOutputPanel : public CPanel {
 public:
  explicit CAudioOutputPanel(ULONG applicationId, CWnd* parent = nullptr);

  void SetVideoType(CVideoType* type);
  CString GetDetailedText(bool& ok) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnTypeChosen() { mTypeController.EnterSplitterType(); }
  DECLARE_MESSAGE_MAP()

 private:
  CVideoTypeController mTypeController{true};
  CAudioCodecPanel mAudioCodec;
  CWindowsMediaPanel mWindowsMedia;
  CStatic mCodecArea;
  CComboBox mTypes;
};
