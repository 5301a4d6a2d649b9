/*
 * Shows the state and running time of a recording made by a followed administrator. Play state
 * messages lead through Refresh to Play, Pause or Stop, which keep the clock values and the timer;
 * timer ticks only recompute the two texts. Both texts go through Show, which skips unchanged text
 * and repaints as little as it can. The administrator is not owned, and the window registers as
 * its listener for as long as it follows it.
 */
#include "mediaruntime/CRecordingWindow.h"

#include "enginebase/UTimecodeUtils.h"
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mfc/CClientDC.h"
#include "mfc/CPaintDC.h"
#include "uikit/UDrawingUtils.h"
#include "win32/Time.h"

namespace {

// DT_CALCRECT makes DrawText only measure; nothing is drawn.
constexpr UINT kMeasure = DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
constexpr char kZeroTime[] = "00:00:00";

}  // namespace

BEGIN_MESSAGE_MAP(CRecordingWindow, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CRecordingWindow::CRecordingWindow() : mClock(&timeGetTime) { mTimer.AddListener(this); }

CRecordingWindow::~CRecordingWindow() {
  mTimer.Deactivate();
  // Unregisters, so the administrator is not left with a pointer to a destroyed listener.
  SetAdministrator(nullptr);
}

void CRecordingWindow::SetAdministrator(CDirectShowAdministrator* administrator) {
  // Setting the same administrator again must not register the window twice.
  if (administrator == mAdministrator) return;
  if (mAdministrator) mAdministrator->RemoveListener(this);
  mAdministrator = administrator;
  if (mAdministrator) mAdministrator->AddListener(this);
}

void CRecordingWindow::Refresh() {
  if (!mAdministrator) return;
  if (mAdministrator->IsPaused()) Pause();
  else if (mAdministrator->IsPlaying()) Play();
  else Stop();
}

void CRecordingWindow::Play() {
  const DWORD now = mClock();
  // A zero start time means nothing is being recorded, so this begins a new count. With a start
  // time set, the call either ends a pause or, without one, leaves the clock values alone.
  if (mStartTime == 0) {
    mStartTime = now;
    mPauseTime = 0;
    mPausedTotal = 0;
  } else if (mPauseTime != 0) {
    // Adds the length of the pause just ended. Started at 1000, paused at 4000 and resumed at
    // 6000, the total is 2000, so at 9000 the recording has run 9000 - 2000 - 1000 = 6000 ms.
    mPausedTotal += now - mPauseTime;
    mPauseTime = 0;
  }
  mTimer.Activate(kTimerPeriod);
  UpdateTexts();
}

void CRecordingWindow::Pause() {
  mPauseTime = mClock();
  // The time stands still during a pause, so no ticks are needed.
  mTimer.Deactivate();
  UpdateTexts();
}

void CRecordingWindow::Stop() {
  // The zero start time makes the next Play begin a new recording.
  mStartTime = mPauseTime = mPausedTotal = 0;
  mTimer.Deactivate();
  UpdateTexts();
}

void CRecordingWindow::UpdateTexts() {
  SetStatus(CalculateStatus());
  SetTimecode(CalculateTimecode());
}

CString CRecordingWindow::CalculateStatus() {
  if (mAdministrator && mAdministrator->IsPlaying()) return "Recording...";
  if (mAdministrator && mAdministrator->IsPaused()) return "Paused";
  return "Ready";
}

CString CRecordingWindow::CalculateTimecode() {
  if (!mAdministrator) return kZeroTime;
  DWORD elapsed = 0;
  // While paused, the moment of the pause stands in for the current time, which freezes the
  // display. The unsigned subtraction still gives the right span when timeGetTime wraps around to
  // zero.
  if (mAdministrator->IsPlaying()) elapsed = mClock() - mPausedTotal - mStartTime;
  else if (mAdministrator->IsPaused()) elapsed = mPauseTime - mPausedTotal - mStartTime;
  else return kZeroTime;
  return UTimecodeUtils::FormatShort(elapsed * 0.001);
}

CRect CRecordingWindow::TextArea() {
  CRect area;
  if (m_hWnd) GetClientRect(&area);
  area.DeflateRect(1, 1);
  return area;
}

// Stores and displays one text. The place callback turns the text area and measured size into a
// rectangle, and draw paints the text there.
template <class Place>
void CRecordingWindow::Show(const char* text, CString& stored, CRect& where, CFont* font, Place place,
                            void (CRecordingWindow::*draw)(CDC*)) {
  // Timer ticks often yield the same text; leaving here avoids needless repainting.
  if (stored.Compare(text) == 0) return;
  // Stored even without a window, so that a later paint has it.
  stored = text;
  if (!m_hWnd) return;
  const CRect area = TextArea();
  CRect measured = area;
  {
    CClientDC dc(this);
    const HGDIOBJ old = dc.SelectObject(font);
    dc.DrawText(stored, &measured, kMeasure);
    // The old font goes back before the device context is released.
    dc.SelectObject(old);
  }
  const CRect placed = place(area, measured.Width(), measured.Height());
  // Same rectangle: the new text is drawn straight over the old, whose pixels its opaque
  // background covers, so no erase and no flicker.
  if (placed == where) {
    CClientDC dc(this);
    (this->*draw)(&dc);
    return;
  }
  CRect changed;
  // Covers the old and the new place, so that remains of a longer text are erased too.
  changed.UnionRect(&where, &placed);
  InvalidateRect(&changed, TRUE);
  where = placed;
  // Must follow the update of the rectangle, because the paint it forces draws there.
  UpdateWindow();
}

void CRecordingWindow::SetStatus(const char* text) {
  Show(text, mStatusText, mStatusRect, UDrawingUtils::GetFont(),
       [](const CRect& area, int width, int height) {
         return CRect(area.left, area.top, area.left + width, area.top + height);
       },
       &CRecordingWindow::DrawStatusText);
}

void CRecordingWindow::SetTimecode(const char* text) {
  Show(text, mTimecodeText, mTimecodeRect, UDrawingUtils::GetCourier18Bold(),
       [](const CRect& area, int width, int height) {
         // With an area from 1 to 199 and a width of 100, left is 98 / 2 + 2 = 51.
         const int left = (area.right - width - area.left) / 2 + 2;
         return CRect(left, area.bottom - height, left + width, area.bottom);
       },
       &CRecordingWindow::DrawTimecodeText);
}

void CRecordingWindow::DrawStatusText(CDC* dc) {
  const HGDIOBJ old = dc->SelectObject(UDrawingUtils::GetFont());
  dc->SetBkColor(kTextBackground);
  // DrawText takes a changeable rectangle, so it gets a copy.
  CRect where = mStatusRect;
  dc->DrawText(mStatusText, &where, DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  dc->SelectObject(old);
}

void CRecordingWindow::DrawTimecodeText(CDC* dc) {
  const HGDIOBJ old = dc->SelectObject(UDrawingUtils::GetCourier18Bold());
  dc->SetBkColor(kTextBackground);
  CRect where = mTimecodeRect;
  dc->DrawText(mTimecodeText, &where, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  dc->SelectObject(old);
}

bool CRecordingWindow::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // Only the followed administrator and the window's own timer are answered; other senders go to
  // the base class.
  if (message == kPlayStateMessage && p1 == mAdministrator) {
    Refresh();
    return true;
  }
  if (message == kTimerMessage && p1 == &mTimer) {
    UpdateTexts();
    return true;
  }
  // An administrator deleted while followed is let go, never touched again.
  if (message == kBroadcasterGoneMessage && mAdministrator && p1 == static_cast<const CBroadcaster*>(mAdministrator))
    mAdministrator = nullptr;
  return CListener::ListenToMessage(message, p1, p2);
}

int CRecordingWindow::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  UpdateTexts();
  return 0;
}

void CRecordingWindow::OnClose() {
  // No tick should arrive once default handling destroys the window.
  mTimer.Deactivate();
  Default();
}

BOOL CRecordingWindow::OnEraseBkgnd(HDC dc) {
  CDC target;
  target.Attach(dc);
  CRect client;
  GetClientRect(&client);
  target.FillRect(&client, &UDrawingUtils::GetLightBlueBrush());
  // The device context belongs to the system; without Detach the CDC destructor would delete it.
  target.Detach();
  return TRUE;
}

void CRecordingWindow::OnPaint() {
  CPaintDC dc(this);
  // Fills the texts if none were set yet; the status is never empty afterwards.
  if (mStatusText.IsEmpty()) UpdateTexts();
  DrawStatusText(&dc);
  DrawTimecodeText(&dc);
}
