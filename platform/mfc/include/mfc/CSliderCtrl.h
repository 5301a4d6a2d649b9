/*
 * Wraps a trackbar window: position, range, ticks and selection live in the control, and the calls
 * turn into TBM_ messages to m_hWnd. Queries without arguments share Ask; setters use the
 * inherited SendMessage, often with a redraw flag in wParam. Set the range before the position,
 * because the position is clamped to it.
 */
#pragma once
// A trackbar ("msctls_trackbar32"): a position within a range, with ticks and a selection.
#include "mfc/CWnd.h"
#include "win32/Trackbar.h"

class CSliderCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
  }
  int GetPos() const { return Ask(TBM_GETPOS); }
  // Clamped to the range.
  void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
  int GetRangeMin() const { return Ask(TBM_GETRANGEMIN); }
  int GetRangeMax() const { return Ask(TBM_GETRANGEMAX); }
  void GetRange(int& minimum, int& maximum) const {
    minimum = GetRangeMin();
    maximum = GetRangeMax();
  }
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE) {
    // The first message never redraws, so the pair causes at most one repaint, after both limits
    // are in place.
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw, maximum);
  }
  void SetRangeMin(int minimum, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, minimum); }
  void SetRangeMax(int maximum, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, maximum); }
  // Takes effect only on a trackbar created with TBS_AUTOTICKS; others get their ticks one by one
  // from SetTic.
  void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
  BOOL SetTic(int position) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, position)); }
  void ClearTics(BOOL redraw = FALSE) { SendMessage(TBM_CLEARTICS, redraw); }
  int GetNumTics() const { return Ask(TBM_GETNUMTICS); }
  int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
  int GetPageSize() const { return Ask(TBM_GETPAGESIZE); }
  int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
  int GetLineSize() const { return Ask(TBM_GETLINESIZE); }
  void SetSelection(int start, int end) {
    // The start is stored without a redraw and the end then repaints, so the half-updated
    // selection is not drawn.
    SendMessage(TBM_SETSELSTART, FALSE, start);
    SendMessage(TBM_SETSELEND, TRUE, end);
  }
  void GetSelection(int& start, int& end) const {
    start = Ask(TBM_GETSELSTART);
    end = Ask(TBM_GETSELEND);
  }
  void ClearSel(BOOL redraw = FALSE) { SendMessage(TBM_CLEARSEL, redraw); }
  void GetThumbRect(LPRECT rect) const {
    ::SendMessage(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect));
  }
  void GetChannelRect(LPRECT rect) const {
    ::SendMessage(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
  }

 private:
  // Sends both parameters as zero, which is why the rectangle getters, needing a pointer in
  // lParam, call ::SendMessage themselves.
  int Ask(UINT message) const { return static_cast<int>(::SendMessage(m_hWnd, message, 0, 0)); }
};
