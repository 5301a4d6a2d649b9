#pragma once
// A bar along an edge of a frame (toolbar, status bar). At idle it updates its items through
// CCmdUI against the frame it belongs to.
#include "mfc/CWnd.h"

class CFrameWnd;

// Bar styles (kept by the bar, apart from its window style).
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

class CControlBar : public CWnd {
 public:
  // Updates each item against `target`; `disableIfNoHandler` disables items no handler takes.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

  // Takes its place along its edge of the parent's client area (the frame's layout calls it). The
  // base passes the parent's size on as WM_SIZE, which the bar controls place themselves by.
  virtual void FitToParent();

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }

 protected:
  LRESULT OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM);

  DWORD m_dwStyle = 0;

  DECLARE_MESSAGE_MAP()
};
