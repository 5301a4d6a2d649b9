#pragma once
// Fonts and text on memory DCs. Windows face names are mapped to the desktop's families (the
// dialog faces "MS Sans Serif", "MS Shell Dlg", "Tahoma" ... to the desktop's interface font,
// sans-serif headless; "Arial" and "Verdana" to sans-serif; "Courier New" to monospace; "Times
// New Roman" to serif) and found through fontconfig; glyphs are drawn anti-aliased in the text
// colour. Text is UTF-8.
#include <string>

#include "win32/Gdi.h"

constexpr int LF_FACESIZE = 32;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;

// lfHeight < 0: the character height in pixels; > 0: the cell height (ascent plus descent);
// 0: the default size.
struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};

HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);
// The dialog font (MS Sans Serif, 8 points at 96 dots per inch), selected into new DCs.
constexpr int DEFAULT_GUI_FONT = 17;
// The logical font of an HFONT; the bytes written, 0 for what is not a font.
int GetObjectA(HFONT font, int size, LOGFONTA* description);
// The family fontconfig is asked for in place of a Windows face name: the dialog faces ("MS Sans
// Serif", "MS Shell Dlg", "Tahoma" ...) stand for the desktop's interface font, the other
// common faces for the generic families.
std::string DesktopFamilyFor(const char* face);

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
};
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size);
// The cell's top left at (x, y); OPAQUE mode fills the cell with the background colour first.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);

constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
// Lines are broken at '\n' (and at word ends with DT_WORDBREAK); DT_VCENTER and DT_BOTTOM apply
// to single lines. '&' marks a mnemonic and "&&" writes '&' unless DT_NOPREFIX. DT_CALCRECT
// draws nothing and moves the right and bottom edges to the text's. A count of -1 takes the text
// to its NUL. Returns the text's height, 0 on failure.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
