// The font choice controls without a display: the size list's selection by number, and the font
// list's entries and look-ups.
#include <gtest/gtest.h>

#include <cstring>

#include "ControlHost.h"
#include "uikit/CFontCombo.h"
#include "uikit/CFontSizeCombo.h"

namespace {

TEST(FontSizeCombo, ASizeSelectsTheFirstSizeStartingWithItsDigitsOrStaysTyped) {
  uitest::CHost host;
  ASSERT_TRUE(host.Create());
  CFontSizeCombo sizes;
  // CBS_DROPDOWN gives the combo an edit field, which is what lets a size missing from the list
  // stay as typed text.
  ASSERT_TRUE(sizes.Create(WS_VISIBLE | CBS_DROPDOWN, {0, 0, 60, 200}, &host, 10066));
  // Size 1 selects index 2 and reads back as 10, the first entry whose text begins with 1. Size 15
  // begins no entry, so nothing is selected and the typed 15 is read back.
  const struct {
    int size;
    int selected;
    int read;
  } cases[] = {{12, 4, 12}, {8, 0, 8}, {72, 16, 72}, {1, 2, 10}, {15, -1, 15}, {100, -1, 100}, {0, -1, 0}};
  for (const auto& c : cases) {
    sizes.SetSize(c.size);
    EXPECT_EQ(sizes.GetCurSel(), c.selected) << c.size;
    EXPECT_EQ(sizes.GetSize(), c.read) << c.size;
  }
  // Text that is no number reads as 0, the same result as a size of 0.
  sizes.SetWindowText("abc");
  EXPECT_EQ(sizes.GetSize(), 0);
}

TEST(FontCombo, EntriesReadFaceAndScriptAndSortAsTheyAreAdded) {
  uitest::CHost host;
  ASSERT_TRUE(host.Create());
  CFontCombo fonts;
  ASSERT_TRUE(fonts.Create(WS_VISIBLE | CBS_DROPDOWNLIST, {0, 0, 200, 200}, &host, 10065));
  // Drops whatever creation listed, so the indexes below count only the entries added here.
  fonts.ResetFonts();
  EXPECT_EQ(fonts.GetCount(), 0);
  // The height of -13 and the bold weight are there to be replaced: the entry is later read with
  // height 90 and normal weight. The structure is gone when the lambda returns, so the entries
  // cannot depend on it.
  const auto add = [&](const char* face, BYTE charSet, const char* script) {
    ENUMLOGFONTEXA font{};
    std::strcpy(font.elfLogFont.lfFaceName, face);
    font.elfLogFont.lfCharSet = charSet;
    font.elfLogFont.lfHeight = -13;
    font.elfLogFont.lfWeight = FW_BOLD;
    std::strcpy(font.elfScript, script);
    fonts.AddFont(&font, TRUETYPE_FONTTYPE);
  };
  add("Zeta", ANSI_CHARSET, "Western");
  add("Alpha", RUSSIAN_CHARSET, "Cyrillic");
  add("Alpha", ANSI_CHARSET, "Western");
  add("alpha", ANSI_CHARSET, "Western");
  // The order is by character code, so capitals come before small letters and Zeta precedes alpha.
  // The script is part of the compared name, which puts Cyrillic before Western.
  const char* const order[] = {"Alpha (Cyrillic)", "Alpha (Western)", "Zeta (Western)", "alpha (Western)"};
  ASSERT_EQ(fonts.GetCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_STREQ(reinterpret_cast<const CFontEntry*>(fonts.GetItemData(i))->GetFontName(), order[i]) << i;
  EXPECT_EQ(fonts.GetFontIndex("Alpha", ANSI_CHARSET), 1);
  EXPECT_EQ(fonts.GetFontIndex("Alpha", RUSSIAN_CHARSET), 0);
  EXPECT_EQ(fonts.GetFontIndex("alpha", ANSI_CHARSET), 3);
  // Face and character set must both match; a known face with another set gives -1.
  EXPECT_EQ(fonts.GetFontIndex("Alpha", GREEK_CHARSET), -1);
  const LOGFONTA* zeta = fonts.GetFontInfo("Zeta", ANSI_CHARSET);
  ASSERT_TRUE(zeta);
  EXPECT_EQ(zeta->lfHeight, 90) << "nine points, in tenths";
  EXPECT_EQ(zeta->lfWeight, FW_NORMAL);
  // An index of -1, as a failed look-up returns, is accepted and gives null.
  EXPECT_EQ(fonts.GetFontInfo(-1), nullptr);
  EXPECT_EQ(fonts.SelectFont("Beta", ANSI_CHARSET), -1);
  EXPECT_EQ(fonts.GetCurSel(), -1);
  EXPECT_EQ(fonts.SelectFont("Zeta", ANSI_CHARSET), 2);
  EXPECT_STREQ(fonts.GetSelectedFontInfo()->lfFaceName, "Zeta");
  fonts.DeleteString(0);  // its entry goes with it (the leak check sees one that does not)
  EXPECT_EQ(fonts.GetCount(), 3);
}

}  // namespace
