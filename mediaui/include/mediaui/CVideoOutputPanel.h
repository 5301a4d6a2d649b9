#pragma once
// The main program's output settings: the file type, then for AVI the "Video:" and "Audio:"
// sections (one expanded at a time, the other summed up in its caption), for Windows Media the
// Windows Media panel in their place.
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CVideoTypeController.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "uikit/CExpandPanel.h"
#include "uikit/CPanel.h"
#include "uikit/CPanelManager.h"

class CVideoOutputPanel : public CPanel {
 public:
  explicit CVideoOutputPanel(ULONG applicationId, CWnd* parent = nullptr);
  ~CVideoOutputPanel() override;

  // The type's container, codecs and output picture; null clears them all.
  void SetVideoType(CVideoType* type);
  // The container and the shown panel's summary.
  CString GetDetailedText(bool& ok) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnTypeChosen();
  void OnPaint();
  void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  CVideoTypeController mTypeController{false};
  CPanelManager mManager;
  CExpandPanel mVideoSection;
  CVideoCodecPanel mVideoCodec;
  CExpandPanel mAudioSection;
  CAudioCodecPanel mAudioCodec;
  CWindowsMediaPanel mWindowsMedia;
  CStatic mCodecArea;
  CComboBox mTypes;
};
