/*
 * Drives button windows with messages and checks the result, the state the button keeps and the
 * WM_COMMAND notices its parent hears. The fixture's parent records the notices, and Take hands
 * over what has gathered and empties the list, so a comparison covers the time since the last Take
 * or Run. Steps within a test build on one another: a click changes the state that the next query
 * reads. Owner drawing is observed through the parent's WM_DRAWITEM answer, which is called while
 * pending messages are dispatched.
 */
#include "ControlFixture.h"

namespace {

using ButtonTest = ControlTest;

TEST_F(ButtonTest, CheckBoxesAndPushButtonsKeepTheirStates) {
  HWND box = Make(WC_BUTTON, BS_AUTOCHECKBOX, "Apply to All", 10082);
  // The check and the pushed state are separate bits: after the quiet BM_SETCHECK the state reads
  // 1, and BM_SETSTATE adds 4 to make 5. An empty notice list is a check too: the step must tell
  // the parent nothing.
  Run(box, {
               {"starts unchecked", BM_GETCHECK, 0, LPARAM{0}, BST_UNCHECKED, {}},
               {"a click checks it", BM_CLICK, 0, LPARAM{0}, 0, {Command(10082, BN_CLICKED)}},
               {"checked", BM_GETCHECK, 0, LPARAM{0}, BST_CHECKED, {}},
               {"a second click unchecks", BM_CLICK, 0, LPARAM{0}, 0, {Command(10082, BN_CLICKED)}},
               {"set quietly", BM_SETCHECK, BST_CHECKED, LPARAM{0}, 0, {}},
               {"state has the check", BM_GETSTATE, 0, LPARAM{0}, BST_CHECKED, {}},
               {"pushed", BM_SETSTATE, TRUE, LPARAM{0}, 0, {}},
               {"state has both", BM_GETSTATE, 0, LPARAM{0}, BST_CHECKED | BST_PUSHED, {}},
               {"dialog code", WM_GETDLGCODE, 0, LPARAM{0}, DLGC_BUTTON, {}},
           });
  HWND manual = Make(WC_BUTTON, BS_CHECKBOX, "manual", 7);
  Run(manual, {
                  {"a plain check box only notifies", BM_CLICK, 0, LPARAM{0}, 0, {Command(7, BN_CLICKED)}},
                  {"still unchecked", BM_GETCHECK, 0, LPARAM{0}, BST_UNCHECKED, {}},
              });
  HWND push = Make(WC_BUTTON, BS_DEFPUSHBUTTON, "OK", 1);
  Run(push, {
                {"push buttons have no check", BM_SETCHECK, BST_CHECKED, LPARAM{0}, 0, {}},
                {"so it reads unchecked", BM_GETCHECK, 0, LPARAM{0}, BST_UNCHECKED, {}},
                {"default push button", WM_GETDLGCODE, 0, LPARAM{0}, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, {}},
                {"made an ordinary one", BM_SETSTYLE, BS_PUSHBUTTON, LPARAM{TRUE}, 0, {}},
                {"its code follows", WM_GETDLGCODE, 0, LPARAM{0}, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, {}},
            });
  EnableWindow(push, FALSE);
  Run(push, {{"a disabled button ignores clicks", BM_CLICK, 0, LPARAM{0}, 0, {}}});
}

TEST_F(ButtonTest, AutomaticRadiosUncheckTheOthersOfTheirGroupOnly) {
  // Creation order matters: a group runs from a control with WS_GROUP up to the next one that has
  // it, so 11129 to 11131 belong together and 11126 starts another.
  HWND left = Make(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, "Left Channel", 11129);
  HWND right = Make(WC_BUTTON, BS_AUTORADIOBUTTON, "Right Channel", 11130);
  HWND both = Make(WC_BUTTON, BS_AUTORADIOBUTTON, "Both Channels", 11131);
  HWND other = Make(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, "Auto", 11126);
  SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
  CheckRadioButton(parent, 11129, 11131, 11131);
  EXPECT_EQ(IsDlgButtonChecked(parent, 11131), BST_CHECKED);
  SendMessage(right, BM_CLICK, 0, 0);
  // Nothing has taken the notices since the test began, so this single entry also shows that
  // BM_SETCHECK and CheckRadioButton notified nobody.
  EXPECT_EQ(Take(), std::vector<SNotice>{Command(11130, BN_CLICKED)});
  EXPECT_EQ(SendMessage(left, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(right, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(both, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group";
  EXPECT_EQ(SendMessage(right, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(ButtonTest, AClickIsAPressAndAReleaseInsideOrTheSpaceBar) {
  HWND button = Make(WC_BUTTON, BS_PUSHBUTTON, "Browse...", 5, 80, 20);
  // The button is 80 by 20, so (10, 10) lies inside it and (200, 10) outside. Holding the capture
  // is what brings it mouse messages from beyond its edge.
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(GetCapture(), button);
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(Take(), std::vector<SNotice>{Command(5, BN_CLICKED)});
  EXPECT_EQ(GetCapture(), nullptr);

  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
  EXPECT_TRUE(Take().empty()) << "released outside: no click";

  // Held and dragged off, it is no longer pushed but keeps the mouse; back over it, pushed again.
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 10));
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  EXPECT_EQ(GetCapture(), button);
  SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(12, 10));
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(12, 10));
  EXPECT_EQ(Take(), std::vector<SNotice>{Command(5, BN_CLICKED)});

  SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(button, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(Take(), std::vector<SNotice>{Command(5, BN_CLICKED)});
}

TEST_F(ButtonTest, OwnerDrawnButtonsAreDrawnByTheParentWithTheirState) {
  std::vector<UINT> states;
  // The answer refers to a local of this test, which is gone by the time TearDown runs; TearDown
  // clears the answers before it destroys the windows, so no late message can reach it.
  answers[WM_DRAWITEM] = [&](WPARAM id, LPARAM lParam) -> LRESULT {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    EXPECT_EQ(id, 10077u);
    EXPECT_EQ(draw->CtlType, ODT_BUTTON);
    EXPECT_TRUE(draw->hDC);
    EXPECT_EQ(draw->rcItem.right, 11);
    states.push_back(draw->itemState);
    return TRUE;
  };
  HWND button = Make(WC_BUTTON, BS_OWNERDRAW, "More Settings", 10077, 11, 9);
  // Each change gets a dispatch of its own because pending paints of one window merge; without
  // them the list could end up shorter than the four states expected.
  DispatchPendingMessages();
  SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  DispatchPendingMessages();
  SendMessage(button, BM_SETSTATE, TRUE, 0);
  DispatchPendingMessages();
  EnableWindow(button, FALSE);
  InvalidateRect(button, nullptr, FALSE);
  DispatchPendingMessages();
  EXPECT_EQ(states, (std::vector<UINT>{0, ODS_DEFAULT, ODS_DEFAULT | ODS_SELECTED,
                                       ODS_DEFAULT | ODS_SELECTED | ODS_DISABLED}));
  // BM_SETSTYLE asked for BS_DEFPUSHBUTTON, but an owner-drawn button keeps its type and shows the
  // request only as ODS_DEFAULT.
  EXPECT_EQ(GetWindowLongPtr(button, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
}

}  // namespace
