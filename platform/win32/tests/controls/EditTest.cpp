/*
 * Drives single edit controls through window messages and checks the returned values, the
 * resulting text and the notices their parent hears. Each test makes its own controls with Make,
 * sends messages synchronously and reads the text back with TextOf. Steps within a test build on
 * one control's text, selection and undo state, so their order matters. The clipboard test also
 * carries text between three controls.
 */
#include "ControlFixture.h"

namespace {

using EditTest = ControlTest;

// Sends one WM_CHAR per byte. The unsigned char keeps bytes from 0x80 up positive, where a signed
// char would widen to a huge WPARAM.
void Type(HWND edit, const std::string& text) {
  for (unsigned char c : text) SendMessage(edit, WM_CHAR, c, 1);
}

TEST_F(EditTest, SelectionReplacementLimitAndUndo) {
  HWND edit = Make(WC_EDIT, ES_AUTOHSCROLL, "Lustrex", 10037);
  const SNotice change = Command(10037, EN_CHANGE);
  const SNotice update = Command(10037, EN_UPDATE);
  // The rows run on one control and depend on each other. Replacing 2..5 of the seven characters
  // gives "Lu--ex" with the caret at 4, and undo brings back all seven. With the limit at 9 only
  // "ab" of "abcdef" still fits, so EN_MAXTEXT follows the usual two notices.
  Run(edit, {
                {"no selection at first", EM_GETSEL, 0, LPARAM{0}, MAKELRESULT(0, 0), {}},
                {"select to the end", EM_SETSEL, 3, LPARAM{-1}, 0, {}},
                {"reads ordered ends", EM_GETSEL, 0, LPARAM{0}, MAKELRESULT(3, 7), {}},
                {"ends given backwards", EM_SETSEL, 5, LPARAM{2}, 0, {}},
                {"are ordered", EM_GETSEL, 0, LPARAM{0}, MAKELRESULT(2, 5), {}},
                {"replace", EM_REPLACESEL, TRUE, "--", 0, {update, change}},
                {"caret after the text", EM_GETSEL, 0, LPARAM{0}, MAKELRESULT(4, 4), {}},
                {"modified", EM_GETMODIFY, 0, LPARAM{0}, TRUE, {}},
                {"can undo", EM_CANUNDO, 0, LPARAM{0}, TRUE, {}},
                {"undo", EM_UNDO, 0, LPARAM{0}, TRUE, {update, change}},
                {"limit", EM_LIMITTEXT, 9, LPARAM{0}, 0, {}},
                {"reads back", EM_GETLIMITTEXT, 0, LPARAM{0}, 9, {}},
                {"caret to the end", EM_SETSEL, 7, LPARAM{7}, 0, {}},
                {"a text cut to the limit", EM_REPLACESEL, FALSE, "abcdef", 0, {update, change, Command(10037, EN_MAXTEXT)}},
                {"length", WM_GETTEXTLENGTH, 0, LPARAM{0}, 9, {}},
                {"set text", WM_SETTEXT, 0, "x", TRUE, {update, change}},
                {"forgets the undo", EM_CANUNDO, 0, LPARAM{0}, FALSE, {}},
                {"single line wants chars", WM_GETDLGCODE, 0, LPARAM{0}, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS, {}},
            });
  EXPECT_EQ(TextOf(edit), "x");
}

TEST_F(EditTest, TypingFollowsTheStyles) {
  const struct {
    DWORD style;
    const char* typed;
    const char* text;
  } cases[] = {
      {0, "ab\bc", "ac"},
      {ES_NUMBER, "1a2", "12"},
      {ES_UPPERCASE, "mpeg", "MPEG"},
      {ES_READONLY, "abc", ""},
      {0, "a\rb", "ab"},
      {ES_MULTILINE | ES_WANTRETURN, "a\rb", "a\r\nb"},
      {ES_MULTILINE | ES_WANTRETURN, "a\r\b", "a"},
  };
  // Each case gets a fresh control, so neither text nor style carries over. The "\r\b" case shows
  // that Backspace removes the whole "\r\n" pair, leaving "a" and no stray "\r".
  for (const auto& c : cases) {
    HWND edit = Make(WC_EDIT, c.style);
    Type(edit, c.typed);
    EXPECT_EQ(TextOf(edit), c.text) << c.typed;
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, PositionsStayBetweenCharactersAndLinesAreCounted) {
  // Positions count bytes: the first letter takes 0 and 1, "t" is 2, the second letter 3 and 4,
  // the line break 5 and 6.
  HWND edit = Make(WC_EDIT, ES_MULTILINE, "\xC3\xA9t\xC3\xA9\r\nline two\r\n");
  SendMessage(edit, EM_SETSEL, 1, 4);  // both ends inside a two-byte letter
  DWORD start = 9, end = 9;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
  // The caret stands behind the second two-byte letter. Removing bytes 3 and 4 moves the start of
  // the next line from 7 to 5, which the line queries below rely on.
  SendMessage(edit, EM_SETSEL, 5, 5);
  SendMessage(edit, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(TextOf(edit), "\xC3\xA9t\r\nline two\r\n") << "Backspace takes a whole character";
  // The closing line break opens an empty third line, which counts.
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
  // EM_LINELENGTH takes a character position, not a line number: 5 is the first position of "line
  // two".
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 5, 0), 8);
  EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 7, 0), 1);
  EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 5, 0), -1);
  // EM_GETLINE reads the buffer's capacity from its first WORD and adds no terminator, so the
  // result is compared by length.
  char line[16] = {};
  *reinterpret_cast<WORD*>(line) = 4;
  EXPECT_EQ(SendMessage(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 4);
  EXPECT_EQ(std::string(line, 4), "line");
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0) << "Enter stays the dialog's";
}

TEST_F(EditTest, CutCopyPasteAndClearGoThroughTheClipboard) {
  HWND from = Make(WC_EDIT, 0, "Convert from", 1);
  HWND to = Make(WC_EDIT, 0, "", 2);
  HWND locked = Make(WC_EDIT, ES_READONLY, "fixed", 3);
  // Position 8 is just behind the space, and -1 selects to the end, so "from" is cut.
  SendMessage(from, EM_SETSEL, 8, -1);
  SendMessage(from, WM_CUT, 0, 0);
  EXPECT_EQ(TextOf(from), "Convert ");
  SendMessage(to, WM_PASTE, 0, 0);
  SendMessage(to, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(to), "fromfrom");
  SendMessage(locked, EM_SETSEL, 0, -1);
  SendMessage(locked, WM_CUT, 0, 0);
  SendMessage(locked, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(locked), "fixed") << "read-only texts do not change";
  // Copying works on a read-only control and replaces "from" on the clipboard. Pasting over 0..4
  // of "fromfrom" then gives "fixedfrom".
  SendMessage(locked, WM_COPY, 0, 0);
  SendMessage(to, EM_SETSEL, 0, 4);
  SendMessage(to, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(to), "fixedfrom");
  SendMessage(to, EM_SETSEL, 0, -1);
  SendMessage(to, WM_CLEAR, 0, 0);
  EXPECT_EQ(TextOf(to), "");
  EXPECT_TRUE(SendMessage(to, EM_CANUNDO, 0, 0));
}

TEST_F(EditTest, DialogItemTextsAndNumbers) {
  Make(WC_EDIT, 0, "", 1036);
  EXPECT_TRUE(SetDlgItemInt(parent, 1036, static_cast<UINT>(-12), TRUE));
  char text[8];
  EXPECT_EQ(GetDlgItemText(parent, 1036, text, sizeof text), 3u);
  EXPECT_STREQ(text, "-12");
  // The last case is 2^32, one more than a UINT holds, so it must fail and not wrap to a
  // successful 0.
  const struct {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  } cases[] = {
      {" 720 ", FALSE, TRUE, 720}, {"-5", TRUE, TRUE, static_cast<UINT>(-5)}, {"-5", FALSE, FALSE, 0},
      {"12a", FALSE, FALSE, 0},    {"", FALSE, FALSE, 0},                     {"4294967296", FALSE, FALSE, 0},
  };
  for (const auto& c : cases) {
    SetDlgItemText(parent, 1036, c.text);
    // Neither TRUE nor FALSE, so the check below also proves that the call wrote the flag.
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(parent, 1036, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  // The buffer still holds "-12" here, so the empty string shows that a missing control clears it.
  EXPECT_EQ(GetDlgItemText(parent, 999, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");
}

}  // namespace
