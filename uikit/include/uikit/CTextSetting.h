#pragma once
// The character format the rich text editors start with, kept in the section "Text" of the
// application's registry key from one run to the next.
#include "mfc/CString.h"
#include "uikit/CRegistry.h"

class CTextSetting {
 public:
  CTextSetting();
  virtual ~CTextSetting() = default;

  void SetFontName(const char* face) { mFont.SetTextValue(face); }
  void SetCharSet(BYTE charSet) { mCharSet.SetValue(charSet); }
  void SetFontSize(LONG points) { mSize.SetValue(static_cast<ULONG>(points)); }
  void SetBold(bool bold) { mBold.SetValue(bold ? 1 : 0); }
  void SetItalic(bool italic) { mItalic.SetValue(italic ? 1 : 0); }
  void SetUnderline(bool underline) { mUnderline.SetValue(underline ? 1 : 0); }
  void SetAlignment(WORD alignment) { mAlignment.SetValue(alignment); }

  // "Arial", 0, 12 points, not bold, italic or underlined, left-aligned when nothing is stored.
  CString GetFontName() { return mFont.GetTextValue("Arial"); }
  BYTE GetCharSet() { return static_cast<BYTE>(mCharSet.GetValue(0)); }
  LONG GetFontSize() { return static_cast<LONG>(mSize.GetValue(12)); }
  bool GetBold() { return mBold.GetValue(0) != 0; }
  bool GetItalic() { return mItalic.GetValue(0) != 0; }
  bool GetUnderline() { return mUnderline.GetValue(0) != 0; }
  WORD GetAlignment() { return static_cast<WORD>(mAlignment.GetValue(1)); }

 private:
  CRegistry mFont, mCharSet, mSize, mBold, mItalic, mUnderline, mAlignment;
};
