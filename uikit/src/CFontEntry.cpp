/*
 * Builds a font's display name from its face and script, such as "Arial (Western)".
 */
#include "uikit/CFontEntry.h"

CString CFontEntry::GetFontName() const {
  CString name(mFont.elfLogFont.lfFaceName);
  name += " (";
  name += mFont.elfScript;
  name += ")";
  return name;
}
