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
// Character sets: the scripts a face covers. DEFAULT_CHARSET asks for any.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE VIETNAMESE_CHARSET = 163;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;

constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;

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
// The character set of the DC's font as it draws: the one it was made with, and for one made
// with DEFAULT_CHARSET the Western set (0), which every face of the desktop covers. DEFAULT_CHARSET
// (1) for what is not a DC.
UINT GetTextCharset(HDC dc);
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

// Installed faces, as fontconfig lists them. A face covers a character set when it has the
// letters of its script; a face without Latin letters is a symbol face.
constexpr int LF_FULLFACESIZE = 64;
struct ENUMLOGFONTEXA {
  LOGFONTA elfLogFont;
  char elfFullName[LF_FULLFACESIZE];
  char elfStyle[LF_FACESIZE];
  char elfScript[LF_FACESIZE];  // "Western", "Central European", "Cyrillic" ...
};
static_assert(sizeof(ENUMLOGFONTEXA) == 188, "the Windows layout");
struct NEWTEXTMETRICEXA {
  TEXTMETRICA ntmTm;
};
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
// `font` points at an ENUMLOGFONTEXA, `metrics` at a NEWTEXTMETRICEXA; 0 ends the enumeration.
using FONTENUMPROCA = int (*)(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM param);
// An empty lfFaceName reports every family once per character set it covers; a face name
// reports each style of that family. lfCharSet DEFAULT_CHARSET takes every set, another only
// that one. Families come in name order. Answers the callback's last answer (1 when it was not
// called).
int EnumFontFamiliesExA(HDC dc, const LOGFONTA* font, FONTENUMPROCA callback, LPARAM param, DWORD flags);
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
