#pragma once
// A bar along an edge of a frame (toolbar, status bar). At idle it updates its items through
// CCmdUI against the frame it belongs to.
#include "mfc/CRect.h"
#include "mfc/CWnd.h"

class CFrameWnd;

// Bar styles (kept by the bar, apart from its window style).
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
// Modes of CalcDynamicLayout.
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;

class CControlBar : public CWnd {
 public:
  // Updates each item against `target`; `disableIfNoHandler` disables items no handler takes.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

  // The size the bar wants along its edge; the base keeps the window's present size.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
  // The size for a length offered in `mode` (LM_ bits); the base answers CalcFixedLayout's.
  virtual CSize CalcDynamicLayout(int length, DWORD mode);
  // Takes its place along its edge of the parent's client area (the frame's layout calls it):
  // the base spans the parent's width at CalcFixedLayout's height.
  virtual void FitToParent();

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }

 protected:
  LRESULT OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM);

  DWORD m_dwStyle = 0;

  DECLARE_MESSAGE_MAP()
};
