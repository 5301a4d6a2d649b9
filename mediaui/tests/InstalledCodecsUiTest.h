#pragma once
// Settings panels on the display over the machine's own catalogue (the installed codecs probed,
// the runtime's profiles), worked by the real pointer and keys in steps: each step's input, then,
// once the panel has signed that it handled the control's notification, its checks and, once the
// panel has drawn again, a picture of it. A list is dropped by a click on its arrow and chosen in
// with the arrow keys and Enter.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "comtestsupport/Regsvr.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mfc/CComboBox.h"
#include "testsupport/TestFolders.h"

namespace codecsui {

// What a panel tells the test once it has handled it: "<id>/<code>" of a command or a
// notification, "scroll/<code>" of a slider's move.
inline std::string Sign(UINT id, int code) { return std::to_string(id) + "/" + std::to_string(code); }

template <class Panel>
class TSigningPanel final : public Panel {
 public:
  using Panel::Panel;
  uitest::CUserScript* script = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = Panel::WindowProc(message, wParam, lParam);
    if (!script) return result;
    if (message == WM_COMMAND) script->Sign(Sign(LOWORD(wParam), HIWORD(wParam)));
    if (message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      script->Sign(Sign(static_cast<UINT>(header->idFrom), static_cast<int>(header->code)));
    }
    if (message == WM_HSCROLL) script->Sign("scroll/" + std::to_string(LOWORD(wParam)));
    return result;
  }
};

// The installed codecs and profiles, probed once for the suite.
class InstalledCodecsUiTest : public uitest::UiTest {
 protected:
  static void SetUpTestSuite() {
    sEnvironment = new TestEnvironment;
    for (const char* module : {LX_CODECS, LX_VIDEO_FILTERS})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, sEnvironment->Config().File("regsvr.log")), 0) << module;
    // The Windows Media runtime where the program loads it from, beside the program.
    std::filesystem::create_symlink(LX_WMFORMAT, sEnvironment->App().File("libwmformat.so"));
  }
  static void TearDownTestSuite() {
    delete sCatalogue;
    sCatalogue = nullptr;
    delete sEnvironment;
  }
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!sCatalogue) sCatalogue = new CWindowsMediaSystem;
  }

  // The user drops the list with a click on its arrow and moves to the entry with the arrow keys
  // (from the entry selected, or from before the first), then takes it with Enter.
  void Choose(CComboBox& list, const std::string& text) {
    const int target = list.FindStringExact(-1, text.c_str());
    ASSERT_GE(target, 0) << text;
    ASSERT_NE(target, list.GetCurSel()) << text << " is chosen already: the list would send nothing";
    const wxRect arrow = Peer(list.GetSafeHwnd())->GetScreenRect();
    mScript->ClickAt(arrow.GetRight() - 8, arrow.y + arrow.height / 2);
    const int from = list.GetCurSel();
    for (int step = from; step != target; step += target > from ? 1 : -1)
      mScript->Press(target > step ? WXK_DOWN : WXK_UP);
    if (from < 0) mScript->Press(WXK_DOWN);
    mScript->Press(WXK_RETURN);
  }
  // The steps one after another: each one's input, then once its sign came its checks and a
  // picture of the panel, then the next.
  struct SStep {
    std::string what;
    std::function<void()> input;
    std::string sign;
    std::function<void(const std::string& what)> check;
    std::function<void()> first = {};
  };
  // The steps of a panel, from its first picture once bound; the loop runs until they all came.
  void Run(CWnd& panel, const std::string& pictures, std::vector<SStep> steps) {
    // The loop checks whether the run is over when a message comes: the last step sends one.
    Prepare(std::move(steps), [&panel] { panel.PostMessage(WM_NULL); });
    mScript->WhenPainted(panel.GetSafeHwnd(), [this, &panel, pictures] {
      Screenshot(panel.GetSafeHwnd(), pictures + "-bound");
      Next(panel, pictures);
    });
    panel.InvalidateRect(nullptr);
    RunModalLoop([&] { return mDone == mSteps.size() || mScript->TimedOut(); });
    ExpectAllCame();
  }
  // The steps of a window shown already (a modal dialog, whose own loop runs), then `last`.
  void Begin(CWnd& window, const std::string& pictures, std::vector<SStep> steps, std::function<void()> last) {
    Prepare(std::move(steps), std::move(last));
    Next(window, pictures);
  }
  void ExpectAllCame() {
    EXPECT_EQ(mDone, mSteps.size()) << "the step that did not come: " << (mDone < mSteps.size() ? mSteps[mDone].what : "");
  }

  static inline TestEnvironment* sEnvironment = nullptr;
  static inline CWindowsMediaSystem* sCatalogue = nullptr;

 private:
  void Prepare(std::vector<SStep> steps, std::function<void()> last) {
    mSteps = std::move(steps);
    mDone = 0;
    mLast = std::move(last);
  }
  void Next(CWnd& panel, const std::string& pictures) {
    if (mDone == mSteps.size()) return mLast();
    const SStep& step = mSteps[mDone];
    // What the step awaits before the sign (a dialog its input opens), then the sign, which the
    // panel gives once that dialog is done with; the input may be handled before it returns.
    if (step.first) step.first();
    mScript->WhenSigned(step.sign, [this, &panel, pictures, &step] {
      step.check(step.what);
      // The picture once the window has drawn what the step changed.
      mScript->WhenPainted(panel.GetSafeHwnd(), [this, &panel, pictures] {
        Screenshot(panel.GetSafeHwnd(), pictures + "-" + std::to_string(mDone + 1));
        ++mDone;
        Next(panel, pictures);
      });
      panel.InvalidateRect(nullptr);
    });
    step.input();
  }

  std::vector<SStep> mSteps;
  std::size_t mDone = 0;
  std::function<void()> mLast;
};

}  // namespace codecsui
