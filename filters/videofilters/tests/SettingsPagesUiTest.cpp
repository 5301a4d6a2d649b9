// The video filters' settings pages on the display, each on its real filter, worked by the real
// pointer and keyboard: what a page shows of its filter, and what its controls and the frame's
// "Apply" leave in the filter, read back through the filter's settings interface. A screenshot
// of each page is saved.
#include <functional>
#include <optional>
#include <string>

#include "CWidgetProperty.h"
#include "PageHost.h"
#include "Screen.h"
#include "WxTest.h"
#include "videofilters/CColorConverterFilter.h"
#include "videofilters/CColorPage.h"
#include "videofilters/CMotionDetectionPage.h"
#include "videofilters/CMotionDetectorFilter.h"
#include "videofilters/CScalingPage.h"
#include "videofilters/CVideoEffectFilter.h"
#include "videofilters/CVideoEffectPage.h"
#include "videofilters/CVideoScalerFilter.h"
#include "videofilters/CVideoSizePage.h"
#include "videofilters/CVideoSpecifyPage.h"

#include <wx/eventfilter.h>
#include <wx/uiaction.h>

namespace {

template <class Filter>
TComPtr<Filter> Make() {
  HRESULT hr = S_OK;
  return TComPtr<Filter>(static_cast<Filter*>(Filter::CreateInstance(nullptr, &hr)));
}

// Wakes the test's loop on every command event of the widgets (a choice, a click, typed text)
// once the core has handled it, so that a wait looks again then.
class CWidgetEvents : public wxEventFilter {
 public:
  explicit CWidgetEvents(HWND scene) : mScene(scene) { wxEvtHandler::AddFilter(this); }
  ~CWidgetEvents() override { wxEvtHandler::RemoveFilter(this); }
  CWidgetEvents(const CWidgetEvents&) = delete;
  CWidgetEvents& operator=(const CWidgetEvents&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.IsCommandEvent()) PostMessage(mScene, WM_NULL, 0, 0);
    return Event_Skip;
  }

 private:
  HWND mScene;
};

class SettingsPagesUiTest : public wxtest::WxTest {
 protected:
  void SetUp() override {
    wxtest::WxTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    mScene = Create(WS_POPUP, 0, 0, 1, 1);
    mEvents.emplace(mScene);
  }
  void TearDown() override {
    mEvents.reset();
    wxtest::WxTest::TearDown();
  }
  // Handles the windows' messages until `done` holds; false when 20 s go by first.
  bool WaitFor(const std::function<bool()>& done) {
    if (done()) return true;
    bool late = false;
    handlers[WM_TIMER] = [&late](HWND, WPARAM, LPARAM) -> LRESULT {
      late = true;
      return 0;
    };
    SetTimer(mScene, kLate, 20000, nullptr);
    RunModalLoop([&] { return done() || late; });
    KillTimer(mScene, kLate);
    handlers.erase(WM_TIMER);
    return done();
  }
  // Until the page's frame is on the screen, laid out and drawn as it is now.
  template <class Page>
  void Shown(TPageHost<Page>& host) {
    ASSERT_TRUE(UntilOnScreen(host.Frame())) << "the page was drawn";
  }
  wxPoint Middle(HWND window) const {
    const wxRect area = Peer(window)->GetScreenRect();
    return {area.x + area.width / 2, area.y + area.height / 2};
  }
  void Click(HWND window) {
    mInput.MouseMove(Middle(window));
    mInput.MouseClick();
  }
  // Replaces an edit box's text as a user does: a click in it, all of it selected, the new text.
  void TypeInto(HWND edit, const std::string& text) {
    Click(edit);
    mInput.Char('a', wxMOD_CONTROL);
    mInput.Text(text.c_str());
  }
  // The list dropped by a click, the entry reached with the arrow keys from the top, Return.
  void ChooseInList(HWND combo, int index) {
    bool dropped = false;
    wxtest::CWidgetProperty popup(Peer(combo)->GetHandle(), "popup-shown", [&] {
      dropped = dropped || popup.Value();
      PostMessage(mScene, WM_NULL, 0, 0);  // the loop looks again
    });
    Click(combo);
    ASSERT_TRUE(WaitFor([&] { return dropped; })) << "the click dropped the list";
    mInput.Char(WXK_HOME);
    for (int step = 0; step < index; ++step) mInput.Char(WXK_DOWN);
    mInput.Char(WXK_RETURN);
  }
  template <class Page>
  void ApplyAndShoot(TPageHost<Page>& host, const std::string& shot) {
    const int before = host.applied;
    Click(GetDlgItem(host.Frame(), TPageHost<Page>::kApplyId));
    ASSERT_TRUE(WaitFor([&] { return host.applied > before; })) << "Apply was clicked";
    Shown(host);
    wxRect area = Peer(host.Frame())->GetScreenRect();
    EXPECT_TRUE(wxtest::SaveScreenshot(area, shot)) << shot;
  }

  static constexpr UINT_PTR kLate = 7;
  wxUIActionSimulator mInput;
  HWND mScene = nullptr;  // the fixture's own window: its timer ends a wait gone on too long
  std::optional<CWidgetEvents> mEvents;
};

TEST_F(SettingsPagesUiTest, TheVideoSizePageTakesAManualSizeTypedByTheUser) {
  auto filter = Make<CColorConverterFilter>();
  auto* converter = static_cast<IColorConverterFilter*>(filter.Get());
  TPageHost<CVideoSizePage> host("Video Size");
  ASSERT_EQ(host.Open(converter), S_OK);
  Shown(host);
  Click(host.Item(CVideoSizePage::kManualRadio));
  ASSERT_TRUE(WaitFor([&] { return host.Shows(CVideoSizePage::kWidthEdit); })) << "manual shows the size";
  TypeInto(host.Item(CVideoSizePage::kWidthEdit), "640");
  TypeInto(host.Item(CVideoSizePage::kHeightEdit), "360");
  ASSERT_TRUE(WaitFor([&] { return host.Page().EditedHeight() == 360; }));
  ApplyAndShoot(host, "page-video-size");
  bool autoSize = true;
  USHORT width = 0, height = 0;
  converter->GetAutoSize(&autoSize);
  converter->GetWidth(&width);
  converter->GetHeight(&height);
  EXPECT_FALSE(autoSize);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
}

TEST_F(SettingsPagesUiTest, TheScalingPageAppliesAChosenRatioAndATickedBox) {
  auto filter = Make<CColorConverterFilter>();
  auto* converter = static_cast<IColorConverterFilter*>(filter.Get());
  converter->SetUseStreamAspectRatio(false);
  converter->SetInputAspectRatio(1.85);
  converter->SetUseInputAspectRatio(false);
  TPageHost<CScalingPage> host("Scaling");
  ASSERT_EQ(host.Open(converter), S_OK);
  Shown(host);
  EXPECT_TRUE(Peer(host.Item(CScalingPage::kInputEdit))->IsShownOnScreen()) << "1.85 is typed, not listed";
  ChooseInList(host.Item(CScalingPage::kOutputCombo), 2);  // "16 : 9"
  ASSERT_TRUE(WaitFor([&] { return host.Selection(CScalingPage::kOutputCombo) == 2; }));
  Click(host.Item(CScalingPage::kUseStreamCheck));
  ASSERT_TRUE(WaitFor([&] { return !host.Shows(CScalingPage::kInputCombo); })) << "the ticked box hides its group";
  ApplyAndShoot(host, "page-scaling");
  bool useStream = false;
  double output = 0;
  converter->GetUseStreamAspectRatio(&useStream);
  converter->GetOutputAspectRatio(&output);
  EXPECT_TRUE(useStream);
  EXPECT_EQ(output, 16.0 / 9.0);
}

TEST_F(SettingsPagesUiTest, TheListPagesApplyWhatTheUserChooses) {
  auto converterFilter = Make<CColorConverterFilter>();
  auto* colour = static_cast<IOutputColorFormat*>(converterFilter.Get());
  {
    TPageHost<CColorPage> host("Color");
    ASSERT_EQ(host.Open(colour), S_OK);
    Shown(host);
    ChooseInList(host.Item(CColorPage::kColorCombo), 10);  // "YUY2"
    ASSERT_TRUE(WaitFor([&] { return host.Selection(CColorPage::kColorCombo) == 10; }));
    ApplyAndShoot(host, "page-color");
    EColorFormat applied{};
    colour->GetOutputColor(&applied);
    EXPECT_EQ(applied, 204);
  }
  auto detector = Make<CMotionDetectorFilter>();
  auto* motion = static_cast<IMotionDetectorFilter*>(detector.Get());
  {
    TPageHost<CMotionDetectionPage> host("Motion Detection");
    ASSERT_EQ(host.Open(motion), S_OK);
    Shown(host);
    ChooseInList(host.Item(CMotionDetectionPage::kDurationCombo), 1);
    ASSERT_TRUE(WaitFor([&] { return host.Selection(CMotionDetectionPage::kDurationCombo) == 1; }));
    ApplyAndShoot(host, "page-motion-detection");
    double duration = 0;
    motion->GetMotionDuration(&duration);
    EXPECT_EQ(duration, 2.0);
  }
  auto effectFilter = Make<CVideoEffectFilter>();
  auto* effect = static_cast<IVideoEffectFilter*>(effectFilter.Get());
  {
    TPageHost<CVideoEffectPage> host("Video Effect");
    ASSERT_EQ(host.Open(effect), S_OK);
    Shown(host);
    ChooseInList(host.Item(CVideoEffectPage::kEffectCombo), 2);  // "Sepia"
    ASSERT_TRUE(WaitFor([&] { return host.Selection(CVideoEffectPage::kEffectCombo) == 2; }));
    ApplyAndShoot(host, "page-video-effect");
    int applied = 0;
    effect->GetEffect(&applied);
    EXPECT_EQ(applied, 101);
  }
}

TEST_F(SettingsPagesUiTest, TheVideoSpecifyPageAppliesTypedRectangles) {
  auto filter = Make<CVideoScalerFilter>();
  auto* scaler = static_cast<IVideoScalerFilter*>(filter.Get());
  TPageHost<CVideoSpecifyPage> host("Video Specify");
  ASSERT_EQ(host.Open(scaler), S_OK);
  Shown(host);
  TypeInto(host.Item(CVideoSpecifyPage::kFirstEdit + CVideoSpecifyPage::kTargetWidth), "640");
  TypeInto(host.Item(CVideoSpecifyPage::kFirstEdit + CVideoSpecifyPage::kTargetHeight), "480");
  TypeInto(host.Item(CVideoSpecifyPage::kFirstEdit + CVideoSpecifyPage::kOutputX), "10");
  TypeInto(host.Item(CVideoSpecifyPage::kFirstEdit + CVideoSpecifyPage::kOutputWidth), "300");
  ASSERT_TRUE(WaitFor([&] { return host.Page().Edited(CVideoSpecifyPage::kOutputWidth) == 300; }));
  ApplyAndShoot(host, "page-video-specify");
  USHORT target = 0, x = 0, width = 0;
  scaler->GetTargetWidth(&target);
  scaler->GetOutputX(&x);
  scaler->GetOutputWidth(&width);
  EXPECT_EQ(target, 640);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(width, 300) << "the target was set first, so the rectangle stays";
}

}  // namespace
