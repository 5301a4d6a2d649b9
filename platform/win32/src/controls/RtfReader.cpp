// Reading RTF into a rich edit's document: the character formats and paragraph alignments the
// control keeps, the text in UTF-8 (code page bytes through iconv), everything else skipped.
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "RichDocument.h"

namespace controls {

// dwMask and cbSize are not compared. Once the flags match, testing CFE_AUTOCOLOR on `a` covers
// both formats, and the value stored behind an automatic colour makes no difference.
bool SameFormat(const CHARFORMAT& a, const CHARFORMAT& b) {
  constexpr DWORD kShown = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR;
  return (a.dwEffects & kShown) == (b.dwEffects & kShown) && a.yHeight == b.yHeight &&
         a.bCharSet == b.bCharSet && ((a.dwEffects & CFE_AUTOCOLOR) || a.crTextColor == b.crTextColor) &&
         std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0;
}

namespace {

constexpr std::size_t kMaxDepth = 256;  // deeper groups are skipped, not stacked
constexpr int kMaxWordLength = 32;
constexpr LONG kTwipsPerHalfPoint = 10;

enum class EDestination { kText, kFontTable, kColourTable, kSkipped };

// The properties a group carries and restores when it closes.
struct SGroup {
  // Copied with the rest on '{', so groups nested in a font table or a skipped destination stay in
  // it.
  EDestination destination = EDestination::kText;
  CHARFORMAT format;
  int font = -1;  // the font table's number; -1: the default font
  WORD alignment = PFA_LEFT;
  int unicodeSkip = 1;  // fallback characters after each \u
};

struct SFont {
  std::string face;  // UTF-8, at most LF_FACESIZE - 1 bytes
  BYTE charSet = 0;
};

// Destinations whose text is not the document's.
bool IsSkippedDestination(std::string_view word) {
  // Matching is exact, so "footer" does not cover "footerf" and both are listed. "fldinst" is here
  // while "fldrslt" is not: a field shows its result and hides its instruction.
  static const char* const kSkipped[] = {
      "annotation", "atnauthor", "atndate", "atnid", "author", "background", "bkmkend", "bkmkstart",
      "colorschememapping", "comment", "datastore", "docvar", "falt", "fldinst", "filetbl",
      "footer", "footerf", "footerl", "footerr", "footnote", "generator", "header", "headerf",
      "headerl", "headerr", "info", "keywords", "latentstyles", "listoverridetable", "listtable",
      "mmathPr", "nonshppict", "object", "operator", "panose", "pict", "pntext", "pntxta",
      "pntxtb", "revtbl", "rsidtbl", "sp", "stylesheet", "subject", "tc", "template", "themedata",
      "title", "txe", "userprops", "xe", "xmlnstbl"};
  return std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char* name) { return word == name; });
}

// The iconv name of a Windows code page.
std::string CodePageName(int codePage) {
  switch (codePage) {
    case 10000: return "MACINTOSH";
    case 936: return "GBK";
    case 949: return "UHC";
    case 950: return "BIG5";
    default: return "CP" + std::to_string(codePage);
  }
}

// The code page of a font's character set; 0 for the document's own (ANSI, default, symbol).
int CodePageOfCharSet(BYTE charSet) {
  switch (charSet) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
  }
}

// The lead byte tells the length and the following ones carry six bits each: U+00E9 becomes C3 A9,
// U+2014 becomes E2 80 94.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// At most `size` bytes of a UTF-8 text, never half a character.
std::string CutBetweenCharacters(const std::string& text, std::size_t size) {
  // Past this point text[size] is the first byte to be dropped. If it is a continuation byte the
  // cut would split a character, so it moves back to the lead byte: with size 31 and a two-byte
  // character at 30 and 31, 30 bytes remain.
  if (text.size() <= size) return text;
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

// Code page bytes to UTF-8, one converter per code page met.
class CCodePages {
 public:
  CCodePages() = default;
  // A copy would close the same iconv descriptors a second time.
  CCodePages(const CCodePages&) = delete;
  CCodePages& operator=(const CCodePages&) = delete;
  ~CCodePages() {
    for (auto& [page, converter] : mConverters)
      if (converter != Invalid()) iconv_close(converter);
  }

  // Bytes the code page has no character for become U+FFFD, one each.
  std::string ToUtf8(int codePage, const std::string& bytes) {
    iconv_t converter = Converter(codePage);
    // Falls back in two steps: a page iconv does not know is read as 1252, and if that is missing
    // too, each byte becomes the code point of the same number.
    if (converter == Invalid() && codePage != 1252) converter = Converter(1252);
    std::string out;
    if (converter == Invalid()) {
      for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
      return out;
    }
    // Converters are kept between calls; this drops any shift state the previous text left behind.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t left = bytes.size();
    char buffer[256];
    while (left > 0) {
      char* to = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t done = iconv(converter, &in, &left, &to, &room);
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      // E2BIG just means the 256-byte buffer is full, and the next turn goes on with the rest. For
      // other errors one input byte is given up for U+FFFD, which keeps `left` shrinking so that
      // the loop ends on malformed input too.
      if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
        AppendUtf8(out, U'\uFFFD');  // a byte, or a lead byte without its trail, it cannot take
        ++in;
        --left;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
  iconv_t Converter(int codePage) {
    // A failed iconv_open is stored as well, so a page that iconv lacks is tried once and not
    // again for later text.
    auto [entry, added] = mConverters.try_emplace(codePage, Invalid());
    if (added) entry->second = iconv_open("UTF-8", CodePageName(codePage).c_str());
    return entry->second;
  }
  std::map<int, iconv_t> mConverters;
};

// Reads one stream, once: Read moves the document out at the end. Step takes a byte at a time;
// braces push and pop SGroup copies, which gives RTF its scoping, and a backslash leads through
// Escape to Word or Symbol. Plain bytes go through Byte, which holds code page bytes in mPending
// until Flush converts them, and Text appends to whatever the current group's destination is. Text
// and formats grow together there, so the two stay equal in length.
class CRtfReader {
 public:
  CRtfReader(std::string_view rtf, const CHARFORMAT& base) : mRtf(rtf), mBase(base) {
    mBase.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET | CFM_FACE | CFM_COLOR | CFM_SIZE;
    // The last alignment belongs to the line still being read. Paragraph fills it in and adds one
    // for the next line, so there is one more than line breaks.
    mDocument.alignments.push_back(PFA_LEFT);
  }

  SRichDocument Read() {
    while (mAt < mRtf.size() && !mEnded) Step();
    Flush();
    // The last line has no \par to settle its alignment. A stream cut short still has its
    // innermost group open; after a complete one the stack is empty and CloseGroup's saved value
    // is used.
    mDocument.alignments.back() = mGroups.empty() ? mLastAlignment : mGroups.back().alignment;
    return std::move(mDocument);
  }

 private:
  void Step() {
    const char c = mRtf[mAt++];
    if (c == '{') return OpenGroup();
    if (c == '}') return CloseGroup();
    if (c == '\\') return Escape();
    if (c == '\r' || c == '\n' || c == '\0') return;
    if (mGroups.empty()) return;  // outside the document's group
    if (Skipping()) return;
    if (c == '\t') return Text("\t");
    Byte(c);
  }

  void OpenGroup() {
    // Bytes still pending belong to the enclosing group; they have to be converted before the new
    // group can change destination or font.
    Flush();
    mSkip = 0;
    if (mGroups.size() >= kMaxDepth) {
      // Counted so that closing braces still find their partners: two groups past the limit make
      // this 2, and the next two '}' only bring it back to 0 without popping a real group.
      ++mOverflow;
      return;
    }
    mGroups.push_back(mGroups.empty() ? Root() : mGroups.back());
  }

  void CloseGroup() {
    Flush();
    mSkip = 0;
    if (mOverflow > 0) {
      --mOverflow;
      return;
    }
    if (mGroups.empty()) return;
    if (Current().destination == EDestination::kFontTable) CommitFont();
    mLastAlignment = Current().alignment;
    mGroups.pop_back();
    if (mGroups.empty()) mEnded = true;  // what follows the document's group is not RTF
  }

  SGroup Root() const {
    SGroup root;
    root.format = mBase;
    return root;
  }

  SGroup& Current() { return mGroups.back(); }

  // With no overflow this looks at the top group, so callers check mGroups.empty() first.
  bool Skipping() const { return mOverflow > 0 || mGroups.back().destination == EDestination::kSkipped; }

  void Escape() {
    if (mAt >= mRtf.size()) return;
    const char c = mRtf[mAt];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++mAt;
      return Symbol(c);
    }
    const std::size_t start = mAt;
    while (mAt < mRtf.size() && std::isalpha(static_cast<unsigned char>(mRtf[mAt]))) ++mAt;
    const std::string_view word = mRtf.substr(start, std::min<std::size_t>(mAt - start, kMaxWordLength + 1));
    bool negative = false, hasParameter = false;
    long long parameter = 0;
    if (mAt < mRtf.size() && mRtf[mAt] == '-') {
      negative = true;
      ++mAt;
    }
    while (mAt < mRtf.size() && std::isdigit(static_cast<unsigned char>(mRtf[mAt]))) {
      hasParameter = true;
      // Capping at 2^32 on each digit keeps the next multiplication by ten within long long,
      // however many digits follow. The clamp below then brings the value into int range.
      parameter = std::min<long long>(parameter * 10 + (mRtf[mAt++] - '0'), 1LL << 32);
    }
    if (mAt < mRtf.size() && mRtf[mAt] == ' ') ++mAt;  // the delimiter belongs to the word
    const int value = static_cast<int>(std::clamp<long long>(negative ? -parameter : parameter, -(1LL << 31), (1LL << 31) - 1));
    // Handled before the checks for skipped groups: binary data may contain braces and
    // backslashes, which would upset the nesting if they were parsed, and it occurs mostly inside
    // skipped pictures.
    if (word == "bin") return SkipBinary(hasParameter ? value : 0);
    if (mGroups.empty() || Skipping()) return;
    if (mSkip > 0 && word != "u") {
      --mSkip;  // a control word in the fallback of a \u counts as one character
      return;
    }
    Word(word, hasParameter, value);
  }

  void SkipBinary(int count) {
    mAt += std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), mRtf.size() - mAt);
  }

  void Symbol(char c) {
    if (mGroups.empty() || Skipping()) {
      if (c == '\'') mAt = std::min(mAt + 2, mRtf.size());
      return;
    }
    switch (c) {
      case '\'': return HexByte();
      // The destination that follows \* is not looked at; the whole group is dropped, nested
      // groups included, even where its word is one that Word knows.
      case '*': Current().destination = EDestination::kSkipped; return;
      case '\\': case '{': case '}': return Byte(c);
      case '~': return Code(U'\u00A0');
      case '_': return Code(U'\u2011');
      case '\r': case '\n': return Paragraph();
      default: return;  // \- (optional hyphen), \: and \| show nothing
    }
  }

  // \' with one or two hex digits; without any it is nothing.
  void HexByte() {
    int value = 0, digits = 0;
    for (; digits < 2 && mAt < mRtf.size() && std::isxdigit(static_cast<unsigned char>(mRtf[mAt])); ++digits) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mRtf[mAt++])));
      value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0) return;
    if (value == '\n' && Current().destination == EDestination::kText) return Paragraph();  // a line of the control
    Byte(static_cast<char>(value));
  }

  // A byte of the text in the code page of the current font (or the font being named).
  void Byte(char c) {
    if (c == '\0') return;  // would end the text
    if (mSkip > 0) {
      --mSkip;
      return;
    }
    const EDestination destination = Current().destination;
    if (destination == EDestination::kColourTable) {
      if (c == ';') EndColour();
      return;
    }
    if (destination == EDestination::kFontTable && c == ';') return CommitFont();
    // ASCII may pass straight through only when nothing is pending, since the trail byte of a
    // double-byte character can be below 0x80. In code page 932 the bytes 83 5C are one character;
    // taken alone, 5C would show as a backslash.
    if (static_cast<unsigned char>(c) < 0x80 && mPending.empty()) return Text(std::string(1, c));
    mPending += c;
  }

  void Code(char32_t code) {
    // A line feed in the text, however it is written (\u10), is a paragraph with its alignment.
    if (code == U'\n' && Current().destination == EDestination::kText) return Paragraph();
    std::string utf8;
    AppendUtf8(utf8, code);
    Text(utf8);
  }

  // \u: a UTF-16 unit as a signed 16-bit number; a surrogate pair joins into one character.
  void Unicode(int value) {
    // Units from 0x8000 up arrive as negative numbers: -10179 + 65536 is 55357, or 0xD83D, a first
    // half. With 0xDE00 as the second half the pair gives U+1F600.
    const auto unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    mSkip = 0;
    if (unit >= 0xD800 && unit < 0xDC00) {
      Text("");  // shows an unpaired first half before it
      mHighSurrogate = unit;
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      const char32_t code = mHighSurrogate ? 0x10000 + ((static_cast<char32_t>(mHighSurrogate) - 0xD800) << 10) + (unit - 0xDC00) : U'\uFFFD';
      // Cleared before Code, because Text takes a first half that is still set for an unpaired one
      // and would put U+FFFD before the joined character.
      mHighSurrogate = 0;
      Code(code);
    } else {
      Code(unit ? unit : U'\uFFFD');
    }
    mSkip = Current().unicodeSkip;
  }

  // Text for the current destination, after the code page bytes before it.
  void Text(const std::string& utf8) {
    Flush();
    if (mHighSurrogate) {  // a first half without its second
      mHighSurrogate = 0;
      Text("\xEF\xBF\xBD");
    }
    switch (Current().destination) {
      case EDestination::kText: {
        const CHARFORMAT format = Shown();
        mDocument.text += utf8;
        mDocument.formats.insert(mDocument.formats.end(), utf8.size(), format);
        return;
      }
      case EDestination::kFontTable:
        mFontName += utf8;
        return;
      default:
        return;
    }
  }

  void Flush() {
    if (mPending.empty() || mGroups.empty()) return;
    const std::string bytes = std::move(mPending);
    // Must be empty before Text is called, since Text starts with a Flush of its own and would
    // otherwise come back here without end.
    mPending.clear();
    // While the font table is read, the name's bytes are in the character set of the entry itself,
    // which is not in mFonts yet. A set of 204 selects page 1251; a set without a page of its own
    // uses mAnsiCodePage.
    const BYTE charSet = Current().destination == EDestination::kFontTable ? mFontCharSet : FontOf(Current().font).charSet;
    const int page = CodePageOfCharSet(charSet);
    Text(mCodePages.ToUtf8(page ? page : mAnsiCodePage, bytes));
  }

  SFont FontOf(int number) const {
    auto found = mFonts.find(number < 0 ? mDefaultFont : number);
    if (found != mFonts.end()) return found->second;
    return SFont{std::string(mBase.szFaceName, strnlen(mBase.szFaceName, LF_FACESIZE)), mBase.bCharSet};
  }

  // The format of the current group with its font resolved.
  CHARFORMAT Shown() const {
    CHARFORMAT format = mGroups.back().format;
    const SFont font = FontOf(mGroups.back().font);
    // Zeroing the whole array supplies the terminator, as at most LF_FACESIZE - 1 bytes are
    // copied, and removes the rest of a longer base face.
    std::memset(format.szFaceName, 0, sizeof format.szFaceName);
    const std::string face = font.face.substr(0, LF_FACESIZE - 1);  // cut already
    std::memcpy(format.szFaceName, face.data(), face.size());
    format.bCharSet = font.charSet;
    return format;
  }

  void Paragraph() {
    if (Current().destination != EDestination::kText) return;
    Text("\r\n");
    // The alignment in force when the line ends is the one that counts, so \qc takes effect
    // anywhere before the \par. The PFA_LEFT pushed next is a placeholder until that line ends or
    // Read finishes.
    mDocument.alignments.back() = Current().alignment;
    mDocument.alignments.push_back(PFA_LEFT);
  }

  void CommitFont() {
    Flush();
    // The number is -1 when no entry is open, which makes repeated calls harmless: in {\f0 Arial;}
    // the \f finds nothing to store, the ';' stores font 0 and the '}' again finds nothing. The
    // Flush above must come first, as the name may still have unconverted bytes.
    if (mFontNumber >= 0) {
      std::string face = CutBetweenCharacters(mFontName, LF_FACESIZE - 1);
      while (!face.empty() && face.back() == ' ') face.pop_back();
      mFonts[mFontNumber] = SFont{face, mFontCharSet};
    }
    mFontNumber = -1;
    mFontName.clear();
    mFontCharSet = 0;
  }

  void EndColour() {
    // An entry without components is the automatic colour. The table ";\red255\green0\blue0;"
    // gives CLR_DEFAULT at index 0 and red at index 1, which \cf1 then selects.
    mColours.push_back(mColourSet ? RGB(mRed, mGreen, mBlue) : CLR_DEFAULT);
    mRed = mGreen = mBlue = 0;
    mColourSet = false;
  }

  void SetEffect(DWORD effect, bool on) {
    CHARFORMAT& format = Current().format;
    format.dwEffects = on ? format.dwEffects | effect : format.dwEffects & ~effect;
  }

  void SetColour(int index) {
    CHARFORMAT& format = Current().format;
    // Index 0 means the automatic colour whatever the table holds there, and so does an index
    // outside the table.
    const COLORREF colour = index > 0 && index < static_cast<int>(mColours.size()) ? mColours[static_cast<std::size_t>(index)] : CLR_DEFAULT;
    SetEffect(CFE_AUTOCOLOR, colour == CLR_DEFAULT);
    format.crTextColor = colour == CLR_DEFAULT ? 0 : colour;
  }

  void Plain() {
    CHARFORMAT& format = Current().format;
    format = mBase;
    Current().font = -1;
  }

  void Word(std::string_view word, bool hasParameter, int value) {
    SGroup& group = Current();
    const bool on = !hasParameter || value != 0;
    // The order of the tests matters. Destination words come first because they are valid in every
    // kind of group, and the two tables come before the text words because \f names a new entry in
    // a font table but selects a font in text.
    if (word == "fonttbl") {
      group.destination = EDestination::kFontTable;
    } else if (word == "colortbl") {
      group.destination = EDestination::kColourTable;
    } else if (IsSkippedDestination(word)) {
      group.destination = EDestination::kSkipped;
    } else if (group.destination == EDestination::kFontTable) {
      FontTableWord(word, value);
    } else if (group.destination == EDestination::kColourTable) {
      ColourTableWord(word, value);
    } else if (word == "par" || word == "line" || word == "row" || word == "page") {
      Paragraph();
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
      Text("\t");
    } else if (word == "u") {
      Unicode(value);
    } else if (word == "uc") {
      group.unicodeSkip = std::clamp(value, 0, 16);
    } else if (word == "plain") {
      Plain();
    } else if (word == "b") {
      SetEffect(CFE_BOLD, on);
    } else if (word == "i") {
      SetEffect(CFE_ITALIC, on);
    } else if (word == "strike" || word == "striked") {
      SetEffect(CFE_STRIKEOUT, on);
    } else if (word == "ulnone") {
      SetEffect(CFE_UNDERLINE, false);
    } else if (word.starts_with("ul") && word != "ulc") {
      SetEffect(CFE_UNDERLINE, on);  // every kind of underline shows as the one line
    } else if (word == "f") {
      group.font = value;
    } else if (word == "fs") {
      // \fs counts half points: 24 gives 240 twips, or 12 points. Zero and negative sizes leave
      // the current one, and the cap holds the height at 32760.
      if (value > 0) group.format.yHeight = static_cast<LONG>(std::min(value, 3276)) * kTwipsPerHalfPoint;
    } else if (word == "cf") {
      SetColour(value);
    } else if (word == "pard") {
      group.alignment = PFA_LEFT;
    } else if (word == "ql" || word == "qj" || word == "qd") {
      group.alignment = PFA_LEFT;
    } else if (word == "qc") {
      group.alignment = PFA_CENTER;
    } else if (word == "qr") {
      group.alignment = PFA_RIGHT;
    } else if (word == "deff") {
      mDefaultFont = value;
    } else if (word == "ansicpg") {
      if (value > 0) mAnsiCodePage = value;
    } else if (word == "mac") {
      mAnsiCodePage = 10000;
    } else if (word == "pc") {
      mAnsiCodePage = 437;
    } else if (word == "pca") {
      mAnsiCodePage = 850;
    } else {
      SpecialCharacter(word);
    }
  }

  void FontTableWord(std::string_view word, int value) {
    if (word == "f") {
      // Closes an entry that was not ended by ';' before its number is replaced.
      CommitFont();
      mFontNumber = value;
    } else if (word == "fcharset") {
      mFontCharSet = static_cast<BYTE>(std::clamp(value, 0, 255));
    } else if (word == "u") {
      Unicode(value);
    }
  }

  void ColourTableWord(std::string_view word, int value) {
    const int component = std::clamp(value, 0, 255);
    if (word == "red") mRed = component;
    else if (word == "green") mGreen = component;
    else if (word == "blue") mBlue = component;
    else return;
    // Tells an explicit black, \red0\green0\blue0, from an empty entry; both leave the three
    // components at 0.
    mColourSet = true;
  }

  void SpecialCharacter(std::string_view word) {
    static const std::pair<const char*, char32_t> kCharacters[] = {
        {"emdash", U'\u2014'}, {"endash", U'\u2013'},   {"emspace", U'\u2003'}, {"enspace", U'\u2002'},
        {"qmspace", U'\u2005'}, {"bullet", U'\u2022'},  {"lquote", U'\u2018'},  {"rquote", U'\u2019'},
        {"ldblquote", U'\u201C'}, {"rdblquote", U'\u201D'}};
    for (const auto& [name, code] : kCharacters)
      if (word == name) return Code(code);
  }

  // A view of the caller's bytes, which must outlive the reader. ReadRtf uses a temporary reader,
  // and the document it returns holds its own copy of the text.
  std::string_view mRtf;
  std::size_t mAt = 0;
  bool mEnded = false;
  CHARFORMAT mBase;
  std::vector<SGroup> mGroups;
  std::size_t mOverflow = 0;  // groups opened past the depth limit
  WORD mLastAlignment = PFA_LEFT;
  int mAnsiCodePage = 1252;
  int mDefaultFont = 0;
  std::map<int, SFont> mFonts;
  int mFontNumber = -1;  // the entry of the font table being read
  std::string mFontName;
  BYTE mFontCharSet = 0;
  std::vector<COLORREF> mColours;  // CLR_DEFAULT: the automatic colour
  int mRed = 0, mGreen = 0, mBlue = 0;
  bool mColourSet = false;
  std::string mPending;  // code page bytes not converted yet
  int mSkip = 0;         // fallback characters of a \u still to skip
  char16_t mHighSurrogate = 0;
  CCodePages mCodePages;
  SRichDocument mDocument;
};

}  // namespace

SRichDocument ReadRtf(std::string_view rtf, const CHARFORMAT& base) { return CRtfReader(rtf, base).Read(); }

}  // namespace controls
