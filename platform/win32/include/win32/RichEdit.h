#pragma once
// The rich edit control (class "RichEdit20A"): an edit control whose characters carry formats
// (bold, italic, underline, size, colour, face) and whose paragraphs carry an alignment. It
// speaks the edit messages too. Notifications follow the event mask: EN_CHANGE only with
// ENM_CHANGE, EN_SELCHANGE (WM_NOTIFY) only with ENM_SELCHANGE. Streams carry plain text
// (SF_TEXT) or RTF (SF_RTF, which reads data without the RTF signature as text); RTF the
// control cannot show is skipped.
#include <vector>

#include "win32/Edit.h"
#include "win32/Text.h"

constexpr LPCSTR RICHEDIT_CLASS = "RichEdit20A";

// wParam the clipboard format (0: any); whether a paste would bring something.
constexpr UINT EM_CANPASTE = WM_USER + 50;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
// wParam SCF_DEFAULT or SCF_SELECTION, lParam a CHARFORMAT; returns the valid dwMask bits.
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;

struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;
};

struct TEXTRANGE {
  CHARRANGE chrg;
  LPSTR lpstrText;
};

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
constexpr DWORD CFE_STRIKEOUT = 0x0008;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

struct CHARFORMAT {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight;  // twips
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  char szFaceName[LF_FACESIZE];
};

constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_ALL = 0x0004;

constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;
struct PARAFORMAT {
  UINT cbSize;
  DWORD dwMask;
  WORD wNumbering;
  WORD wReserved;
  LONG dxStartIndent;
  LONG dxRightIndent;
  LONG dxOffset;
  WORD wAlignment;
  SHORT cTabCount;
  LONG rgxTabs[32];
};

constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr DWORD ENM_UPDATE = 0x00000002;
constexpr DWORD ENM_SELCHANGE = 0x00080000;

constexpr UINT EN_SELCHANGE = 0x0702;
constexpr WORD SEL_EMPTY = 0x0000;
constexpr WORD SEL_TEXT = 0x0001;
struct SELCHANGE {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp;
};

constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_RTF = 0x0002;
constexpr WPARAM SFF_SELECTION = 0x8000;
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done);
struct EDITSTREAM {
  DWORD_PTR dwCookie;
  DWORD dwError;
  EDITSTREAMCALLBACK pfnCallback;
};

// What a backend needs to show the control's text as it is formatted: runs of bytes of one
// character format each (in order, covering the text), the alignment of each line and the
// background (CLR_DEFAULT: the desktop's). False for a window that is not a rich edit.
struct SRichTextRun {
  LONG start;
  LONG end;
  CHARFORMAT format;
};
struct SRichTextLayout {
  std::vector<SRichTextRun> runs;
  std::vector<WORD> alignments;
  COLORREF background;
};
BOOL GetRichTextLayout(HWND control, SRichTextLayout* layout);
