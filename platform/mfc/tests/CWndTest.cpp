/*
 * Checks how window objects are bound to their windows, how message maps choose a handler, and who
 * deletes what. The frame classes write to a shared log that the fixture clears before each test,
 * so a test can compare the exact order of calls. Frames whose windows get created are made with
 * new, because a frame deletes itself when its window goes; tests therefore end with DestroyWindow
 * and do not touch the frame afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"

namespace {

constexpr UINT WM_PING = WM_USER + 5;
constexpr UINT WM_OTHER = WM_USER + 6;

std::vector<std::string> gLog;

class CBaseFrame : public CFrameWnd {
 public:
  explicit CBaseFrame(bool* deleted = nullptr) : mDeleted(deleted) {}
  ~CBaseFrame() override {
    if (mDeleted) *mDeleted = true;
  }
  bool mFailCreate = false;

 protected:
  int OnCreate(LPCREATESTRUCT create) {
    // Records whether the handle was already set when WM_CREATE arrived, which the dispatch test
    // expects as "bound".
    gLog.push_back(std::string("create ") + create->lpszName + (m_hWnd ? " bound" : " unbound"));
    // Returning -1 from WM_CREATE makes Windows destroy the new window and fail the creation.
    if (mFailCreate) return -1;
    return CFrameWnd::OnCreate(create);
  }
  void OnTimer(UINT_PTR id) { gLog.push_back("base timer " + std::to_string(id)); }
  LRESULT OnPing(WPARAM w, LPARAM) {
    gLog.push_back("base ping");
    return static_cast<LRESULT>(w);
  }

  DECLARE_MESSAGE_MAP()

 private:
  bool* mDeleted;
};

BEGIN_MESSAGE_MAP(CBaseFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_MESSAGE(WM_PING, &CBaseFrame::OnPing)
END_MESSAGE_MAP()

class CDerivedFrame : public CBaseFrame {
 protected:
  LRESULT OnPing(WPARAM w, LPARAM) {
    gLog.push_back("derived ping");
    // The factor shows which handler answered: 4 comes back as 40 from here, but as 4 from the
    // base.
    return static_cast<LRESULT>(w) * 10;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedFrame, CBaseFrame)
ON_MESSAGE(WM_PING, &CDerivedFrame::OnPing)
END_MESSAGE_MAP()

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog.clear(); }
  // Removes windows that a test stopped by a failed assertion left behind. They are found by
  // title, so tests name their top windows "frame"; each pass destroys one, until none is found.
  void TearDown() override {
    while (HWND top = FindWindow(nullptr, "frame")) ::DestroyWindow(top);
  }
  static RECT Rect() { return RECT{0, 0, 20, 20}; }
};

TEST_F(FrameTest, MapsDispatchToTheMostDerivedHandlerAndFallBackToTheBases) {
  auto* frame = new CDerivedFrame;
  ASSERT_TRUE(frame->Create(nullptr, "frame", WS_POPUP | WS_BORDER | WS_SYSMENU, Rect()));
  EXPECT_EQ(gLog, (std::vector<std::string>{"create frame bound"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(frame->m_hWnd), frame);

  EXPECT_EQ(frame->SendMessage(WM_PING, 4), 40);
  frame->SendMessage(WM_TIMER, 200);
  EXPECT_EQ(gLog, (std::vector<std::string>{"create frame bound", "derived ping", "base timer 200"}));

  // Unmapped messages get the default processing.
  ::SetWindowText(frame->m_hWnd, "renamed");
  char text[16];
  ::GetWindowText(frame->m_hWnd, text, sizeof text);
  EXPECT_STREQ(text, "renamed");
  EXPECT_EQ(frame->SendMessage(WM_OTHER), 0);
  frame->DestroyWindow();
}

TEST_F(FrameTest, ClosingDestroysTheFrameWhichDeletesItselfAndLeavesTheMainWindowSlot) {
  CWinThread thread;
  bool deleted = false;
  auto* frame = new CBaseFrame(&deleted);
  ASSERT_TRUE(frame->Create(nullptr, "frame", WS_POPUP, Rect()));
  thread.m_pMainWnd = frame;
  // The handle is copied first, since the frame object is gone once WM_CLOSE has been handled.
  HWND window = frame->m_hWnd;
  ::SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
  EXPECT_EQ(thread.m_pMainWnd, nullptr);
  EXPECT_EQ(AfxGetThread(), &thread);
}

TEST_F(FrameTest, FailedCreationsReportFalse) {
  bool deleted = false;
  auto* refused = new CBaseFrame(&deleted);
  refused->mFailCreate = true;
  EXPECT_FALSE(refused->Create(nullptr, "frame", WS_POPUP, Rect()));
  EXPECT_TRUE(deleted) << "the frame's window existed, so the frame went with it";
  EXPECT_FALSE(FindWindow(nullptr, "frame"));

  // This frame can stand on the stack because its creation is meant to fail without a window to
  // bind. A frame whose window had existed would delete itself, as the one above did.
  CBaseFrame withMenu;
  EXPECT_FALSE(withMenu.Create(nullptr, "frame", WS_POPUP, Rect(), nullptr, "menu"));
  EXPECT_EQ(withMenu.m_hWnd, nullptr);
}

TEST_F(FrameTest, DeletingAnObjectDestroysItsWindowWithoutCallingBack) {
  auto* object = new CWnd;
  ASSERT_TRUE(object->CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  HWND window = object->m_hWnd;
  delete object;
  EXPECT_FALSE(IsWindow(window));
}

// Answers 99 where default processing gives 0, so a test can tell that an unmapped message reached
// this procedure.
LRESULT ClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_OTHER) return 99;
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(FrameTest, ObjectsOverWindowsOfOtherClassesKeepTheClassProcessing) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &ClassProcedure;
  windowClass.lpszClassName = "Plain";
  RegisterClass(&windowClass);
  auto* frame = new CDerivedFrame;
  ASSERT_TRUE(frame->CreateEx(0, "Plain", "frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(frame->SendMessage(WM_OTHER), 99);
  // The object's map still comes before the class procedure: 2 * 10 = 20.
  EXPECT_EQ(frame->SendMessage(WM_PING, 2), 20);
  frame->DestroyWindow();
  UnregisterClass("Plain", nullptr);
}

class CParentFrame : public CFrameWnd {
 public:
  CWnd mChild;

 protected:
  // The child is created while the parent's own creation is still running, so two bindings are
  // under way at once and each window must find its own object. The base handler runs first, and a
  // failure in either step refuses the frame.
  int OnCreate(LPCREATESTRUCT create) {
    if (CFrameWnd::OnCreate(create) == -1) return -1;
    return mChild.CreateEx(0, nullptr, "child", WS_CHILD, 0, 0, 5, 5, m_hWnd,
                           reinterpret_cast<HMENU>(7))
               ? 0
               : -1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(FrameTest, WindowsCreatedDuringCreationBindTheirOwnObjects) {
  auto* frame = new CParentFrame;
  ASSERT_TRUE(frame->Create(nullptr, "frame", WS_POPUP, Rect()));
  EXPECT_EQ(CWnd::FromHandlePermanent(frame->m_hWnd), frame);
  EXPECT_EQ(CWnd::FromHandlePermanent(frame->mChild.m_hWnd), &frame->mChild);
  // For a child window the menu argument is its control id, so 7 finds it again.
  EXPECT_EQ(GetDlgItem(frame->m_hWnd, 7), frame->mChild.m_hWnd);
  frame->DestroyWindow();
}

}  // namespace
