// The output settings panels on the display over the machine's own catalogue, the file type
// chosen by the real pointer and keys: AVI shows its codec settings, Windows Media its profile in
// their place, and the one-line summary follows; and an input with its output settings in tabs
// that the pointer chooses. A picture of each step.
#include <string>

#include "InstalledCodecsUiTest.h"
#include "ListTexts.h"
#include "PanelWindows.h"
#include "TemplateLayout.h"
#include "enginebase/StApplicationId.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CAudioOutputPanel.h"
#include "mediaui/COutputPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CVideoConvertPanel.h"
#include "mediaui/CVideoOutputPanel.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mediaui/UPanelTemplates.h"

namespace {

using codecsui::Sign;
using codecsui::TSigningPanel;
using listtexts::Entries;
using listtexts::Selected;
using listtexts::Texts;
using panelwindows::InParent;
using panelwindows::PanelOf;

// Runs each output panel inside the application's main frame and works it with real input. The
// fixture template creates the panel, connects it to the script and binds it to settings; a test
// then hands Run a list of steps, each with a name, an action, the notification that signals it
// and a check. Steps build on each other, so a later check relies on the type or tab chosen
// earlier. One test has no steps and instead measures the panel at its template's size.
constexpr int IDC_TYPES = 11092, IDC_CODEC_AREA = 11109, IDC_TABS = 11093, IDC_CAPTION = 10027;
// Profile names are used word for word: set in the settings, then expected again behind "WMV " or
// "WMA " in the summary.
const char* const kProfile = "Version 8: Video for broadband, 320x240 (256 Kbps)";
const char* const kSoundProfile = "Version 8: Audio for broadband, stereo (128 Kbps)";

// A panel of that class, made with those arguments, bound to output settings in the main frame.
template <class Panel, auto... kArguments>
class TOutputPanelUiTest : public codecsui::InstalledCodecsUiTest {
 protected:
  // A fatal failure or a skip in the base set-up only returns from that function, so it is tested
  // here before going on. The script pointer is handed over before the window is created, so the
  // panel has it from its first notification.
  void SetUp() override {
    InstalledCodecsUiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mType.GetVideoCodec().SetDisplayName("MJPEG Compressor");
    mType.GetAudioCodec().SetDisplayName("PCM");
    mPanel.script = mScript.get();
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    mPanel.ShowWindow(SW_SHOW);
    mPanel.SetVideoType(&mType);
  }
  // This runs even when the set-up stopped early, so the window may not exist. The panel is
  // unbound and destroyed before the base tears down, because its parent frame and its script come
  // from there.
  void TearDown() override {
    mPanel.SetVideoType(nullptr);
    if (mPanel.GetSafeHwnd()) mPanel.DestroyWindow();
    InstalledCodecsUiTest::TearDown();
  }
  // Looks the list up on each call, so it may be used only while the panel's window exists.
  CComboBox& Types() { return *static_cast<CComboBox*>(mPanel.GetDlgItem(IDC_TYPES)); }
  std::string Summary() {
    bool valid = true;
    return static_cast<const char*>(mPanel.GetDetailedText(valid));
  }
  // Every text of the panel whole, at the size the test gave it.
  void ExpectWhole(const std::string& what) {
    SCOPED_TRACE(what);
    wxtest::ExpectTextsWhole(mPanel.GetSafeHwnd());
  }
  // The step that chooses a file type from the list.
  SStep TypeStep(const std::string& entry, std::function<void(const std::string&)> check) {
    // The entry's text doubles as the step's name. It is captured by value because the action runs
    // later, inside Run. Choose is the fixture's own, which works the list on the display, not the
    // message-sending helper in listtexts.
    return {entry, [this, entry] { Choose(Types(), entry); }, Sign(IDC_TYPES, CBN_SELCHANGE), std::move(check)};
  }

  CVideoType mType;
  // Declared after the settings, so it is destroyed before them. The template's arguments go to
  // its constructor; with none given, the braces are empty.
  TSigningPanel<Panel> mPanel{kArguments...};
};

using VideoOutputPanelUiTest = TOutputPanelUiTest<CVideoOutputPanel, kLustrexApplicationId>;

TEST_F(VideoOutputPanelUiTest, WindowsMediaTakesThePlaceOfTheVideoAndAudioSections) {
  HWND videoSection = ::GetParent(PanelOf(mPanel, CVideoCodecPanel::kCompressorsId));
  HWND audioSection = ::GetParent(PanelOf(mPanel, CAudioCodecPanel::kCompressorsId));
  HWND windowsMedia = PanelOf(mPanel, CWindowsMediaPanel::kVersionsId);
  ASSERT_TRUE(videoSection && audioSection && windowsMedia);
  // In these tests Shown gives the text a control displays, and Visible tells whether it can be
  // seen.
  const auto caption = [this](HWND section) { return Shown(::GetDlgItem(section, IDC_CAPTION)); };
  mType.GetWmCodec().SetProfile(kProfile);
  // Compares the whole list, so an added, missing or reordered entry fails as well.
  EXPECT_EQ(Entries(Types()), (Texts{"AVI - Audio Video Interleave", "WMV - Windows Media Video"}));
  const auto avi = [&](const std::string& what) {
    EXPECT_EQ(mType.GetSplitterType(), kSplitterAvi) << what;
    EXPECT_TRUE(Visible(videoSection)) << what;
    EXPECT_TRUE(Visible(audioSection)) << what;
    EXPECT_FALSE(Visible(windowsMedia)) << what;
    EXPECT_EQ(Summary(), "AVI MJPEG Compressor 320 x 240") << what;
    const std::string audio = caption(audioSection);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The 7 below is the length of "Audio: ": a longer caption has something after the
    // label.
    EXPECT_EQ(audio.rfind("Audio: ", 0), 0u) << what << ": " << audio;
    EXPECT_GT(audio.size(), 7u) << what << ": the collapsed section sums up its codec";
  };
  // The panel starts on AVI, so Windows Media comes first; that way both steps really change the
  // selection, and the second proves the sections return.
  Run(mPanel, "video-output",
      {
          TypeStep("WMV - Windows Media Video",
                   [&](const std::string& what) {
                     EXPECT_EQ(mType.GetSplitterType(), kSplitterWindowsMedia) << what;
                     EXPECT_FALSE(Visible(videoSection)) << what;
                     EXPECT_FALSE(Visible(audioSection)) << what;
                     EXPECT_TRUE(Visible(windowsMedia)) << what;
                     // The video section is hidden by now but keeps its rectangle, so its top
                     // still marks where Windows Media belongs.
                     EXPECT_EQ(InParent(windowsMedia).top, InParent(videoSection).top)
                         << what << ": in the sections' place";
                     EXPECT_EQ(Summary(), std::string("WMV ") + kProfile) << what;
                   }),
          TypeStep("AVI - Audio Video Interleave", avi),
      });
}

// At the width of its template, the main program's panel shows its file types whole, and the
// collapsed sections' summaries of the longest settings the catalogue gives, on two lines.
TEST_F(VideoOutputPanelUiTest, TheFileTypesAndTheSummariesShowWholeAtThePanelsWidth) {
  mType.GetVideoCodec().SetDisplayName("Microsoft MPEG-4 Video Codec V3");
  mType.GetVideoOutput().SetWidth(720);
  mType.GetVideoOutput().SetHeight(576);
  mType.GetAudioCodec().SetSampleRate(44100);
  mType.GetAudioCodec().SetChannelCount(2);
  // Unbinding and binding again makes the panel take up all the settings anew, so the captions
  // checked below come from a fresh binding.
  mPanel.SetVideoType(nullptr);
  mPanel.SetVideoType(&mType);
  // Only the width and height of the template's size are used, since the panel is moved to its
  // parent's corner.
  const CRect native = mPanel.GetNativeRect();
  mPanel.MoveWindow(0, 0, native.Width(), native.Height());
  bool painted = false;
  // The callback is registered before the repaint is asked for, so that paint can't be missed.
  // Texts are measured only once it has happened.
  mScript->WhenPainted(mPanel.GetSafeHwnd(), [&] { painted = true; });
  mPanel.Invalidate();
  ASSERT_TRUE(WaitFor([&] { return painted; }));
  HWND videoSection = ::GetParent(PanelOf(mPanel, CVideoCodecPanel::kCompressorsId));
  HWND audioSection = ::GetParent(PanelOf(mPanel, CAudioCodecPanel::kCompressorsId));
  ASSERT_TRUE(videoSection && audioSection);
  EXPECT_EQ(Shown(::GetDlgItem(videoSection, IDC_CAPTION)), "Video: Microsoft MPEG-4 Video Codec V3 720 x 576");
  // The rate of 44100 appears as 44.1 khz and the two channels as Stereo; the caption names no
  // codec.
  EXPECT_EQ(Shown(::GetDlgItem(audioSection, IDC_CAPTION)), "Audio: 44.1 khz - CD Quality Stereo");
  EXPECT_EQ(InParent(videoSection).Width(), native.Width()) << "the sections span the panel";
  wxtest::ExpectTextsWhole(mPanel.GetSafeHwnd());
  Screenshot(mPanel.GetSafeHwnd(), "video-output-whole");
}

using AudioOutputPanelUiTest = TOutputPanelUiTest<CAudioOutputPanel, kAudioExportPanelId>;

TEST_F(AudioOutputPanelUiTest, TheCodecPanelFollowsTheTypeAndWindowsMediaTakesItsPlace) {
  HWND codec = PanelOf(mPanel, CAudioCodecPanel::kCompressorsId);
  HWND windowsMedia = PanelOf(mPanel, CWindowsMediaPanel::kVersionsId);
  ASSERT_TRUE(codec && windowsMedia);
  CComboBox& compressors = *static_cast<CComboBox*>(CWnd::FromHandle(panelwindows::Find(codec, CAudioCodecPanel::kCompressorsId)));
  mType.GetWmCodec().SetProfile(kSoundProfile);
  // Builds the check for a step. The type and the summary are copied into it because they are
  // parameters, gone by the time Run calls the check; the windows are locals of the test and can
  // be held by reference.
  const auto codecShown = [&](ESplitterType type, const char* summary) {
    return [&, type, summary](const std::string& what) {
      EXPECT_EQ(mType.GetSplitterType(), type) << what;
      EXPECT_TRUE(Visible(codec)) << what;
      EXPECT_FALSE(Visible(windowsMedia)) << what;
      const std::string text = Summary();
      EXPECT_EQ(text.rfind(summary, 0), 0u) << what << ": " << text;
      ExpectWhole(what);
    };
  };
  Run(mPanel, "audio-output",
      {
          TypeStep("WMA - Windows Media Audio",
                   [&](const std::string& what) {
                     EXPECT_EQ(mType.GetSplitterType(), kSplitterWindowsMedia) << what;
                     EXPECT_FALSE(Visible(codec)) << what;
                     EXPECT_TRUE(Visible(windowsMedia)) << what;
                     EXPECT_EQ(InParent(windowsMedia), InParent(codec)) << what << ": in the codec panel's place";
                     EXPECT_EQ(Summary(), std::string("WMA ") + kSoundProfile) << what;
                   }),
          TypeStep("MP3 - MPEG Layer3",
                   [&](const std::string& what) {
                     // Builds the common check and calls it at once, then adds what holds for MP3
                     // alone: the compressor list has shrunk to a single entry.
                     codecShown(kSplitterMpeg1, "MP3 ")(what);
                     EXPECT_EQ(Entries(compressors), (Texts{"MPEG Layer-3"})) << what << ": what an MP3 file takes";
                   }),
          TypeStep("WAV", codecShown(kSplitterWav, "WAV ")),
      });
}

using TabbedOutputPanelUiTest = TOutputPanelUiTest<COutputPanel>;

TEST_F(TabbedOutputPanelUiTest, TheTabsShowTheirCodecAndWindowsMediaTakesTheirPlace) {
  HWND tabs = mPanel.GetDlgItem(IDC_TABS)->GetSafeHwnd();
  HWND videoCodec = PanelOf(mPanel, CVideoCodecPanel::kCompressorsId);
  HWND audioCodec = PanelOf(mPanel, CAudioCodecPanel::kCompressorsId);
  HWND windowsMedia = PanelOf(mPanel, CWindowsMediaPanel::kVersionsId);
  ASSERT_TRUE(videoCodec && audioCodec && windowsMedia);
  mType.GetWmCodec().SetProfile(kProfile);
  // The tabs open on the video codec, so the first step has to go to the Audio tab to change
  // anything.
  EXPECT_TRUE(Visible(videoCodec));
  EXPECT_FALSE(Visible(audioCodec));
  // Returns the action instead of performing it, so the tab's position is worked out when the step
  // runs, from the layout at that moment. The tab number is copied because the outer call has
  // ended by then.
  const auto clickTab = [&](int tab) {
    return [&, tab] {
      const wxPoint at = wxtest::PointOnTab(static_cast<wxNotebook*>(Peer(tabs)->GetChildren().front()), tab);
      mScript->ClickAt(at.x, at.y);
    };
  };
  const auto shows = [&](bool tabsShown, bool video, bool audio, std::string summary) {
    return [&, tabsShown, video, audio, summary](const std::string& what) {
      EXPECT_EQ(Visible(tabs), tabsShown) << what;
      EXPECT_EQ(Visible(videoCodec), video) << what;
      EXPECT_EQ(Visible(audioCodec), audio) << what;
      // Exactly one of the tabs and Windows Media is visible at each step, so one flag serves
      // both.
      EXPECT_EQ(Visible(windowsMedia), !tabsShown) << what;
      EXPECT_EQ(Summary(), summary) << what;
      ExpectWhole(what);
    };
  };
  const std::string avi = "AVI MJPEG Compressor 320 x 240";
  // The Windows headers define TCN_SELCHANGE as an unsigned value that stands for a negative code,
  // hence the cast to int.
  const std::string tabChosen = Sign(IDC_TABS, static_cast<int>(TCN_SELCHANGE));
  // The Audio tab is chosen before the type changes, so coming back to AVI must restore that tab's
  // codec and not the first tab's.
  Run(mPanel, "tabbed-output",
      {
          {"the Audio tab", clickTab(1), tabChosen, shows(true, false, true, avi)},
          TypeStep("WMV - Windows Media Video", shows(false, false, false, std::string("WMV ") + kProfile)),
          TypeStep("AVI - Audio Video Interleave", shows(true, false, true, avi)),
          {"the Video tab", clickTab(0), tabChosen, shows(true, true, false, avi)},
      });
}

using ConvertPanelUiTest = TOutputPanelUiTest<CVideoConvertPanel>;

TEST_F(ConvertPanelUiTest, TheTabsShowTheInputOrItsOutputSettings) {
  CVideoInput input;
  input.GetVideoInfo().SetWidth(640);
  input.GetVideoInfo().SetHeight(480);
  mPanel.SetVideoInput(&input);
  HWND tabs = mPanel.GetDlgItem(CVideoConvertPanel::kTabsId)->GetSafeHwnd();
  HWND inputPanel = PanelOf(mPanel, CInputPanel::kTabsId);
  // The nested output panel is found by the file type list it holds, just as the input panel is
  // found by its tabs.
  HWND outputPanel = PanelOf(mPanel, IDC_TYPES);
  ASSERT_TRUE(inputPanel && outputPanel);
  EXPECT_EQ(::GetParent(inputPanel), tabs) << "both lie in the tabs";
  EXPECT_EQ(::GetParent(outputPanel), tabs);
  const auto clickTab = [&](int tab) {
    return [&, tab] {
      const wxPoint at = wxtest::PointOnTab(static_cast<wxNotebook*>(Peer(tabs)->GetChildren().front()), tab);
      mScript->ClickAt(at.x, at.y);
    };
  };
  // One flag describes both pages, since showing one must hide the other.
  const auto shows = [&](bool inputShown) {
    return [&, inputShown](const std::string& what) {
      EXPECT_EQ(Visible(inputPanel), inputShown) << what;
      EXPECT_EQ(Visible(outputPanel), !inputShown) << what;
    };
  };
  // Checked before any step, so this is the state the panel opens in.
  EXPECT_TRUE(Visible(inputPanel)) << "the input first";
  EXPECT_FALSE(Visible(outputPanel));
  EXPECT_EQ(Shown(panelwindows::Find(inputPanel, CVideoInputPanel::kWidthId)), "640") << "the input's figures";
  const std::string tabChosen = Sign(CVideoConvertPanel::kTabsId, static_cast<int>(TCN_SELCHANGE));
  Run(mPanel, "convert",
      {
          {"the Output tab", clickTab(1), tabChosen,
           [&](const std::string& what) {
             // The list is read while the Output tab is open. No type was set in this test, so AVI
             // is the one new settings start with, and seeing it selected shows that the binding
             // reached the nested panel.
             shows(false)(what);
             EXPECT_EQ(Selected(*static_cast<CComboBox*>(CWnd::FromHandle(panelwindows::Find(outputPanel, IDC_TYPES)))),
                       "AVI - Audio Video Interleave")
                 << what << ": the output settings bound";
           }},
          {"the Input tab", clickTab(0), tabChosen, shows(true)},
      });
}

}  // namespace
