// The user's script of the display tests and its watchdog: it gives up on a step that does not
// come, however long the steps before it took; once it has, the steps it still awaited hold what
// the wait that gave up had on its stack, so none of them runs afterwards, even when what it
// awaited comes, and its quit goes with it. Its input reaches the windows while the program stays
// busy.
#include <chrono>
#include <functional>
#include <vector>

#include "CUserScript.h"
#include "WxTest.h"

#include <wx/app.h>

namespace {

using UserScriptUiTest = wxtest::WxTest;

TEST_F(UserScriptUiTest, AScriptThatGaveUpRunsNoneOfItsStepsAfterwards) {
  HWND window = Create(WS_POPUP, 0, 0, 1, 1);
  uitest::CUserScript script(1);
  int ran = 0;
  script.WhenSigned("late", [&] { ++ran; });
  script.WhenSigned("later", [&] { ++ran; });
  EXPECT_FALSE(RunModalLoop([&] { return false; })) << "the script's quit ends the loop";
  ASSERT_TRUE(script.TimedOut());
  MSG quit;
  while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  script.Sign("late");
  script.Sign("later");
  // A step runs from the toolkit's loop after what signed it: before what is queued there next.
  bool looked = false;
  wxTheApp->CallAfter([&] {
    looked = true;
    PostMessage(window, WM_NULL, 0, 0);  // the loop looks again
  });
  EXPECT_TRUE(RunModalLoop([&] { return looked; }));
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(script.Finished()) << "what it waited for came too late";
}

// A script whose steps keep coming lives past its watchdog's time, as a long script does on a
// loaded machine; the one step after them that never comes fails it.
TEST_F(UserScriptUiTest, AScriptGivesUpOnAStepThatDoesNotComeNotOnHowLongItsStepsTook) {
  HWND window = Create(WS_POPUP, 0, 0, 1, 1);
  uitest::CUserScript script(1);
  const auto start = std::chrono::steady_clock::now();
  const auto pastItsTime = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(2500); };
  int steps = 0;
  std::function<void()> next = [&] {
    ++steps;
    if (pastItsTime()) return;
    script.WhenSigned("next", next);
    script.Sign("next");
  };
  next();
  EXPECT_TRUE(RunModalLoop([&] { return (pastItsTime() && script.Finished()) || script.TimedOut(); }));
  EXPECT_FALSE(script.TimedOut()) << "after " << steps << " steps";

  script.WhenSigned("never given", [] {});
  PostMessage(window, WM_NULL, 0, 0);
  EXPECT_FALSE(RunModalLoop([&] { return false; })) << "the script's quit ends the loop";
  EXPECT_TRUE(script.TimedOut());
}

// The quit of a script that gave up goes with it: the loop that the script's quit ended posted
// it again for a loop around it, and there is none.
TEST_F(UserScriptUiTest, AScriptThatGaveUpLeavesNoQuitForTheLoopsAfterIt) {
  HWND window = Create(WS_POPUP, 0, 0, 1, 1);
  {
    uitest::CUserScript script(1);
    script.WhenSigned("never given", [] {});
    EXPECT_FALSE(RunModalLoop([&] { return false; })) << "the script's quit ends the loop";
    ASSERT_TRUE(script.TimedOut());
  }
  MSG quit;
  EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  bool heard = false;
  handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    heard = true;
    return 0;
  };
  PostMessage(window, wxtest::WM_TEST, 0, 0);
  EXPECT_TRUE(RunModalLoop([&] { return heard; })) << "the next loop runs to its own end";
}

// The script's input runs none of the program's loop, which, run until nothing is pending, would
// not return for as long as the program stays busy (a clip playing on a loaded machine): what was
// posted before a click is handled once the test runs the loop, and the click after it.
TEST_F(UserScriptUiTest, AClickRunsNoneOfTheProgramsLoop) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, 100, 100, 80, 60);
  ASSERT_TRUE(UntilOnScreen(window));
  uitest::CUserScript script;
  std::vector<UINT> heard;
  for (UINT message : {wxtest::WM_TEST, static_cast<UINT>(WM_LBUTTONDOWN)})
    handlers[message] = [&heard, message](HWND, WPARAM, LPARAM) -> LRESULT {
      heard.push_back(message);
      return 0;
    };
  PostMessage(window, wxtest::WM_TEST, 0, 0);
  script.ClickAt(140, 130);
  EXPECT_TRUE(heard.empty()) << "the click ran the program's loop";
  RunModalLoop([&] { return heard.size() == 2 || script.TimedOut(); });
  EXPECT_EQ(heard, (std::vector<UINT>{wxtest::WM_TEST, WM_LBUTTONDOWN}));
}

}  // namespace
