/*
 * Shows a job on a time axis with a draggable thumb and a label reading current time over
 * duration. The thumb's messages arrive in ListenToMessage and drive StartDragging, Dragging and
 * StopDragging; each drag step moves the thumb, reads the time from its centre and passes it to
 * SetTime. A time set from outside takes the other way, from SetTime through ReflectTime to the
 * thumb. mDragging decides which side places the thumb.
 */
#include "mediaui/CTimelineWindow.h"

#include <algorithm>

#include "enginebase/UTimecodeUtils.h"
#include "mediadata/CConvertVideo.h"
#include "mediaui/CDurationNode.h"
#include "uikit/UDrawingUtils.h"
#include "win32/Cursor.h"

namespace {

constexpr int kLabelWidth = 180;  // the whole "00:00:00.00/00:00:00.00" in the small font on the desktop's look
constexpr RECT kThumbRect{0, 0, 13, 7};

CString TimeText(double seconds) { return CString(UTimecodeUtils::Format(seconds)); }

}  // namespace

BEGIN_MESSAGE_MAP(CTimelineWindow, CObjectNodeWindow)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTimelineWindow::CTimelineWindow() {
  mLabelLocator.SetLeft(256);
  mLabelLocator.SetRight(256);
  mLabelLocator.SetTop(0);
  mLabelLocator.SetBottom(256);
}

// Listeners are told of any change in the validated time, but the window is repainted only when
// the formatted text differs, so a step too small to show costs no full redraw.
void CTimelineWindow::SetTime(double seconds) {
  const double time = ValidateTime(seconds);
  if (time == mTime) return;
  const CString before = TimeText(mTime), after = TimeText(time);
  mTime = time;
  ReflectTime();
  if (!(before == after) && GetSafeHwnd()) Invalidate();
  Broadcast(kTimelineTimeSetMessage, nullptr, nullptr);
}

// Gives an empty text when the shown object is not a CConvertVideo, which also blanks the label.
CString CTimelineWindow::GetTimeText() {
  const auto* job = dynamic_cast<CConvertVideo*>(GetObject());
  if (!job) return CString();
  return TimeText(mTime) + "/" + TimeText(job->GetVideoInput().GetDuration());
}

CPoint CTimelineWindow::CursorPosition() {
  POINT point{};
  GetCursorPos(&point);
  return point;
}

void CTimelineWindow::StartDragging() {
  if (mDragging) return;
  // Capture keeps mouse moves coming to the thumb after the pointer has left its small window.
  mThumb.SetCapture();
  mDragging = true;
  mDragPoint = CursorPosition();
}

void CTimelineWindow::Dragging() {
  if (mDragging) DragThumb(CursorPosition());
}

// The release point is applied while mDragging is still set, so that ReflectTime does not move the
// thumb in the middle of the last step.
void CTimelineWindow::StopDragging() {
  if (!mDragging) return;
  DragThumb(CursorPosition());
  mDragging = false;
  ReleaseCapture();
}

void CTimelineWindow::DragThumb(const CPoint& point) {
  CPoint inside = point;
  ScreenToClient(&inside);
  CRect client;
  GetClientRect(&client);
  // The thumb's centre stays within the margins: with a client width of 500 and an origin of 10, x
  // runs from 10 to 490. The inner max keeps the upper bound from falling below the lower one in a
  // very narrow window, which std::clamp does not allow.
  const int x = std::clamp<int>(inside.x, GetXOrigin(), std::max<int>(GetXOrigin(), client.right - GetXOrigin() - client.left));
  CRect thumb;
  mThumb.GetWindowRect(&thumb);
  ScreenToClient(&thumb);
  mThumb.MoveWindow(x - thumb.Width() / 2, thumb.top, thumb.Width(), thumb.Height());
  mDragPoint = point;
  DragTime();
}

// Reads the time back from the thumb's centre. A thumb 13 wide centred on 100 spans 94 to 107, and
// 201 / 2 gives 100 again. With a zero scale there is no time to read, and XToTime would divide by
// it.
void CTimelineWindow::DragTime() {
  if (GetPixelPerSecond() == 0) return;
  CRect thumb;
  mThumb.GetWindowRect(&thumb);
  ScreenToClient(&thumb);
  SetTime(XToTime((thumb.left + thumb.right) / 2));
  // Sent after each drag step, even if the time stayed the same, so listeners can tell a user's
  // drag from a time set by code.
  Broadcast(kTimelineTimeDraggedMessage, nullptr, nullptr);
}

// Rounds to the nearest pixel: at 20 pixels per second and an origin of 10, 1.5 seconds lies at x
// = 40.
int CTimelineWindow::TimeToX(double seconds) {
  return static_cast<int>(GetPixelPerSecond() * seconds + 0.5) + GetXOrigin();
}

double CTimelineWindow::XToTime(int x) { return (x - GetXOrigin()) / GetPixelPerSecond(); }

void CTimelineWindow::Draw(CDC* dc) {
  CObjectNodeWindow::Draw(dc);
  DrawTime(dc);
}

void CTimelineWindow::DrawBackground(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  dc->DrawFocusRect(&client);
  CRect band(GetXOrigin(), GetYOrigin(), client.right - GetXOrigin(), GetYOrigin() + mTubeHeight);
  // Grown by one pixel so that the 3D edge lies around the band, not on it.
  band.InflateRect(1, 1);
  dc->Draw3dRect(&band, RGB(128, 128, 128), RGB(224, 224, 224));
}

// Creates the child windows, so this window must already exist. The listener registration is what
// brings the thumb's drag messages here. The label sits right-aligned below the band.
bool CTimelineWindow::Initialize() {
  if (mThumb.CreateControl(nullptr, "", WS_CHILD, kThumbRect, this, 0)) {
    mThumb.ShowWindow(SW_SHOW);
    mThumb.SetBitmapId(mThumbBitmapId);
    mThumb.AddListener(this);
  }
  CRect client;
  GetClientRect(&client);
  const int y = GetYOrigin() + mTubeHeight + 1;
  const RECT label{client.right - GetXOrigin() - kLabelWidth, y, client.right - GetXOrigin(), client.bottom - 1};
  if (mTimeLabel.Create("", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SS_RIGHT, label, this, kTimeLabelId)) {
    mLabelLocator.SetWindow(&mTimeLabel);
    mTimeLabel.SetFont(UDrawingUtils::GetSmallFont());
    mTimeLabel.ShowWindow(SW_SHOW);
  }
  ReflectTime();
  return true;
}

void CTimelineWindow::Deinitialize() {
  // The thumb stops reporting here before its window goes, and the locator lets go of the label
  // before the label is destroyed.
  mThumb.RemoveListener(this);
  mThumb.DestroyWindow();
  mLabelLocator.SetWindow(nullptr);
  mTimeLabel.DestroyWindow();
}

// During a drag the mouse places the thumb, and moving it here as well would work against
// DragThumb. The label is rewritten only when its text differs, which spares needless repaints.
void CTimelineWindow::ReflectTime() {
  if (!mDragging && mThumb.GetSafeHwnd()) {
    const int width = static_cast<int>(mThumb.GetWidth()), height = static_cast<int>(mThumb.GetHeight());
    mThumb.MoveWindow(TimeToX(mTime) - width / 2, GetYOrigin() - 2, width, height);
  }
  if (!mTimeLabel.GetSafeHwnd()) return;
  CString shown;
  mTimeLabel.GetWindowText(shown);
  const CString text = GetTimeText();
  if (!(shown == text)) mTimeLabel.SetWindowText(text);
}

bool CTimelineWindow::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kThumbDragStartMessage) StartDragging();
  else if (message == kThumbDraggingMessage) Dragging();
  else if (message == kThumbDragStopMessage) StopDragging();
  return CObjectNodeWindow::ListenToMessage(message, p1, p2);
}

void CTimelineWindow::DisplayChanged(CObjectDisplay* display) {
  CObjectNodeWindow::DisplayChanged(display);
  if (GetSafeHwnd()) Invalidate();
}

CObjectDisplay* CTimelineWindow::CreateChildDisplay(CPersistObject* object) {
  return object ? new CDurationNode(this) : nullptr;
}

int CTimelineWindow::OnCreate(LPCREATESTRUCT create) {
  // The child windows need a created parent; returning -1 makes Windows abandon the creation.
  if (CObjectNodeWindow::OnCreate(create) == -1) return -1;
  Initialize();
  return 0;
}

void CTimelineWindow::OnDestroy() {
  Deinitialize();
  CObjectNodeWindow::OnDestroy();
}

void CTimelineWindow::OnSize(UINT, int, int) {
  Default();
  mLabelLocator.Move();
}

HBRUSH CTimelineWindow::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  if (!control || control->GetDlgCtrlID() != static_cast<int>(kTimeLabelId))
    return CObjectNodeWindow::OnCtlColor(dc, control, kind);
  // The label's text is drawn without its own background over a white brush, to match the white
  // fill of DrawBackground.
  dc->SetBkMode(TRANSPARENT);
  return UDrawingUtils::GetWhiteBrush();
}
