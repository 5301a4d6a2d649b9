/*
 * Drives a DirectShow graph from a row of buttons, a time slider and a time text. User actions go
 * straight to the graph, and ReflectSeeker brings the graph's position back to the slider and
 * text. The constructor sets how the controls react to resizing, and PlaceControls binds those
 * rules to the real windows once the dialog exists. Handlers fetch the graph anew and do nothing
 * while there is none.
 */
#include "mediaruntime/CPlayBackPanel.h"

#include <algorithm>
#include <cmath>

#include "enginebase/UTimecodeUtils.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/ResourceIds.h"
#include "mfc/CDataExchange.h"
#include "uikit/UWindowsUtils.h"
#include "win32/Icon.h"

namespace {

using namespace mediaruntime;

constexpr int kButtonTop = 1, kButtonWidth = 29, kButtonHeight = 21;
constexpr int kSliderLeft = 154;
constexpr WORD kFollow = 256;  // the edge keeps its distance to the panel's right side
// A position of 12.34 seconds is slider step 1234.
constexpr double kSliderUnit = 0.01;  // seconds per slider step

struct SButton {
  int id;
  int icon;
  const char* tooltip;
  int x;
};
// The order must match the button array in PlaceControls, which also uses the index for icons and
// locators. Buttons 29 wide start 30 apart, leaving a one pixel gap; the last ends at 124 + 29 =
// 153, just before the slider at 154.
constexpr SButton kButtons[] = {
    {kPlayButtonId, kPlayIconId, "Play", 4},
    {kPauseButtonId, kPauseIconId, "Pause", 34},
    {kStopButtonId, kStopIconId, "Stop", 64},
    {kStepBackwardButtonId, kStepBackwardIconId, "Step Backward", 94},
    {kStepForwardButtonId, kStepForwardIconId, "Step Forward", 124},
};

// Rounds to the nearest step, so 1.239 seconds gives 124 where a plain cast would give 123.
int SliderSteps(double seconds) { return static_cast<int>(std::lround(seconds / kSliderUnit)); }

// The runtime's own icons, whatever the program registers under the same ids.
HICON RuntimeIcon(int id) { return LoadIconA(GetModuleOfAddress(&kButtons), MAKEINTRESOURCE(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CPlayBackPanel, CPanel)
ON_BN_CLICKED(kPlayButtonId, &CPlayBackPanel::OnButtonPlay)
ON_BN_CLICKED(kPauseButtonId, &CPlayBackPanel::OnButtonPause)
ON_BN_CLICKED(kStopButtonId, &CPlayBackPanel::OnButtonStop)
ON_BN_CLICKED(kStepBackwardButtonId, &CPlayBackPanel::OnButtonStepbackward)
ON_BN_CLICKED(kStepForwardButtonId, &CPlayBackPanel::OnButtonStepforward)
ON_NOTIFY(NM_RELEASEDCAPTURE, kTimeSliderId, &CPlayBackPanel::OnReleasedcaptureSliderTime)
ON_WM_HSCROLL()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPlayBackPanel::CPlayBackPanel(CWnd* parent) : CPanel(kPlayBackPanelDialogId, parent) {
  for (CWindowLocator& locator : mLocators) {
    locator.SetLeft(0);
    locator.SetRight(0);
    locator.SetTop(0);
    locator.SetBottom(0);
  }
  // Only the right edge follows, so the slider stretches with the panel. The time text has both
  // edges following, so it moves and keeps its width.
  mLocators[kSlider].SetRight(kFollow);
  mLocators[kTime].SetLeft(kFollow);
  mLocators[kTime].SetRight(kFollow);
}

CPlayBackPanel::~CPlayBackPanel() {
  DestroyWindow();
  for (HICON icon : mIcons)
    if (icon) DestroyIcon(icon);
}

void CPlayBackPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kTimeTextId, mTime);
  DDX_Control(exchange, kStepForwardButtonId, mStepForward);
  DDX_Control(exchange, kStepBackwardButtonId, mStepBackward);
  DDX_Control(exchange, kTimeSliderId, mSlider);
  DDX_Control(exchange, kStopButtonId, mStop);
  DDX_Control(exchange, kPauseButtonId, mPause);
  DDX_Control(exchange, kPlayButtonId, mPlay);
}

BOOL CPlayBackPanel::OnInitDialog() {
  // The base handler comes first: in MFC it triggers the data exchange that binds the control
  // members, and PlaceControls needs their windows.
  CPanel::OnInitDialog();
  PlaceControls();
  ReflectState();
  return TRUE;
}

void CPlayBackPanel::PlaceControls() {
  CXpButton* buttons[] = {&mPlay, &mPause, &mStop, &mStepBackward, &mStepForward};
  for (int i = 0; i < kStepForward + 1; ++i) {
    CXpButton& button = *buttons[i];
    // Icons are loaded once and reused when the controls are placed again.
    if (!mIcons[static_cast<std::size_t>(i)]) mIcons[static_cast<std::size_t>(i)] = RuntimeIcon(kButtons[i].icon);
    button.SetIcon(mIcons[static_cast<std::size_t>(i)]);
    button.SetTooltipText(kButtons[i].tooltip);
    button.MoveWindow(kButtons[i].x, kButtonTop, kButtonWidth, kButtonHeight);
    mLocators[static_cast<std::size_t>(i)].SetWindow(&button);
  }
  // A native slider that needs more height than the buttons' row keeps what the dialog gave it.
  CRect time, slider;
  // MoveWindow takes coordinates relative to the parent, so the rectangles are read in the same
  // terms.
  UWindowsUtils::GetInParentRect(&mTime, &time);
  UWindowsUtils::GetInParentRect(&mSlider, &slider);
  // The slider fills the space up to one pixel before the time text: with the text at 400 it is
  // 400 - 154 - 1 = 245 wide and ends at 399.
  mSlider.MoveWindow(kSliderLeft, kButtonTop, time.left - kSliderLeft - 1, std::max<int>(kButtonHeight, slider.Height()));
  mLocators[kSlider].SetWindow(&mSlider);
  mLocators[kTime].SetWindow(&mTime);
}

void CPlayBackPanel::EnableSeeker(bool enable) {
  CDirectShowInterface::EnableSeeker(enable);
  for (CWnd* control : std::initializer_list<CWnd*>{&mPlay, &mPause, &mStop, &mStepBackward, &mStepForward, &mSlider})
    UWindowsUtils::EnableWindow(control, enable);
  // Refreshes the text too, which goes blank when there is no graph to ask.
  FormatTime();
}

void CPlayBackPanel::ReflectSeeker() {
  CDirectShowGraph* graph = GetGraph();
  if (!graph || !m_hWnd) return;
  if (::GetCapture() == mSlider.GetSafeHwnd()) return;  // the user is dragging it
  double duration = 0, position = 0;
  // If either value is unavailable the slider keeps its last range and position.
  if (graph->GetDuration(duration) && graph->GetPosition(position)) {
    // The range must come before the position, because a trackbar clamps the position to its
    // current range. A 90.5 second film gets the range 0 to 9050. No redraw is asked for here, as
    // SetPos follows.
    mSlider.SetRange(0, SliderSteps(duration), FALSE);
    mSlider.SetPos(SliderSteps(position));
  }
  FormatTime();
}

void CPlayBackPanel::FormatTime() {
  if (!m_hWnd) return;
  CDirectShowGraph* graph = GetGraph();
  double position = 0, duration = 0;
  CString text;
  // The text stays empty unless both times are known, which clears an outdated display.
  if (graph && graph->GetPosition(position) && graph->GetDuration(duration)) {
    // The cast drops fractions, so 75.9 seconds is shown as 75.
    text = UTimecodeUtils::FormatTime(static_cast<ULONG>(position));
    text += "/";
    text += UTimecodeUtils::FormatTime(static_cast<ULONG>(duration));
  }
  UWindowsUtils::SetWindowTextA(&mTime, text);
}

void CPlayBackPanel::OnButtonPlay() {
  if (CDirectShowGraph* graph = GetGraph()) graph->Play();
}

void CPlayBackPanel::OnButtonPause() {
  if (CDirectShowGraph* graph = GetGraph()) graph->Pause();
}

void CPlayBackPanel::OnButtonStop() {
  if (CDirectShowGraph* graph = GetGraph()) {
    graph->Stop();
    // Rewinds after stopping, so the next Play starts from the beginning.
    graph->SetPosition(0);
  }
}

void CPlayBackPanel::OnButtonStepbackward() {
  CDirectShowGraph* graph = GetGraph();
  // Stepping works from a paused graph only; in another state the click is ignored.
  if (graph && graph->IsPaused()) graph->StepBackward();
}

void CPlayBackPanel::OnButtonStepforward() {
  CDirectShowGraph* graph = GetGraph();
  if (graph && graph->IsPaused()) graph->StepForward();
}

// Inverse of SliderSteps: step 1234 gives 12.34 seconds.
double CPlayBackPanel::SliderSeconds() const { return mSlider.GetPos() * kSliderUnit; }

void CPlayBackPanel::OnHScroll(UINT code, UINT position, CWnd* bar) {
  // Scroll messages of other controls keep their default handling.
  if (!bar || bar->GetSafeHwnd() != mSlider.GetSafeHwnd()) {
    Default();
    return;
  }
  // Seeks during the drag as well. The position is read from the slider because the message's own
  // value is meaningful only for the thumb codes.
  if (CDirectShowGraph* graph = GetGraph()) graph->SetPosition(SliderSeconds());
  mSlider.Invalidate(TRUE);
  // Paints at once, so the thumb does not lag behind while further scroll messages arrive.
  mSlider.UpdateWindow();
}

// Let go of the slider: the graph shows the frame there, playing on when it played.
void CPlayBackPanel::OnReleasedcaptureSliderTime(NMHDR*, LRESULT* result) {
  if (CDirectShowGraph* graph = GetGraph()) {
    graph->SetPosition(SliderSeconds());
    // A stopped graph delivers no frame; pausing it makes the new position visible.
    if (!graph->IsPlaying()) graph->Pause();
  }
  *result = 0;
}

void CPlayBackPanel::OnSize(UINT, int, int) {
  Default();
  for (CWindowLocator& locator : mLocators) locator.Move();
}
