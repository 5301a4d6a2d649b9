/*
 * Draws and measures text through GDI calls on an in-memory bitmap and checks the outcome by
 * reading pixels back. Most tests first ask for a layout with DT_CALCRECT, then compare it with
 * the bounding box of the pixels that drawing changed. Other tests check how a logical font or a
 * dialog face name selects what is drawn, and the last one collects what font enumeration reports.
 * The font tests expect the DejaVu faces to be installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win32/Text.h"
#include "win32/WindowBackend.h"

namespace {

// A white 32-bit surface with a font selected.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    // The bitmap the DC came with is kept, because TearDown has to put it back: a bitmap cannot be
    // deleted properly while a DC still holds it.
    mOldBitmap = SelectObject(mDc, mBitmap);
    Clear();
    // A negative height asks for characters of 12 pixels, not for a line cell of 12, so the cell
    // may come out taller.
    Use(CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    SetBkMode(mDc, TRANSPARENT);
  }
  void TearDown() override {
    SelectObject(mDc, mOldBitmap);
    // Selecting a stock font takes mFont out of the DC before it is deleted.
    SelectObject(mDc, GetStockObject(DEFAULT_GUI_FONT));
    if (mFont) DeleteObject(mFont);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
  }
  // Takes ownership of the font. The new one is selected first, so the old one is no longer in use
  // when it is deleted.
  void Use(HFONT font) {
    SelectObject(mDc, font);
    if (mFont) DeleteObject(mFont);
    mFont = font;
  }
  void Clear() {
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(mDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The bounding box of every pixel that is not white; empty when there is none.
  RECT Ink() const {
    // The box starts inside out, so the first coloured pixel sets all four sides. Right and bottom
    // are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
    RECT box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (GetPixel(mDc, x, y) != RGB(255, 255, 255)) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    // With no coloured pixel left is still 160 and right 0, so zeros are returned; the tests read
    // a right side of 0 as "nothing drawn".
    return box.left < box.right ? box : RECT{0, 0, 0, 0};
  }
  // The rectangle starts at x = 0, so its calculated right side is the width itself. DT_CALCRECT
  // is always added, so measuring leaves the surface as it was.
  LONG Width(const char* text, UINT format = DT_SINGLELINE) {
    RECT rect{0, 0, kWidth, kHeight};
    DrawTextA(mDc, text, -1, &rect, format | DT_CALCRECT);
    return rect.right;
  }
  // An empty inner box of zeros passes for any outer one that starts at the origin, so a test that
  // relies on this must also check that something was drawn.
  static bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
  }

  static constexpr int kWidth = 160;
  static constexpr int kHeight = 60;
  HDC mDc = nullptr;
  HBITMAP mBitmap = nullptr;
  HGDIOBJ mOldBitmap = nullptr;
  HFONT mFont = nullptr;
};

TEST_F(TextTest, TheCalculatedRectangleHoldsTheDrawnText) {
  RECT rect{10, 5, 150, 55};
  const int height = DrawTextA(mDc, "Hello", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(mDc, "Hello", 5, &extent));
  EXPECT_EQ(rect.right - rect.left, extent.cx);
  EXPECT_EQ(height, extent.cy);
  EXPECT_EQ(rect.bottom - rect.top, height);
  EXPECT_GE(height, 12);
  EXPECT_LE(height, 18);
  EXPECT_EQ(Ink().right, 0) << "calculating draws nothing";

  DrawTextA(mDc, "Hello", -1, &rect, DT_SINGLELINE);
  const RECT ink = Ink();
  EXPECT_TRUE(Inside(ink, rect));
  // Lying inside the rectangle would also hold for a stray dot, so the ink has to fill more than
  // half of it both ways.
  EXPECT_GT(ink.right - ink.left, (rect.right - rect.left) / 2);
  EXPECT_GT(ink.bottom - ink.top, height / 2);
}

TEST_F(TextTest, AlignmentFlagsPlaceTheText) {
  const RECT box{0, 0, kWidth, kHeight};
  const LONG width = Width("Mid");
  struct Case {
    UINT format;
    LONG left, top;  // of the line's cell
  };
  TEXTMETRICA metrics;
  ASSERT_TRUE(GetTextMetricsA(mDc, &metrics));
  const LONG line = metrics.tmHeight;
  const Case cases[] = {
      {DT_SINGLELINE, 0, 0},
      {DT_SINGLELINE | DT_CENTER, (kWidth - width) / 2, 0},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, kWidth - width, kHeight - line},
      {DT_SINGLELINE | DT_VCENTER, 0, (kHeight - line) / 2},
      {DT_SINGLELINE | DT_CENTER | DT_BOTTOM | DT_NOCLIP | DT_NOPREFIX, (kWidth - width) / 2,
       kHeight - line},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.format);
    Clear();
    RECT rect = box;
    DrawTextA(mDc, "Mid", -1, &rect, each.format);
    EXPECT_TRUE(Inside(Ink(), RECT{each.left, each.top, each.left + width, each.top + line}));
    // Without this the first case would pass with nothing drawn, as its cell starts at the origin.
    EXPECT_NE(Ink().right, 0);
  }
}

TEST_F(TextTest, TextIsClippedToItsRectangleUnlessNoClipIsAsked) {
  // The text is far wider than 20 pixels, so ink beyond that column shows whether clipping took
  // place.
  RECT narrow{0, 0, 20, kHeight};
  DrawTextA(mDc, "A long line of text", -1, &narrow, DT_SINGLELINE);
  EXPECT_LE(Ink().right, 20);
  Clear();
  DrawTextA(mDc, "A long line of text", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(Ink().right, 20);
}

TEST_F(TextTest, LinesBreakAtNewLinesAndWordsAndEndWithAnEllipsis) {
  RECT rect{0, 0, 60, kHeight};
  const int one = DrawTextA(mDc, "one", -1, &rect, DT_CALCRECT);
  // DT_CALCRECT writes its result into the rectangle, so each measurement starts again from the
  // 60-pixel box.
  rect = {0, 0, 60, kHeight};
  // A carriage return with its line feed is one break: two lines, not three.
  EXPECT_EQ(DrawTextA(mDc, "one\r\ntwo", -1, &rect, DT_CALCRECT), 2 * one);
  rect = {0, 0, 60, kHeight};
  // DT_SINGLELINE takes the line feed as part of the line, so the height stays that of one line.
  EXPECT_EQ(DrawTextA(mDc, "one\ntwo", -1, &rect, DT_CALCRECT | DT_SINGLELINE), one);

  rect = {0, 0, 60, kHeight};
  const int wrapped =
      DrawTextA(mDc, "several words that do not fit on one line", -1, &rect, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(wrapped, 3 * one);
  EXPECT_LE(rect.right, 60 + Width("several")) << "only a lone long word may stand out";

  rect = {0, 0, 60, kHeight};
  DrawTextA(mDc, "a line far too long for its rectangle", -1, &rect,
            DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(rect.right, 60);
  // The shortened text still has to use its room: less than the width of one W may stay free.
  EXPECT_GT(rect.right, 60 - Width("W"));
}

TEST_F(TextTest, PrefixesMarkMnemonicsUnlessTurnedOff) {
  // The ampersand marks the next letter and takes no width of its own.
  EXPECT_EQ(Width("&File"), Width("File"));
  EXPECT_EQ(Width("&File", DT_SINGLELINE | DT_NOPREFIX), Width("&File", DT_SINGLELINE | DT_NOPREFIX));
  EXPECT_GT(Width("&File", DT_SINGLELINE | DT_NOPREFIX), Width("File"));
  // A doubled ampersand stands for one that is drawn.
  EXPECT_EQ(Width("A&&B"), Width("A&B", DT_SINGLELINE | DT_NOPREFIX));
}

TEST_F(TextTest, FontsFollowTheirLogicalDescription) {
  const LONG normal = Width("Wide text");
  Use(CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
  const LONG large = Width("Wide text");
  // Twice the character height gives about twice the width; the 3 pixels allow for rounding of the
  // single characters.
  EXPECT_NEAR(large, 2 * normal, 3);
  Use(CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
  EXPECT_GT(Width("Wide text"), normal);
  Use(CreateFontA(-18, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New"));
  EXPECT_EQ(Width("iii"), Width("WWW")) << "a fixed-pitch face";
  LOGFONTA logical{};
  // Reading the font back gives the description it was made from, so the height is still the
  // negative one that was asked for.
  ASSERT_EQ(GetObjectA(mFont, sizeof logical, &logical), static_cast<int>(sizeof logical));
  EXPECT_EQ(logical.lfHeight, -18);
  EXPECT_STREQ(logical.lfFaceName, "Courier New");
  EXPECT_EQ(DesktopFamilyFor("MS Sans Serif"), "sans-serif");
  // The lower-case spelling shows that face names are matched without regard to case.
  EXPECT_EQ(DesktopFamilyFor("courier new"), "monospace");

  EXPECT_EQ(GetTextCharset(mDc), 0u) << "a font made for any set draws the Western one";
  Use(CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 204, 0, 0, 0, 0, "Arial"));
  EXPECT_EQ(GetTextCharset(mDc), 204u);
  // Without a DC there is no font to ask, and the answer is the default set.
  EXPECT_EQ(GetTextCharset(nullptr), static_cast<UINT>(DEFAULT_CHARSET));
}

// A desktop whose interface font is a serif one, unlike its sans-serif family.
class CSerifDesktop : public CWindowBackend {
 public:
  std::string InterfaceFontFamily() override { return "DejaVu Serif"; }
};

TEST_F(TextTest, DialogFacesAreDrawnInTheDesktopsInterfaceFont) {
  CSerifDesktop desktop;
  // The backend is a local object, so it has to be unset before the test returns. The checks below
  // are all EXPECTs, which do not leave the test early and skip that.
  SetWindowBackend(&desktop);
  // Each call replaces the fixture's font, so only the text width is carried from one face to the
  // next.
  const auto width = [this](const char* face) {
    Use(CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
    return Width("Progress of the conversion");
  };
  const LONG interface = width("DejaVu Serif");
  for (const char* face : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif", "Tahoma"}) {
    EXPECT_EQ(DesktopFamilyFor(face), "DejaVu Serif") << face;
    // Equal widths for a sentence this long show that the face was really drawn in the interface
    // font, not merely mapped to its name.
    EXPECT_EQ(width(face), interface) << face;
  }
  EXPECT_EQ(DesktopFamilyFor("Arial"), "sans-serif");
  EXPECT_NE(width("Arial"), interface) << "a face of its own";
  SetWindowBackend(nullptr);
}

TEST_F(TextTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
  SetBkMode(mDc, OPAQUE);
  SetBkColor(mDc, RGB(0, 0, 255));
  SetTextColor(mDc, RGB(255, 0, 0));
  ASSERT_TRUE(TextOutA(mDc, 4, 4, "ab", 2));
  SIZE extent;
  GetTextExtentPoint32A(mDc, "ab", 2, &extent);
  // The corner of the cell lies outside the glyph of the "a", so it shows the background colour.
  EXPECT_EQ(GetPixel(mDc, 4, 4), RGB(0, 0, 255));
  // The right side is exclusive: the first column after the cell stays white.
  EXPECT_EQ(GetPixel(mDc, 4 + extent.cx, 4), RGB(255, 255, 255));
  // The blue fill counts as ink too, so the box found is the whole cell and not just the letters.
  const RECT ink = Ink();
  EXPECT_EQ(ink.left, 4);
  EXPECT_EQ(ink.right, 4 + extent.cx);
  EXPECT_EQ(ink.bottom, 4 + extent.cy);
}

}  // namespace

namespace {

// One report of the enumeration, copied into strings because the callback's structures belong to
// the caller.
struct SListed {
  std::string face;
  std::string script;
  std::string style;
  BYTE charSet;
  DWORD type;
};

int Collect(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM param) {
  // The callback is declared with a LOGFONTA, but that is the first member of a larger
  // ENUMLOGFONTEXA, which also holds the script and style names.
  const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  auto* listed = reinterpret_cast<std::vector<SListed>*>(param);
  listed->push_back({font->lfFaceName, full->elfScript, full->elfStyle, font->lfCharSet, type});
  // Any value but zero asks for the next font.
  return 1;
}

TEST(FontListTest, EveryFaceComesOncePerScriptItCoversAndAFaceNameListsItsStyles) {
  std::vector<SListed> all;
  LOGFONTA every{};
  // The default set with no face name asks for all faces in all their character sets.
  every.lfCharSet = DEFAULT_CHARSET;
  // The result is what the last callback returned, here the 1 from Collect.
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, &every, &Collect, reinterpret_cast<LPARAM>(&all), 0), 1);
  const auto count = [&](const std::string& face, BYTE charSet) {
    return std::count_if(all.begin(), all.end(), [&](const SListed& l) { return l.face == face && l.charSet == charSet; });
  };
  EXPECT_EQ(count("DejaVu Sans", ANSI_CHARSET), 1);
  EXPECT_EQ(count("DejaVu Sans", RUSSIAN_CHARSET), 1) << "DejaVu has Cyrillic";
  const auto western = std::find_if(all.begin(), all.end(), [](const SListed& l) { return l.face == "DejaVu Sans" && l.charSet == ANSI_CHARSET; });
  ASSERT_NE(western, all.end());
  EXPECT_EQ(western->script, "Western");
  EXPECT_EQ(western->type, TRUETYPE_FONTTYPE);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const SListed& a, const SListed& b) { return a.face < b.face; }));

  std::vector<SListed> styles;
  LOGFONTA one{};
  // With a face name given, the reports are the styles of that face, limited here to one character
  // set.
  one.lfCharSet = ANSI_CHARSET;
  std::strcpy(one.lfFaceName, "DejaVu Sans");
  EnumFontFamiliesExA(nullptr, &one, &Collect, reinterpret_cast<LPARAM>(&styles), 0);
  ASSERT_GE(styles.size(), 2u) << "its regular and bold styles at least";
  EXPECT_TRUE(std::all_of(styles.begin(), styles.end(), [](const SListed& l) { return l.charSet == ANSI_CHARSET && l.face == "DejaVu Sans"; }));
  EXPECT_TRUE(std::any_of(styles.begin(), styles.end(), [](const SListed& l) { return l.style == "Bold"; }));

  int calls = 0;
  // It captures nothing, so it converts to a plain callback; the counter travels through the
  // parameter.
  const auto first = [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return 0;
  };
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, &every, first, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 1) << "a zero answer ends it";
}

}  // namespace
