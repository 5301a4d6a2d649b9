// Sections on the display: stacked by the panel manager in a top-level host at the toolkit's real
// dialog units, expanded and collapsed by clicks on their expanders.
#include <vector>

#include "UiFixture.h"
#include "mfc/CPaintDC.h"
#include "uikit/CExpandPanel.h"
#include "uikit/CPanelManager.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr UINT IDD_SIZE = 7501, IDD_RATE = 7502, IDD_AUDIO = 7503;
// WS_CHILD lets these dialogs sit inside a section instead of standing as windows of their own.
// DS_SETFONT says the template names its font, which sets the size of its dialog units.
constexpr DWORD kChildPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// Positions and sizes are in dialog units, so the size in pixels follows from the font; the tests
// therefore measure the created panels and never compute with 200 or 30.
const SDialogTemplate kSize{kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 200, 30,
                            {{100, WC_STATIC, "Width:", 4, 4, 40, 8, WS_VISIBLE},
                             {101, WC_EDIT, "720", 48, 2, 40, 14, kTab | WS_BORDER},
                             {102, WC_BUTTON, "Keep the size", 4, 18, 90, 10, kTab | BS_AUTOCHECKBOX}}};
const SDialogTemplate kRate{kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 160, 18,
                            {{200, WC_STATIC, "Frame rate: 29.97", 4, 4, 120, 8, WS_VISIBLE}}};
const SDialogTemplate kAudio{kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 340, 22,
                             {{300, WC_BUTTON, "Stereo", 4, 4, 60, 10, kTab | BS_AUTOCHECKBOX}}};
// Defined after the templates because objects in one source file are initialized in the order of
// their definition. The ids must match those the fixture gives to its CSummary panels.
const CResourceRegistration kResources(&kSize, {{RT_DIALOG, IDD_SIZE, &kSize},
                                                {RT_DIALOG, IDD_RATE, &kRate},
                                                {RT_DIALOG, IDD_AUDIO, &kAudio}});

// A panel whose summary is fixed at construction; GetDetailedText leaves ok as the caller set it.
class CSummary : public CPanel {
 public:
  CSummary(UINT id, const char* summary) : CPanel(id), mSummary(summary) {}
  CString GetDetailedText(bool& ok) override { return mSummary; }

 private:
  CString mSummary;
};

// A top-level host that paints the manager's lines.
class CHost : public CFrameWnd {
 public:
  CPanelManager manager;

 protected:
  void OnPaint() {
    // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    manager.Paint(&dc);
  }
  // CFrameWnd deletes itself here. The host is a member of the fixture and not on the heap, so
  // that must not happen.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHost, CFrameWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class PanelsUiTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // asked for before any window is made.
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(mHost.Create(nullptr, "Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{60, 60, 800, 500}));
    mVideo.SetText("Video");
    mAudio.SetText("Audio");
    mHost.manager.SetParent(&mHost);
    mHost.manager.SetTopLine(0);
    // Video gets two panels, size above rate, and Audio one; Arrange comes last, when all of them
    // are known to the manager.
    mHost.manager.AddPanel(&mVideo, &mSize);
    mHost.manager.AttachChildPanel(&mVideo, &mRate);
    mHost.manager.AddPanel(&mAudio, &mStereo);
    mHost.manager.Arrange();
  }
  void TearDown() override {
    // The manager lives in mHost, which is declared first and so destroyed last, after the
    // sections and panels it was given. Reset comes while they all still exist. The handle is
    // tested because TearDown also runs when SetUp stopped early.
    mHost.manager.Reset();
    if (mHost.GetSafeHwnd()) mHost.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  static CRect InParent(CWnd& window) {
    CRect rect;
    UWindowsUtils::GetInParentRect(&window, &rect);
    return rect;
  }
  // The widget's place in its parent's widget, as the user sees it.
  static CRect OnScreen(CWnd& window) {
    const wxRect rect(Peer(window.GetSafeHwnd())->GetPosition(), Peer(window.GetSafeHwnd())->GetSize());
    return CRect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
  }
  HWND Expander(CExpandPanel& section) { return ::GetDlgItem(section.GetSafeHwnd(), 10077); }
  // Measures where the details control starts below the section's top, in client pixels. It is
  // read from the live window because the header's height depends on the display's font.
  int HeaderHeight(CExpandPanel& section) {
    CRect details;
    ::GetWindowRect(::GetDlgItem(section.GetSafeHwnd(), 10028), &details);
    POINT top{details.left, details.top};
    ::ScreenToClient(section.GetSafeHwnd(), &top);
    return top.y;
  }

  CHost mHost;
  CExpandPanel mVideo;
  CExpandPanel mAudio;
  CSummary mSize{IDD_SIZE, "720 x 480"};
  CSummary mRate{IDD_RATE, "29.97 fps"};
  CSummary mStereo{IDD_AUDIO, "Stereo"};
};

TEST_F(PanelsUiTest, ClicksOnTheExpandersStackTheSectionsByTheirGeometry) {
  // The Parts' geometry in the units of this display: children 3 pixels apart from the caption's
  // line down, indented 4, a section 4 below its lowest child, sections 2 apart.
  const int header = HeaderHeight(mVideo);
  CRect client;
  mHost.GetClientRect(&client);
  const int width = client.Width();
  const CRect size = mSize.GetNativeRect(), rate = mRate.GetNativeRect(), stereo = mStereo.GetNativeRect();
  // With a header of 20, a size panel of 60 and a rate panel of 36 pixels, an open Video section
  // is 20 + 60 + 3 + 36 + 4 = 123 high, and Audio starts at 125.
  const int videoOpen = header + size.Height() + 3 + rate.Height() + 4;
  const int audioOpen = header + stereo.Height() + 4;
  // The order matters, since each click starts from the state the one before it left: Video opens,
  // then opening Audio closes Video, then a second click on Audio closes it too.
  const struct {
    const char* what;
    CExpandPanel* click;
    CRect video, audio;
  } cases[] = {
      {"sections-video", &mVideo, {0, 0, width, videoOpen}, {0, videoOpen + 2, width, videoOpen + 2 + header}},
      {"sections-audio", &mAudio, {0, 0, width, header}, {0, header + 2, width, header + 2 + audioOpen}},
      {"sections-collapsed", &mAudio, {0, 0, width, header}, {0, header + 2, width, 2 * header + 2}},
  };
  std::size_t next = 0;
  // A std::function because the steps it schedules call it again by name. It and the locals it
  // captures by reference stay valid, as RunMessageLoop returns before the test body ends.
  const std::function<void()> clickNext = [&] {
    if (next == std::size(cases)) {
      PostQuitMessage(0);
      return;
    }
    const auto& c = cases[next];
    mScript->Click(Expander(*c.click));
    // The init capture binds to the element of cases itself, which outlives this call; the local
    // reference c does not. The geometry is read only after the expander's button release has gone
    // through the message loop.
    mScript->WhenPumped(Expander(*c.click), WM_LBUTTONUP, [&, &c = c] {
      EXPECT_EQ(InParent(mVideo), c.video) << c.what;
      EXPECT_EQ(InParent(mAudio), c.audio) << c.what;
      EXPECT_EQ(OnScreen(mAudio), c.audio) << c.what << ", on the screen";
      CRect now;
      mHost.GetClientRect(&now);
      // The host's client height follows the sections: with both closed and a header of 20 it is 2
      // * 20 + 2 = 42.
      EXPECT_EQ(now.Height(), c.audio.bottom) << c.what << ": the host ends with the last section";
      if (c.click == &mVideo) {
        EXPECT_EQ(InParent(mSize), CRect(4, header, 4 + size.Width(), header + size.Height()));
        EXPECT_EQ(InParent(mRate).top, header + size.Height() + 3);
      }
      // The next click goes where the sections show once they are drawn again.
      mScript->WhenPainted(mHost.GetSafeHwnd(), [&, &c = c] {
        // The host's line between the sections, in their spacing: dark above, light below.
        const wxPoint client = Peer(mHost.GetSafeHwnd())->GetScreenPosition();
        // The spacing is two pixel rows. With Video ending at 123, the dark line is row 123, the
        // light one row 124, and Audio begins at 125.
        const wxPoint line(client.x + width / 2, client.y + c.video.bottom);
        EXPECT_EQ(wxtest::ScreenPixel(line), RGB(0x40, 0x40, 0x40)) << c.what << ": the separator shows";
        EXPECT_EQ(wxtest::ScreenPixel(line + wxPoint(0, 1)), RGB(0xE0, 0xE0, 0xE0)) << c.what;
        Screenshot(mHost.GetSafeHwnd(), c.what);
        ++next;
        clickNext();
      });
    });
  };
  mScript->WhenShown("Settings", [&] {
    EXPECT_EQ(InParent(mAudio), CRect(0, header + 2, width, 2 * header + 2)) << "collapsed at first";
    clickNext();
  });
  EXPECT_EQ(RunMessageLoop(), 0);
  // Shows that the loop ended because the cases ran out and not for another reason.
  EXPECT_EQ(next, std::size(cases));
}

TEST_F(PanelsUiTest, TheKeyboardWorksInAnExpandedSectionAndLeavesItOpen) {
  // The controls can be looked up before the first click, because a collapsed section's panel
  // already has its window.
  HWND width = ::GetDlgItem(mSize.GetSafeHwnd(), 101), keep = ::GetDlgItem(mSize.GetSafeHwnd(), 102);
  HWND focusAfterTab = nullptr;
  std::string typed;
  LRESULT checked = BST_UNCHECKED;
  mScript->WhenShown("Settings", [&] { mScript->Click(Expander(mVideo)); });
  // Does nothing itself; it keeps the next step from taking a paint that came before the expander
  // handled the click.
  mScript->WhenPumped(Expander(mVideo), WM_LBUTTONUP, [] {});
  mScript->WhenPainted(mHost.GetSafeHwnd(), [&] {  // the section open on the screen
    mScript->Click(width);
    // Home and then Shift+End select the whole "720", so the typed digits replace it instead of
    // being added to it.
    mScript->Press(WXK_HOME);
    mScript->Press(WXK_END, wxMOD_SHIFT);
    mScript->Type("640");
    mScript->Press(WXK_TAB);
  });
  mScript->WhenReleased(VK_TAB, [&] {
    // Focus and text are noted here and compared after the loop, since the keys that follow could
    // change them.
    focusAfterTab = ::GetFocus();
    typed = TextOf(width);
    mScript->Press(WXK_SPACE);
  });
  mScript->WhenReleased(VK_SPACE, [&] {
    checked = ::SendMessage(keep, BM_GETCHECK, 0, 0);
    Screenshot(mHost.GetSafeHwnd(), "section-keyboard");
    // In a dialog Escape and Enter normally become IDCANCEL and IDOK, whose default handling
    // closes it; a panel inside a section must stay.
    mScript->Press(WXK_ESCAPE);
    mScript->Press(WXK_RETURN);
  });
  mScript->WhenReleased(VK_RETURN, [] { PostQuitMessage(0); });
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(typed, "640");
  EXPECT_EQ(focusAfterTab, keep) << "Tab goes on to the check box";
  EXPECT_EQ(checked, BST_CHECKED) << "Space checks it";
  EXPECT_TRUE(mSize.IsWindowVisible()) << "Escape and Enter leave the panel in its section";
  EXPECT_TRUE(mVideo.IsWindowVisible());
}

}  // namespace
