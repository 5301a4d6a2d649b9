#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "WxTest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using wxtest::As;
using wxtest::Control;

using NativeControlsTest = wxtest::WxTest;

struct SCommand {
  int id;
  int code;
  bool operator==(const SCommand&) const = default;
};

// A user's choice as the widget announces it.
void Announce(wxWindow* widget, wxEventType type, int selection) {
  wxCommandEvent event(type, widget->GetId());
  event.SetEventObject(widget);
  event.SetInt(selection);
  widget->ProcessWindowEvent(event);
}

TEST_F(NativeControlsTest, ControlsBecomeWidgetsThatFollowTheCoreAndReportTheUser) {
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 320);
  std::vector<SCommand> commands;
  handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return 0;
  };
  HWND button = Control(WC_BUTTON, "&Browse...", BS_PUSHBUTTON, 1, 10, 10, 80, 24, top);
  HWND check = Control(WC_BUTTON, "Apply to All", BS_AUTOCHECKBOX, 2, 100, 10, 120, 20, top);
  HWND label = Control(WC_STATIC, "Timecode", SS_RIGHT, 3, 230, 10, 80, 16, top);
  HWND edit = Control(WC_EDIT, "", WS_BORDER, 4, 10, 40, 150, 22, top);
  HWND list = Control(WC_COMBOBOX, "", CBS_DROPDOWNLIST, 5, 170, 40, 150, 100, top);
  HWND files = Control(WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER, 6, 10, 70, 150, 80, top);
  HWND bar = Control(PROGRESS_CLASS, "", 0, 7, 170, 70, 150, 12, top);
  HWND slider = Control(TRACKBAR_CLASS, "", 0, 8, 170, 90, 150, 24, top);
  HWND report = Control(WC_LISTVIEW, "", LVS_REPORT | WS_BORDER, 9, 10, 160, 300, 100, top);
  HWND drawn = Control(WC_BUTTON, "", BS_OWNERDRAW, 10, 330, 10, 20, 20, top);
  ASSERT_TRUE(As<wxButton>(button));
  ASSERT_TRUE(As<wxCheckBox>(check));
  ASSERT_TRUE(As<wxStaticText>(label));
  ASSERT_TRUE(As<wxTextCtrl>(edit));
  ASSERT_TRUE(As<wxChoice>(list));
  ASSERT_TRUE(As<wxListBox>(files));
  ASSERT_TRUE(As<wxGauge>(bar));
  ASSERT_TRUE(As<wxSlider>(slider));
  EXPECT_FALSE(As<wxListCtrl>(report)) << "report lists draw themselves";
  EXPECT_TRUE(GetWindowPeer(report));
  EXPECT_FALSE(As<wxButton>(drawn)) << "owner-drawn buttons stay drawn";
  EXPECT_TRUE(GetWindowPeer(drawn));

  SetWindowText(edit, "/videos/out");
  EXPECT_EQ(As<wxTextCtrl>(edit)->GetValue(), "/videos/out");
  SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(As<wxCheckBox>(check)->IsChecked());
  for (const char* item : {"AVI - Audio Video Interleave", "WMV - Windows Media Video"})
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessage(list, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(As<wxChoice>(list)->GetCount(), 2u);
  EXPECT_EQ(As<wxChoice>(list)->GetSelection(), 1);
  SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a.avi"));
  SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b.mpg"));
  EXPECT_EQ(As<wxListBox>(files)->GetCount(), 2u);
  SendMessage(bar, PBM_SETPOS, 40, 0);
  EXPECT_EQ(As<wxGauge>(bar)->GetValue(), 40);
  SendMessage(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
  SendMessage(slider, TBM_SETPOS, TRUE, 25);
  EXPECT_EQ(As<wxSlider>(slider)->GetMax(), 50);
  EXPECT_EQ(As<wxSlider>(slider)->GetValue(), 25);

  commands.clear();
  Announce(As<wxCheckBox>(check), wxEVT_CHECKBOX, 0);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "the core's check box toggled";
  EXPECT_FALSE(As<wxCheckBox>(check)->IsChecked());
  As<wxChoice>(list)->SetSelection(0);
  Announce(As<wxChoice>(list), wxEVT_CHOICE, 0);
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 0);
  As<wxListBox>(files)->SetSelection(1);
  Announce(As<wxListBox>(files), wxEVT_LISTBOX, 1);
  EXPECT_EQ(SendMessage(files, LB_GETCURSEL, 0, 0), 1);
  As<wxTextCtrl>(edit)->SetValue("/videos/new");  // as typing does: with its text event
  EXPECT_EQ(wxtest::WxTest::TextOf(edit), "/videos/new");
  EXPECT_EQ(commands, (std::vector<SCommand>{{2, BN_CLICKED}, {5, CBN_SELCHANGE}, {6, LBN_SELCHANGE},
                                             {4, EN_UPDATE}, {4, EN_CHANGE}}));

  As<wxTextCtrl>(edit)->SetSelection(8, 11);  // the user selects "new"
  wxKeyEvent released(wxEVT_KEY_UP);
  released.SetEventObject(As<wxTextCtrl>(edit));
  As<wxTextCtrl>(edit)->ProcessWindowEvent(released);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELRESULT(8, 11)) << "the core's selection follows";
  SendMessage(edit, EM_SETSEL, 0, -1);  // as a Tab into the field does
  long from = -1, to = -1;
  As<wxTextCtrl>(edit)->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 11) << "and the widget's the core's";
}

TEST_F(NativeControlsTest, SyntheticClicksAndTypingChangeTheWidgetsAndArriveAsNotifications) {
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 200);
  HWND check = Control(WC_BUTTON, "Stereo", BS_AUTOCHECKBOX | WS_TABSTOP, 2, 20, 20, 120, 24, top);
  HWND edit = Control(WC_EDIT, "", WS_BORDER | WS_TABSTOP, 4, 20, 60, 200, 28, top);
  HWND button = Control(WC_BUTTON, "Convert", BS_PUSHBUTTON | WS_TABSTOP, 1, 20, 110, 100, 30, top);
  std::vector<SCommand> commands;
  wxUIActionSimulator simulator;
  const auto clickOn = [&](HWND window) {
    const wxRect rect = static_cast<wxWindow*>(GetWindowPeer(window))->GetScreenRect();
    simulator.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
    simulator.MouseClick();
  };
  // Each step once the notice of the one before has come: the check box clicked, the field
  // focused by its click, the third letter typed.
  struct SStep {
    SCommand awaited;
    int times;
    std::function<void()> act;
  };
  const std::vector<SStep> steps = {
      {{2, BN_CLICKED}, 1, [&] { clickOn(edit); }},
      {{4, EN_SETFOCUS}, 1, [&] { simulator.Text("mp3"); }},
      {{4, EN_CHANGE}, 3, [&] { clickOn(button); }},
  };
  std::size_t next = 0;
  handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    const SCommand heard{LOWORD(wParam), HIWORD(wParam)};
    commands.push_back(heard);
    if (heard == SCommand{1, BN_CLICKED}) PostQuitMessage(0);
    if (next < steps.size() && heard == steps[next].awaited &&
        std::count(commands.begin(), commands.end(), heard) == steps[next].times)
      PostMessage(top, wxtest::WM_TEST, 0, 0);  // the input comes after the notice is handled
    return 0;
  };
  handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    steps[next++].act();
    return 0;
  };
  // The first paint of a child of the window: it is on the screen.
  OnFirstPaint(Create(WS_CHILD | WS_VISIBLE, 360, 20, 20, 20, top), [&] { clickOn(check); });
  EXPECT_EQ(Run(top), 0);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(As<wxCheckBox>(check)->IsChecked());
  EXPECT_EQ(wxtest::WxTest::TextOf(edit), "mp3");
  EXPECT_EQ(GetFocus(), button) << "the core's focus follows the clicks";
  const auto count = [&](SCommand wanted) { return std::count(commands.begin(), commands.end(), wanted); };
  EXPECT_EQ(count({2, BN_CLICKED}), 1);
  EXPECT_EQ(count({4, EN_CHANGE}), 3);
  EXPECT_EQ(count({1, BN_CLICKED}), 1);
}

}  // namespace

namespace {

// Radio buttons show the core's checks: automatic ones in the groups WS_GROUP starts, the others
// exactly as the program sets them, after the program's changes and after real clicks alike.
TEST_F(NativeControlsTest, RadioButtonsShowTheCoresChecksInTheirGroups) {
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 260);
  const DWORD autoRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
  const std::vector<HWND> radios = {
      Control(WC_BUTTON, "NTSC", autoRadio | WS_GROUP, 1, 20, 20, 120, 24, top),
      Control(WC_BUTTON, "PAL", autoRadio, 2, 20, 50, 120, 24, top),
      Control(WC_BUTTON, "SECAM", autoRadio, 3, 20, 80, 120, 24, top),
      Control(WC_BUTTON, "4:3", autoRadio | WS_GROUP, 4, 200, 20, 120, 24, top),
      Control(WC_BUTTON, "16:9", autoRadio, 5, 200, 50, 120, 24, top),
      Control(WC_BUTTON, "Keep", BS_RADIOBUTTON | WS_GROUP, 6, 200, 110, 120, 24, top),
  };
  const auto shown = [&] {
    std::vector<int> checks;
    for (HWND radio : radios) checks.push_back(As<wxRadioButton>(radio)->GetValue() ? 1 : 0);
    return checks;
  };
  const auto core = [&] {
    std::vector<int> checks;
    for (HWND radio : radios) checks.push_back(SendMessage(radio, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    return checks;
  };
  struct SStep {
    const char* name;
    std::function<void()> act;  // a program's change, or null for a click
    int clicked;                // the radio the user clicks (its id)
    std::vector<int> expected;
  };
  const auto check = [&](int id, WPARAM state) { return [&, id, state] { SendMessage(radios[id - 1], BM_SETCHECK, state, 0); }; };
  const std::vector<SStep> steps = {
      {"none set", [] {}, 0, {0, 0, 0, 0, 0, 0}},
      {"SetCheck PAL", check(2, BST_CHECKED), 0, {0, 1, 0, 0, 0, 0}},
      {"SetCheck 16:9", check(5, BST_CHECKED), 0, {0, 1, 0, 0, 1, 0}},
      {"click SECAM", nullptr, 3, {0, 0, 1, 0, 1, 0}},
      {"click 4:3", nullptr, 4, {0, 0, 1, 1, 0, 0}},
      {"click Keep, which the program leaves", nullptr, 6, {0, 0, 1, 1, 0, 0}},
      {"SetCheck Keep", check(6, BST_CHECKED), 0, {0, 0, 1, 1, 0, 1}},
      {"SetCheck SECAM off", check(3, BST_UNCHECKED), 0, {0, 0, 0, 1, 0, 1}},
      {"click NTSC", nullptr, 1, {1, 0, 0, 1, 0, 1}},
  };
  wxUIActionSimulator simulator;
  std::size_t next = 0;
  const auto advance = [&] {
    if (next > 0) {
      const SStep& done = steps[next - 1];
      EXPECT_EQ(core(), done.expected) << done.name;
      EXPECT_EQ(shown(), core()) << done.name;
    }
    if (next == steps.size()) return PostQuitMessage(0);
    const SStep& step = steps[next++];
    if (step.act) {
      step.act();
      PostMessage(top, wxtest::WM_TEST, 0, 0);
      return;
    }
    const wxRect rect = Peer(radios[static_cast<std::size_t>(step.clicked - 1)])->GetScreenRect();
    simulator.MouseMove(rect.x + 8, rect.y + rect.height / 2);
    simulator.MouseClick();
  };
  // The first paint of a child of the window: it is on the screen.
  HWND probe = Create(WS_CHILD | WS_VISIBLE, 380, 220, 30, 30, top);
  OnFirstPaint(probe, [top] { PostMessage(top, wxtest::WM_TEST, 0, 0); });
  handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    advance();
    return 0;
  };
  // A click has been handled once the parent hears of it.
  handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    if (HIWORD(wParam) == BN_CLICKED) PostMessage(top, wxtest::WM_TEST, 0, 0);
    return 0;
  };
  EXPECT_EQ(Run(top), 0) << "timed out at step " << next;
  EXPECT_TRUE(SaveScreenshotAfterRepaint(probe, Peer(top)->GetParent()->GetScreenRect(), "radio-buttons"));
}

// Controls laid out smaller than the toolkit draws them, and a drawn child smaller than its
// border, as a window is laid out before its first real size: the widgets are whole, and the
// toolkit has nothing to complain of (negative sizes, invalid rectangles).
TEST_F(NativeControlsTest, ControlsLaidOutTooSmallAreDrawnWholeAndTheToolkitDoesNotComplain) {
  wxtest::StCapturedErrors errors;
  wxUIActionSimulator simulator;  // as a test that types would have it
  HWND top = Create(WS_OVERLAPPEDWINDOW, 40, 40, 400, 200);
  const std::vector<HWND> controls = {
      Control(WC_BUTTON, "Apply to All", BS_AUTOCHECKBOX, 1, 10, 10, 30, 6, top),
      Control(WC_BUTTON, "Convert", BS_PUSHBUTTON, 2, 10, 40, 12, 8, top),
      Control(WC_EDIT, "clip.avi", WS_BORDER, 3, 10, 70, 10, 8, top),
      Control(WC_LISTBOX, "", WS_BORDER | WS_VSCROLL, 4, 100, 10, 6, 6, top),
      Control(WC_EDIT, "two\r\nlines", WS_BORDER | ES_MULTILINE | WS_VSCROLL, 5, 100, 40, 6, 6, top),
      Control(TRACKBAR_CLASS, "", 0, 6, 100, 70, 6, 6, top),
  };
  Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 200, 10, 3, 3, top, WS_EX_CLIENTEDGE);
  OnFirstPaint(Create(WS_CHILD | WS_VISIBLE, 360, 160, 30, 30, top), [] { PostQuitMessage(0); });
  ShowWindow(top, SW_SHOW);
  EXPECT_EQ(Run(top), 0);
  const std::string complaints = errors.Text();
  for (const char* kind : {"Gtk-CRITICAL", "Gtk-WARNING", "pixman"}) EXPECT_EQ(complaints.find(kind), std::string::npos) << complaints;
  const wxSize box = Peer(controls[0])->GetSize();
  EXPECT_GE(box.x, Peer(controls[0])->GetBestSize().x) << "the check box shows its whole label";
}

}  // namespace

namespace {

// Controls the program widens and then narrows again (a panel that follows its window as the
// user makes it larger, then smaller): each widget takes the narrower size. The size the toolkit
// gave GTK for the wider one had stayed its least, so a slider ran on under its neighbours.
TEST_F(NativeControlsTest, ControlsWidenedAndNarrowedAgainTakeTheNarrowerSize) {
  HWND top = Create(WS_OVERLAPPEDWINDOW, 40, 40, 600, 300);
  const std::vector<HWND> controls = {
      Control(TRACKBAR_CLASS, "", 0, 1, 10, 10, 200, 30, top),
      Control(WC_BUTTON, "Convert", BS_PUSHBUTTON, 2, 10, 50, 120, 28, top),
      Control(WC_EDIT, "clip.avi", WS_BORDER, 3, 10, 90, 200, 28, top),
      Control(WC_STATIC, "00:00:00/00:00:08", SS_RIGHT, 4, 10, 130, 200, 20, top),
  };
  OnFirstPaint(Create(WS_CHILD | WS_VISIBLE, 560, 260, 30, 30, top), [] { PostQuitMessage(0); });
  ShowWindow(top, SW_SHOW);
  EXPECT_EQ(Run(top), 0);
  for (HWND control : controls) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
    const int height = rect.bottom - rect.top;
    MoveWindow(control, rect.left, rect.top, 500, height, TRUE);
    ASSERT_EQ(Peer(control)->GetSize().x, 500) << "widened";
    MoveWindow(control, rect.left, rect.top, 250, height, TRUE);
    EXPECT_EQ(Peer(control)->GetSize().x, 250) << "narrowed again: " << Peer(control)->GetClassInfo()->GetClassName();
  }
}

}  // namespace
