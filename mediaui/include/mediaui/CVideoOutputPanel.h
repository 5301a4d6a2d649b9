#pragma once
// The main program's output settings: the file type, then for AVI the "Video:" and "Audio:"
// sections (one expanded at a time, the other summed up in its caption), for Windows Media the
// Windows Media panel in their place. A collapsed section's summary follows the settings it sums
// up as they change, from wherever the change comes (a size preset, a loaded settings file).
#include "mediadata/CModelMonitor.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CVideoTypeController.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "uikit/CExpandPanel.h"
#include "uikit/CPanel.h"
#include "uikit/CPanelManager.h"

class CVideoOutputPanel : public CPanel, public CModelMonitor {
 public:
  explicit CVideoOutputPanel(ULONG applicationId, CWnd* parent = nullptr);
  ~CVideoOutputPanel() override;

  // The type's container, codecs and output picture; null clears them all.
  void SetVideoType(CVideoType* type);
  // The container and the shown panel's summary.
  CString GetDetailedText(bool& ok) override;
  // A change of what the sections sum up shows in their captions at once.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnTypeChosen();
  void OnPaint();
  void OnSize(UINT type, int width, int height);
  void Forget(const CBroadcaster* gone) override;
  DECLARE_MESSAGE_MAP()

 private:
  // What the sections' summaries read.
  CWatchedPointer<CVideoCodec> mSummedVideoCodec;
  CWatchedPointer<CVideoOutput> mSummedOutput;
  CWatchedPointer<CAudioCodec> mSummedAudioCodec;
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
