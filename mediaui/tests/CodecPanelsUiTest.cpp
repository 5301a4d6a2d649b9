// The codec and Windows Media panels on the display over the machine's own catalogue (the
// installed codecs probed, the runtime's profiles), each bound to its model and worked by the
// real pointer and keys: a list is dropped by a click on its arrow and chosen in with the arrow
// keys and Enter. Each step waits for the panel to have handled the control's notification.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ListTexts.h"
#include "UiFixture.h"
#include "comtestsupport/Regsvr.h"
#include "enginebase/StApplicationId.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mediaui/ResourceIds.h"
#include "testsupport/TestFolders.h"

#include <wx/listbox.h>
#include <wx/uiaction.h>

namespace {

using listtexts::Texts;
using listtexts::Entries;
using listtexts::Selected;

// What a panel tells the test once it has handled it: "<id>/<code>" of a command or a
// notification, "scroll/<code>" of a slider's move.
std::string Sign(UINT id, int code) { return std::to_string(id) + "/" + std::to_string(code); }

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
class CodecPanelsUiTest : public uitest::UiTest {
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
  void Run(CWnd& panel, const std::string& pictures, std::vector<SStep> steps) {
    mSteps = std::move(steps);
    mDone = 0;
    mScript->WhenPainted(panel.GetSafeHwnd(), [this, &panel, pictures] {
      Screenshot(panel.GetSafeHwnd(), pictures + "-bound");
      Next(panel, pictures);
    });
    panel.InvalidateRect(nullptr);
    RunModalLoop([&] { return mDone == mSteps.size() || mScript->TimedOut(); });
    EXPECT_EQ(mDone, mSteps.size()) << "the step that did not come: " << (mDone < mSteps.size() ? mSteps[mDone].what : "");
  }

  static inline TestEnvironment* sEnvironment = nullptr;
  static inline CWindowsMediaSystem* sCatalogue = nullptr;

 private:
  void Next(CWnd& panel, const std::string& pictures) {
    // The loop checks whether the run is over when a message comes: the last step sends one.
    if (mDone == mSteps.size()) return static_cast<void>(panel.PostMessage(WM_NULL));
    const SStep& step = mSteps[mDone];
    // What the step awaits before the sign (a dialog its input opens), then the sign, which the
    // panel gives once that dialog is done with; the input may be handled before it returns.
    if (step.first) step.first();
    mScript->WhenSigned(step.sign, [this, &panel, pictures, &step] {
      step.check(step.what);
      Screenshot(panel.GetSafeHwnd(), pictures + "-" + std::to_string(mDone + 1));
      ++mDone;
      Next(panel, pictures);
    });
    step.input();
  }

  std::vector<SStep> mSteps;
  std::size_t mDone = 0;
};

class AudioCodecPanelUiTest : public CodecPanelsUiTest {
 protected:
  void SetUp() override {
    CodecPanelsUiTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    mPanel.script = mScript.get();
    ASSERT_TRUE(mPanel.CreateInWindow(mThread.m_pMainWnd));
    mPanel.ShowWindow(SW_SHOW);
    mCodec.SetDisplayName("PCM");
    mCodec.SetBitrate(1411200);
    mPanel.SetSplitterType(kSplitterAvi);
    mPanel.SetAudioCodec(&mCodec);
  }
  void TearDown() override {
    mPanel.SetAudioCodec(nullptr);
    if (mPanel.GetSafeHwnd()) mPanel.DestroyWindow();
    CodecPanelsUiTest::TearDown();
  }
  CComboBox& List(UINT id) { return *static_cast<CComboBox*>(mPanel.GetDlgItem(id)); }
  CButton& Radio(UINT id) { return *static_cast<CButton*>(mPanel.GetDlgItem(id)); }

  CAudioCodec mCodec;
  TSigningPanel<CAudioCodecPanel> mPanel{kLustrexApplicationId};
};

TEST_F(AudioCodecPanelUiTest, TheCascadeFollowsCompressorsThatOfferOnlyPartOfTheFormats) {
  EXPECT_EQ(Entries(List(CAudioCodecPanel::kCompressorsId)),
            (Texts{"PCM/Uncompressed", "AC3", "CCITT A-Law", "CCITT u-Law", "IMA ADPCM", "MPEG Layer-3",
                   "Microsoft ADPCM", "Windows Media Audio V2"}))
      << "the installed compressors that AVI takes, uncompressed first";
  using K = CAudioCodecController;
  const Texts allRates{K::k8khzText,  K::k11khzText, K::k16khzText, K::k22khzText,
                       K::k24khzText, K::k32khzText, K::k44khzText, K::k48khzText};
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
  const auto check = [&](const SExpected& e) {
    return [&, &e](const std::string& what) {
      EXPECT_EQ(std::string(mCodec.GetDisplayName()), e.name) << what;
      EXPECT_EQ(mCodec.GetSampleRate(), e.rate) << what;
      EXPECT_EQ(mCodec.GetChannelCount(), e.channels) << what;
      EXPECT_EQ(mCodec.GetBitsPerSample(), e.bits) << what;
      EXPECT_EQ(mCodec.GetBitrate(), e.bitrate) << what;
      EXPECT_EQ(Selected(List(CAudioCodecPanel::kCompressorsId)), e.name) << what;
      EXPECT_EQ(Entries(List(CAudioCodecPanel::kRatesId)), allRates) << what;
      EXPECT_EQ(Selected(List(CAudioCodecPanel::kRatesId)), std::string(K::GetSampleRateText(e.rate))) << what;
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
  const std::string compressor = Sign(CAudioCodecPanel::kCompressorsId, CBN_SELCHANGE);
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
    mCodec.SetDisplayName("MJPEG Compressor");
    mPanel.SetVideoCodec(&mCodec);
    mPanel.SetVideoOutput(&mOutput);
  }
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
  const auto thumbAt = [&](int position) {
    const wxRect track = Peer(Item(CVideoCodecPanel::kQualityId))->GetScreenRect();
    return wxPoint(track.x + 12 + (track.width - 24) * position / 100, track.y + track.height / 2);
  };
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
             dragged = Quality().GetPos();
             EXPECT_LT(dragged, 75) << what;
             EXPECT_EQ(mCodec.GetQuality(), 75) << what << ": nothing is taken while the thumb is dragged";
           }},
          {"let go", [&] { mPointer.MouseUp(); }, Sign(CVideoCodecPanel::kQualityId, static_cast<int>(NM_RELEASEDCAPTURE)),
           [&](const std::string& what) {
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
  EXPECT_FALSE(Visible(Item(CWindowsMediaPanel::kProfilesId))) << "the profile list is filled, not shown";
  const Texts video8{"Version 8: Video for dial-up modems, 176x144 (56 Kbps)",
                     "Version 8: Video for broadband, 320x240 (256 Kbps)",
                     "Version 8: Video for broadband, 640x480 (768 Kbps)",
                     "Version 8: Video for local networks, 720x480 (2000 Kbps)",
                     "Version 8: Video for high definition, 1280x720 (5000 Kbps)"};
  EXPECT_EQ(Entries(List(CWindowsMediaPanel::kProfilesId)), video8)
      << "video with sound only: neither the sound nor the video-only profiles";
  const auto stored = [&](unsigned short version, std::string profile) {
    return [&, version, profile](const std::string& what) {
      EXPECT_EQ(mCodec.GetVersion(), version) << what;
      EXPECT_EQ(std::string(mCodec.GetProfile()), profile) << what;
      EXPECT_EQ(ProfileShown(), profile) << what << ": the profile's name is what the user reads";
      bool valid = true;
      EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), profile) << what;
    };
  };
  const auto click = [&](UINT id) { return [&, id] { mScript->Click(Item(id)); }; };
  const std::string next = Sign(CWindowsMediaPanel::kNextId, BN_CLICKED);
  const std::string previous = Sign(CWindowsMediaPanel::kPreviousId, BN_CLICKED);
  // The selector offers the listed profiles, the stored one preselected; a double click on the
  // second row takes it.
  const auto selector = [&] {
    mScript->WhenShown("Select Windows Media Profile", [&] {
      Screenshot(Window("Select Windows Media Profile"), "windows-media-selector");
      auto* list = dynamic_cast<wxListBox*>(Peer(uitest::UiTest::Item("Select Windows Media Profile", 10038)));
      ASSERT_TRUE(list);
      EXPECT_EQ(list->GetCount(), video8.size());
      EXPECT_EQ(list->GetSelection(), 0) << "the stored profile is preselected";
      int y = 0;
      while (y < list->GetClientSize().y && list->HitTest(wxPoint(20, y)) != 1) ++y;
      const wxPoint row = list->ClientToScreen(wxPoint(20, y + 2));
      mScript->DoubleClickAt(row.x, row.y);
    });
  };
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
             stored(9, video8[1])(what);
             EXPECT_EQ(Entries(List(CWindowsMediaPanel::kProfilesId)).size(), 5u) << what;
             EXPECT_EQ(Selected(List(CWindowsMediaPanel::kProfilesId)), "(none)") << what << ": not a version 9 profile";
           }},
          {">> on version 9", click(CWindowsMediaPanel::kNextId), next,
           stored(9, "Version 9: Video for dial-up modems, 176x144 (56 Kbps)")},
      });
}

}  // namespace
