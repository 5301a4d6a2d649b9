// The output settings panels without a display: which of their sections each output type shows
// and where, the one-line summaries, and a type chosen from the list reaching the model; and the
// tabs of an input with its output settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FixtureCatalogue.h"
#include "ListTexts.h"
#include "PanelWindows.h"
#include "enginebase/CPersistStorage.h"
#include "enginebase/StApplicationId.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CAudioOutputPanel.h"
#include "mediaui/COutputPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CVideoConvertPanel.h"
#include "mediaui/CVideoOutputPanel.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CWnd.h"
#include "win32/Windows.h"

namespace {

using listtexts::Selected;
using panelwindows::InParent;
using panelwindows::PanelOf;

// Puts each output panel, and the convert panel that holds one, into one host window over a
// fixture catalogue and binds it to the shared settings object. Most checks change those settings
// directly and then read the panel back through window styles, rectangles, captions and its
// summary text; others go the opposite way, from a choice in the type list to the settings. The
// case tables run top to bottom on one live panel, so a row starts from the state the row before
// it left, and reordering rows changes what they prove.
constexpr int IDC_TYPES = 11092, IDC_CODEC_AREA = 11109, IDC_TABS = 11093;

// Reads the window's own style bit, unlike IsWindowVisible, which also asks the parents. A codec
// panel inside hidden tabs therefore counts as shown unless it was hidden itself. A null handle
// counts as not shown.
bool Shown(HWND window) { return window && (::GetWindowLongPtr(window, GWL_STYLE) & WS_VISIBLE) != 0; }

class OutputPanelsTest : public ::testing::Test {
 protected:
  // The catalogue is filled before a test makes its panel, and the codec names given to the
  // settings match catalogue entries letter for letter. If the host window can't be made, the
  // fatal assertion keeps the test body from running.
  void SetUp() override {
    mCatalogue.AddVideo("Xvid MPEG-4 Codec", 1);
    // The last figure is the product of the others: 44100 x 2 x 16 = 1411200. Vorbis has the same
    // format but is listed for Ogg alone.
    mCatalogue.AddAudio("PCM", {kSplitterAvi, kSplitterWav}, {{44100, 2, 16, 1411200}});
    mCatalogue.AddAudio("Vorbis", {kSplitterOgg}, {{44100, 2, 16, 128000}});
    mCatalogue.AddProfile(8, "Video for broadband", 256000, true, true);
    mCatalogue.AddProfile(8, "Music for broadband", 128000, false, true);
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 800, 700, nullptr, nullptr));
    mType.GetVideoCodec().SetDisplayName("Xvid MPEG-4 Codec");
    mType.GetAudioCodec().SetDisplayName("PCM");
  }
  void TearDown() override { mHost.DestroyWindow(); }

  // The flag goes in as true and comes back as the panel leaves it. Returning a std::string makes
  // the callers' comparisons go by content, not by pointer.
  static std::string Summary(CPanel& panel, bool& ok) {
    ok = true;
    return static_cast<const char*>(panel.GetDetailedText(ok));
  }

  CFixtureCatalogue mCatalogue;
  CWnd mHost;
  CVideoType mType;
};

TEST_F(OutputPanelsTest, TheMainProgramsPanelShowsTheSectionsOrWindowsMediaInTheirPlace) {
  CVideoOutputPanel panel(kLustrexApplicationId, &mHost);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.ShowWindow(SW_SHOW);
  panel.SetVideoType(&mType);
  // A codec panel is found by the compressor list it holds; its parent is the collapsible section
  // around it, which is what the panel shows or hides.
  HWND videoSection = ::GetParent(PanelOf(panel, CVideoCodecPanel::kCompressorsId));
  HWND audioSection = ::GetParent(PanelOf(panel, CAudioCodecPanel::kCompressorsId));
  HWND windowsMedia = PanelOf(panel, CWindowsMediaPanel::kVersionsId);
  ASSERT_TRUE(videoSection && audioSection && windowsMedia);
  // InParent measures against a window's own parent, so the comparisons below mean something only
  // if the sections are direct children of the panel. Hence the fatal check first.
  ASSERT_EQ(::GetParent(videoSection), panel.GetSafeHwnd()) << "the sections lie in the panel";
  EXPECT_EQ(InParent(windowsMedia), InParent(::GetDlgItem(panel.GetSafeHwnd(), IDC_CODEC_AREA)))
      << "Windows Media takes the codec area's place";
  EXPECT_EQ(InParent(videoSection).top, InParent(windowsMedia).top) << "the sections start where it does";

  CComboBox& types = *static_cast<CComboBox*>(panel.GetDlgItem(IDC_TYPES));
  // The third row's selection is the one the second row left behind. The last row repeats the
  // first to show that the sections come back after a type for which nothing was shown.
  const struct {
    ESplitterType type;
    const char* selected;
    bool sections, windowsMedia;
    const char* summary;
  } cases[] = {
      {kSplitterAvi, "AVI - Audio Video Interleave", true, false, "AVI Xvid MPEG-4 Codec 320 x 240"},
      {kSplitterWindowsMedia, "WMV - Windows Media Video", false, true, "WMV Video for broadband"},
      // Not a type of the list: the selection stays and nothing shows.
      {kSplitterMpeg1, "WMV - Windows Media Video", false, false, ""},
      {kSplitterAvi, "AVI - Audio Video Interleave", true, false, "AVI Xvid MPEG-4 Codec 320 x 240"},
  };
  mType.GetWmCodec().SetProfile("Video for broadband");
  for (const auto& c : cases) {
    // Only the settings are touched here; the panel has to hear of the new type from them and move
    // its list, its sections and its summary by itself.
    mType.SetSplitterType(c.type);
    EXPECT_EQ(Selected(types), c.selected) << c.type;
    EXPECT_EQ(Shown(videoSection), c.sections) << c.type;
    EXPECT_EQ(Shown(audioSection), c.sections) << c.type;
    EXPECT_EQ(Shown(windowsMedia), c.windowsMedia) << c.type;
    bool ok = true;
    EXPECT_EQ(Summary(panel, ok), c.summary) << c.type;
  }

  // The other direction: the last row left the type at AVI, so finding Windows Media in the
  // settings afterwards can only come from the list's notification.
  listtexts::Choose(types, "WMV - Windows Media Video");
  EXPECT_EQ(mType.GetSplitterType(), kSplitterWindowsMedia) << "the choice is stored";
  EXPECT_TRUE(Shown(windowsMedia));

  // The codec is renamed after the unbinding, so a panel still listening to the old settings would
  // have a change to react to.
  panel.SetVideoType(nullptr);
  mType.GetVideoCodec().SetDisplayName("MJPEG Compressor");
  bool ok = true;
  EXPECT_EQ(Summary(panel, ok), "") << "unbound, the panel sums up nothing";
}

// A collapsed section's caption sums up the settings as they change, whoever changes them: a
// size preset of the menu, a compressor chosen for the user, a loaded settings file.
TEST_F(OutputPanelsTest, TheCollapsedSummariesFollowTheSettingsAsTheyChange) {
  constexpr int kCaptionId = 10027;
  CVideoOutputPanel panel(kLustrexApplicationId, &mHost);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.ShowWindow(SW_SHOW);
  panel.SetVideoType(&mType);
  HWND video = ::GetDlgItem(::GetParent(PanelOf(panel, CVideoCodecPanel::kCompressorsId)), kCaptionId);
  HWND audio = ::GetDlgItem(::GetParent(PanelOf(panel, CAudioCodecPanel::kCompressorsId)), kCaptionId);
  ASSERT_TRUE(video && audio);
  const auto text = [](HWND caption) {
    char shown[256] = "";
    ::GetWindowText(caption, shown, sizeof shown);
    return std::string(shown);
  };
  // The 320 x 240 is what a new settings object starts with, as the fixture sets no size. The
  // audio caption isn't pinned to a text, only kept for comparison.
  ASSERT_EQ(text(video), "Video: Xvid MPEG-4 Codec 320 x 240");
  const std::string audioBefore = text(audio);
  // A second settings object, saved and read back into the bound one by the last row. Its codec
  // and size differ from what the earlier rows leave, so the video caption shows whether the load
  // arrived.
  CVideoType loaded;
  loaded.GetVideoCodec().SetDisplayName("MJPEG Compressor");
  loaded.GetVideoOutput().SetWidth(720);
  loaded.GetVideoOutput().SetHeight(576);
  loaded.GetAudioCodec().SetChannelCount(1);
  // The changes add up: the preset's 352 x 288 is still expected after the compressor changes. The
  // audio flag compares with the caption from before the first row, not the previous one, so the
  // last row expects true although the sound was already mono.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* video;
    bool audioChanged;
  } cases[] = {
      {"a size preset", [&] { mType.GetVideoOutput().ShortCut(kDiscVcd, kTvPal, 0); },
       "Video: Xvid MPEG-4 Codec 352 x 288", false},
      {"another compressor", [&] { mType.GetVideoCodec().SetDisplayName("Cinepak Codec"); },
       "Video: Cinepak Codec 352 x 288", false},
      {"the sound in mono", [&] { mType.GetAudioCodec().SetChannelCount(1); }, "Video: Cinepak Codec 352 x 288", true},
      {"settings loaded", [&] {
         CPersistStorage stream;
         loaded.Save(stream);
         stream.ResetLoad(true);
         mType.Load(stream);
       },
       "Video: MJPEG Compressor 720 x 576", true},
  };
  for (const auto& c : cases) {
    c.change();
    // The captions are read straight after the change with no message loop in between, so the
    // panel must update them within the call that alters the settings.
    EXPECT_EQ(text(video), c.video) << c.what;
    EXPECT_EQ(text(audio) != audioBefore, c.audioChanged) << c.what << ": " << text(audio);
  }
  panel.DestroyWindow();
}

TEST_F(OutputPanelsTest, TheAudioPanelShowsTheCodecOrWindowsMediaPanelInOnePlace) {
  // Both application ids must give the same behaviour. The settings outlive the first panel, so
  // the second one is bound while the type is still the MP3 choice that ended the first pass.
  for (const ULONG application : {ULONG{0}, kAudioExportPanelId}) {
    const std::string what = "application " + std::to_string(application);
    CAudioOutputPanel panel(application, &mHost);
    ASSERT_TRUE(panel.CreateInWindow(&mHost)) << what;
    panel.ShowWindow(SW_SHOW);
    panel.SetVideoType(&mType);
    HWND codec = PanelOf(panel, CAudioCodecPanel::kCompressorsId);
    HWND windowsMedia = PanelOf(panel, CWindowsMediaPanel::kVersionsId);
    ASSERT_TRUE(codec && windowsMedia) << what;
    const CRect area = InParent(::GetDlgItem(panel.GetSafeHwnd(), IDC_CODEC_AREA));
    EXPECT_EQ(InParent(codec), area) << what;
    EXPECT_EQ(InParent(windowsMedia), area) << what;

    CComboBox& types = *static_cast<CComboBox*>(panel.GetDlgItem(IDC_TYPES));
    mType.GetWmCodec().SetProfile("Music for broadband");
    // A type missing from this list clears the selection but keeps the codec panel and a summary,
    // as the Ogg row shows. The video panel differs: there the old selection stays and everything
    // is hidden.
    const struct {
      ESplitterType type;
      const char* selected;
      bool codec;
      const char* summaryStart;
    } cases[] = {
        {kSplitterWav, "WAV", true, "WAV "},
        {kSplitterWindowsMedia, "WMA - Windows Media Audio", false, "WMA Music for broadband"},
        {kSplitterAvi, "AVI (Audio Only)", true, "AVI "},
        {kSplitterOgg, "(none)", true, "OGG "},  // the list has no entry for it
    };
    for (const auto& c : cases) {
      mType.SetSplitterType(c.type);
      EXPECT_EQ(Selected(types), c.selected) << what << " " << c.type;
      EXPECT_EQ(Shown(codec), c.codec) << what << " " << c.type;
      EXPECT_EQ(Shown(windowsMedia), !c.codec) << what << " " << c.type;
      bool ok = true;
      const std::string summary = Summary(panel, ok);
      // Compares only the leading characters, four for "WAV ", because the codec's part of the
      // text is not fixed here. A summary that is too short compares unequal. The Windows Media
      // row gives its whole text, so only codec rows need the length check below.
      EXPECT_EQ(summary.substr(0, std::string(c.summaryStart).size()), c.summaryStart) << what << " " << c.type;
      if (c.codec) {
        EXPECT_GT(summary.size(), std::string(c.summaryStart).size()) << what << ": the codec's own summary follows";
      }
    }
    listtexts::Choose(types, "MP3 - MPEG Layer3");
    // The MP3 entry stands for the same type value that the video panel's list doesn't offer.
    EXPECT_EQ(mType.GetSplitterType(), kSplitterMpeg1) << what;
    panel.DestroyWindow();
  }
}

TEST_F(OutputPanelsTest, TheTabbedPanelShowsTheTabsCodecOrWindowsMediaInTheTabsPlace) {
  COutputPanel panel(&mHost);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.ShowWindow(SW_SHOW);
  panel.SetVideoType(&mType);
  HWND tabs = ::GetDlgItem(panel.GetSafeHwnd(), IDC_TABS);
  HWND videoCodec = PanelOf(panel, CVideoCodecPanel::kCompressorsId);
  HWND audioCodec = PanelOf(panel, CAudioCodecPanel::kCompressorsId);
  HWND windowsMedia = PanelOf(panel, CWindowsMediaPanel::kVersionsId);
  ASSERT_TRUE(tabs && videoCodec && audioCodec && windowsMedia);
  // The codec panels are children of the tabs while Windows Media is a sibling of them, so its
  // rectangle can be compared with the tabs' own in the next check.
  EXPECT_EQ(::GetParent(videoCodec), tabs) << "the codec panels lie in the tabs";
  EXPECT_EQ(::GetParent(windowsMedia), panel.GetSafeHwnd());
  EXPECT_EQ(InParent(windowsMedia), InParent(tabs)) << "Windows Media takes the tabs' place";

  // TCM_SETCURSEL moves the selection without notifying anyone, so the TCN_SELCHANGE that a user's
  // click would cause is sent to the panel by hand.
  const auto chooseTab = [&](int tab) {
    ::SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    NMHDR notify{tabs, IDC_TABS, TCN_SELCHANGE};
    panel.SendMessage(WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&notify));
  };
  mType.GetWmCodec().SetProfile("Video for broadband");
  const struct {
    const char* what;
    ESplitterType type;
    int tab;
    bool tabs, video, audio, windowsMedia;
    const char* summary;
  } cases[] = {
      {"AVI", kSplitterAvi, 0, true, true, false, false, "AVI Xvid MPEG-4 Codec 320 x 240"},
      {"the audio tab", kSplitterAvi, 1, true, false, true, false, "AVI Xvid MPEG-4 Codec 320 x 240"},
      {"WMV", kSplitterWindowsMedia, 1, false, false, false, true, "WMV Video for broadband"},
      // A type the list does not offer shows no settings.
      {"MPEG", kSplitterMpeg1, 1, false, false, false, false, ""},
      {"AVI again on the audio tab", kSplitterAvi, 1, true, false, true, false, "AVI Xvid MPEG-4 Codec 320 x 240"},
      {"the video tab", kSplitterAvi, 0, true, true, false, false, "AVI Xvid MPEG-4 Codec 320 x 240"},
  };
  for (const auto& c : cases) {
    mType.SetSplitterType(c.type);
    // The tab is switched only when the row asks for another one. From the second row to the fifth
    // it stays on audio, so the return to AVI must bring back the audio codec through the type
    // change alone.
    if (::SendMessage(tabs, TCM_GETCURSEL, 0, 0) != c.tab) chooseTab(c.tab);
    EXPECT_EQ(Shown(tabs), c.tabs) << c.what;
    EXPECT_EQ(Shown(videoCodec), c.video) << c.what;
    EXPECT_EQ(Shown(audioCodec), c.audio) << c.what;
    EXPECT_EQ(Shown(windowsMedia), c.windowsMedia) << c.what;
    bool ok = true;
    EXPECT_EQ(Summary(panel, ok), c.summary) << c.what;
  }

  // Made bigger, the tabs and Windows Media take the new room below the list.
  const CRect before = InParent(tabs);
  panel.MoveWindow(0, 0, 400, 500);
  const CRect after = InParent(tabs);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, 400);
  EXPECT_EQ(after.bottom, 500);
  // The last row left AVI chosen, so Windows Media is hidden now, yet it must be resized with the
  // tabs to fit when it is next shown.
  EXPECT_EQ(InParent(windowsMedia), after);
}

TEST_F(OutputPanelsTest, TheConvertPanelsTabsShowTheInputOrItsOutputAndFillThePanel) {
  CVideoInput input;
  input.GetVideoInfo().SetWidth(640);
  CVideoConvertPanel panel(&mHost);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.ShowWindow(SW_SHOW);
  panel.SetVideoInput(&input);
  panel.SetVideoType(&mType);
  HWND tabs = ::GetDlgItem(panel.GetSafeHwnd(), CVideoConvertPanel::kTabsId);
  HWND inputPanel = PanelOf(panel, CInputPanel::kTabsId);
  HWND outputPanel = PanelOf(panel, IDC_TYPES);
  ASSERT_TRUE(tabs && inputPanel && outputPanel);
  char width[16] = "";
  ::GetWindowText(panelwindows::Find(inputPanel, CVideoInputPanel::kWidthId), width, sizeof width);
  EXPECT_STREQ(width, "640") << "the input reaches its panel";
  EXPECT_EQ(Selected(*static_cast<CComboBox*>(CWnd::FromHandle(panelwindows::Find(outputPanel, IDC_TYPES)))),
            "AVI - Audio Video Interleave")
      << "the settings reach theirs";

  const struct {
    int tab;
    bool input, output;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, true}, {0, true, false}};  // no tab 2: nothing changes
  // The notification is sent even for the tab that doesn't exist, so the panel's own handling of
  // it is exercised too.
  for (const auto& c : cases) {
    ::SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(c.tab), 0);
    NMHDR notify{tabs, CVideoConvertPanel::kTabsId, TCN_SELCHANGE};
    panel.SendMessage(WM_NOTIFY, CVideoConvertPanel::kTabsId, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(Shown(inputPanel), c.input) << c.tab;
    EXPECT_EQ(Shown(outputPanel), c.output) << c.tab;
  }

  panel.MoveWindow(0, 0, 420, 520);
  EXPECT_EQ(InParent(tabs), CRect(0, 0, 420, 520)) << "the tabs fill the panel";
  // With FALSE, TCM_ADJUSTRECT turns the control's outer rectangle into the page area inside it.
  // Starting at 0,0 keeps the result in the tabs' own coordinates, the ones InParent gives for the
  // two panels.
  RECT display{0, 0, 420, 520};
  ::SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  EXPECT_EQ(InParent(inputPanel), CRect(display)) << "both panels fill the tabs' page";
  EXPECT_EQ(InParent(outputPanel), CRect(display));
}

}  // namespace
