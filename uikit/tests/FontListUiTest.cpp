// The toolkit's font list on the display: it drops a list of the installed faces that it draws
// itself, sorted, each row in its own face, and the pointer chooses in it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ControlScene.h"
#include "uikit/CFontCombo.h"

namespace {

constexpr UINT kFonts = 10065;
constexpr COLORREF kNavy = RGB(0, 0, 128);

using FontListUiTest = uitest::ControlScene;

TEST_F(FontListUiTest, TheFontListDropsSortedRowsItDrawsAndAClickChoosesOne) {
  ASSERT_TRUE(host.Create(420, 320));
  CFontCombo fonts;
  ASSERT_TRUE(fonts.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, {20, 20, 300, 260}, &host, kFonts));
  EXPECT_TRUE(fonts.GetStyle() & CBS_SORT);
  EXPECT_TRUE(fonts.GetStyle() & CBS_OWNERDRAWFIXED);
  ASSERT_GT(fonts.GetCount(), 2) << "the installed faces are listed at creation";

  std::vector<std::string> names;
  for (int i = 0; i < fonts.GetCount(); ++i)
    names.emplace_back(reinterpret_cast<const CFontEntry*>(fonts.GetItemData(i))->GetFontName());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; }));
  // A face of two scripts is two entries, told apart by the character set.
  const int western = fonts.GetFontIndex("DejaVu Sans", ANSI_CHARSET);
  const int cyrillic = fonts.GetFontIndex("DejaVu Sans", RUSSIAN_CHARSET);
  ASSERT_GE(western, 0);
  ASSERT_GE(cyrillic, 0);
  EXPECT_NE(western, cyrillic);
  EXPECT_EQ(names[static_cast<std::size_t>(western)], "DejaVu Sans (Western)");
  EXPECT_EQ(names[static_cast<std::size_t>(cyrillic)], "DejaVu Sans (Cyrillic)");
  EXPECT_EQ(fonts.GetFontIndex("dejavu sans", ANSI_CHARSET), -1) << "the face's case counts";
  const LOGFONTA* listed = fonts.GetFontInfo(western);
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->lfHeight, 90);
  EXPECT_EQ(listed->lfWeight, FW_NORMAL);

  EXPECT_EQ(fonts.SelectFont("DejaVu Sans", ANSI_CHARSET), western);
  Click(fonts, 260, 10);
  HWND list = nullptr;
  ASSERT_TRUE(Until([&] { return (list = FindWindow("ComboLBox", nullptr)) && Peer(list) && Peer(list)->IsShownOnScreen(); }))
      << "a click drops the list";
  // The chosen row is drawn navy with white text by the list itself.
  int navyTop = -1;
  ASSERT_TRUE(Until([&] {
    const wxImage image = wxtest::ScreenImage(Peer(list)->GetScreenRect());
    int navy = 0, white = 0;
    navyTop = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) {
        const COLORREF pixel = RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        if (pixel == kNavy && navyTop < 0) navyTop = y;
        navy += pixel == kNavy;
        white += pixel == RGB(255, 255, 255);
      }
    return navy > 100 && white > 100;
  }));
  EXPECT_TRUE(Picture("font-list-dropped", list));

  // A click on the row above chooses that entry and closes the list.
  const int row = static_cast<int>(fonts.GetItemHeight(0));
  ASSERT_GE(navyTop, row);
  simulator.MouseMove(Peer(list)->GetScreenPosition() + wxPoint(40, navyTop - row / 2));
  simulator.MouseClick();
  ASSERT_TRUE(Until([&] { return host.Count(kFonts, CBN_SELCHANGE) == 1 && !FindWindow("ComboLBox", nullptr); }));
  EXPECT_EQ(fonts.GetCurSel(), western - 1);
  EXPECT_STREQ(fonts.GetSelectedFontInfo()->lfFaceName, reinterpret_cast<const CFontEntry*>(fonts.GetItemData(western - 1))->GetLogFont().lfFaceName);
  EXPECT_TRUE(Picture("font-list-chosen"));
  fonts.DestroyWindow();
  EXPECT_EQ(fonts.GetSafeHwnd(), nullptr);
}

}  // namespace
