/*
 * Binds the text style settings to their keys, which all lie in the section "Text".
 */
#include "uikit/CTextSetting.h"

namespace {
constexpr const char* kSection = "Text";
}

CTextSetting::CTextSetting()
    : mFont(kSection, "Font"),
      mCharSet(kSection, "Character Set"),
      mSize(kSection, "Size"),
      mBold(kSection, "Bold"),
      mItalic(kSection, "Italic"),
      mUnderline(kSection, "Underline"),
      mAlignment(kSection, "Alignment") {}
