#pragma once
// The live picture of the first DV camcorder the catalogue lists, with its tape transport. The
// panel follows the catalogue: a camcorder plugged in is shown, the last one taken away leaves
// "No DV camcorder found". The picture keeps 4:3 in the middle of the panel, on black.
#include "enginebase/CBroadcaster.h"
#include "enginebase/CPointerList.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CDvCamcorderPlaybackAdministrator.h"
#include "mfc/MessageMap.h"
#include "uikit/CPanel.h"

class CDvVideoPanel : public CPanel, public CListener {
 public:
  static constexpr UINT kVideoWindowId = 11013;
  static constexpr const char* kNoCamcorderText = "No DV camcorder found";

  explicit CDvVideoPanel(CWnd* parent = nullptr);

  // Whether the camcorder shown has tape transport.
  bool HasControl() { return mAdministrator.HasTapeControl(); }
  void Play() { mAdministrator.TapePlay(); }
  void Pause() { mAdministrator.TapePause(); }
  void Stop() { mAdministrator.TapeStop(); }
  void Rewind() { mAdministrator.TapeRewind(); }
  void FastForward() { mAdministrator.TapeFastForward(); }
  void StepBackward() { mAdministrator.TapeStepBackward(); }
  void StepForward() { mAdministrator.TapeStepForward(); }

  // Fits the picture into the client area: the largest 4:3 rectangle, centred.
  using CPanel::MoveWindow;
  void MoveWindow();
  // Shows the catalogue's first camcorder, unless it is the one shown already; none releases.
  void Refresh() override;
  // The catalogue rebuilt its video capture list: Refresh.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

  CDvCamcorderPlaybackAdministrator& GetAdministrator() { return mAdministrator; }
  CDirectShowWindow& GetVideoWindow() { return mVideoWindow; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int width, int height);
  BOOL OnEraseBkgnd(HDC dc);
  void OnPaint();
  void OnClose();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseCamcorder();

  CPointerList mDvList;
  CDvCamcorderPlaybackAdministrator mAdministrator;
  CDirectShowWindow mVideoWindow;
};
