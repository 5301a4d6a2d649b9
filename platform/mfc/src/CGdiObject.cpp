/*
 * Holds one GDI object handle and creates fonts and bitmaps into it. The create and load methods
 * end in Attach, which turns a null handle into FALSE, so a failed creation leaves the object
 * empty.
 */
#include "mfc/CGdiObject.h"

#include <cstring>
#include <utility>

#include "win32/Resource.h"

BOOL CGdiObject::Attach(HGDIOBJ object) {
  // A handle already held must be deleted or detached before another can take its place.
  if (m_hObject || !object) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detaching first leaves the member null whatever the deletion answers, so a handle is not
  // deleted twice.
  return ::DeleteObject(Detach());
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                       LPCSTR face) {
  return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline,
                              strikeOut, charSet, outPrecision, clipPrecision, quality,
                              pitchAndFamily, face));
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, HDC dc) {
  LOGFONTA font{};
  font.lfHeight = pointSize;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  // The structure starts zeroed and the last byte is not written, so a long name is cut but still
  // terminated.
  if (face) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* font, HDC) {
  if (!font) return FALSE;
  // The caller's structure stays as it is. A 12 point font is 120 tenths: (120 * 96 + 360) / 720
  // gives 16, stored as -16. The scale is fixed at 96 dots per inch, and the device context plays
  // no part.
  LOGFONTA pixels = *font;
  // Tenths of a point to a character height in pixels, rounded.
  pixels.lfHeight = -((font->lfHeight * 96 + 360) / 720);
  return CreateFontIndirect(&pixels);
}

int CFont::GetLogFont(LOGFONTA* font) const {
  return GetObjectA(static_cast<HFONT>(m_hObject), sizeof(LOGFONTA), font);
}

BOOL CBitmap::LoadBitmap(UINT id) {
  return Attach(LoadBitmapA(nullptr, MAKEINTRESOURCE(static_cast<int>(id))));
}
