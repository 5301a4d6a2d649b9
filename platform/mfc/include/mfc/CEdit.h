/*
 * Wraps the messages of a Win32 edit control in typed methods. No state is kept here: text,
 * selection, limit and undo live in the window behind m_hWnd, so that window must exist before the
 * other methods are of use.
 */
#pragma once
// An "Edit" control. Positions count bytes of the UTF-8 text.
#include "mfc/CWnd.h"
#include "win32/Edit.h"

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_EDIT, nullptr, style, rect, parent, id, WS_EX_CLIENTEDGE);
  }
  void GetSel(int& start, int& end) const {
    // The control writes both positions through pointers, since the message's return value has
    // only 16 bits for each. Starting from zero gives 0, 0 when no window answers.
    DWORD first = 0, last = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                  reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
  }
  // A start of -1 removes the selection; an end of -1 is the end of the text.
  void SetSel(int start, int end, BOOL noScroll = FALSE) {
    // SetSel(0, -1) selects the whole text; equal values only place the caret.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  }
  // Without a selection the text is inserted at the caret.
  void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE) {
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
  }
  // 0: no limit.
  void SetLimitText(UINT bytes) { SendMessage(EM_LIMITTEXT, bytes); }
  // Called without an argument it passes 0 on, which lifts the limit.
  void LimitText(int bytes = 0) { SetLimitText(static_cast<UINT>(bytes)); }
  UINT GetLimitText() const { return static_cast<UINT>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
  BOOL GetModify() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0)); }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
  int GetLineCount() const { return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0)); }
  BOOL CanUndo() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_CANUNDO, 0, 0)); }
  BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
  void Cut() { SendMessage(WM_CUT); }
  void Copy() { SendMessage(WM_COPY); }
  void Paste() { SendMessage(WM_PASTE); }
  void Clear() { SendMessage(WM_CLEAR); }
};
