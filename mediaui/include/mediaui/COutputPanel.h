#pragma once
// The output settings with "Video" and "Audio" tabs: the file type, then for AVI the tab's codec
// panel, for Windows Media the Windows Media panel in the tabs' place.
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CVideoTypeController.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mfc/CComboBox.h"
#include "mfc/CTabCtrl.h"
#include "uikit/CPanel.h"

class COutputPanel : public CPanel, public CListener {
 public:
  explicit COutputPanel(CWnd* parent = nullptr);

  void SetVideoType(CVideoType* type);
  // Type 1: the selected tab's codec panel; type 4: the Windows Media panel; another changes
  // nothing.
  void DisplayWindow();
  CString GetDetailedText(bool& ok) override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnTypeChosen() { mTypeController.EnterSplitterType(); }
  void OnTabChosen(NMHDR* header, LRESULT* result);
  void OnSize(UINT type, int width, int height);
  void FitChildren();
  DECLARE_MESSAGE_MAP()

 private:
  CWatchedPointer<CVideoType> mType;
  CVideoTypeController mTypeController{false};
  CVideoCodecPanel mVideoCodec{0};
  CAudioCodecPanel mAudioCodec{0};
  CWindowsMediaPanel mWindowsMedia{0, false};
  CTabCtrl mTabs;
  CComboBox mTypes;
};
