#pragma once
// A recording's status window: the status word ("Ready", "Paused", "Recording...") in the top
// left corner and, centred at the bottom in a large fixed-pitch font, the time recorded so far,
// which leaves out the time spent paused. It follows an administrator's play-state messages and
// refreshes the time every half second while recording. The time is the clock's (by default the
// multimedia timer's milliseconds), not the graph's. The owner creates and places the window.
#include "enginebase/CBroadcaster.h"
#include "mfc/CRect.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "uikit/CTimer.h"

class CDirectShowAdministrator;

class CRecordingWindow : public CWnd, public CListener {
 public:
  using TClock = DWORD (*)();
  static constexpr ULONG kTimerPeriod = 500;  // milliseconds
  static constexpr COLORREF kTextBackground = RGB(174, 175, 255);

  CRecordingWindow();
  ~CRecordingWindow() override;

  // Follows the administrator (not owned); nothing when it is the one followed.
  void SetAdministrator(CDirectShowAdministrator* administrator);
  // The milliseconds the recorded time is measured with.
  void SetClock(TClock clock) { mClock = clock; }

  // Pause, Play or Stop as the administrator is; nothing without one.
  void Refresh();
  // The first Play starts the time; a Play after a pause adds the pause to the paused total.
  void Play();
  void Pause();
  // Everything back to zero.
  void Stop();

  CString CalculateStatus();
  CString CalculateTimecode();
  // Each stores a changed text and draws it; an unchanged text draws nothing.
  void SetStatus(const char* text);
  void SetTimecode(const char* text);
  const CString& GetStatus() const { return mStatusText; }
  const CString& GetTimecode() const { return mTimecodeText; }
  virtual void DrawStatusText(CDC* dc);
  virtual void DrawTimecodeText(CDC* dc);

  // 1003 follows the administrator's state; the timer's tick updates status and time.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnClose();
  BOOL OnEraseBkgnd(HDC dc);
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateTexts();
  // The client rectangle less a pixel on every side.
  CRect TextArea();
  // Where the text measures in the font, placed by `place`; drawn at once when it is where the
  // last one was, otherwise the union of both is repainted.
  template <class Place>
  void Show(const char* text, CString& stored, CRect& where, CFont* font, Place place, void (CRecordingWindow::*draw)(CDC*));

  CString mStatusText;
  CString mTimecodeText;
  CRect mStatusRect;
  CRect mTimecodeRect;
  CTimer mTimer;
  DWORD mStartTime = 0;
  DWORD mPauseTime = 0;
  DWORD mPausedTotal = 0;
  CDirectShowAdministrator* mAdministrator = nullptr;  // not owned
  TClock mClock;
};
