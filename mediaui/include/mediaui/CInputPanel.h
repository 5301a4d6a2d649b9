#pragma once
// The probed picture and sound of an input in two tabs, "Video" and "Audio".
#include "mediadata/CVideoInput.h"
#include "mediaui/CAudioInputPanel.h"
#include "mediaui/CVideoInputPanel.h"
#include "mfc/CTabCtrl.h"
#include "uikit/CPanel.h"

class CInputPanel : public CPanel {
 public:
  static constexpr UINT kTabsId = 11094;

  explicit CInputPanel(CWnd* parent = nullptr);

  // The video panel shows the input's picture, the audio panel its sound; null clears both.
  void SetVideoInput(CVideoInput* input);
  // Tab 0 shows the video panel, tab 1 the audio panel; another changes nothing.
  void DisplayWindow();
  CVideoInputPanel& GetVideoPanel() { return mVideoPanel; }
  CAudioInputPanel& GetAudioPanel() { return mAudioPanel; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnSelchangeTabs(NMHDR* notify, LRESULT* result);
  void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  CAudioInputPanel mAudioPanel;
  CVideoInputPanel mVideoPanel;
  CTabCtrl mTabs;
};
