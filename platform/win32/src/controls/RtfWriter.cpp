// Writing a rich edit's document as RTF: a font table of the faces used with their character
// sets, a colour table, a paragraph per line with its alignment, and each change of format.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "RichDocument.h"

namespace controls {
namespace {

constexpr LONG kTwipsPerHalfPoint = 10;

std::string FaceOf(const CHARFORMAT& format) {
  return std::string(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE));
}

// The length of the UTF-8 character at `at` and its code point; 0 for a byte that starts none.
std::size_t DecodeUtf8(const std::string& text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  return length;
}

class CRtfWriter {
 public:
  // The tables hold every font and colour the text uses, in the order they come.
  explicit CRtfWriter(const SRichDocument& document) : mDocument(document) {
    for (std::size_t at = 0; at < std::max<std::size_t>(mDocument.text.size(), 1); ++at) {
      FontIndex(FormatAt(at));
      ColourIndex(FormatAt(at));
    }
  }

  std::string Write() {
    mOut = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < mFonts.size(); ++i) {
      mOut += "{\\f" + std::to_string(i) + "\\fcharset" + std::to_string(mFonts[i].second) + " ";
      const std::string& face = mFonts[i].first;
      for (std::size_t at = 0; at < face.size();) at = Character(face, at, false);
      mOut += ";}";
    }
    mOut += "}\n";
    if (!mColours.empty()) {
      mOut += "{\\colortbl ;";
      for (COLORREF colour : mColours)
        mOut += "\\red" + std::to_string(GetRValue(colour)) + "\\green" + std::to_string(GetGValue(colour)) + "\\blue" +
                std::to_string(GetBValue(colour)) + ";";
      mOut += "}\n";
    }
    const std::string& text = mDocument.text;
    std::size_t line = 0;
    StartParagraph(line);
    for (std::size_t at = 0; at < text.size();) {
      Format(FormatAt(at));
      const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
      if (crlf || text[at] == '\n') {
        Word("par");
        mOut += '\n';
        mDelimited = true;
        at += crlf ? 2 : 1;
        StartParagraph(++line);
      } else {
        at = Character(text, at, true);
      }
    }
    mOut += "}\n";
    return std::move(mOut);
  }

 private:
  CHARFORMAT FormatAt(std::size_t at) const {
    if (mDocument.formats.empty()) return CHARFORMAT{};
    return mDocument.formats[std::min(at, mDocument.formats.size() - 1)];
  }

  int FontIndex(const CHARFORMAT& format) {
    const std::pair<std::string, BYTE> font{FaceOf(format), format.bCharSet};
    auto found = std::find(mFonts.begin(), mFonts.end(), font);
    if (found != mFonts.end()) return static_cast<int>(found - mFonts.begin());
    mFonts.push_back(font);
    return static_cast<int>(mFonts.size() - 1);
  }

  // 0 for the automatic colour.
  int ColourIndex(const CHARFORMAT& format) {
    if (format.dwEffects & CFE_AUTOCOLOR) return 0;
    const COLORREF colour = format.crTextColor & 0xFFFFFF;
    auto found = std::find(mColours.begin(), mColours.end(), colour);
    if (found != mColours.end()) return static_cast<int>(found - mColours.begin()) + 1;
    mColours.push_back(colour);
    return static_cast<int>(mColours.size());
  }

  void Word(const char* word, int value) {
    mOut += '\\';
    mOut += word;
    mOut += std::to_string(value);
    mDelimited = false;
  }
  void Word(const char* word) {
    mOut += '\\';
    mOut += word;
    mDelimited = false;
  }

  void StartParagraph(std::size_t line) {
    Word("pard");
    const WORD alignment = line < mDocument.alignments.size() ? mDocument.alignments[line] : PFA_LEFT;
    Word(alignment == PFA_CENTER ? "qc" : alignment == PFA_RIGHT ? "qr" : "ql");
  }

  // Writes what differs from the format written last (everything the first time).
  void Format(const CHARFORMAT& format) {
    const int font = FontIndex(format), colour = ColourIndex(format);
    const int size = std::max<int>(1, static_cast<int>((format.yHeight + kTwipsPerHalfPoint / 2) / kTwipsPerHalfPoint));
    if (!mStarted || font != mFont) Word("f", font);
    if (!mStarted || size != mSize) Word("fs", size);
    if (!mStarted || colour != mColour) Word("cf", colour);
    static const std::pair<DWORD, const char*> kEffects[] = {
        {CFE_BOLD, "b"}, {CFE_ITALIC, "i"}, {CFE_UNDERLINE, "ul"}, {CFE_STRIKEOUT, "strike"}};
    for (const auto& [effect, word] : kEffects) {
      const bool on = (format.dwEffects & effect) != 0;
      if (on == ((mEffects & effect) != 0)) continue;
      if (effect == CFE_UNDERLINE && !on) Word("ulnone");
      else if (on) Word(word);
      else Word(word, 0);
    }
    mStarted = true;
    mFont = font;
    mSize = size;
    mColour = colour;
    mEffects = format.dwEffects;
  }

  // Writes the character at `at` of the text (or of a font name) and answers where the next one
  // starts.
  std::size_t Character(const std::string& text, std::size_t at, bool inText) {
    const char c = text[at];
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(text, at, code);
    if (c == '\t' && inText) {
      Word("tab");
    } else if (length == 0 || static_cast<unsigned char>(c) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(c));
      mOut += hex;
      mDelimited = true;
      return at + 1;
    } else if (code >= 0x80) {
      if (code > 0xFFFF) {
        Unicode(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        Unicode(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
      } else {
        Unicode(static_cast<char16_t>(code));
      }
    } else {
      if (!mDelimited) mOut += ' ';
      if (c == '\\' || c == '{' || c == '}') mOut += '\\';
      mOut += c;
      mDelimited = true;
    }
    return at + length;
  }

  // A UTF-16 unit as the signed number \u takes, with '?' for readers without Unicode.
  void Unicode(char16_t unit) {
    Word("u", static_cast<int16_t>(unit));
    mOut += '?';
    mDelimited = true;
  }

  const SRichDocument& mDocument;
  std::vector<std::pair<std::string, BYTE>> mFonts;
  std::vector<COLORREF> mColours;
  std::string mOut;
  bool mDelimited = true;  // whether text may follow without a space
  bool mStarted = false;
  int mFont = 0, mSize = 0, mColour = 0;
  DWORD mEffects = 0;
};

}  // namespace

std::string WriteRtf(const SRichDocument& document) { return CRtfWriter(document).Write(); }

}  // namespace controls
