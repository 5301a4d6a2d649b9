// The toolkit's rich text editor panel on the display: text typed into it, formatted from the
// panel's own buttons with the pointer, saved as RTF and loaded back with the same formats, and
// an RTF file of another program read.
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "ControlScene.h"
#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CEditPanel.h"

namespace {

// As a word processor writes it: a font and a colour table, a style sheet and a generator the
// editor cannot show, a bold and a red word, a right-aligned second paragraph with an escaped
// byte and a Unicode character.
constexpr char kForeignRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}"
    "{\\f1\\fswiss\\fcharset0 DejaVu Serif;}}\n"
    "{\\colortbl ;\\red200\\green0\\blue0;}\n"
    "{\\stylesheet{\\s0 Normal;}}{\\*\\generator Another Writer 10.0;}\\viewkind4\\uc1\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs24\\lang9 Plain \\b bold\\b0  and \\cf1 red\\cf0 .\\par\n"
    "\\pard\\qr\\f1\\fs32 Caf\\'e9 \\u8364?\\par\n}\n";

class RichTextUiTest : public uitest::ControlScene {
 protected:
  void SetUp() override {
    uitest::ControlScene::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    configVariable.emplace("XDG_CONFIG_HOME", config.Path().c_str());  // after the desktop's own
    // The stored format the editor starts with, in a registry of the test's own.
    CTextSetting stored;
    stored.SetFontName("DejaVu Sans");
    stored.SetCharSet(ANSI_CHARSET);
    stored.SetFontSize(12);
    ASSERT_TRUE(host.Create(800, 440));
    panel = std::make_unique<CEditPanel>(&host);
    ASSERT_TRUE(panel->CreateInWindow(&host));
    panel->ShowWindow(SW_SHOW);
    Shown(host);
  }
  void TearDown() override {
    if (panel && panel->GetSafeHwnd()) panel->DestroyWindow();
    panel.reset();
    uitest::ControlScene::TearDown();
  }
  CWnd& Child(UINT id) { return *panel->GetDlgItem(static_cast<int>(id)); }
  void ClickButton(UINT id) {
    RECT rect{};
    Child(id).GetClientRect(&rect);
    Click(Child(id), rect.right / 2, rect.bottom / 2);
  }
  // The format of the characters [start, start + length).
  void Select(LONG start, LONG length) { panel->Select(start, length); }

  TempFolder config;
  std::optional<ScopedEnvironment> configVariable;
  StApplicationId application{kLustrexApplicationId};
  std::unique_ptr<CEditPanel> panel;
};

TEST_F(RichTextUiTest, TypedTextFormattedFromTheButtonsIsSavedAsRtfAndLoadsBackTheSame) {
  CStyledEdit& edit = panel->GetRichEditCtrl();
  Click(edit, 40, 20);
  ASSERT_TRUE(Until([&] { return GetFocus() == edit.GetSafeHwnd(); }));
  simulator.Text("Hello world");
  ASSERT_TRUE(Until([&] { return panel->GetText() == "Hello world"; }));
  // "world", selected from the keyboard, made bold and italic from the bar.
  for (int i = 0; i < 5; ++i) simulator.Char(WXK_LEFT, wxMOD_SHIFT);
  // Each key goes through the core before the widget moves, so the selection grows key by key.
  LONG start = -1;
  ASSERT_TRUE(Until([&] { return panel->GetTextFromCursor(start) == "world"; })) << panel->GetTextFromCursor(start);
  EXPECT_EQ(start, 6);
  ClickButton(CEditPanel::kBoldId);
  ASSERT_TRUE(Until([&] { return edit.GetBold(); }));
  ClickButton(CEditPanel::kItalicId);
  ASSERT_TRUE(Until([&] { return edit.GetItalic(); }));
  ClickButton(CEditPanel::kAlignCenterId);
  ASSERT_TRUE(Until([&] { return edit.GetCenterAlign(); }));
  EXPECT_EQ(GetFocus(), edit.GetSafeHwnd()) << "the text keeps the keyboard after each button";
  EXPECT_TRUE(Picture("rich-text-formatted"));
  // Clicking Bold again on the bold selection makes it plain, and back.
  ClickButton(CEditPanel::kBoldId);
  ASSERT_TRUE(Until([&] { return !edit.GetBold(); }));
  ClickButton(CEditPanel::kBoldId);
  ASSERT_TRUE(Until([&] { return edit.GetBold(); }));

  const std::string file = config.Path() + "greeting.rtf";
  ASSERT_TRUE(panel->Export(file.c_str(), true));
  std::stringstream saved;
  saved << std::ifstream(file).rdbuf();
  EXPECT_EQ(saved.str().rfind("{\\rtf", 0), 0u);
  EXPECT_NE(saved.str().find("\\qc"), std::string::npos);

  panel->Empty();
  ASSERT_TRUE(Until([&] { return panel->GetText().IsEmpty(); }));
  panel->Import(file.c_str());
  ASSERT_TRUE(Until([&] { return panel->GetText() == "Hello world"; }));
  Select(0, 5);
  EXPECT_FALSE(edit.GetBold());
  EXPECT_FALSE(edit.GetItalic());
  Select(6, 5);
  EXPECT_TRUE(edit.GetBold());
  EXPECT_TRUE(edit.GetItalic());
  EXPECT_TRUE(edit.GetCenterAlign());
  CString face;
  BYTE charSet = 1;
  ASSERT_TRUE(edit.GetFont(face, charSet));
  EXPECT_STREQ(face, "DejaVu Sans");
  EXPECT_EQ(charSet, ANSI_CHARSET);
  EXPECT_EQ(edit.GetSize(), 12);
  EXPECT_TRUE(Picture("rich-text-loaded"));
}

TEST_F(RichTextUiTest, AnotherProgramsRtfReadsWithTheFormatsTheEditorShows) {
  const std::string file = config.Path() + "letter.rtf";
  std::ofstream(file) << kForeignRtf;
  panel->Import(file.c_str());
  CStyledEdit& edit = panel->GetRichEditCtrl();
  ASSERT_TRUE(Until([&] { return panel->GetText().Find("Plain bold and red.") == 0; })) << panel->GetText();
  EXPECT_NE(panel->GetText().Find("Caf\xC3\xA9 \xE2\x82\xAC"), -1) << "the escaped byte and the Unicode character";
  Select(6, 4);
  EXPECT_TRUE(edit.GetBold());
  Select(0, 5);
  EXPECT_FALSE(edit.GetBold());
  EXPECT_EQ(edit.GetSize(), 12);
  EXPECT_TRUE(edit.GetLeftAlign());
  const int second = panel->GetText().Find("Caf");
  Select(second, 3);
  EXPECT_TRUE(edit.GetRightAlign());
  EXPECT_EQ(edit.GetSize(), 16);
  CString face;
  BYTE charSet = 1;
  ASSERT_TRUE(edit.GetFont(face, charSet));
  EXPECT_STREQ(face, "DejaVu Serif");
  // The bar shows the selection's format: the right-alignment button checked, the size 16.
  panel->UpdateControls();
  auto* right = dynamic_cast<CBitmapCheckBox*>(&Child(CEditPanel::kAlignRightId));
  auto* left = dynamic_cast<CBitmapCheckBox*>(&Child(CEditPanel::kAlignLeftId));
  ASSERT_TRUE(right && left);
  EXPECT_EQ(right->GetCheck(), 1);
  EXPECT_EQ(left->GetCheck(), 0);
  auto* sizes = dynamic_cast<CFontSizeCombo*>(&Child(CEditPanel::kSizesId));
  ASSERT_TRUE(sizes);
  EXPECT_EQ(sizes->GetSize(), 16);
  EXPECT_TRUE(Picture("rich-text-foreign"));
}

}  // namespace
