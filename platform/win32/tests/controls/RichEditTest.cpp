/*
 * Drives real rich edit controls through window messages and checks character formats, paragraph
 * alignment, notifications and plain-text streaming. The tests set a selection first, because most
 * format messages act on it, and then read the state back through the same selection. Offsets
 * count both bytes of a line break. Streaming runs through callbacks that find their SStream
 * through the cookie.
 */
#include "ControlFixture.h"

namespace {

using RichEditTest = ControlTest;

// The mask names bold in both cases; with only the effect bit cleared and no mask bit, the control
// would leave the text as it is instead of turning bold off.
CHARFORMAT Bold(bool on) {
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_BOLD;
  format.dwEffects = on ? CFE_BOLD : 0;
  return format;
}

// On return dwMask holds the attributes on which the whole selection agrees, so an effect bit
// means something only when its mask bit is set.
CHARFORMAT SelectionFormat(HWND edit) {
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  SendMessage(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

TEST_F(RichEditTest, FormatsBelongToCharactersAndMixedSelectionsSayWhatDiffers) {
  HWND edit = Make(RICHEDIT_CLASS, ES_MULTILINE, "plain bold", 10078);
  // The end is exclusive: 6 to 10 covers the four letters of "bold".
  CHARRANGE bold{6, 10};
  SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&bold));
  CHARFORMAT on = Bold(true);
  SendMessage(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&on));
  EXPECT_EQ(SelectionFormat(edit).dwEffects & CFE_BOLD, CFE_BOLD);
  EXPECT_EQ(SelectionFormat(edit).dwMask & CFM_BOLD, CFM_BOLD);

  // Characters 3 to 8 are "in bo", which crosses the start of the bold text at 6.
  SendMessage(edit, EM_SETSEL, 3, 8);  // plain and bold
  EXPECT_EQ(SelectionFormat(edit).dwMask & CFM_BOLD, 0u) << "the selection is mixed";
  EXPECT_EQ(SelectionFormat(edit).dwMask & CFM_SIZE, CFM_SIZE) << "the size agrees";

  SendMessage(edit, EM_SETSEL, 10, 10);  // typing after bold text writes bold
  SendMessage(edit, WM_CHAR, '!', 1);
  // The typed '!' is at offset 10, so 6 to 11 is "bold!"; a plain '!' would make the selection
  // mixed and clear the mask bit.
  SendMessage(edit, EM_SETSEL, 6, 11);
  EXPECT_EQ(SelectionFormat(edit).dwMask & CFM_BOLD, CFM_BOLD);
  EXPECT_EQ(SelectionFormat(edit).dwEffects & CFE_BOLD, CFE_BOLD);

  // The selection is empty on purpose: SCF_ALL has to reach the whole text without its help.
  SendMessage(edit, EM_SETSEL, 0, 0);
  CHARFORMAT off = Bold(false);
  SendMessage(edit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&off));
  SendMessage(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(SelectionFormat(edit).dwEffects & CFE_BOLD, 0u);
  EXPECT_EQ(SelectionFormat(edit).dwMask & CFM_BOLD, CFM_BOLD);
}

TEST_F(RichEditTest, ParagraphsKeepTheirAlignment) {
  HWND edit = Make(RICHEDIT_CLASS, ES_MULTILINE, "one\r\ntwo\r\nthree");
  // "two" covers offsets 5 to 7 and "three" starts at 10, so a caret at 6 picks the middle
  // paragraph without selecting text.
  SendMessage(edit, EM_SETSEL, 6, 6);
  PARAFORMAT centre{};
  centre.cbSize = sizeof centre;
  centre.dwMask = PFM_ALIGNMENT;
  centre.wAlignment = PFA_CENTER;
  SendMessage(edit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&centre));
  // Moves the caret to the position as a side effect, so a test that needs another selection must
  // set it again afterwards.
  auto alignmentAt = [edit](int position) {
    SendMessage(edit, EM_SETSEL, position, position);
    PARAFORMAT format{};
    format.cbSize = sizeof format;
    SendMessage(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    return format.wAlignment;
  };
  EXPECT_EQ(alignmentAt(0), PFA_LEFT);
  EXPECT_EQ(alignmentAt(6), PFA_CENTER);
  EXPECT_EQ(alignmentAt(11), PFA_LEFT);

  // Lines made and removed above a paragraph leave it its alignment.
  SendMessage(edit, EM_SETSEL, 3, 3);
  // The insertion is 2 + 3 + 2 + 5 = 12 bytes long, which moves the start of "two" from 5 to 17.
  SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\nnew\r\nlines"));
  EXPECT_EQ(alignmentAt(0), PFA_LEFT);
  EXPECT_EQ(alignmentAt(5), PFA_LEFT) << "a new line takes the alignment of the line it came from";
  EXPECT_EQ(alignmentAt(17), PFA_CENTER) << "\"two\" moved down with its alignment";
  // Offsets 3 to 15 are exactly the 12 inserted bytes; clearing them puts "two" back at 5 and
  // "three" at 10.
  SendMessage(edit, EM_SETSEL, 3, 15);
  SendMessage(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(alignmentAt(0), PFA_LEFT);
  EXPECT_EQ(alignmentAt(5), PFA_CENTER);
  EXPECT_EQ(alignmentAt(10), PFA_LEFT);
}

TEST_F(RichEditTest, NotificationsFollowTheEventMask) {
  // The rows build on each other: nothing is reported until the mask is set, and setting the
  // selection it already has stays silent even with the mask on.
  HWND edit = Make(RICHEDIT_CLASS, 0, "", 10078);
  Run(edit, {
                {"no mask: no change notice", WM_SETTEXT, 0, "a", TRUE, {}},
                {"mask", EM_SETEVENTMASK, 0, LPARAM{ENM_CHANGE | ENM_SELCHANGE}, 0, {}},
                {"change and selection", EM_REPLACESEL, 0, "b",
                 0, {Command(10078, EN_CHANGE), Notify(10078, EN_SELCHANGE)}},
                {"selection only", EM_SETSEL, 0, LPARAM{1}, 0, {Notify(10078, EN_SELCHANGE)}},
                {"same selection: nothing", EM_SETSEL, 0, LPARAM{1}, 0, {}},
                {"the mask reads back", EM_GETEVENTMASK, 0, LPARAM{0}, ENM_CHANGE | ENM_SELCHANGE, {}},
            });
}

// Backs an EDITSTREAM with a string. The cookie carries a pointer to this object, so it must
// outlive the SendMessage call that streams.
struct SStream {
  std::string text;
  std::size_t at = 0;
  static DWORD Read(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done) {
    auto* stream = reinterpret_cast<SStream*>(cookie);
    // Hands out at most what is left; once at reaches the end, n is 0, which tells the control
    // that the stream is over.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), stream->text.size() - stream->at);
    std::copy_n(stream->text.data() + stream->at, n, buffer);
    stream->at += n;
    *done = static_cast<LONG>(n);
    return 0;
  }
  static DWORD Write(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done) {
    reinterpret_cast<SStream*>(cookie)->text.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(size));
    *done = size;
    return 0;
  }
};

TEST_F(RichEditTest, StreamsCarryPlainTextAndRefuseFormatsTheyDoNotKnow) {
  HWND edit = Make(RICHEDIT_CLASS, ES_MULTILINE);
  // The text is 10000 + 3 = 10003 bytes, and the distinct tail shows whether the last piece
  // arrived.
  SStream in{std::string(10000, 'x') + "end"};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&in), 0, &SStream::Read};
  EXPECT_EQ(SendMessage(edit, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream)), 10003);
  SStream out;
  EDITSTREAM back{reinterpret_cast<DWORD_PTR>(&out), 0, &SStream::Write};
  EXPECT_EQ(SendMessage(edit, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&back)), 10003);
  EXPECT_EQ(out.text, in.text);
  SStream wide{"x"};
  EDITSTREAM refused{reinterpret_cast<DWORD_PTR>(&wide), 0, &SStream::Read};
  constexpr WPARAM kUtf16Text = 0x0010;
  EXPECT_EQ(SendMessage(edit, EM_STREAMIN, kUtf16Text, reinterpret_cast<LPARAM>(&refused)), 0);
  EXPECT_NE(refused.dwError, 0u);
  EXPECT_EQ(GetWindowTextLength(edit), 10003) << "a refused stream changes nothing";
  char part[8];
  // An end of -1 means the end of the text, so the range holds 3 characters, which fit in part
  // with their terminator.
  TEXTRANGE range{{10000, -1}, part};
  EXPECT_EQ(SendMessage(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)), 3);
  EXPECT_STREQ(part, "end");
}

}  // namespace
