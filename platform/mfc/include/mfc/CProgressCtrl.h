/*
 * Wraps a progress bar window: range, position and step live in the control, and the calls turn
 * into PBM_ messages to m_hWnd. Set the range before the position, which is held within it, then
 * move by SetPos, OffsetPos, or SetStep and StepIt.
 */
#pragma once
// A progress bar ("msctls_progress32"): a position within a range.
#include "mfc/CWnd.h"
#include "win32/ProgressBar.h"

class CProgressCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(PROGRESS_CLASS, nullptr, style, rect, parent, id);
  }
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange(int& lower, int& upper) const {
    // With a null lParam the reply carries a single limit, so two messages are needed: TRUE asks
    // for the lower one, FALSE for the upper.
    lower = static_cast<int>(::SendMessage(m_hWnd, PBM_GETRANGE, TRUE, 0));
    upper = static_cast<int>(::SendMessage(m_hWnd, PBM_GETRANGE, FALSE, 0));
  }
  // The previous position; clamped to the range.
  int SetPos(int position) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position))); }
  int GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, PBM_GETPOS, 0, 0)); }
  int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
  int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
  // Advances by the SetStep amount, 10 unless set, and returns the position before the step.
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
  COLORREF SetBarColor(COLORREF colour) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, colour)); }
  COLORREF SetBkColor(COLORREF colour) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, colour)); }
};
