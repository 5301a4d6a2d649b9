// The rich text editors without a display: the styled edit's formats and data, and the stored
// format that one editor leaves and the next starts with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ControlHost.h"
#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CEditPane.h"
#include "uikit/CStyledEdit.h"
#include "uikit/CTextSetting.h"

namespace {

// A handle holding the text's bytes.
struct SData : CHandle {
  // Appends the characters without a terminating null, so the handle's size is exactly the text's
  // length.
  explicit SData(const std::string& text) {
    Append(reinterpret_cast<const unsigned char*>(text.data()), static_cast<ULONG>(text.size()));
  }
};

// Takes the length from the handle, because the bytes need not end in a null.
std::string Text(const CHandle& data) { return {reinterpret_cast<const char*>(data.GetBuffer()), data.GetSize()}; }

class RichTextEditingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Create(500, 300)); }
  // Members are destroyed in reverse order, so the host window goes while the application id and
  // the environment still stand.
  TestEnvironment environment;
  StApplicationId application{kLustrexApplicationId};
  uitest::CHost host;
};

TEST_F(RichTextEditingTest, DataWithTheRtfSignatureLoadsFormattedAndAnyOtherAsText) {
  CStyledEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_MULTILINE, {0, 0, 300, 100}, &host, 10078));
  // The requested WS_BORDER is traded for WS_EX_CLIENTEDGE during creation.
  EXPECT_FALSE(edit.GetStyle() & WS_BORDER);
  EXPECT_TRUE(edit.GetExStyle() & WS_EX_CLIENTEDGE) << "the border is the sunken edge";
  // The signature needs a sixth byte after "{\\rtf", is matched in lower case only, and counts
  // only at the start of the data.
  const struct {
    const char* data;
    const char* text;
    bool bold;
  } cases[] = {
      {"{\\rtf1 {\\b Bold}}", "Bold", true},
      {"{\\rtf", "{\\rtf", false},           // five bytes: text
      {"{\\rtf}", "", false},                // six: RTF
      {"{\\RTF1 {\\b x}}", "{\\RTF1 {\\b x}}", false},
      {"plain {\\b}", "plain {\\b}", false},
  };
  for (const auto& c : cases) {
    // One edit serves all the cases, so each SetData must also replace the text and format of the
    // case before.
    edit.SetData(SData(c.data));
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, c.text) << c.data;
    edit.SetSel(0, -1);
    EXPECT_EQ(edit.GetBold(), c.bold) << c.data;
  }
  edit.SetData(SData("One"));
  // "One" fills positions 0 to 2, so "Two" lies at 3 to 5 and SetSel(3, 6) picks out just the
  // italic part.
  edit.AppendData(SData("{\\rtf1 {\\i Two}}"), true);
  edit.AppendData(SData(" three"), false);
  CHandle out;
  edit.GetData(out, false);
  EXPECT_EQ(Text(out), "OneTwo three");
  edit.SetSel(3, 6);
  EXPECT_TRUE(edit.GetItalic());
  edit.SetSize(12, false);
  CHARFORMAT format{};
  edit.GetSelectionCharFormat(format);
  // A twip is a twentieth of a point: 12 * 20 = 240.
  EXPECT_EQ(format.yHeight, 240) << "twips";
  EXPECT_EQ(edit.GetSize(), 12);
  edit.GetData(out, true);
  EXPECT_EQ(Text(out).rfind("{\\rtf", 0), 0u);
}

TEST_F(RichTextEditingTest, MixedFacesHaveNoFontAndThePartlyBoldSelectionFollowsItsReading) {
  CStyledEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, {0, 0, 300, 100}, &host, 10078));
  // "ab" is in the first face and plain, "cd" in the second and bold, so a selection of all four
  // characters is mixed in both.
  edit.SetData(SData("{\\rtf1{\\fonttbl{\\f0\\fcharset0 DejaVu Sans;}{\\f1\\fcharset0 DejaVu Serif;}}\\f0 ab\\f1\\b cd}"));
  edit.SetSel(0, 2);
  CString face;
  BYTE charSet = 9;
  ASSERT_TRUE(edit.GetFont(face, charSet));
  EXPECT_STREQ(face, "DejaVu Sans");
  edit.SetSel(0, 4);
  EXPECT_FALSE(edit.GetFont(face, charSet)) << "two faces";
  // Which way a partly bold selection reads is left open; what counts is that setting the opposite
  // reaches every character. Each one is then selected alone, because a mixed selection could hide
  // one that was missed.
  const bool before = edit.GetBold();
  edit.SetBold(!before, false);
  for (LONG i = 0; i < 4; ++i) {
    edit.SetSel(i, i + 1);
    EXPECT_EQ(edit.GetBold(), !before) << i;
  }
}

TEST_F(RichTextEditingTest, AClosedEditorLeavesItsFormatForTheNext) {
  {
    CEditPane pane;
    ASSERT_TRUE(pane.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 480, 260, host, nullptr));
    CStyledEdit& edit = pane.GetRichEditCtrl();
    RECT placed{};
    edit.GetWindowRect(&placed);
    pane.ScreenToClient(&placed);
    // The edit keeps 4 pixels free at the left, right and bottom and 32 at the top: 480 - 4 = 476
    // and 260 - 4 = 256.
    EXPECT_EQ(placed.left, 4);
    EXPECT_EQ(placed.top, 32);
    EXPECT_EQ(placed.right, 476);
    EXPECT_EQ(placed.bottom, 256);
    edit.SetData(SData("Some text"));
    edit.SetSel(0, -1);
    edit.SetSize(14, false);
    edit.SetBold(true, false);
    // The format is expected in the settings once the window is destroyed, so this must come
    // before CTextSetting is read below.
    pane.DestroyWindow();
  }
  CTextSetting settings;
  EXPECT_EQ(settings.GetFontSize(), 14);
  EXPECT_TRUE(settings.GetBold());
  EXPECT_FALSE(settings.GetItalic());

  CEditPane next;
  ASSERT_TRUE(next.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 480, 260, host, nullptr));
  next.SetData(CHandle());
  CStyledEdit& edit = next.GetRichEditCtrl();
  EXPECT_EQ(edit.GetSize(), 14) << "empty data takes the stored format";
  EXPECT_TRUE(edit.GetBold());
  next.DestroyWindow();
}

TEST_F(RichTextEditingTest, TheTextSettingsDefaultsAndAFaceNoLongerInstalled) {
  CTextSetting settings;
  // These defaults show only where nothing is stored; the 14 points left by the test above must
  // not reach this one.
  EXPECT_STREQ(settings.GetFontName(), "Arial");
  EXPECT_EQ(settings.GetCharSet(), 0);
  EXPECT_EQ(settings.GetFontSize(), 12);
  EXPECT_EQ(settings.GetAlignment(), 1);
  // The settings object is still alive when the pane is created, so its setters must take effect
  // at once.
  settings.SetFontName("No Such Face");
  settings.SetFontSize(20);
  CEditPane pane;
  ASSERT_TRUE(pane.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 480, 260, host, nullptr));
  CStyledEdit& edit = pane.GetRichEditCtrl();
  edit.SetSel(0, -1);
  EXPECT_EQ(edit.GetSize(), 20) << "the other stored settings apply";
  CString face;
  BYTE charSet = 0;
  // Which face steps in depends on the fonts installed, so the test only rules out the missing one
  // and also accepts that no single face is reported.
  if (edit.GetFont(face, charSet)) {
    EXPECT_STRNE(face, "No Such Face");
  }
  pane.DestroyWindow();
}

}  // namespace
