// The codec and Windows Media panels on the display over the machine's own catalogue, each bound
// to its model and worked by the real pointer and keys.
#include <string>
#include <vector>

#include "InstalledCodecsUiTest.h"
#include "ListTexts.h"
#include "enginebase/StApplicationId.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mediaui/ResourceIds.h"

#include <wx/listbox.h>
#include <wx/uiaction.h>

namespace {

using listtexts::Texts;
using listtexts::Entries;
using listtexts::Selected;

using codecsui::Sign;
using codecsui::TSigningPanel;
using CodecPanelsUiTest = codecsui::InstalledCodecsUiTest;

// The panel works on mCodec through the pointer given to SetAudioCodec, so the codec is declared
// ahead of the panel and outlives it. SetUp binds the two and TearDown parts them before the
// window goes.
class AudioCodecPanelUiTest : public CodecPanelsUiTest {
 protected:
  void SetUp() override {
    CodecPanelsUiTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // asked for here. Going on would use a script and a main window that may never have been made.
    if (HasFatalFailure() || IsSkipped()) return;
    mPanel.script = mScript.get();
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    mPanel.ShowWindow(SW_SHOW);
    // The codec is filled before it is bound, because binding is what brings it into the controls.
    // 1411200 is 44100 samples x 2 channels x 16 bits, the plain PCM rate that the cascade starts
    // from.
    mCodec.SetDisplayName("PCM");
    mCodec.SetBitrate(1411200);
    mPanel.SetSplitterType(kSplitterAvi);
    mPanel.SetAudioCodec(&mCodec);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp stopped early, so the window may not exist, hence
    // the handle check. The model is unbound while the panel still has its window, and the base is
    // torn down last because it was set up first.
    mPanel.SetAudioCodec(nullptr);
    if (mPanel.GetSafeHwnd()) mPanel.DestroyWindow();
    CodecPanelsUiTest::TearDown();
  }
  // The cast is unchecked: the id must be that of a combo box in a panel whose window has been
  // created. Radio asks the same for a button.
  CComboBox& List(UINT id) { return *static_cast<CComboBox*>(mPanel.GetDlgItem(id)); }
  CButton& Radio(UINT id) { return *static_cast<CButton*>(mPanel.GetDlgItem(id)); }

  CAudioCodec mCodec;
  TSigningPanel<CAudioCodecPanel> mPanel{kLustrexApplicationId};
};

TEST_F(AudioCodecPanelUiTest, TheCascadeFollowsCompressorsThatOfferOnlyPartOfTheFormats) {
  // This reads the list before any step has run, so it shows what binding alone put there. After
  // the first entry the order is by character code, capitals ahead of small letters: "MPEG
  // Layer-3" comes before "Microsoft ADPCM".
  EXPECT_EQ(Entries(List(CAudioCodecPanel::kCompressorsId)),
            (Texts{"PCM/Uncompressed", "AC3", "CCITT A-Law", "CCITT u-Law", "IMA ADPCM", "MPEG Layer-3",
                   "Microsoft ADPCM", "Windows Media Audio V2"}))
      << "the installed compressors that AVI takes, uncompressed first";
  using K = CAudioCodecController;
  // Each checked step expects all eight rates, whichever compressor is chosen. Only the bits and
  // bitrate lists change along the cascade.
  const Texts allRates{K::k8khzText,  K::k11khzText, K::k16khzText, K::k22khzText,
                       K::k24khzText, K::k32khzText, K::k44khzText, K::k48khzText};
  // The steps below pick these rows by index, so a row added in the middle shifts the ones after
  // it. The listed bitrate is the stored one in thousands with one decimal: u-Law at 44100 x 2 x 8
  // gives 705600, shown as "705.6 kb/sec", and 355224 is shown as "355.2 kb/sec".
  const struct SExpected {
    const char* name;
    ULONG rate;
    USHORT channels, bits;
    ULONG bitrate;
    Texts bitsListed;  // empty: the list is hidden with its label
    Texts bitrates;
    bool stereoOn, monoOn;
  } expected[] = {
      // u-Law writes 8 bits only: the sizes come down to the one it has.
      {"CCITT u-Law", 44100, 2, 8, 705600, {K::k8bitText}, {"705.6 kb/sec"}, true, true},
      // IMA ADPCM writes 4 bits, which the list does not name: it hides.
      {"IMA ADPCM", 44100, 2, 4, 355224, {}, {"355.2 kb/sec"}, true, true},
      {"IMA ADPCM", 8000, 2, 4, 64440, {}, {"64.4 kb/sec"}, true, true},
      {"IMA ADPCM", 8000, 1, 4, 32104, {}, {"32.1 kb/sec"}, true, true},
      // MP3 has no 4 bits: 16, and the bitrate of those nearest the one stored.
      {"MPEG Layer-3", 8000, 1, 16, 32000, {K::k8bitText, K::k16bitText},
       {"8.0 kb/sec", "16.0 kb/sec", "24.0 kb/sec", "32.0 kb/sec", "40.0 kb/sec", "48.0 kb/sec", "56.0 kb/sec",
        "64.0 kb/sec"},
       true, true},
      {"MPEG Layer-3", 8000, 1, 16, 64000, {K::k8bitText, K::k16bitText},
       {"8.0 kb/sec", "16.0 kb/sec", "24.0 kb/sec", "32.0 kb/sec", "40.0 kb/sec", "48.0 kb/sec", "56.0 kb/sec",
        "64.0 kb/sec"},
       true, true},
  };
  // Returns the check for one row, to be run once its step has been played. It refers to the row
  // instead of copying it, which holds because the table lives in the test body until Run has
  // returned.
  const auto check = [&](const SExpected& e) {
    return [&](const std::string& what) {
      EXPECT_EQ(std::string(mCodec.GetDisplayName()), e.name) << what;
      EXPECT_EQ(mCodec.GetSampleRate(), e.rate) << what;
      EXPECT_EQ(mCodec.GetChannelCount(), e.channels) << what;
      EXPECT_EQ(mCodec.GetBitsPerSample(), e.bits) << what;
      EXPECT_EQ(mCodec.GetBitrate(), e.bitrate) << what;
      EXPECT_EQ(Selected(List(CAudioCodecPanel::kCompressorsId)), e.name) << what;
      EXPECT_EQ(Entries(List(CAudioCodecPanel::kRatesId)), allRates) << what;
      EXPECT_EQ(Selected(List(CAudioCodecPanel::kRatesId)), std::string(K::GetSampleRateText(e.rate))) << what;
      // The entries are compared even when the list is hidden, so a row with no bits listed
      // expects the list to be emptied as well as hidden. The label has to come and go with it.
      EXPECT_EQ(Entries(List(CAudioCodecPanel::kBitsId)), e.bitsListed) << what;
      EXPECT_EQ(Visible(List(CAudioCodecPanel::kBitsId).GetSafeHwnd()), !e.bitsListed.empty()) << what;
      EXPECT_EQ(Visible(mPanel.GetDlgItem(CAudioCodecPanel::kBitsLabelId)->GetSafeHwnd()), !e.bitsListed.empty()) << what;
      EXPECT_EQ(Entries(List(CAudioCodecPanel::kBitratesId)), e.bitrates) << what;
      EXPECT_EQ(Selected(List(CAudioCodecPanel::kBitratesId)), std::string(K::GetBitrateText(e.bitrate))) << what;
      EXPECT_EQ(Radio(CAudioCodecPanel::kStereoId).IsWindowEnabled() != FALSE, e.stereoOn) << what;
      EXPECT_EQ(Radio(CAudioCodecPanel::kMonoId).IsWindowEnabled() != FALSE, e.monoOn) << what;
      EXPECT_EQ(Radio(CAudioCodecPanel::kStereoId).GetCheck() == BST_CHECKED, e.channels == 2) << what;
      EXPECT_EQ(Radio(CAudioCodecPanel::kMonoId).GetCheck() == BST_CHECKED, e.channels == 1) << what;
    };
  };
  // The signature a step expects is made from the control's id and its notification code. All
  // three steps that choose a compressor share this one.
  const std::string compressor = Sign(CAudioCodecPanel::kCompressorsId, CBN_SELCHANGE);
  // Each step starts from what the one before left, so the order matters. Choosing 8 kHz keeps the
  // 4 bits and two channels of IMA ADPCM, and Mono then brings 64440 down to 32104. MP3 finds that
  // 32104 stored and takes the nearest it lists, 32000. The second click on Mono expects the same
  // row, as pressing a chosen radio button must change nothing.
  Run(mPanel, "audio-codec",
      {
          {"u-Law", [&] { Choose(List(CAudioCodecPanel::kCompressorsId), "CCITT u-Law"); }, compressor, check(expected[0])},
          {"IMA ADPCM", [&] { Choose(List(CAudioCodecPanel::kCompressorsId), "IMA ADPCM"); }, compressor, check(expected[1])},
          {"8 kHz", [&] { Choose(List(CAudioCodecPanel::kRatesId), K::k8khzText); },
           Sign(CAudioCodecPanel::kRatesId, CBN_SELCHANGE), check(expected[2])},
          {"Mono", [&] { mScript->Click(Radio(CAudioCodecPanel::kMonoId).GetSafeHwnd()); },
           Sign(CAudioCodecPanel::kMonoId, BN_CLICKED), check(expected[3])},
          {"Mono again", [&] { mScript->Click(Radio(CAudioCodecPanel::kMonoId).GetSafeHwnd()); },
           Sign(CAudioCodecPanel::kMonoId, BN_CLICKED), check(expected[3])},
          {"MP3", [&] { Choose(List(CAudioCodecPanel::kCompressorsId), "MPEG Layer-3"); }, compressor, check(expected[4])},
          {"64 kb/sec", [&] { Choose(List(CAudioCodecPanel::kBitratesId), "64.0 kb/sec"); },
           Sign(CAudioCodecPanel::kBitratesId, CBN_SELCHANGE), check(expected[5])},
      });
  bool valid = true;
  // The text describes the state after the last step, 8000 Hz with one channel. The flag is an
  // output that the call requires; only the text is compared.
  EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), "8 khz - Poor Mono");
}

class VideoCodecPanelUiTest : public CodecPanelsUiTest {
 protected:
  void SetUp() override {
    CodecPanelsUiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mPanel.script = mScript.get();
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    mPanel.ShowWindow(SW_SHOW);
    // Only the name is set. The quality of 75 that the drag below starts from is whatever the
    // codec holds once it is bound, so a change of that default means changing the drag's
    // positions too.
    mCodec.SetDisplayName("MJPEG Compressor");
    mPanel.SetVideoCodec(&mCodec);
    mPanel.SetVideoOutput(&mOutput);
  }
  // The pointer is the real one, so a button left down would carry over into the next test. It is
  // let go first, while the panel and its slider still exist to receive the release.
  void TearDown() override {
    if (wxGetMouseState().LeftIsDown()) mPointer.MouseUp();  // a drag that a failure left pressed
    mPanel.SetVideoCodec(nullptr);
    mPanel.SetVideoOutput(nullptr);
    if (mPanel.GetSafeHwnd()) mPanel.DestroyWindow();
    CodecPanelsUiTest::TearDown();
  }
  HWND Item(UINT id) { return mPanel.GetDlgItem(id)->GetSafeHwnd(); }
  CComboBox& Compressors() { return *static_cast<CComboBox*>(mPanel.GetDlgItem(CVideoCodecPanel::kCompressorsId)); }
  CSliderCtrl& Quality() { return *static_cast<CSliderCtrl*>(mPanel.GetDlgItem(CVideoCodecPanel::kQualityId)); }

  CVideoCodec mCodec;
  CVideoOutput mOutput;
  TSigningPanel<CVideoCodecPanel> mPanel{kLustrexApplicationId};
  wxUIActionSimulator mPointer;  // a press and a release apart, for the drag
};

TEST_F(VideoCodecPanelUiTest, TheInstalledCompressorsAndTheQualityTakenWhenTheSliderIsLetGo) {
  // The order is by character code, so capitals sort ahead of small letters: "DV Video Encoder"
  // stands before "DivX MPEG-4 Codec", and "MJPEG Compressor" before the Microsoft ones.
  EXPECT_EQ(Entries(Compressors()),
            (Texts{"Cinepak Codec by Radius", "DV Video Encoder", "DivX MPEG-4 Codec", "HuffYUV Lossless Codec",
                   "MJPEG Compressor", "Microsoft MPEG-4 Video Codec V2", "Microsoft MPEG-4 Video Codec V3",
                   "Microsoft Video 1", "Xvid MPEG-4 Codec"}))
      << "every installed compressor AVI takes, in the catalogue's order";
  // The main program offers no aspect ratio or scaling here.
  for (UINT id : {CVideoCodecPanel::kAspectRatioId, CVideoCodecPanel::kScalingId, CVideoCodecPanel::kAspectRatioLabelId,
                  CVideoCodecPanel::kScalingLabelId})
    EXPECT_FALSE(IsWindowVisible(Item(id))) << id;
  const auto noDialogs = [&](const std::string& what) {
    // The installed compressors have neither an About nor a settings dialog.
    EXPECT_FALSE(Visible(Item(CVideoCodecPanel::kAboutId))) << what;
    EXPECT_FALSE(Visible(Item(CVideoCodecPanel::kSettingsId))) << what;
  };
  int dragged = -1;
  // Turns a slider position from 0 to 100 into a screen point at mid-height, leaving 12 pixels out
  // at either end. On a slider 224 pixels wide, position 75 falls at 12 + 200 * 75 / 100 = 162
  // pixels from its left edge. The rectangle is read anew on each call.
  const auto thumbAt = [&](int position) {
    const wxRect track = Peer(Item(CVideoCodecPanel::kQualityId))->GetScreenRect();
    return wxPoint(track.x + 12 + (track.width - 24) * position / 100, track.y + track.height / 2);
  };
  // The drag is split over two steps so that the model can be looked at while the button is still
  // down. The press lands at 75 because the thumb stands there. The key step names no control: it
  // relies on the slider still having the focus after the drag, so no step that moves the focus
  // may come between them.
  Run(mPanel, "video-codec",
      {
          {"Xvid", [&] { Choose(Compressors(), "Xvid MPEG-4 Codec"); },
           Sign(CVideoCodecPanel::kCompressorsId, CBN_SELCHANGE),
           [&](const std::string& what) {
             EXPECT_EQ(std::string(mCodec.GetDisplayName()), "Xvid MPEG-4 Codec") << what;
             noDialogs(what);
             bool valid = true;
             EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), "Xvid MPEG-4 Codec 320 x 240") << what;
           }},
          {"the thumb pressed and dragged",
           [&] {
             mPointer.MouseMove(thumbAt(75));
             mPointer.MouseDown();
             mPointer.MouseMove(thumbAt(60));
             mPointer.MouseMove(thumbAt(40));
           },
           "scroll/" + std::to_string(TB_THUMBTRACK),
           [&](const std::string& what) {
             // The slider itself has already moved while the codec still holds 75. The position is
             // only asked to be below 75, not exactly 40, since it comes from pixels.
             dragged = Quality().GetPos();
             EXPECT_LT(dragged, 75) << what;
             EXPECT_EQ(mCodec.GetQuality(), 75) << what << ": nothing is taken while the thumb is dragged";
           }},
          {"let go", [&] { mPointer.MouseUp(); }, Sign(CVideoCodecPanel::kQualityId, static_cast<int>(NM_RELEASEDCAPTURE)),
           [&](const std::string& what) {
             // Equality alone would also hold if the thumb had sprung back to 75, so the next
             // check asks that the value really went down.
             EXPECT_EQ(mCodec.GetQuality(), Quality().GetPos()) << what;
             EXPECT_LT(mCodec.GetQuality(), 75) << what;
           }},
          {"a key's step", [&] { mScript->Press(WXK_RIGHT); }, "scroll/" + std::to_string(TB_ENDTRACK),
           [&](const std::string& what) { EXPECT_EQ(mCodec.GetQuality(), Quality().GetPos()) << what; }},
          {"MJPEG back", [&] { Choose(Compressors(), "MJPEG Compressor"); },
           Sign(CVideoCodecPanel::kCompressorsId, CBN_SELCHANGE),
           [&](const std::string& what) {
             EXPECT_EQ(std::string(mCodec.GetDisplayName()), "MJPEG Compressor") << what;
             noDialogs(what);
           }},
      });
}

class WindowsMediaPanelUiTest : public CodecPanelsUiTest {
 protected:
  void SetUp() override {
    CodecPanelsUiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mPanel.script = mScript.get();
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    mPanel.ShowWindow(SW_SHOW);
    // The codec is bound as constructed, with no version or profile set. The test therefore starts
    // from version 8 with an empty profile name.
    mPanel.SetWmCodec(&mCodec);
  }
  void TearDown() override {
    mPanel.SetWmCodec(nullptr);
    if (mPanel.GetSafeHwnd()) mPanel.DestroyWindow();
    CodecPanelsUiTest::TearDown();
  }
  HWND Item(UINT id) { return mPanel.GetDlgItem(id)->GetSafeHwnd(); }
  CComboBox& List(UINT id) { return *static_cast<CComboBox*>(mPanel.GetDlgItem(id)); }
  std::string ProfileShown() { return Shown(Item(CWindowsMediaPanel::kProfileId)); }

  CWmCodec mCodec;
  TSigningPanel<CWindowsMediaPanel> mPanel{kLustrexApplicationId, false};
};

TEST_F(WindowsMediaPanelUiTest, VersionsAndProfilesSteppedAndPickedFromTheWholeList) {
  EXPECT_EQ(Entries(List(CWindowsMediaPanel::kVersionsId)), (Texts{"4", "7", "8", "9"}))
      << "the versions of the runtime's profiles";
  EXPECT_EQ(Selected(List(CWindowsMediaPanel::kVersionsId)), "8");
  // The list can be read while hidden, and the checks below use it to see which profiles the
  // version offers and which one is selected.
  EXPECT_FALSE(Visible(Item(CWindowsMediaPanel::kProfilesId))) << "the profile list is filled, not shown";
  const Texts video8{"Version 8: Video for dial-up modems, 176x144 (56 Kbps)",
                     "Version 8: Video for broadband, 320x240 (256 Kbps)",
                     "Version 8: Video for broadband, 640x480 (768 Kbps)",
                     "Version 8: Video for local networks, 720x480 (2000 Kbps)",
                     "Version 8: Video for high definition, 1280x720 (5000 Kbps)"};
  EXPECT_EQ(Entries(List(CWindowsMediaPanel::kProfilesId)), video8)
      << "video with sound only: neither the sound nor the video-only profiles";
  // Version and profile are captured by copy, because they are parameters that end when this call
  // returns, long before Run plays the step. An empty profile means none is chosen: the name shown
  // and the detailed text must then be empty too.
  const auto stored = [&](unsigned short version, std::string profile) {
    return [&, version, profile](const std::string& what) {
      EXPECT_EQ(mCodec.GetVersion(), version) << what;
      EXPECT_EQ(std::string(mCodec.GetProfile()), profile) << what;
      EXPECT_EQ(ProfileShown(), profile) << what << ": the profile's name is what the user reads";
      bool valid = true;
      EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), profile) << what;
    };
  };
  // The id is copied for the same reason, and the window is looked up only when the step is
  // played.
  const auto click = [&](UINT id) { return [&, id] { mScript->Click(Item(id)); }; };
  const std::string next = Sign(CWindowsMediaPanel::kNextId, BN_CLICKED);
  const std::string previous = Sign(CWindowsMediaPanel::kPreviousId, BN_CLICKED);
  // The selector offers the listed profiles, the stored one preselected; a double click on the
  // second row takes it.
  const auto selector = [&] {
    // The callback is registered under the dialog's title and does its work once that window is
    // up. It selects by double click, so no OK button is pressed.
    mScript->WhenShown("Select Windows Media Profile", [&] {
      Screenshot(Window("Select Windows Media Profile"), "windows-media-selector");
      auto* list = dynamic_cast<wxListBox*>(Peer(uitest::UiTest::Item("Select Windows Media Profile", 10038)));
      ASSERT_TRUE(list);
      EXPECT_EQ(list->GetCount(), video8.size());
      // Row 0 is expected because the step before, "<<" on the first profile, left video8[0]
      // stored.
      EXPECT_EQ(list->GetSelection(), 0) << "the stored profile is preselected";
      // Goes down the list pixel by pixel until the point falls on row 1, the second one, so no
      // row height is assumed. The client height ends the search if that row is never met.
      int y = 0;
      while (y < list->GetClientSize().y && list->HitTest(wxPoint(20, y)) != 1) ++y;
      // Two pixels further down is clear of the row's upper edge. If row 1 starts at y = 18, the
      // click goes to y = 20, turned into screen coordinates as the pointer needs.
      const wxPoint row = list->ClientToScreen(wxPoint(20, y + 2));
      mScript->DoubleClickAt(row.x, row.y);
    });
  };
  // The stored profile goes from none to row 0, 1, 0 and 0 again, then to row 1 through the
  // selector. "<<" does nothing with no profile or on the first one, so it never wraps round to
  // the last.
  Run(mPanel, "windows-media",
      {
          {"<< with none chosen", click(CWindowsMediaPanel::kPreviousId), previous, stored(8, "")},
          {">> takes the first", click(CWindowsMediaPanel::kNextId), next, stored(8, video8[0])},
          {">>", click(CWindowsMediaPanel::kNextId), next, stored(8, video8[1])},
          {"<<", click(CWindowsMediaPanel::kPreviousId), previous, stored(8, video8[0])},
          {"<< on the first", click(CWindowsMediaPanel::kPreviousId), previous, stored(8, video8[0])},
          {"Select...", click(CWindowsMediaPanel::kSelectId), Sign(CWindowsMediaPanel::kSelectId, BN_CLICKED),
           stored(8, video8[1]), selector},
          {"version 9", [&] { Choose(List(CWindowsMediaPanel::kVersionsId), "9"); },
           Sign(CWindowsMediaPanel::kVersionsId, CBN_SELCHANGE),
           [&](const std::string& what) {
             // Changing the version leaves the stored profile name alone, although the new list
             // does not hold it. With no row selected, the next ">>" starts at the first version 9
             // profile, just as it did when none was chosen.
             stored(9, video8[1])(what);
             EXPECT_EQ(Entries(List(CWindowsMediaPanel::kProfilesId)).size(), 5u) << what;
             EXPECT_EQ(Selected(List(CWindowsMediaPanel::kProfilesId)), "(none)") << what << ": not a version 9 profile";
           }},
          {">> on version 9", click(CWindowsMediaPanel::kNextId), next,
           stored(9, "Version 9: Video for dial-up modems, 176x144 (56 Kbps)")},
      });
}

}  // namespace
