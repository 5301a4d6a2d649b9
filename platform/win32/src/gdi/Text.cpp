// Text on memory DCs: metrics, TextOut and the layout of DrawText.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FontFace.h"
#include "win32/Text.h"

namespace {

// Gives null when the handle is no memory DC, so callers test the face instead of looking up the
// DC themselves.
std::shared_ptr<gdi::CFontFace> FaceOf(HDC dc) {
  const gdi::SMemoryDc* found = gdi::Dc(dc);
  return found ? gdi::CFontFace::For(gdi::FontOf(found->font)) : nullptr;
}

// A negative count means the text ends at its NUL; otherwise exactly count bytes are taken. Null
// text gives an empty string.
std::string TextOf(LPCSTR text, int count) {
  if (!text) return {};
  return count < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(count));
}

// The text without its '&' marks ("&&" stays one '&').
std::string WithoutPrefixes(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the mark and copies whatever follows it, which is how "&&" leaves one '&': "A && &B"
    // becomes "A & B". A lone '&' at the end is dropped.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    plain += text[i];
  }
  return plain;
}

// The longest start of `line` that fits `width` with "..." after it (whole UTF-8 characters).
std::string WithEllipsis(gdi::CFontFace& face, const std::string& line, LONG width) {
  // A line that fits is returned untouched. Otherwise at least one character goes, and if not even
  // the dots fit, the result is still "...".
  if (face.Width(line) <= width) return line;
  std::string cut = line;
  while (!cut.empty()) {
    // One whole character off the end: its continuation bytes, then its lead.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    if (face.Width(cut + "...") <= width) break;
  }
  return cut + "...";
}

// Words go on a line while they fit; a word wider than the line stands alone.
void BreakWords(gdi::CFontFace& face, const std::string& paragraph, LONG width,
                std::vector<std::string>* lines) {
  // Fills lines greedily: with room for five equally wide characters, "aa bb cc" gives "aa bb" and
  // "cc".
  std::string line;
  std::size_t at = 0;
  // The <= lets an empty paragraph run once, so it still yields one empty line.
  while (at <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', at);
    if (end == std::string::npos) end = paragraph.size();
    const std::string word = paragraph.substr(at, end - at);
    const std::string joined = line.empty() ? word : line + " " + word;
    // The first word of a line is never measured against the width, so an overlong word cannot
    // cause an empty line before it.
    if (!line.empty() && face.Width(joined) > width) {
      lines->push_back(line);
      line = word;
    } else {
      line = joined;
    }
    at = end + 1;
  }
  lines->push_back(line);
}

// Gives at least one line, even for empty text, so the height worked out from the lines is never
// zero lines. The width matters only for word breaks and the ellipsis.
std::vector<std::string> LayOut(gdi::CFontFace& face, const std::string& text, const RECT& rect,
                                UINT format) {
  const LONG width = rect.right - rect.left;
  std::vector<std::string> lines;
  if (format & DT_SINGLELINE) {
    std::string line = text;
    // Line breaks are removed, not turned into spaces: "a\r\nb" becomes "ab".
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
               line.end());
    lines.push_back(line);
  } else {
    std::size_t at = 0;
    // Text that ends in a newline gets a last empty line, because the loop also runs when at
    // equals the size.
    while (at <= text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string paragraph = text.substr(at, end - at);
      if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
      if (format & DT_WORDBREAK) BreakWords(face, paragraph, width, &lines);
      else lines.push_back(paragraph);
      at = end + 1;
    }
  }
  // Runs after the breaking, so each finished line is shortened by itself.
  if (format & DT_END_ELLIPSIS)
    for (std::string& line : lines) line = WithEllipsis(face, line, width);
  return lines;
}

}  // namespace

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  const auto face = FaceOf(dc);
  if (!face || !metrics) return FALSE;
  // The DC lookup cannot be null here, because a face is only found for a known DC.
  const LOGFONTA font = gdi::FontOf(gdi::Dc(dc)->font);
  *metrics = TEXTMETRICA{face->Height(), face->Ascent(), face->Descent(), 0, 0,
                         face->AverageWidth(), face->Width("W"), font.lfWeight};
  return TRUE;
}

UINT GetTextCharset(HDC dc) {
  constexpr UINT kWestern = 0;
  const gdi::SMemoryDc* found = gdi::Dc(dc);
  if (!found) return DEFAULT_CHARSET;
  const BYTE charSet = gdi::FontOf(found->font).lfCharSet;
  // The default charset is reported as 0, so DEFAULT_CHARSET as a result means that the DC is
  // unknown.
  return charSet == DEFAULT_CHARSET ? kWestern : charSet;
}

// Measures the text as one line, so the height is that of the font whatever the text holds. Null
// text is accepted only with a count of 0.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
  const auto face = FaceOf(dc);
  if (!face || !size || (!text && count != 0)) return FALSE;
  *size = SIZE{face->Width(TextOf(text, count)), face->Height()};
  return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  const auto face = FaceOf(dc);
  gdi::CCanvas canvas(dc);
  if (!face || !canvas || (!text && count != 0)) return FALSE;
  const std::string line = TextOf(text, count);
  const RECT cell{x, y, x + face->Width(line), y + face->Height()};
  // The background must come before the glyphs, or it would cover them.
  if (canvas.State().bkMode == OPAQUE) canvas.Fill(cell, gdi::SBrush{false, canvas.State().background});
  // Draw wants a clip rectangle; this one reaches 2^30 each way, so it does not cut the text.
  const RECT everywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  face->Draw(canvas, x, y + face->Ascent(), line, canvas.State().text, everywhere);
  return TRUE;
}

// Strips the '&' marks, lays out the lines and then either measures them or draws them from top to
// bottom. Returns the height of all the lines, even where the rectangle cuts them, and 0 on
// failure.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  const auto face = FaceOf(dc);
  if (!face || !rect || (!text && count != 0)) return 0;
  std::string whole = TextOf(text, count);
  // Must come before the layout, or the marks would count towards the widths.
  if (!(format & DT_NOPREFIX)) whole = WithoutPrefixes(whole);
  const std::vector<std::string> lines = LayOut(*face, whole, *rect, format);
  const LONG lineHeight = face->Height();
  const LONG height = lineHeight * static_cast<LONG>(lines.size());
  // Measuring moves only the right and bottom edges and returns before a canvas is made, so
  // nothing is drawn.
  if (format & DT_CALCRECT) {
    LONG widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, face->Width(line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  gdi::CCanvas canvas(dc);
  if (!canvas) return 0;
  LONG top = rect->top;
  // Vertical placement applies to single lines only, and bottom wins over centre. Centring a 16
  // pixel line in a height of 30 starts it 7 pixels down.
  if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;
  else if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
    top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  const RECT everywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  const RECT& clip = (format & DT_NOCLIP) ? everywhere : *rect;
  for (const std::string& line : lines) {
    const LONG width = face->Width(line);
    LONG left = rect->left;
    // A line wider than the rectangle gets a negative offset here and sticks out on both sides
    // until it is clipped.
    if (format & DT_CENTER) left = rect->left + (rect->right - rect->left - width) / 2;
    else if (format & DT_RIGHT) left = rect->right - width;
    const RECT cell{left, top, left + width, top + lineHeight};
    if (canvas.State().bkMode == OPAQUE) {
      RECT visible;
      // Fill takes no clip rectangle, unlike Draw, so the cell is cut to the clip by hand.
      if (IntersectRect(&visible, &cell, &clip))
        canvas.Fill(visible, gdi::SBrush{false, canvas.State().background});
    }
    face->Draw(canvas, left, top + face->Ascent(), line, canvas.State().text, clip);
    top += lineHeight;
  }
  return height;
}
