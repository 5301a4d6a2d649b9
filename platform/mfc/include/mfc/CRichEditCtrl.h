#pragma once
// A rich edit ("RichEdit20A"): an edit whose characters carry a format and whose lines carry an
// alignment. Streams are plain text (SF_TEXT) or RTF (SF_RTF).
#include "mfc/CEdit.h"
#include "win32/RichEdit.h"

class CRichEditCtrl : public CEdit {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(RICHEDIT_CLASS, nullptr, style, rect, parent, id, WS_EX_CLIENTEDGE);
  }
  void GetSel(CHARRANGE& range) const {
    ::SendMessage(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }
  void SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range)); }
  void SetSel(LONG start, LONG end) {
    CHARRANGE range{start, end};
    SetSel(range);
  }
  void LimitText(LONG bytes = 0) { SendMessage(EM_EXLIMITTEXT, 0, bytes); }
  // The valid bits of the format (dwMask).
  DWORD GetDefaultCharFormat(CHARFORMAT& format) const { return Format(SCF_DEFAULT, format); }
  DWORD GetSelectionCharFormat(CHARFORMAT& format) const { return Format(SCF_SELECTION, format); }
  BOOL SetDefaultCharFormat(CHARFORMAT& format) { return SetFormat(SCF_DEFAULT, format); }
  BOOL SetSelectionCharFormat(CHARFORMAT& format) { return SetFormat(SCF_SELECTION, format); }
  BOOL SetWordCharFormat(CHARFORMAT& format) { return SetFormat(SCF_SELECTION, format); }
  DWORD GetParaFormat(PARAFORMAT& format) const {
    format.cbSize = sizeof format;
    return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
  }
  BOOL SetParaFormat(PARAFORMAT& format) {
    format.cbSize = sizeof format;
    return static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
  }
  // Whether the clipboard holds what a paste can take (0: any format).
  BOOL CanPaste(UINT format = 0) const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_CANPASTE, format, 0)); }
  DWORD GetEventMask() const { return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETEVENTMASK, 0, 0)); }
  // The previous mask.
  DWORD SetEventMask(DWORD mask) { return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask))); }
  // The previous colour; `system` TRUE uses the window colour.
  COLORREF SetBackgroundColor(BOOL system, COLORREF colour) {
    return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, system, colour));
  }
  // The bytes moved; `format` SF_TEXT or SF_RTF (with SFF_SELECTION to replace or read the
  // selection).
  LONG StreamIn(int format, EDITSTREAM& stream) {
    return static_cast<LONG>(SendMessage(EM_STREAMIN, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
  }
  LONG StreamOut(int format, EDITSTREAM& stream) {
    return static_cast<LONG>(SendMessage(EM_STREAMOUT, static_cast<WPARAM>(format), reinterpret_cast<LPARAM>(&stream)));
  }
  // The text between two positions.
  CString GetTextRange(LONG first, LONG last) const;

 private:
  DWORD Format(WPARAM which, CHARFORMAT& format) const {
    format.cbSize = sizeof format;
    return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETCHARFORMAT, which, reinterpret_cast<LPARAM>(&format)));
  }
  BOOL SetFormat(WPARAM which, CHARFORMAT& format) {
    format.cbSize = sizeof format;
    return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, which, reinterpret_cast<LPARAM>(&format)));
  }
};
