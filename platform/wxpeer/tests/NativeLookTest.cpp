/*
 * Checks that tips, colours, borders and text formats set through Win32 messages show in the
 * wxWidgets widgets. Tips and colours are read from the widget itself, while borders are judged
 * from pixels on the screen, so that test first runs a message loop until the frame has painted.
 * The rich edit test also goes the other way: it writes into the widget, then reads the text and
 * its bold ranges back from the native control.
 */
#include <string>
#include <utility>
#include <vector>

#include "WxTest.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace {

using wxtest::As;
using wxtest::Control;

using NativeLookTest = wxtest::WxTest;

// No tip and an empty tip both give an empty string, so the tests compare with "" for either. The
// window must have its peer by now.
wxString TipOf(HWND window) {
  const wxToolTip* tip = As<wxWindow>(window)->GetToolTip();
  return tip ? tip->GetTip() : wxString();
}

// Owner and id together identify a tool, so a second call with the same two handles names the one
// already added, as the update and delete messages need. TTF_IDISHWND makes the id a window
// handle. The structure only points at the text, which must outlive it.
TOOLINFO Tool(HWND owner, HWND window, LPCSTR text) {
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = const_cast<LPSTR>(text);
  return tool;
}

TEST_F(NativeLookTest, TheToolsOfATooltipControlBecomeTheWidgetsTips) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW, 40, 40, 320, 200);
  HWND convert = Control(WC_BUTTON, "Convert", BS_PUSHBUTTON, 1, 10, 10, 90, 26, frame);
  HWND drawn = Control("PeerScene", "", 0, 2, 110, 10, 40, 40, frame);
  HWND tips = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, frame, nullptr, nullptr, nullptr);
  TOOLINFO button = Tool(frame, convert, "Convert video files");
  SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&button));
  TOOLINFO area{};
  area.cbSize = sizeof area;
  // Without TTF_IDISHWND the tool is a rectangle in its owner's client area; here it covers the
  // whole 40 x 40 window.
  area.hwnd = drawn;
  area.uId = 1;
  area.rect = RECT{0, 0, 40, 40};
  area.lpszText = const_cast<LPSTR>("Pick a window");
  SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&area));
  ShowWindow(frame, SW_SHOW);  // the peers come now, and take the tips
  ASSERT_TRUE(dynamic_cast<wxButton*>(As<wxWindow>(convert)));
  EXPECT_EQ(TipOf(convert), "Convert video files");
  EXPECT_EQ(TipOf(drawn), "Pick a window") << "a drawn window's peer takes its rectangle's tool";

  TOOLINFO renamed = Tool(frame, convert, "Convert the list");
  SendMessage(tips, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&renamed));
  EXPECT_EQ(TipOf(convert), "Convert the list");
  // Deactivating hides the tips but keeps the tools, so the updated text returns with TRUE.
  SendMessage(tips, TTM_ACTIVATE, FALSE, 0);
  EXPECT_EQ(TipOf(convert), "");
  SendMessage(tips, TTM_ACTIVATE, TRUE, 0);
  EXPECT_EQ(TipOf(convert), "Convert the list");
  SendMessage(tips, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&renamed));
  EXPECT_EQ(TipOf(convert), "");
  EXPECT_EQ(TipOf(drawn), "Pick a window");
  DestroyWindow(tips);
  EXPECT_EQ(TipOf(drawn), "") << "the tips go with their control";
}

TEST_F(NativeLookTest, TheParentsControlColoursReachTheWidgets) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 200);
  bool answering = true;
  HBRUSH cream = CreateSolidBrush(RGB(251, 251, 236));
  // The answer has two halves: the text colour is left in the device context and the background is
  // the returned brush. Zero means no answer. It is set before the labels exist, so their first
  // query finds it.
  handlers[WM_CTLCOLORSTATIC] = [&](HWND, WPARAM dc, LPARAM control) -> LRESULT {
    if (!answering || GetDlgCtrlID(reinterpret_cast<HWND>(control)) != 1001) return 0;
    SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
    SetTextColor(reinterpret_cast<HDC>(dc), RGB(200, 0, 0));
    return reinterpret_cast<LRESULT>(cream);
  };
  HWND time = Control(WC_STATIC, "00:00:00", SS_LEFT, 1001, 10, 10, 100, 16, frame);
  HWND other = Control(WC_STATIC, "Length", SS_LEFT, 1002, 10, 40, 100, 16, frame);
  ASSERT_TRUE(dynamic_cast<wxStaticText*>(As<wxWindow>(time)));
  EXPECT_EQ(As<wxWindow>(time)->GetForegroundColour(), wxColour(200, 0, 0));
  EXPECT_EQ(As<wxWindow>(time)->GetBackgroundColour(), wxColour(251, 251, 236));
  EXPECT_FALSE(As<wxWindow>(other)->UseBgCol()) << "a parent that does not answer leaves the desktop's colours";
  EXPECT_FALSE(As<wxWindow>(other)->UseForegroundColour());

  answering = false;
  // No message loop runs between this and the checks, so the parent's new answer has to be in
  // effect without one.
  InvalidateRect(time, nullptr, TRUE);
  EXPECT_FALSE(As<wxWindow>(time)->UseBgCol());
  EXPECT_FALSE(As<wxWindow>(time)->UseForegroundColour());
  DeleteObject(cream);
}

// A text control's border is drawn round its text: each side of it shows on the screen, in
// colours other than the face inside it; a static without one shows the face at its edges.
TEST_F(NativeLookTest, AStaticsBorderIsDrawnRoundItsText) {
  struct SLabel {
    const char* name;
    DWORD style;
    bool bordered;
  };
  const std::vector<SLabel> labels = {
      {"plain", SS_CENTER, false},
      {"WS_BORDER", SS_CENTER | WS_BORDER, true},
      {"SS_SUNKEN", SS_CENTER | SS_SUNKEN, true},
  };
  HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 360, 60 + 30 * static_cast<int>(labels.size()));
  std::vector<HWND> controls;
  // The count before each push gives the id and the row: 1001 at y = 20, 1002 at 50, 1003 at 80.
  for (const SLabel& label : labels)
    controls.push_back(Control(WC_STATIC, "Setting", label.style, 1001 + static_cast<int>(controls.size()), 20,
                               20 + 30 * static_cast<int>(controls.size()), 240, 22, frame));
  HWND probe = Create(WS_CHILD | WS_VISIBLE, 320, 10, 20, 20, frame);
  OnFirstPaint(probe, [] { PostQuitMessage(0); });
  ASSERT_EQ(Run(frame), 0);
  ASSERT_TRUE(SaveScreenshotAfterRepaint(probe, Peer(frame)->GetParent()->GetScreenRect(), "static-borders"));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i].name);
    RECT rect{};
    GetWindowRect(controls[i], &rect);
    const wxImage shot = wxtest::ScreenImage(wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    const int w = shot.GetWidth(), h = shot.GetHeight();
    const auto pixel = [&](int x, int y) { return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)); };
    // The text is in the middle: the face shows a sixth of the way in, half-way down.
    const wxColour face = pixel(w / 6, h / 2);
    const std::vector<std::pair<const char*, wxPoint>> sides = {
        {"top", {w / 2, 0}}, {"bottom", {w / 2, h - 1}}, {"left", {0, h / 2}}, {"right", {w - 1, h / 2}}};
    for (const auto& [side, at] : sides)
      EXPECT_EQ(pixel(at.x, at.y) != face, labels[i].bordered) << side << " edge, face " << face.GetAsString();
    int inked = 0;  // the text shows inside
    // Two rows at the top and bottom are left out so that a border is not counted as text. At 240
    // x 22 the scan covers x 80 to 159 and y 2 to 19.
    for (int x = w / 3; x < 2 * w / 3; ++x)
      for (int y = 2; y < h - 2; ++y) inked += pixel(x, y) != face;
    EXPECT_GT(inked, 20);
  }
}

bool BoldAt(wxTextCtrl* edit, long position) {
  wxTextAttr style;
  edit->GetStyle(position, style);
  return style.GetFontWeight() == wxFONTWEIGHT_BOLD;
}

// Selects the range in the core and leaves it selected, so the earlier selection is lost. CFM_BOLD
// stays in the mask only when the whole range agrees, so a partly bold range gives false, as a
// plain one does.
bool CoreBold(HWND edit, LONG from, LONG to) {
  CHARRANGE range{from, to};
  SendMessage(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  SendMessage(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD);
}

TEST_F(NativeLookTest, ARichEditShowsItsFormatsAndTypingKeepsThem) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 240);
  HWND rich = Control(RICHEDIT_CLASS, "", ES_MULTILINE | ES_WANTRETURN | WS_BORDER, 10078, 10, 10, 380, 160, frame);
  auto* edit = dynamic_cast<wxTextCtrl*>(As<wxWindow>(rich));
  ASSERT_TRUE(edit);
  SetWindowText(rich, "Bold and plain\r\nCentred");
  // The range is half open: 0 to 4 covers the four letters of "Bold".
  CHARRANGE first{0, 4};
  SendMessage(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
  CHARFORMAT bold{};
  bold.cbSize = sizeof bold;
  bold.dwMask = CFM_BOLD;
  bold.dwEffects = CFE_BOLD;
  SendMessage(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bold));
  // An empty selection is enough, since alignment applies to the whole paragraph around it.
  // Position 17 is inside "Centred" whether the line break counts as one character or two (start
  // at 15 or 16).
  CHARRANGE second{17, 17};
  SendMessage(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&second));
  PARAFORMAT centred{};
  centred.cbSize = sizeof centred;
  centred.dwMask = PFM_ALIGNMENT;
  centred.wAlignment = PFA_CENTER;
  SendMessage(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&centred));
  SendMessage(rich, EM_SETBKGNDCOLOR, 0, RGB(251, 251, 236));

  EXPECT_TRUE(BoldAt(edit, 1));
  EXPECT_FALSE(BoldAt(edit, 6));
  EXPECT_EQ(edit->GetBackgroundColour(), wxColour(251, 251, 236));
  Settle(frame);  // laid out, so that characters have their places
  EXPECT_LT(edit->PositionToCoords(0).x, 20) << "the first line is left-aligned";
  EXPECT_GT(edit->PositionToCoords(16).x, 100) << "the second is centred";

  // The first line has 14 characters, so this is its end, just before the line break.
  edit->SetInsertionPoint(14);
  edit->WriteText("!");  // as the user types: the widget announces its new text
  EXPECT_EQ(wxtest::WxTest::TextOf(rich), "Bold and plain!\r\nCentred");
  EXPECT_TRUE(CoreBold(rich, 0, 4)) << "the user's change replaced only what changed";
  EXPECT_FALSE(CoreBold(rich, 5, 9));
}

}  // namespace
