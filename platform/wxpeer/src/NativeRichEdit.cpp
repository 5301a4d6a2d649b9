/*
 * Copies a rich edit's formatting onto a text widget that already holds the same text.
 * ApplyFormats fetches the control's layout, styles the character runs, then aligns the lines,
 * then sets the background. Offsets into the UTF-8 text become character positions before each
 * SetStyle.
 */
#include "NativeRichEdit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "NativeControls.h"

namespace nativerich {

namespace {

constexpr int kTwipsPerPoint = 20;

wxTextAttr AttributesOf(const CHARFORMAT& format) {
  wxTextAttr attributes;
  attributes.SetFontWeight(format.dwEffects & CFE_BOLD ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  attributes.SetFontStyle(format.dwEffects & CFE_ITALIC ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  attributes.SetFontUnderlined((format.dwEffects & CFE_UNDERLINE) != 0);
  attributes.SetFontStrikethrough((format.dwEffects & CFE_STRIKEOUT) != 0);
  // Twips divide down to whole points, at least 1: 165 gives 8, 15 gives 1. A height of zero
  // leaves the size out of the style.
  if (format.yHeight > 0) attributes.SetFontPointSize(std::max(1, static_cast<int>(format.yHeight / kTwipsPerPoint)));
  if (format.szFaceName[0])
    attributes.SetFontFaceName(wxString::FromUTF8(std::string(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE))));
  if (!(format.dwEffects & CFE_AUTOCOLOR))
    attributes.SetTextColour(wxColour(GetRValue(format.crTextColor), GetGValue(format.crTextColor), GetBValue(format.crTextColor)));
  return attributes;
}

wxTextAttrAlignment AlignmentOf(WORD alignment) {
  if (alignment == PFA_CENTER) return wxTEXT_ALIGNMENT_CENTRE;
  if (alignment == PFA_RIGHT) return wxTEXT_ALIGNMENT_RIGHT;
  return wxTEXT_ALIGNMENT_LEFT;
}

}  // namespace

void ApplyFormats(wxTextCtrl* edit, HWND control) {
  SRichTextLayout layout;
  if (!GetRichTextLayout(control, &layout)) return;
  const std::string text = edit->GetValue().utf8_string();
  const auto at = [&](LONG offset) { return nativepeer::CharacterOffset(text, offset); };
  for (const SRichTextRun& run : layout.runs) edit->SetStyle(at(run.start), at(run.end), AttributesOf(run.format));
  std::size_t lineStart = 0;
  for (WORD alignment : layout.alignments) {
    // The last line ends at the text's size, having no newline: "ab\ncd" gives 0 to 2, then 3 to
    // 5. Alignments beyond the last line are ignored.
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    wxTextAttr paragraph;
    paragraph.SetAlignment(AlignmentOf(alignment));
    edit->SetStyle(at(static_cast<LONG>(lineStart)), at(static_cast<LONG>(lineEnd)), paragraph);
    if (lineEnd >= text.size()) break;
    lineStart = lineEnd + 1;
  }
  const wxColour background = layout.background == CLR_DEFAULT
                                  ? wxNullColour
                                  : wxColour(GetRValue(layout.background), GetGValue(layout.background), GetBValue(layout.background));
  // Touches the widget only on a change; for the default colour, only while it still has a
  // background of its own to drop.
  if (background.IsOk() ? edit->GetBackgroundColour() != background : edit->UseBgCol()) edit->SetBackgroundColour(background);
}

}  // namespace nativerich
