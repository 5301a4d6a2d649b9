// The progress dialog on the display, polling a worker that runs until it is cancelled: its
// lines and bar each second, and the cancel broadcast from its Cancel button and from Escape.
#include <algorithm>
#include <thread>
#include <vector>

#include "UiFixture.h"
#include "uikit/CProgressDialog.h"
#include "uikit/CWorkerThread.h"
#include "win32/Time.h"

#include <wx/gauge.h>

namespace {

// A conversion that runs until it is cancelled; each poll of the dialog reads its text, and the
// script hears of it.
class CConversion : public CWorkerThread {
 public:
  explicit CConversion(uitest::CUserScript& script) : mScript(script) { mAutoDelete = false; }
  CString GetText() override {
    polls.push_back(GetTickCount());
    mScript.Sign("poll");
    return "Converting clip.avi";
  }
  std::vector<DWORD> polls;

 protected:
  void ExecuteSelf(LONG) override {
    while (!IsCanceled()) {
      mProgress = std::min(0.99, mProgress + 0.002);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  uitest::CUserScript& mScript;
};

// The owner: cancels the work when the dialog asks, and ends the dialog when the work has ended.
class COwner : public CListener {
 public:
  COwner(CProgressDialog& dialog, CConversion& work) : mDialog(dialog), mWork(work) {
    mDialog.AddListener(this);
    mWork.AddListener(this);
  }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kProgressCanceledMessage) {
      ++cancels;
      mWork.Cancel();
    }
    if (message == kThreadFinishedMessage) {
      mDialog.End();
      PostQuitMessage(0);
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  int cancels = 0;

 private:
  CProgressDialog& mDialog;
  CConversion& mWork;
};

class ProgressDialogUiTest : public uitest::UiTest {
 protected:
  // Starts the work under the dialog; on the second poll `cancel` is done.
  void RunUntilCancelled(const std::function<void()>& cancel, const char* shot) {
    CConversion work(*mScript);
    CProgressDialog dialog;
    COwner owner(dialog, work);
    dialog.SetAction(&work);
    mScript->WhenSigned("poll", [&] {
      firstText = Shown(Item("Converting...", 10021));
      firstPassed = Shown(Item("Converting...", 10031));
    });
    mScript->WhenSigned("poll", [&] {
      auto* bar = dynamic_cast<wxGauge*>(Peer(Item("Converting...", 10080)));
      barValue = bar ? bar->GetValue() : -1;
      left = Shown(Item("Converting...", 10035));
      detailShown = Visible(Item("Converting...", 10081));
      Screenshot(Window("Converting..."), shot);
      cancel();
    });
    work.Execute(0);
    dialog.Start("Converting...");
    EXPECT_EQ(RunMessageLoop(), 0) << "the work and the dialog ended";
    if (work.IsRunning()) {  // the cancel never came: the work must end before it goes
      work.Cancel();
      RunModalLoop([&] { return !work.IsRunning(); });
    }
    cancels = owner.cancels;
    polls = work.polls;
    EXPECT_FALSE(dialog.GetSafeHwnd());
  }

  std::string firstText, firstPassed, left;
  int barValue = -1;
  bool detailShown = true;
  int cancels = 0;
  std::vector<DWORD> polls;
};

TEST_F(ProgressDialogUiTest, EachSecondItShowsTheWorkAndItsCancelButtonCancels) {
  RunUntilCancelled([&] { mScript->Click(Item("Converting...", IDCANCEL)); }, "progress-dialog");
  EXPECT_EQ(firstText, "Converting clip.avi");
  EXPECT_EQ(firstPassed.substr(0, 6), "00:00:");
  EXPECT_GT(barValue, 0);
  EXPECT_EQ(left.rfind("Estimated time left: ", 0), 0u) << left;
  EXPECT_FALSE(detailShown) << "no detail level, no detail bar";
  EXPECT_EQ(cancels, 1);
  ASSERT_GE(polls.size(), 2u);
  for (std::size_t i = 1; i < polls.size(); ++i) EXPECT_GE(polls[i] - polls[i - 1], 990u) << "polled once a second";
}

TEST_F(ProgressDialogUiTest, EscapeCancelsToo) {
  RunUntilCancelled([&] { mScript->Press(WXK_ESCAPE); }, "progress-dialog-escape");
  EXPECT_EQ(cancels, 1);
}

}  // namespace
