// Rich edits read and write RTF: what the control shows survives a round trip, RTF written by
// another program reads with its formats, and RTF the control does not understand is skipped.
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <tuple>

#include "ControlFixture.h"

namespace {

using RichTextStreamTest = ControlTest;

// What a character shows: face, character set, size in twips, bold, italic, underline,
// strike-out, and its colour (-1: automatic).
using TShown = std::tuple<std::string, int, LONG, bool, bool, bool, bool, long long>;

// The automatic colour becomes -1, which no RGB value equals, so black set explicitly (0) still
// differs from it. strnlen bounds the face name in case it fills the array without a terminator.
TShown ShownOf(const CHARFORMAT& format) {
  return {std::string(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE)), format.bCharSet, format.yHeight,
          (format.dwEffects & CFE_BOLD) != 0, (format.dwEffects & CFE_ITALIC) != 0,
          (format.dwEffects & CFE_UNDERLINE) != 0, (format.dwEffects & CFE_STRIKEOUT) != 0,
          format.dwEffects & CFE_AUTOCOLOR ? -1 : static_cast<long long>(format.crTextColor)};
}

// Every byte's look (line breaks show none: theirs is left out), and every line's alignment.
struct SLook {
  std::string text;
  std::vector<TShown> characters;
  std::vector<WORD> alignments;
  bool operator==(const SLook&) const = default;
};

// The first difference between two looks, for the failure message; empty when they agree.
std::string Difference(const SLook& got, const SLook& expected) {
  std::ostringstream out;
  if (got.text != expected.text) out << "text \"" << got.text << "\", expected \"" << expected.text << "\"";
  else if (got.alignments != expected.alignments) out << "alignments differ";
  else if (got.characters.size() != expected.characters.size()) out << "formats of " << got.characters.size() << " bytes, expected " << expected.characters.size();
  // The empty check does two jobs: it skips the loop when an earlier difference was found, and it
  // stops after the first differing byte. When the loop runs, both vectors have the same length,
  // so one index serves both.
  for (std::size_t i = 0; out.str().empty() && i < got.characters.size(); ++i)
    if (got.characters[i] != expected.characters[i]) {
      out << "byte " << i << ": " << ::testing::PrintToString(got.characters[i]) << ", expected " << ::testing::PrintToString(expected.characters[i]);
    }
  return out.str();
}

// Spreads the layout's runs into one entry per byte, so two controls compare equal even if they
// split the same formats into different runs. The text must fit in the 4096-byte buffer with its
// terminator, as the run offsets index into that copy.
SLook LookOf(HWND edit) {
  SRichTextLayout layout;
  EXPECT_TRUE(GetRichTextLayout(edit, &layout));
  SLook look;
  char text[4096] = {};
  GetWindowText(edit, text, sizeof text);
  look.text = text;
  for (const SRichTextRun& run : layout.runs)
    for (LONG at = run.start; at < run.end; ++at)
      look.characters.push_back(look.text[static_cast<std::size_t>(at)] == '\r' || look.text[static_cast<std::size_t>(at)] == '\n' ? TShown{} : ShownOf(run.format));
  look.alignments = layout.alignments;
  return look;
}

// The cookie points to a pair of the bytes and the offset read so far. When nothing is left it
// reports 0 bytes, which ends the stream; the return value 0 means no error.
DWORD ReadBytes(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done) {
  auto* source = reinterpret_cast<std::pair<std::string, std::size_t>*>(cookie);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), source->first.size() - source->second);
  std::copy_n(source->first.data() + source->second, n, buffer);
  source->second += n;
  *done = static_cast<LONG>(n);
  return 0;
}

// Appends each piece to the string behind the cookie and reports it as fully taken, so the control
// goes on with the next one.
DWORD WriteBytes(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done) {
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(size));
  *done = size;
  return 0;
}

// The source lives on the stack; that is enough because SendMessage returns only after the control
// has finished calling ReadBytes. The result is the control's own count, which for RTF is expected
// to be the number of bytes read, not the characters shown.
LRESULT StreamIn(HWND edit, const std::string& bytes, WPARAM format = SF_RTF) {
  std::pair<std::string, std::size_t> source{bytes, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &ReadBytes};
  return SendMessage(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

// Adding SFF_SELECTION to the format limits the output to the current selection, so the caller
// must set that first.
std::string StreamOut(HWND edit, WPARAM format = SF_RTF) {
  std::string bytes;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&bytes), 0, &WriteBytes};
  SendMessage(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
  return bytes;
}

// A change of format over a range of bytes.
struct SFormatStep {
  // Byte offsets into the text, end exclusive.
  LONG start, end;
  // Only the attributes named here take effect; the other fields may keep their defaults without
  // changing the text.
  DWORD mask;
  DWORD effects;
  LONG height = 0;
  COLORREF colour = 0;
  const char* face = "";
  BYTE charSet = 0;
};

// Selects the range, then formats the selection, and leaves it selected. The zeroed structure
// keeps the last byte of the face as its terminator, since strncpy writes at most LF_FACESIZE - 1
// bytes.
void Apply(HWND edit, const SFormatStep& step) {
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(step.start), step.end);
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  format.dwMask = step.mask;
  format.dwEffects = step.effects;
  format.yHeight = step.height;
  format.crTextColor = step.colour;
  format.bCharSet = step.charSet;
  std::strncpy(format.szFaceName, step.face, LF_FACESIZE - 1);
  SendMessage(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// A caret without a selection is enough, because alignment belongs to the whole paragraph around
// it. It moves the selection, as Apply does.
void Align(HWND edit, LONG at, WORD alignment) {
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(at), at);
  PARAFORMAT paragraph{};
  paragraph.cbSize = sizeof paragraph;
  paragraph.dwMask = PFM_ALIGNMENT;
  paragraph.wAlignment = alignment;
  SendMessage(edit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
}

// As a mask this makes a step decide all four effects: those missing from its effects are switched
// off, not left alone.
constexpr DWORD kEffects = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;

// One case: the text, the steps applied in order with Apply, and then the offset and alignment
// pairs given to Align.
struct SRoundTrip {
  const char* what;
  const char* text;
  std::vector<SFormatStep> formats;
  std::vector<std::pair<LONG, WORD>> alignments;
};

TEST_F(RichTextStreamTest, ARoundTripKeepsEveryFormatTheControlShows) {
  const SRoundTrip cases[] = {
      {"plain text in the default format", "nothing set", {}, {}},
      {"faces with their character sets",
       "Arial, Courier New and \xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0",
       {{0, 5, CFM_FACE | CFM_CHARSET, 0, 0, 0, "Arial", 0},
        {7, 18, CFM_FACE | CFM_CHARSET, 0, 0, 0, "Courier New", 0},
        {23, 41, CFM_FACE | CFM_CHARSET, 0, 0, 0, "Times New Roman", 204}},
       {}},
      {"sizes and effects, alone and together", "small bold italic under struck all huge",
       {{0, 5, CFM_SIZE, 0, 160}, {6, 10, CFM_BOLD, CFE_BOLD}, {11, 17, CFM_ITALIC, CFE_ITALIC},
        {18, 23, CFM_UNDERLINE, CFE_UNDERLINE}, {24, 30, CFM_STRIKEOUT, CFE_STRIKEOUT},
        {31, 34, kEffects, CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT}, {35, 39, CFM_SIZE, 0, 1440}},
       {}},
      {"colours, black apart from the automatic colour", "red blue auto black",
       {{0, 3, CFM_COLOR, 0, 0, RGB(255, 0, 0)}, {4, 8, CFM_COLOR, 0, 0, RGB(0, 0, 255)},
        {9, 13, CFM_COLOR, CFE_AUTOCOLOR}, {14, 19, CFM_COLOR, 0, 0, RGB(0, 0, 0)}},
       {}},
      {"each paragraph its alignment", "left\r\ncentre\r\nright\r\nleft again\r\n",
       {}, {{6, PFA_CENTER}, {14, PFA_RIGHT}}},
      {"characters RTF escapes", "back\\slash {braces}\ttab \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5 \xF0\x9F\x98\x80 end",
       {{5, 10, CFM_BOLD, CFE_BOLD}}, {}},
      {"a control character right after a change of format", "plain\x07" "bold", {{5, 10, CFM_BOLD, CFE_BOLD}}, {}},
      {"formats that change on a line break", "one\r\ntwo",
       {{0, 5, CFM_BOLD | CFM_SIZE, CFE_BOLD, 400}, {5, 8, CFM_ITALIC, CFE_ITALIC}}, {{5, PFA_RIGHT}}},
      {"an empty text keeps its alignment", "", {}, {{0, PFA_CENTER}}},
  };
  // Each case builds a source control, streams it out and reads the result into a second one. The
  // copy starts with other text, so the comparison also shows that streaming in replaces what was
  // there.
  for (const SRoundTrip& c : cases) {
    HWND source = Make(RICHEDIT_CLASS, ES_MULTILINE, c.text, 10078);
    for (const SFormatStep& step : c.formats) Apply(source, step);
    for (const auto& [at, alignment] : c.alignments) Align(source, at, alignment);
    const std::string rtf = StreamOut(source);
    EXPECT_TRUE(rtf.starts_with("{\\rtf1")) << c.what;
    HWND copy = Make(RICHEDIT_CLASS, ES_MULTILINE, "to be replaced", 10079);
    // The control must account for every byte of the RTF, including the closing brace.
    EXPECT_EQ(StreamIn(copy, rtf), static_cast<LRESULT>(rtf.size())) << c.what;
    EXPECT_EQ(Difference(LookOf(copy), LookOf(source)), "") << c.what << "\n" << rtf;
    DestroyWindow(source);
    DestroyWindow(copy);
  }
}

TEST_F(RichTextStreamTest, RandomFormatsSurviveTheRoundTrip) {
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const char* const faces[] = {"Arial", "Courier New", "DejaVu Sans", "\xC3\x89l\xC3\xA9gante"};
  std::string text;
  // Every 37th item is a line break and every 11th a two-byte letter. The random offsets below
  // count bytes, so they can also fall inside a letter or between the two bytes of a line break.
  for (int i = 0; i < 300; ++i) text += i % 37 == 36 ? "\r\n" : i % 11 == 0 ? "\xC3\xA4" : std::string(1, static_cast<char>('a' + i % 26));
  HWND source = Make(RICHEDIT_CLASS, ES_MULTILINE, text.c_str(), 10078);
  const auto length = static_cast<LONG>(text.size());
  for (int i = 0; i < 120; ++i) {
    // The two ends are drawn independently and sorted in the next statement; when they are equal,
    // the selection is empty.
    LONG start = static_cast<LONG>(random() % static_cast<unsigned>(length)), end = static_cast<LONG>(random() % static_cast<unsigned>(length));
    // The remainder of 16 covers the four lowest effect bits: bold, italic, underline and
    // strike-out. Heights run from 20 * 6 = 120 to 20 * 65 = 1300 twips, which is 6 to 65 points.
    // The braces evaluate their values from left to right, so the random draws keep a fixed order.
    SFormatStep step{std::min(start, end), std::max(start, end), CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | kEffects,
                     static_cast<DWORD>(random() % 16) | (random() % 3 == 0 ? CFE_AUTOCOLOR : 0), static_cast<LONG>(20 * (6 + random() % 60)),
                     static_cast<COLORREF>(random() & 0xFFFFFF), faces[random() % 4], static_cast<BYTE>(random() % 2 ? 0 : 238)};
    Apply(source, step);
    // 1 + 0..2 gives the three values PFA_LEFT, PFA_RIGHT and PFA_CENTER.
    Align(source, static_cast<LONG>(random() % static_cast<unsigned>(length)), static_cast<WORD>(1 + random() % 3));
  }
  HWND copy = Make(RICHEDIT_CLASS, ES_MULTILINE, "", 10079);
  StreamIn(copy, StreamOut(source));
  EXPECT_EQ(Difference(LookOf(copy), LookOf(source)), "");
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, so the caller checks for that first. The directory is joined to the name without a
// separator and has to bring its own.
std::string Fixture(const char* name) {
  std::ifstream file(std::string(LX_WIN32_FIXTURES) + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(RichTextStreamTest, RtfOfAWordProcessorReadsWithItsFormatsAndWithoutWhatItCannotShow) {
  const std::string rtf = Fixture("menu.rtf");
  ASSERT_FALSE(rtf.empty());
  HWND edit = Make(RICHEDIT_CLASS, ES_MULTILINE, "", 10078);
  EXPECT_EQ(StreamIn(edit, rtf), static_cast<LRESULT>(rtf.size()));
  const SLook look = LookOf(edit);
  const std::string expected =
      "Caf\xC3\xA9 menu\r\n"
      "Soup of the day costs 4\xE2\x82\xAC only.\r\n"
      "Order at the bar\r\n"
      "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\t\xE2\x80\x9C"
      "drinks\xE2\x80\x9D\xE2\x80\x94 see the list\r\n";
  ASSERT_EQ(look.text, expected) << "tables, pictures, bookmarks and field codes are no text";
  EXPECT_EQ(look.alignments, (std::vector<WORD>{PFA_CENTER, PFA_LEFT, PFA_RIGHT, PFA_LEFT, PFA_LEFT}));
  // Looks up the format of the first byte of the first match. A part that is missing would give an
  // index outside the vector, which is why the text is asserted before this is used.
  const auto at = [&](const char* part) { return look.characters[look.text.find(part)]; };
  // Sizes are in twips, 20 to the point: 320 is 16 points and 220 is 11.
  EXPECT_EQ(at("Caf"), TShown("Arial", 0, 320, true, false, false, false, -1));
  EXPECT_EQ(at("Soup"), TShown("Arial", 0, 220, false, false, false, false, -1));
  EXPECT_EQ(at("of the"), TShown("Arial", 0, 220, false, false, false, false, RGB(192, 0, 0)));
  EXPECT_EQ(at("\xE2\x82\xAC"), TShown("Arial", 0, 220, false, false, false, false, -1)) << "\\u with its fallback skipped";
  EXPECT_EQ(at("Order"), TShown("Courier New", 0, 200, false, true, false, false, -1));
  EXPECT_EQ(at("\xD0\xA0"), TShown("Times New Roman Cyr", 204, 240, false, false, true, false, RGB(0, 0, 255)))
      << "code page 1251 bytes of a Cyrillic face";
  EXPECT_EQ(at("drinks"), TShown("Arial", 0, 220, false, false, false, false, -1));
  EXPECT_EQ(at("the list"), TShown("Arial", 0, 220, false, false, true, false, RGB(0, 0, 255))) << "a field shows its result";
}

TEST_F(RichTextStreamTest, RtfItCannotReadIsSkippedNeverRefused) {
  // 5000 nested groups check that depth alone does not stop the reader: the text at the bottom is
  // dropped, and what follows the groups is still read.
  const std::string deep = std::string(5000, '{') + "lost" + std::string(5000, '}');
  const std::pair<std::string, std::string> cases[] = {
      {"{\\rtf1 never closed", "never closed"},
      {"{\\rtf1 closed}}} and more", "closed"},
      {"{\\rtf1 cut in an escape \\", "cut in an escape "},
      {"{\\rtf1 {\\*\\madeup skipped {nested}}kept}", "kept"},
      {"{\\rtf1 {\\unknownword x}y\\unknownword2 z}", "xyz"},
      {"{\\rtf1 \\bin99999999 {}}}}", ""},
      {"{\\rtf1 \\f99\\fs-5\\cf77\\uc-3 still text}", "still text"},
      {"{\\rtf1 \\u55357?\\u56832? pair and \\u-10179? lone}", "\xF0\x9F\x98\x80 pair and \xEF\xBF\xBD lone"},
      {"{\\rtf1 \\'e9\\'zz\\'00}", "\xC3\xA9zz"},
      {"{\\rtf1 one\\u10?two\\'0athree}", "one\r\ntwo\r\nthree"},
      {"{\\rtf1 " + deep + "deep text}", "deep text"},
      {"{\\rtf1\\ansicpg99999 \\'e9}", "\xC3\xA9"},
  };
  // A face longer than a face may be (31 bytes) is cut between characters, and loses the
  // blanks it then ends with.
  const std::string thirty = "Exactly thirty bytes of a face";
  const std::pair<std::string, std::string> faces[] = {
      {thirty + " \\u233?xx", thirty}, {thirty + "\\u233?", thirty}, {thirty.substr(0, 29) + "\\u233?xx", thirty.substr(0, 29) + "\xC3\xA9"}};
  HWND named = Make(RICHEDIT_CLASS, ES_MULTILINE, "", 10079);
  for (const auto& [name, face] : faces) {
    StreamIn(named, "{\\rtf1{\\fonttbl{\\f0 " + name + ";}}\\f0 x}");
    // The single "x" leaves one entry, whose face is the name from the font table as it was
    // stored.
    ASSERT_EQ(LookOf(named).characters.size(), 1u);
    EXPECT_EQ(std::get<0>(LookOf(named).characters[0]), face);
  }
  // One control serves all cases, so each stream also has to replace the text the previous case
  // left.
  HWND edit = Make(RICHEDIT_CLASS, ES_MULTILINE, "", 10078);
  for (const auto& [rtf, text] : cases) {
    StreamIn(edit, rtf);
    EXPECT_EQ(TextOf(edit), text) << rtf.substr(0, 60);
  }
  StreamIn(edit, "not RTF {at all}");
  EXPECT_EQ(TextOf(edit), "not RTF {at all}") << "data without the signature reads as text";
}

TEST_F(RichTextStreamTest, SelectionsStreamInAndOutAlone) {
  HWND edit = Make(RICHEDIT_CLASS, ES_MULTILINE, "[]\r\nafter", 10078);
  Apply(edit, {0, 2, CFM_BOLD, CFE_BOLD});
  // Offset 5 lies in "after", which starts at 4 behind "[]" and the line break.
  Align(edit, 5, PFA_RIGHT);
  // The empty selection between the brackets makes the next stream an insertion: nothing is
  // replaced, and the bold bracket on each side shows whether formats leak.
  SendMessage(edit, EM_SETSEL, 1, 1);
  StreamIn(edit, "{\\rtf1 \\qc\\i centred\\par middle}", SF_RTF | SFF_SELECTION);
  const SLook look = LookOf(edit);
  ASSERT_EQ(look.text, "[centred\r\nmiddle]\r\nafter");
  EXPECT_TRUE(std::get<3>(look.characters[0])) << "the text before keeps its format";
  EXPECT_TRUE(std::get<4>(look.characters[1]) && !std::get<3>(look.characters[1])) << "the inserted text has its own";
  // "[" is 0, "centred" 1 to 7, the line break 8 and 9, "middle" 10 to 15, so 16 is the closing
  // bracket.
  EXPECT_TRUE(std::get<3>(look.characters[16])) << "and so has the text after";
  EXPECT_EQ(look.alignments, (std::vector<WORD>{PFA_CENTER, PFA_LEFT, PFA_RIGHT}))
      << "the paragraph the RTF ends takes its alignment, the one it only starts keeps its own";

  // Offsets 1 to 8 stop before the line break, so neither output may end with one.
  SendMessage(edit, EM_SETSEL, 1, 8);
  HWND copy = Make(RICHEDIT_CLASS, ES_MULTILINE, "", 10079);
  StreamIn(copy, StreamOut(edit, SF_RTF | SFF_SELECTION));
  EXPECT_EQ(TextOf(copy), "centred");
  EXPECT_EQ(StreamOut(edit, SF_TEXT | SFF_SELECTION), "centred");
}

}  // namespace
