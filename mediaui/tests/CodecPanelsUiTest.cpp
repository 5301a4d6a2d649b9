// The codec and Windows Media panels on the display over the machine's own catalogue (the
// installed codecs probed, the runtime's profiles), each bound to its model and worked by the
// real pointer and keys: a list is dropped by a click on its arrow and chosen in with the arrow
// keys and Enter. Each step waits for the panel to have handled the control's notification.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "comtestsupport/Regsvr.h"
#include "enginebase/StApplicationId.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/ResourceIds.h"
#include "testsupport/TestFolders.h"

namespace {

using Texts = std::vector<std::string>;

Texts Entries(const CComboBox& list) {
  Texts texts;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetLBText(i, text);
    texts.emplace_back(text);
  }
  return texts;
}

std::string Selected(const CComboBox& list) {
  if (list.GetCurSel() < 0) return "(none)";
  CString text;
  list.GetLBText(list.GetCurSel(), text);
  return static_cast<const char*>(text);
}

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
    if (mDone == mSteps.size()) return;
    const SStep& step = mSteps[mDone];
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

}  // namespace
