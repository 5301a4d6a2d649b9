#pragma once
// Drawing: device contexts over memory pixels (a bitmap selected into a memory DC, DIB sections
// the caller writes directly), with brushes, pens, regions and blits between pixel formats.
// Coordinates are the bitmap's pixels; right and bottom edges of rectangles are excluded. A DC is
// used by one thread at a time.
#include "win32/BitmapInfo.h"
#include "win32/CommonControls.h"

struct HPEN__;
using HPEN = HPEN__*;
struct HRGN__;
using HRGN = HRGN__*;

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];  // the palette of 1-, 4- and 8-bit bitmaps (biClrUsed entries, or all)
};

// Device contexts. A new memory DC holds a 1 x 1 monochrome bitmap until one is selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// The desktop is no window of this layer's table: its DC (GetDC of it, or of null) is a memory DC
// of the screen's format (32 bits), which ReleaseDC deletes. Blits from it read the display's
// pixels (black without a display) and a focus rectangle drawn on it is XORed onto the display;
// nothing else drawn on it is shown. A window's DC draws on the window's picture
// (win32/Paint.h), for the window's own thread.
HWND GetDesktopWindow();
HDC GetDC(HWND window);
// "DISPLAY" (any case) gives a DC of the whole display, like the desktop's, which DeleteDC
// deletes; any other driver null.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* mode);
// Deletes the DC, showing what it drew on its window; 1 when released, 0 for a DC not of that
// window.
int ReleaseDC(HWND window, HDC dc);
// What every DC says of the screen: its width and height in pixels (HORZRES, VERTRES) and the
// bits of a pixel (BITSPIXEL), the display's where there is one, else the backend's screen at 32
// bits; 1 plane. 0 for another index.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
int GetDeviceCaps(HDC dc, int index);
// A bitmap of the DC's format (32 bits for any DC but a memory DC holding a monochrome bitmap).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 1, 4, 8, 16 (5-5-5, or 5-6-5 with BI_BITFIELDS), 24 or 32 bits; rows padded to 4 bytes and
// bottom-up unless biHeight is negative. *bits points at the pixels until the bitmap is deleted.
constexpr UINT DIB_RGB_COLORS = 0;
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

// Objects. SelectObject answers the object of the same kind it replaces (for a region: the
// region kind, the clip being a copy), null for an unknown handle.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HBRUSH CreateSolidBrush(COLORREF colour);
// A brush that tiles a copy of the bitmap from the DC's origin. A monochrome bitmap paints its
// black pixels in the DC's text colour and its white ones in the background colour.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
HPEN CreatePen(int style, int width, COLORREF colour);
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Stock objects live for the process; deleting one does nothing.
HGDIOBJ GetStockObject(int kind);

// Colours of the desktop theme (defaults headless). A brush of COLOR_x + 1 paints that colour.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
COLORREF GetSysColor(int index);
// A stock brush of the colour.
HBRUSH GetSysColorBrush(int index);

// State.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// CLR_INVALID for a point outside the bitmap or the clip.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

// Shapes, clipped to the DC's clip region.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Outlined with the pen and filled with the brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Draws from the current position up to, but not including, the end point.
BOOL LineTo(HDC dc, int x, int y);
// The dotted rectangle of keyboard focus, drawn by inverting, so drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Raster operations of blits.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
// Colour to monochrome: the source's background colour becomes 1 (white), all else 0.
// Monochrome to colour: 0 becomes the destination's text colour, 1 its background colour.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
// Nearest pixel; a negative width or height mirrors.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
// The DC's brush over a rectangle by an operation without a source (PATCOPY, PATINVERT,
// DSTINVERT, BLACKNESS, WHITENESS).
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL InvertRect(HDC dc, const RECT* rect);

// Rows of a bitmap in the format `info` asks for (its width, depth, compression and row order;
// `start` and `lines` count rows as they lie in that format). Null `bits` only fills in the
// header: the bitmap's width and height, its depth when biBitCount is 0, and biSizeImage.
// Answers the rows copied (the height for a header), 0 on failure. The palette of 1-, 4- and
// 8-bit rows is the one `info` brings.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
// Draws a part of pixels laid out as `info` says, stretched as StretchBlt does. Answers the rows
// of the source drawn, 0 on failure.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop);

// Regions: sets of pixels made of rectangles.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// dest may be one of the sources; answers the kind of the result.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
// A window's region (its shape, in window coordinates); the window owns it from here on and
// deletes it when it goes or is given another (null: none). Drawing code clips to it; the
// backend does not cut the window's shape yet. FALSE for a window of another thread.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's region into `region`; its kind (NULLREGION ...), ERROR when it has none.
int GetWindowRgn(HWND window, HRGN region);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
// Clips later drawing to a copy of the region; null removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
