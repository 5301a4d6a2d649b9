/*
 * Ties the lifetime of a GDI handle to a C++ object. The derived classes call the Win32 creation
 * function for their kind and hand the result to Attach, so the base alone holds and deletes the
 * handle. As Attach refuses a second handle, call DeleteObject before creating again in the same
 * object.
 */
#pragma once
// Owners of drawing objects: each deletes its object when destroyed (or on DeleteObject), unless
// the object was attached from elsewhere and detached again.
#include "win32/Gdi.h"
#include "win32/Text.h"

class CGdiObject {
 public:
  CGdiObject() = default;
  // A copy would hold the same handle, and both destructors would delete it.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  // Select the object out of any device context first: GDI does not delete a pen or brush that is
  // still selected.
  virtual ~CGdiObject() { DeleteObject(); }

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Takes ownership; FALSE when the object already holds one.
  BOOL Attach(HGDIOBJ object);
  // From here on the caller has to delete the handle.
  HGDIOBJ Detach();
  BOOL DeleteObject();

  HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot return the outcome, so test GetSafeHandle for null afterwards.
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  BOOL CreatePen(int style, int width, COLORREF colour) {
    return Attach(::CreatePen(style, width, colour));
  }
  // Only lends the handle, which is valid no longer than this object keeps it.
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                  BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
  // `pointSize` in tenths of a point, at 96 pixels per inch (the DC is not consulted).
  BOOL CreatePointFont(int pointSize, LPCSTR face, HDC dc = nullptr);
  // The logical font with lfHeight in tenths of a point.
  BOOL CreatePointFontIndirect(const LOGFONTA* font, HDC dc = nullptr);
  int GetLogFont(LOGFONTA* font) const;
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
 public:
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  }
  BOOL CreateCompatibleBitmap(HDC dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc, width, height));
  }
  BOOL LoadBitmap(UINT id);
  int GetBitmap(BITMAP* description) const {
    // Returns the number of bytes stored, 0 on failure.
    return GetObjectA(m_hObject, sizeof(BITMAP), description);
  }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int left, int top, int right, int bottom) {
    // The right and bottom edges lie outside: for 0, 0, 10, 10 the point (9, 9) is inside and (10,
    // 10) is not.
    return Attach(::CreateRectRgn(left, top, right, bottom));
  }
  BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    // The result replaces the contents of this region, which must already exist, for example from
    // CreateRectRgn. `a` is dereferenced and may not be null; `b` may be null for RGN_COPY, which
    // uses one source.
    return ::CombineRgn(*this, *a, b ? static_cast<HRGN>(*b) : nullptr, mode);
  }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
  int GetRgnBox(LPRECT box) const { return ::GetRgnBox(*this, box); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};
