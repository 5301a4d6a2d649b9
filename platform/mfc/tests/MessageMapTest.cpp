// The message-map entries of windows' mouse, keyboard, focus, scroll, owner-drawing and colour
// messages, and notifications that pass on along the route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CWnd.h"
#include "win32/ScrollBar.h"

namespace {

// Holds one line per handler call. Comparing the whole vector with a single line also proves that
// no second handler ran.
std::vector<std::string> gLog;

// The coordinates are signed, so a point left of the window prints as "-2,7" and not as a large
// number.
std::string At(CPoint point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

constexpr COLORREF kInk = RGB(200, 0, 0);

// Each handler logs the arguments it was given after the message was unpacked, so a wrong word,
// sign or order shows up in the text. CRouting derives from this class and inherits its entries.
class CHandlers : public CWnd {
 public:
  // OnCtlColor returns this brush's handle to the sender, so it has to outlive the message and is
  // a member.
  CBrush mBrush{RGB(1, 2, 3)};

 protected:
  void OnLButtonDblClk(UINT keys, CPoint point) { gLog.push_back("double " + std::to_string(keys) + " " + At(point)); }
  void OnRButtonDown(UINT keys, CPoint point) { gLog.push_back("right down " + std::to_string(keys) + " " + At(point)); }
  void OnRButtonUp(UINT, CPoint point) { gLog.push_back("right up " + At(point)); }
  // The delta is a signed short from the high word of wParam: one notch back gives -120. The
  // returned TRUE becomes the result of the message.
  BOOL OnMouseWheel(UINT keys, short delta, CPoint point) {
    gLog.push_back("wheel " + std::to_string(keys) + " " + std::to_string(delta) + " " + At(point));
    return TRUE;
  }
  // Comparing with this checks that the handle in the message was mapped back to the very object
  // that wraps it.
  void OnContextMenu(CWnd* window, CPoint point) { gLog.push_back("menu " + std::string(window == this ? "self " : "other ") + At(point)); }
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    gLog.push_back("cursor " + std::string(window == this ? "self " : "other ") + std::to_string(hitTest) + " " + std::to_string(message));
    return TRUE;
  }
  void OnCaptureChanged(CWnd* window) { gLog.push_back(std::string("capture ") + (window ? "taken" : "gone")); }
  void OnKeyDown(UINT key, UINT repeat, UINT flags) { gLog.push_back("key down " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags)); }
  void OnKeyUp(UINT key, UINT, UINT flags) { gLog.push_back("key up " + std::to_string(key) + " " + std::to_string(flags)); }
  void OnChar(UINT character, UINT repeat, UINT) { gLog.push_back("char " + std::string(1, static_cast<char>(character)) + " " + std::to_string(repeat)); }
  void OnKillFocus(CWnd* next) { gLog.push_back(std::string("focus to ") + (next ? "a window" : "none")); }
  // A window's own scroll bar sends no control handle, so bar is null and the suffix is left out.
  void OnVScroll(UINT code, UINT position, CWnd* bar) { gLog.push_back("vscroll " + std::to_string(code) + " " + std::to_string(position) + (bar ? " bar" : "")); }
  void OnDrawItem(int id, LPDRAWITEMSTRUCT draw) { gLog.push_back("draw " + std::to_string(id) + " " + std::to_string(draw->itemID)); }
  // Writes into the sender's structure, which is how the height gets back to it.
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure) {
    measure->itemHeight = 21;
    gLog.push_back("measure " + std::to_string(id));
  }
  // The colour set through dc must reach the sender's own device context, and the brush becomes
  // the result of the message.
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    dc->SetTextColor(kInk);
    gLog.push_back("colour " + std::to_string(kind) + (control ? " control" : ""));
    return mBrush;
  }
  DECLARE_MESSAGE_MAP()
};

// These entries name no handler, because each one expects a member with a fixed name and
// signature, such as OnKeyDown for ON_WM_KEYDOWN.
BEGIN_MESSAGE_MAP(CHandlers, CWnd)
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_CAPTURECHANGED()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_VSCROLL()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    ASSERT_TRUE(window.CreateEx(0, nullptr, "handlers", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  }
  void TearDown() override { window.DestroyWindow(); }
  CHandlers window;
};

TEST_F(MessageMapTest, EachEntryHandsItsHandlerWhatTheMessageCarries) {
  HWND other = CreateWindowEx(0, "Static", "", WS_CHILD, 0, 0, 5, 5, window, reinterpret_cast<HMENU>(static_cast<LONG_PTR>(9)), nullptr, nullptr);
  // The second field is the control id, 9, and the third the item, 4, which gives "draw 9 4".
  DRAWITEMSTRUCT draw{ODT_BUTTON, 9, 4, ODA_DRAWENTIRE, 0, nullptr, nullptr, {}, 0};
  // The height starts at 15, so the 21 found after the loop can only come from OnMeasureItem.
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, 9, 0, 0, 15, 0};
  struct SCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* logged;
    LRESULT result;
  };
  // The numbers in the expected text come from the packed values. MK_RBUTTON is 2 and MK_SHIFT is
  // 4, so the keys read 6. For the key messages the repeat count is the low word of lParam and the
  // flags are the high word: 0x3C is 60 and 0xC01C is 49180. WM_DRAWITEM and WM_MEASUREITEM answer
  // TRUE although their handlers return nothing, while the other void handlers give 0.
  const SCase cases[] = {
      {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 4), "double 1 3,4", 0},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(-2, 7), "right down 6 -2,7", 0},
      {WM_RBUTTONUP, 0, MAKELPARAM(5, 6), "right up 5,6", 0},
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(100, 200), "wheel 8 -120 100,200", TRUE},
      {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(static_cast<HWND>(window)), MAKELPARAM(-1, -1), "menu self -1,-1", 0},
      {WM_SETCURSOR, reinterpret_cast<WPARAM>(other), MAKELPARAM(1, WM_MOUSEMOVE), "cursor other 1 512", TRUE},
      {WM_CAPTURECHANGED, 0, 0, "capture gone", 0},
      {WM_KEYDOWN, VK_F2, MAKELPARAM(1, 0x3C), "key down 113 1 60", 0},
      {WM_KEYUP, VK_RETURN, MAKELPARAM(1, 0xC01C), "key up 13 49180", 0},
      {WM_CHAR, 'x', 2, "char x 2", 0},
      {WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0, "focus to a window", 0},
      {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 42), 0, "vscroll 5 42", 0},
      {WM_DRAWITEM, 9, reinterpret_cast<LPARAM>(&draw), "draw 9 4", TRUE},
      {WM_MEASUREITEM, 9, reinterpret_cast<LPARAM>(&measure), "measure 9", TRUE},
  };
  for (const SCase& each : cases) {
    gLog.clear();
    EXPECT_EQ(window.SendMessage(each.message, each.wParam, each.lParam), each.result) << each.logged;
    EXPECT_EQ(gLog, std::vector<std::string>{each.logged});
  }
  EXPECT_EQ(measure.itemHeight, 21u);

  // Every WM_CTLCOLOR* message reaches the one handler, with its kind and a DC it can change.
  HDC dc = CreateCompatibleDC(nullptr);
  const std::pair<UINT, UINT> colours[] = {{WM_CTLCOLOREDIT, CTLCOLOR_EDIT}, {WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX},
                                           {WM_CTLCOLORBTN, CTLCOLOR_BTN}, {WM_CTLCOLORSTATIC, CTLCOLOR_STATIC}};
  for (const auto& [message, kind] : colours) {
    gLog.clear();
    // Puts the text colour back to black, so the kInk of the previous pass can't satisfy the check
    // below.
    SetTextColor(dc, 0);
    EXPECT_EQ(window.SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(other)),
              reinterpret_cast<LRESULT>(static_cast<HBRUSH>(window.mBrush)));
    EXPECT_EQ(gLog, std::vector<std::string>{"colour " + std::to_string(kind) + " control"});
    EXPECT_EQ(GetTextColor(dc), kInk);
  }
  DeleteDC(dc);
}

// A control that answers its own colour for a static and leaves the edit's to its parent, and
// notifications some of which pass on.
class CColourLabel : public CWnd {
 protected:
  // Reflected form: the control is asked about its own colours. A null brush means it has no
  // answer, and the parent's OnCtlColor is then called.
  HBRUSH CtlColor(CDC* dc, UINT kind) {
    if (kind != CTLCOLOR_STATIC) return nullptr;
    dc->SetBkColor(RGB(0, 0, 128));
    // Stock objects belong to the system, so nobody has to delete this brush.
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  }
  BOOL OnClickedEx(NMHDR*, LRESULT*) {
    gLog.push_back("control saw the click");
    return FALSE;  // the parent's too
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourLabel, CWnd)
ON_WM_CTLCOLOR_REFLECT()
ON_NOTIFY_REFLECT_EX(NM_CLICK, &CColourLabel::OnClickedEx)
END_MESSAGE_MAP()

class CRouting : public CHandlers {
 protected:
  // FALSE continues the search, which finds the next entry for the same code and id in the same
  // map.
  BOOL OnFirstEx(UINT id, NMHDR*, LRESULT*) {
    gLog.push_back("first " + std::to_string(id));
    return FALSE;  // on to the next handler
  }
  void OnSecond(NMHDR*, LRESULT* result) {
    gLog.push_back("second");
    *result = 7;
  }
  DECLARE_MESSAGE_MAP()
};

// The order of the entries matters. OnSecond takes the notification for good, so if it stood
// first, OnFirstEx would not run.
BEGIN_MESSAGE_MAP(CRouting, CHandlers)
ON_NOTIFY_EX(NM_CLICK, 12, &CRouting::OnFirstEx)
ON_NOTIFY(NM_CLICK, 12, &CRouting::OnSecond)
END_MESSAGE_MAP()

TEST(MessageMapRoutingTest, ReflectedColoursAndExtendedNotificationsPassOnWhenTheyDecline) {
  // This test has no fixture to clear the log for it.
  gLog.clear();
  CRouting parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "routing", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CColourLabel label;
  // The id 12 is the one the entries of CRouting match.
  ASSERT_TRUE(label.CreateControl("Static", "", WS_VISIBLE, RECT{0, 0, 50, 20}, &parent, 12));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label.GetSafeHwnd())),
            reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 128));
  EXPECT_TRUE(gLog.empty()) << "the control answered its own colour";
  // The label's handle is sent with the edit message, so its CtlColor sees a kind other than
  // static and declines. The handler that logs is the one CRouting inherits from CHandlers, and
  // CTLCOLOR_EDIT is 1.
  parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label.GetSafeHwnd()));
  EXPECT_EQ(gLog, std::vector<std::string>{"colour 1 control"}) << "a null brush leaves it to the parent";
  DeleteDC(dc);

  gLog.clear();
  NMHDR click{label.GetSafeHwnd(), 12, NM_CLICK};
  // The click passes through three handlers. The label declines it, OnFirstEx declines it, and
  // OnSecond takes it and stores the 7 returned here.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&click)), 7);
  EXPECT_EQ(gLog, (std::vector<std::string>{"control saw the click", "first 12", "second"}));
  // Destroying the parent's window destroys the label's child window too.
  parent.DestroyWindow();
}

}  // namespace
