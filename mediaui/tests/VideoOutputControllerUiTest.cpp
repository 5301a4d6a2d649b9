// The video output controller on the display, in the main program's video settings template:
// the size controls each kind of compressor shows, and the keep flags clicked with the real
// pointer hiding what they keep. A picture of each mode.
#include <functional>
#include <string>

#include "FixtureCatalogue.h"
#include "UiFixture.h"
#include "mediaui/CVideoOutputController.h"
#include "mediaui/ControllerMessageMap.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CButton.h"
#include "mfc/CDataExchange.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "uikit/CPanel.h"

namespace {

// Ids of the controls in the template that the panel is created from. DDX_Control finds each
// window by its id, so a number that differs from the template leaves its member without a window
// and the controller with an unattached control.
constexpr int IDC_KEEP_SIZE = 11069, IDC_KEEP_RATE = 11072, IDC_REGULATE = 11082, IDC_WIDTH = 1036, IDC_HEIGHT = 1037;
constexpr int IDC_RATE = 11073, IDC_ASPECT = 11085, IDC_SCALING = 11074, IDC_SIZES = 11133;
constexpr int IDC_WIDTH_LABEL = 11014, IDC_HEIGHT_LABEL = 11016, IDC_RATE_LABEL = 1038;

// The output controls of the video settings template with their controller, as the video codec
// panel holds them.
class COutputControls : public CPanel {
 public:
  COutputControls() : CPanel(mediaui::kVideoCodecPanelId) {}
  CVideoOutputController controller;

 protected:
  // Ties each member object to the template's window with the matching id. The controller works on
  // the members, so they have to be attached before it shows anything through them.
  void DoDataExchange(CDataExchange* exchange) override {
    CPanel::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_KEEP_SIZE, mKeepSize);
    DDX_Control(exchange, IDC_KEEP_RATE, mKeepRate);
    DDX_Control(exchange, IDC_REGULATE, mRegulate);
    DDX_Control(exchange, IDC_WIDTH, mWidth);
    DDX_Control(exchange, IDC_HEIGHT, mHeight);
    DDX_Control(exchange, IDC_RATE, mRate);
    DDX_Control(exchange, IDC_ASPECT, mAspect);
    DDX_Control(exchange, IDC_SCALING, mScaling);
    DDX_Control(exchange, IDC_SIZES, mSizes);
    DDX_Control(exchange, IDC_WIDTH_LABEL, mWidthLabel);
    DDX_Control(exchange, IDC_HEIGHT_LABEL, mHeightLabel);
    DDX_Control(exchange, IDC_RATE_LABEL, mRateLabel);
  }
  // The base call comes first: as in an MFC dialog, initialising runs the data exchange, which
  // attaches the members. The controller then gets their addresses, the inputs in one call and the
  // labels in another. The codec and the output are bound later, by the fixture.
  BOOL OnInitDialog() override {
    CPanel::OnInitDialog();
    controller.SetControls(&mKeepSize, &mWidth, &mHeight, &mSizes, &mKeepRate, &mRate, &mAspect, &mScaling, &mRegulate);
    controller.SetStatics(&mWidthLabel, &mHeightLabel, &mRateLabel);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()

 private:
  // The controller keeps working with these objects after OnInitDialog, so they are members of the
  // panel and not locals.
  CButton mKeepSize, mKeepRate, mRegulate;
  CEntryField mWidth, mHeight;
  CEntryCombo mRate, mAspect;
  CComboBox mScaling, mSizes;
  CStatic mWidthLabel, mHeightLabel, mRateLabel;
};

// Sends button clicks and list choices straight to the controller's Enter methods. Without its
// entry, a click would still change the check box on the screen, but the bound output would not
// hear of it.
BEGIN_MESSAGE_MAP(COutputControls, CPanel)
ON_CONTROLLER_COMMAND(BN_CLICKED, IDC_KEEP_SIZE, controller, EnterKeepSize)
ON_CONTROLLER_COMMAND(BN_CLICKED, IDC_KEEP_RATE, controller, EnterKeepFrameRate)
ON_CONTROLLER_COMMAND(BN_CLICKED, IDC_REGULATE, controller, EnterRegulateTimecode)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, IDC_RATE, controller, EnterFrameRate)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, IDC_ASPECT, controller, EnterAspectRatio)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, IDC_SCALING, controller, EnterScaling)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, IDC_SIZES, controller, EnterSize)
END_MESSAGE_MAP()

class VideoOutputControllerUiTest : public uitest::UiTest {
 protected:
  // A failed assertion in the base SetUp returns from that function alone, so the check here stops
  // the rest from running without a display or a main window. The catalogue is filled before the
  // codec gets a name, as the controls shown depend on what the catalogue says of that compressor.
  void SetUp() override {
    uitest::UiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // One compressor for each mode of the size controls: free sizes, a list of fixed sizes, and
    // DV, which shows neither the fields nor the list.
    mCatalogue.AddVideo("Xvid MPEG-4 Codec", 16);
    mCatalogue.AddVideo("Cinepak Codec", 0)->SetFixedSizes(0x3024);
    mCatalogue.AddVideo("DV Video Encoder", 0, true, true);
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 8, 8, 300, 520, mThread.m_pMainWnd->GetSafeHwnd(), nullptr));
    ASSERT_TRUE(mPanel.CreateInWindow(&mHost));
    mCodec.SetDisplayName("Xvid MPEG-4 Codec");
    mPanel.controller.SetVideoCodec(&mCodec);
    mPanel.controller.SetVideoOutput(&mOutput);
    mPanel.ShowWindow(SW_SHOW);
  }
  // The codec and the output are declared after the panel, so they are destroyed before it.
  // Unbinding both first, while they still exist, keeps the controller from holding pointers to
  // objects that are gone.
  void TearDown() override {
    mPanel.controller.SetVideoOutput(nullptr);
    mPanel.controller.SetVideoCodec(nullptr);
    mPanel.DestroyWindow();
    uitest::UiTest::TearDown();
  }
  HWND Control(int id) { return ::GetDlgItem(mPanel.GetSafeHwnd(), id); }
  // The loop looks at its end again once a message has been pumped.
  void Wake() { ::PostMessage(mPanel.GetSafeHwnd(), WM_NULL, 0, 0); }
  void Shot(const std::string& name) {
    EXPECT_TRUE(wxtest::SaveScreenshot(Peer(mPanel.GetSafeHwnd())->GetScreenRect(), name)) << name;
  }

  CFixtureCatalogue mCatalogue;
  CWnd mHost;
  COutputControls mPanel;
  CVideoCodec mCodec;
  CVideoOutput mOutput;
};

// One callback walks through the table: it checks the mode on the screen, chooses the next
// compressor and waits for the paint that follows. Width and height fields, the size list and the
// label change from row to row, while the frame rate stays visible in all three.
TEST_F(VideoOutputControllerUiTest, EachCompressorShowsItsSizeControlsOnTheScreen) {
  struct SCase {
    const char* compressor;
    const char* picture;
    bool keepSize, width, height, keepRate, sizes;
    const char* widthLabel;
  };
  const SCase cases[] = {
      {"Xvid MPEG-4 Codec", "video-output-free-size", true, true, true, true, false, "Width"},
      {"Cinepak Codec", "video-output-fixed-sizes", false, false, false, false, true, "Size"},
      {"DV Video Encoder", "video-output-dv", false, false, false, false, false, "Size"},
  };
  // Index of the row now on the screen. It and the callback are captured by reference, which holds
  // because the loop that runs the callback ends inside this same function. The callback is a
  // std::function because a lambda held in an auto variable could not name itself.
  std::size_t next = 0;
  std::function<void()> check = [&] {
    const SCase& c = cases[next];
    Shot(c.picture);
    EXPECT_EQ(Visible(Control(IDC_KEEP_SIZE)), c.keepSize) << c.compressor;
    EXPECT_EQ(Visible(Control(IDC_WIDTH)), c.width) << c.compressor;
    EXPECT_EQ(Visible(Control(IDC_HEIGHT)), c.height) << c.compressor;
    EXPECT_EQ(Visible(Control(IDC_KEEP_RATE)), c.keepRate) << c.compressor;
    EXPECT_EQ(Visible(Control(IDC_SIZES)), c.sizes) << c.compressor;
    EXPECT_EQ(Visible(Control(IDC_RATE)), true) << c.compressor;
    EXPECT_EQ(Shown(Control(IDC_WIDTH_LABEL)), c.widthLabel) << c.compressor;
    // After the last row next becomes 3, the size of the table, so nothing more is scheduled. The
    // posted message makes the loop look at its condition and end.
    if (++next == std::size(cases)) return Wake();
    // The compressor chosen in the codec panel: the controller hears it and shows the next mode.
    mScript->WhenPainted(mPanel.GetSafeHwnd(), check);
    // The wait for the paint is registered before the name changes, so that the repaint caused by
    // the change cannot come too early to be noticed.
    mCodec.SetDisplayName(cases[next].compressor);
  };
  // The first row needs no change of compressor, as SetUp already chose the Xvid one.
  mScript->WhenPainted(mPanel.GetSafeHwnd(), check);
  // The timeout also ends the loop when a paint never comes. The comparison after it then fails,
  // because next is still below the size of the table.
  RunModalLoop([&] { return next == std::size(cases) || mScript->TimedOut(); });
  EXPECT_EQ(next, std::size(cases));
}

// Each step starts the next from inside the loop: the first paint clicks the size flag, that click
// leads to the click on the rate flag, and the second one leads to the picture. The results are
// checked after the loop.
TEST_F(VideoOutputControllerUiTest, TheKeepFlagsClickedHideWhatTheyKeep) {
  // Read before the first click, so that the fields being hidden at the end is shown to come from
  // the clicks and not from the start.
  bool widthBefore = false, rateBefore = false;
  mScript->WhenPainted(mPanel.GetSafeHwnd(), [&] {
    widthBefore = Visible(Control(IDC_WIDTH));
    rateBefore = Visible(Control(IDC_RATE));
    mScript->Click(Control(IDC_KEEP_SIZE));
  });
  // Registered before the loop runs, so it is already waiting when the first paint step makes the
  // click.
  mScript->WhenClicked(Control(IDC_KEEP_SIZE), [&] { mScript->Click(Control(IDC_KEEP_RATE)); });
  bool shot = false;
  mScript->WhenClicked(Control(IDC_KEEP_RATE), [&] {
    // The panel may have drawn the hidden controls' place before this step: it draws once more.
    mScript->WhenPainted(mPanel.GetSafeHwnd(), [&] {
      Shot("video-output-kept");
      shot = true;
      Wake();
    });
    mPanel.Invalidate();
  });
  RunModalLoop([&] { return shot || mScript->TimedOut(); });
  EXPECT_TRUE(widthBefore);
  EXPECT_TRUE(rateBefore);
  // The flags in the output show that the clicks went through the message map and the controller
  // into the model, beyond the look of the check boxes.
  EXPECT_TRUE(mOutput.GetKeepSize());
  EXPECT_TRUE(mOutput.GetKeepFrameRate());
  for (int id : {IDC_WIDTH, IDC_HEIGHT, IDC_WIDTH_LABEL, IDC_HEIGHT_LABEL, IDC_RATE, IDC_RATE_LABEL})
    EXPECT_FALSE(Visible(Control(id))) << id;
  // With both size and frame rate kept, the controller has nothing to sum up and its text is
  // empty.
  bool ok = true;
  EXPECT_EQ(std::string(mPanel.controller.GetText(ok)), "");
}

}  // namespace
