#pragma once
// The transport bar under a video window: play, pause, stop and single-step buttons, a position
// slider in hundredths of a second and the time text "position/duration", following the graph
// its owner sets (SetGraph). Without a graph, or while the graph has no seeker, the buttons and
// the slider are disabled and the text is empty. The owner creates the window (CreateInWindow).
#include <array>

#include "mediaruntime/CDirectShowInterface.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CStatic.h"
#include "uikit/CPanel.h"
#include "uikit/CWindowLocator.h"
#include "uikit/CXpButton.h"

class CPlayBackPanel : public CPanel, public CDirectShowInterface {
 public:
  explicit CPlayBackPanel(CWnd* parent = nullptr);
  ~CPlayBackPanel() override;

  // The tick runs while seeking is on; the buttons and the slider follow it; the text is shown.
  // The state is the base's: seeking is on while a graph is followed.
  void EnableSeeker(bool enable) override;
  // Each tick: the slider's range and position and the text follow the graph, except while the
  // user holds the slider.
  void ReflectSeeker() override;
  // The position and duration texts, or the empty text when they cannot be read.
  void FormatTime();

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  void OnButtonPlay();
  void OnButtonPause();
  void OnButtonStop();
  void OnButtonStepbackward();
  void OnButtonStepforward();
  void OnReleasedcaptureSliderTime(NMHDR* notify, LRESULT* result);
  void OnHScroll(UINT code, UINT position, CWnd* bar);
  void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  enum ELocator { kPlay, kPause, kStop, kStepBackward, kStepForward, kSlider, kTime, kLocatorCount };
  // The slider's position as seconds of the graph.
  double SliderSeconds() const;
  void PlaceControls();

  std::array<CWindowLocator, kLocatorCount> mLocators;
  std::array<HICON, kStepForward + 1> mIcons{};  // the buttons show them; the panel owns them
  CStatic mTime;
  CXpButton mStepForward;
  CXpButton mStepBackward;
  CSliderCtrl mSlider;
  CXpButton mStop;
  CXpButton mPause;
  CXpButton mPlay;
};
