#pragma once
// One entry of the font list: an installed face in one of its character sets.
#include "mfc/CString.h"
#include "win32/Text.h"

class CFontEntry {
 public:
  CFontEntry(const ENUMLOGFONTEXA& font, DWORD fontType) : mFont(font), mFontType(fontType) {}
  virtual ~CFontEntry() = default;

  // "Face (Script)", e.g. "DejaVu Sans (Western)".
  CString GetFontName() const;
  const LOGFONTA& GetLogFont() const { return mFont.elfLogFont; }
  DWORD GetFontType() const { return mFontType; }

 private:
  ENUMLOGFONTEXA mFont;
  DWORD mFontType;
};
