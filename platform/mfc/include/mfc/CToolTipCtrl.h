#pragma once
// A tooltip control ("tooltips_class32"): tools (windows, or rectangles of one) with their texts,
// shown for the mouse messages relayed to it.
#include "mfc/CWnd.h"
#include "win32/ToolTip.h"

class CToolTipCtrl : public CWnd {
 public:
  // A pop-up owned by `parent`'s top-level window.
  BOOL Create(CWnd* parent, DWORD style = 0);
  // A tool for the whole of `window` (rect null) or a rectangle of it, with id `id`.
  BOOL AddTool(CWnd* window, LPCSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR id = 0);
  // The tool's text, empty when there is no such tool.
  void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
  int GetToolCount() const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)); }
  void RelayEvent(LPMSG message) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message)); }
  void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active); }
  void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }
  void SetDelayTime(DWORD kind, int delay) { SendMessage(TTM_SETDELAYTIME, kind, delay); }
  int GetDelayTime(DWORD kind) const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETDELAYTIME, kind, 0)); }
  int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
  void SetTipBkColor(COLORREF colour) { SendMessage(TTM_SETTIPBKCOLOR, colour); }
  void SetTipTextColor(COLORREF colour) { SendMessage(TTM_SETTIPTEXTCOLOR, colour); }
  void Pop() { SendMessage(TTM_POP); }

 private:
  TOOLINFO ToolOf(CWnd* window, UINT_PTR id) const;
};
