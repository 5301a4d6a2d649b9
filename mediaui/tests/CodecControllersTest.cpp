// The codec and Windows Media controllers on a catalogue that lists what each test gives it, with
// their controls made headless: what each list offers, what a choice stores, how a choice the
// model does not take is shown back, the audio cascade through the panel's own message map, and
// the profiles stepped and picked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "FixtureCatalogue.h"
#include "comtestsupport/Regsvr.h"
#include "com/Runtime.h"
#include "dshow/Devices.h"
#include "dshow/FilterMapper.h"
#include "ListTexts.h"
#include "lxfakefilters/FakeFilters.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoCodecController.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CWindowsMediaController.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CSliderCtrl.h"
#include "enginebase/StApplicationId.h"
#include "uikit/UApplicationUtils.h"
#include "testsupport/TestFolders.h"
#include "win32/Dialog.h"

namespace {

using listtexts::Texts;
using listtexts::Entries;
using listtexts::Selected;
using listtexts::Choose;

// The characters are copied into a std::string, so the result stays valid after a temporary
// CString argument is gone and EXPECT_EQ compares and prints plain text.
std::string Str(const CString& text) { return static_cast<const char*>(text); }

// Base of the fixtures below: a host window to parent the controls and a catalogue to fill. A
// derived SetUp that creates controls must first run this one, since they need mHost as parent. A
// derived TearDown unbinds its model and calls this one last, because destroying the host destroys
// the child windows with it.
class ControllerTest : public ::testing::Test {
 protected:
  // The host is created visible because IsWindowVisible is true only when all ancestors are
  // visible as well. With a hidden host the checks for shown buttons and lists would fail.
  void SetUp() override {
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
  }
  void TearDown() override { mHost.DestroyWindow(); }
  // Fits the control classes whose Create takes style, rectangle, parent and id, such as CComboBox
  // and CSliderCtrl. CButton and CStatic take a caption first, so they are created in other ways.
  template <class Control>
  void Make(Control& control, DWORD style, int id) {
    // A failed ASSERT leaves just this function: the calling SetUp runs on, and googletest then
    // skips the test body but still runs TearDown.
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 100, 20}, &mHost, id));
  }
  void MakeButton(CButton& button, int id) {
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{0, 0, 60, 20}, &mHost, id));
  }

  // Nothing here hands the catalogue to a controller; the fixtures just add entries before they
  // bind a model. As a base class member it is built before the controllers of the derived
  // fixtures and destroyed after them.
  CFixtureCatalogue mCatalogue;
  CWnd mHost;
};

// A codec that takes only the compressors it was told of.
class CPickyVideoCodec final : public CVideoCodec {
 protected:
  // The returned name is the one that gets stored, so giving back the present name refuses the
  // change. With "DV Video Encoder" stored, a request for Xvid leaves DV in place. Other names
  // pass unchecked, even "Gone Codec", which the catalogue does not have.
  CString ValidateDisplayName(const char* name) const override {
    return CString(name) == "Xvid MPEG-4 Codec" ? GetDisplayName() : CString(name);
  }
};

// A controller bound to four controls and a codec, with the model and the widgets both in reach,
// so a test can change either side and look at the other.
class VideoCodecControllerTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    mCatalogue.AddVideo("Xvid MPEG-4 Codec", 2);
    mCatalogue.AddVideo("MJPEG Compressor", 1);
    // The false marks a compressor that AVI cannot take. It is there to be filtered out: four are
    // added and the list is expected to hold three.
    mCatalogue.AddVideo("Not For AVI", 1, false);
    mCatalogue.AddVideo("DV Video Encoder", 0, true, true);
    Make(mList, CBS_DROPDOWNLIST | WS_VSCROLL, 11033);
    MakeButton(mAbout, 11034);
    MakeButton(mSettings, 11035);
    Make(mQuality, TBS_HORZ, 11037);
    mController.SetControls(&mList, &mAbout, &mSettings, &mQuality);
    mCodec.SetDisplayName("MJPEG Compressor");
    // The codec gets its name before it is bound, so the "bound" row below, whose action does
    // nothing, proves that binding alone fills the list and places the slider. The quality of 75
    // is the codec's starting value; no line here sets it.
    mController.SetVideoCodec(&mCodec);
  }
  void TearDown() override {
    // The codec is unbound while the controls still have their windows; the base then destroys the
    // host.
    mController.SetVideoCodec(nullptr);
    ControllerTest::TearDown();
  }
  CComboBox mList;
  CButton mAbout, mSettings;
  CSliderCtrl mQuality;
  CPickyVideoCodec mCodec;
  CVideoCodecController mController;
};

TEST_F(VideoCodecControllerTest, ListsTheAviCompressorsAndTakesTheChoiceAndTheQuality) {
  // The rows below pick by index in this list, not by the order of the AddVideo calls: 0 is the DV
  // encoder, which was added last, and 2 is Xvid, which was added first.
  EXPECT_EQ(Entries(mList), (Texts{"DV Video Encoder", "MJPEG Compressor", "Xvid MPEG-4 Codec"}))
      << "the catalogue's order, without the one AVI cannot take";
  EXPECT_EQ(mQuality.GetRangeMin(), 0);
  EXPECT_EQ(mQuality.GetRangeMax(), 100);
  // The rows run in order on one codec, and each starts from what the row before left. The refused
  // Xvid, for instance, must fall back to the DV encoder chosen one row earlier, so moving or
  // removing a row changes what later rows must expect.
  const struct {
    const char* what;
    // SetCurSel and SetPos send the parent no notification, so the actions call EnterVideoCodec or
    // EnterQuality themselves, as a handler would after the user's input.
    std::function<void()> act;
    // The stored name and the list's selection are separate expectations because they can differ:
    // "Gone Codec" stays in the model while the list, having no such entry, shows "(none)".
    const char* stored;
    const char* selected;
    int quality;
  } cases[] = {
      {"bound", [] {}, "MJPEG Compressor", "MJPEG Compressor", 75},
      {"a compressor chosen", [&] { mList.SetCurSel(0), mController.EnterVideoCodec(); }, "DV Video Encoder",
       "DV Video Encoder", 75},
      {"one the codec refuses snaps back", [&] { mList.SetCurSel(2), mController.EnterVideoCodec(); },
       "DV Video Encoder", "DV Video Encoder", 75},
      {"the slider let go", [&] { mQuality.SetPos(40), mController.EnterQuality(); }, "DV Video Encoder",
       "DV Video Encoder", 40},
      {"the model's quality", [&] { mCodec.SetQuality(90); }, "DV Video Encoder", "DV Video Encoder", 90},
      {"a name no compressor has", [&] { mCodec.SetDisplayName("Gone Codec"); }, "Gone Codec", "(none)", 90},
      {"loaded back", [&] { mCodec.SetDisplayName("MJPEG Compressor"); }, "MJPEG Compressor", "MJPEG Compressor", 90},
  };
  for (const auto& c : cases) {
    c.act();
    EXPECT_EQ(std::string(mCodec.GetDisplayName()), c.stored) << c.what;
    EXPECT_EQ(Selected(mList), c.selected) << c.what;
    EXPECT_EQ(mQuality.GetPos(), c.quality) << c.what;
    EXPECT_EQ(mCodec.GetQuality(), c.quality) << c.what;
    // Starting from true, the check below shows that GetText does not clear the flag, not even for
    // a name no compressor has. It does not show that GetText sets it.
    bool valid = true;
    EXPECT_EQ(std::string(mController.GetText(valid)), c.stored) << c.what;
    EXPECT_TRUE(valid);
  }
  // No codec of these is installed, so neither has an About or a settings dialog to offer.
  EXPECT_FALSE(mAbout.IsWindowVisible());
  EXPECT_FALSE(mSettings.IsWindowVisible());
  // Only AVI has a video codec section: another container lists nothing.
  mController.SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(mList.GetCount(), 0);
  // The last row left "MJPEG Compressor" stored. Finding it selected again shows that emptying the
  // list for the other container did not cost the codec its name.
  mController.SetSplitterType(kSplitterAvi);
  EXPECT_EQ(Selected(mList), "MJPEG Compressor");
}

TEST_F(VideoCodecControllerTest, WithoutACodecOrAfterItGoesNothingIsShownOrTaken) {
  mController.SetVideoCodec(nullptr);
  mController.Refresh();
  EXPECT_EQ(mList.GetCount(), 0);
  {
    // This codec is destroyed at the closing brace while still bound, with no
    // SetVideoCodec(nullptr) before. The controller outlives it and has to notice, or the Enter
    // calls and GetText below would reach a dead object.
    CVideoCodec shortLived;
    mController.SetVideoCodec(&shortLived);
    EXPECT_EQ(mList.GetCount(), 3);
  }
  mList.SetCurSel(0);
  mController.EnterVideoCodec();  // the codec is gone: nothing to reach
  mController.EnterQuality();
  bool valid = true;
  EXPECT_EQ(std::string(mController.GetText(valid)), "");
  // Disabling and enabling work on the windows themselves, so they are expected to take effect
  // with no codec bound.
  mController.Disable();
  EXPECT_FALSE(mList.IsWindowEnabled());
  EXPECT_FALSE(mQuality.IsWindowEnabled());
  mController.Enable();
  EXPECT_TRUE(mList.IsWindowEnabled());
}

// Compressors installed as fakes, one of them with an About and a settings dialog.
class VideoCodecDialogsTest : public VideoCodecControllerTest {
 protected:
  // The order matters: the library is registered so that its classes can be created, then the
  // fakes are set up and entered in the compressor category, then the catalogue learns their
  // names. The base SetUp comes last because it binds the codec and thereby fills the list.
  void SetUp() override {
    ASSERT_EQ(RunRegsvr(LX_REGSVR, {LX_FAKE_FILTERS}, mEnvironment.Config().File("regsvr.log")), 0);
    TComRef<ILxFakeControl> control;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_LxFakeControl, nullptr, CLSCTX_INPROC_SERVER, IID_ILxFakeControl,
                                           control.ReceiveVoid())));
    const SLxFakePin pins[] = {{u"In", nullptr, FALSE, 0, GUID_NULL, GUID_NULL, GUID_NULL, GUID_NULL, FALSE},
                               {u"Out", nullptr, TRUE, 0, MEDIATYPE_Video, GUID_NULL, GUID_NULL, GUID_NULL, FALSE}};
    // Both fakes get the same two pins and differ in the flags alone, so a difference in the
    // buttons can be traced to kLxFakeDialogs.
    control->SetPreset(CLSID_LxFakeFilterA, 2, pins, kLxFakeDialogs);
    control->SetPreset(CLSID_LxFakeFilterB, 2, pins, 0);
    TComRef<IFilterMapper2> mapper;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                           mapper.ReceiveVoid())));
    // MERIT_DO_NOT_USE keeps automatic graph building from picking the fakes, while they can still
    // be found in their category. The record describes no pins: the count is 0 and the pointer
    // null.
    const REGFILTER2 record{1, MERIT_DO_NOT_USE, 0, nullptr};
    // These names must stay the same text as those added to the catalogue below, since the codec
    // refers to a compressor by name alone. The short instance strings keep the two entries apart
    // within the category.
    for (const auto& [name, instance, clsid] : {std::tuple{u"Codec With Dialogs", u"CWDL", CLSID_LxFakeFilterA},
                                                std::tuple{u"Codec Without", u"CWOT", CLSID_LxFakeFilterB}})
      ASSERT_EQ(mapper->RegisterFilter(clsid, name, nullptr, &CLSID_VideoCompressorCategory, instance, &record), S_OK);
    mCatalogue.AddVideo("Codec With Dialogs", 1);
    mCatalogue.AddVideo("Codec Without", 1);
    VideoCodecControllerTest::SetUp();
  }
  TestEnvironment mEnvironment;
};

// The name is changed in the model, not in the list, and the buttons have to follow. The
// compressor with dialogs comes twice, the second time after one without, so that showing the
// buttons again is tested as well as hiding them.
TEST_F(VideoCodecDialogsTest, TheButtonsShowOnlyForTheDialogsTheCompressorHas) {
  const struct {
    const char* compressor;
    bool shown;
  } cases[] = {{"Codec With Dialogs", true}, {"Codec Without", false}, {"Codec With Dialogs", true}, {"Gone Codec", false}};
  for (const auto& c : cases) {
    mCodec.SetDisplayName(c.compressor);
    // Comparing with FALSE turns the BOOL into a bool, so that any nonzero answer equals true.
    EXPECT_EQ(mAbout.IsWindowVisible() != FALSE, c.shown) << c.compressor;
    EXPECT_EQ(mSettings.IsWindowVisible() != FALSE, c.shown) << c.compressor;
  }
}

// The audio panel headless, on compressors of which one offers only a part of the formats.
class AudioCodecPanelTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    // A format is sample rate, channels, bits per sample and bitrate. For PCM the last is the
    // product of the others: 44100 * 2 * 16 = 1411200 and 8000 * 1 * 8 = 64000. PCM has 22050 Hz
    // in stereo only and 8000 Hz in mono with 8 bits only, which the cascade rows rely on.
    mCatalogue.AddAudio("PCM", {kSplitterAvi, kSplitterWav},
                        {{44100, 2, 16, 1411200}, {44100, 1, 16, 705600}, {22050, 2, 16, 705600}, {8000, 1, 8, 64000}});
    mCatalogue.AddAudio("MPEG Layer-3", {kSplitterAvi, kSplitterMpeg1},
                        {{44100, 2, 16, 128000}, {44100, 2, 16, 192000}, {22050, 1, 16, 64000}});
    mCatalogue.AddAudio("Narrow Codec", {kSplitterAvi}, {{22050, 1, 8, 176400}});
    // Offered for Ogg alone, so it must not turn up in the lists for AVI or MPEG-1.
    mCatalogue.AddAudio("Vorbis Encoder", {kSplitterOgg}, {{44100, 2, 16, 128000}});
    // The panel's window has to exist before List, Radio or Click is used, because they look the
    // controls up by id in it.
    ASSERT_TRUE(mPanel.CreateInWindow(&mHost));
    mPanel.ShowWindow(SW_SHOW);
    mCodec.SetDisplayName("PCM");
    // Only the name and bitrate are set here. The 44100 Hz, two channels and 16 bits that the
    // "bound" row expects are not set by this fixture.
    mCodec.SetBitrate(1411200);
    mPanel.SetSplitterType(kSplitterAvi);
    mPanel.SetAudioCodec(&mCodec);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the codec is unbound, then the panel's window goes,
    // then the host that contains it.
    mPanel.SetAudioCodec(nullptr);
    mPanel.DestroyWindow();
    ControllerTest::TearDown();
  }
  // The cast is unchecked, so the id must be that of a combo box in the panel; Radio asks the same
  // for buttons.
  CComboBox& List(UINT id) { return *static_cast<CComboBox*>(mPanel.GetDlgItem(id)); }
  CButton& Radio(UINT id) { return *static_cast<CButton*>(mPanel.GetDlgItem(id)); }
  // Sends the panel the message a clicked button sends its parent: id in the low word, BN_CLICKED
  // in the high word, the button's handle as the second parameter. The button itself is never
  // touched, so a check mark that moves afterwards was moved by the panel's handling. SendMessage
  // returns after the handling is done.
  void Click(UINT id) {
    mPanel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(mPanel.GetDlgItem(id)->GetSafeHwnd()));
  }

  CAudioCodec mCodec;
  CAudioCodecPanel mPanel{kLustrexApplicationId};
};

// Walks one codec through the cascade of compressor, rate, channels, bits and bitrate. After a
// choice, values the compressor still has are kept and the others are replaced by ones it offers.
TEST_F(AudioCodecPanelTest, EachListOffersWhatTheCompressorHasForTheValuesAbove) {
  EXPECT_EQ(mPanel.GetId(), static_cast<UINT>(mediaui::kAudioCodecPanelId));
  EXPECT_EQ(Entries(List(CAudioCodecPanel::kCompressorsId)), (Texts{"PCM/Uncompressed", "MPEG Layer-3", "Narrow Codec"}))
      << "uncompressed first, and nothing AVI cannot take";
  using K = CAudioCodecController;
  // The rows build on each other. From Narrow Codec's 22050 Hz mono with 8 bits, MPEG Layer-3
  // keeps rate and mono but has just 16 bits there, at 64000. Going to 44100 Hz then forces
  // stereo, since it has no mono at that rate, and takes 128000, the first of the two bitrates.
  const struct {
    const char* what;
    std::function<void()> act;
    const char* name;
    ULONG rate;
    USHORT channels, bits;
    ULONG bitrate;
    // Rates are listed whatever the channel count: in the "mono" row 22 kHz is still offered,
    // though PCM has it in stereo only.
    Texts rates;
    // Whether a radio button can be clicked depends on the rate. MPEG Layer-3 is stereo only at
    // 44100 Hz and mono only at 22050 Hz, so one button is disabled in both cases.
    bool stereoOn, monoOn;
    // These two lists are narrowed by all the choices above them. PCM at 44100 Hz stereo leaves 16
    // bits and the single bitrate 1411200, although it has 8 bits at another rate.
    Texts bits_, bitrates;
    std::string summary;
  } cases[] = {
      {"bound", [] {}, "PCM", 44100, 2, 16, 1411200, {K::k8khzText, K::k22khzText, K::k44khzText}, true, true,
       {K::k16bitText}, {"1411.2 kb/sec"}, "44.1 khz - CD Quality Stereo"},
      {"the compressor of one format", [&] { Choose(List(CAudioCodecPanel::kCompressorsId), "Narrow Codec"); },
       "Narrow Codec", 22050, 1, 8, 176400, {K::k22khzText}, false, true, {K::k8bitText}, {"176.4 kb/sec"},
       "22.05 khz - Medium Mono"},
      {"MP3 keeps the rate and mono, takes 16 bits",
       [&] { Choose(List(CAudioCodecPanel::kCompressorsId), "MPEG Layer-3"); }, "MPEG Layer-3", 22050, 1, 16, 64000,
       {K::k22khzText, K::k44khzText}, false, true, {K::k16bitText}, {"64.0 kb/sec"}, "22.05 khz - Medium Mono"},
      {"a higher rate brings stereo and its bitrates",
       [&] { Choose(List(CAudioCodecPanel::kRatesId), K::k44khzText); }, "MPEG Layer-3", 44100, 2, 16, 128000,
       {K::k22khzText, K::k44khzText}, true, false, {K::k16bitText}, {"128.0 kb/sec", "192.0 kb/sec"},
       "44.1 khz - CD Quality Stereo"},
      {"the second bitrate", [&] { Choose(List(CAudioCodecPanel::kBitratesId), "192.0 kb/sec"); }, "MPEG Layer-3",
       44100, 2, 16, 192000, {K::k22khzText, K::k44khzText}, true, false, {K::k16bitText},
       {"128.0 kb/sec", "192.0 kb/sec"}, "44.1 khz - CD Quality Stereo"},
      {"stereo again changes nothing", [&] { Click(CAudioCodecPanel::kStereoId); }, "MPEG Layer-3", 44100, 2, 16,
       192000, {K::k22khzText, K::k44khzText}, true, false, {K::k16bitText}, {"128.0 kb/sec", "192.0 kb/sec"},
       "44.1 khz - CD Quality Stereo"},
      {"PCM by the name the user reads", [&] { Choose(List(CAudioCodecPanel::kCompressorsId), "PCM/Uncompressed"); },
       "PCM", 44100, 2, 16, 1411200, {K::k8khzText, K::k22khzText, K::k44khzText}, true, true, {K::k16bitText},
       {"1411.2 kb/sec"}, "44.1 khz - CD Quality Stereo"},
      {"mono", [&] { Click(CAudioCodecPanel::kMonoId); }, "PCM", 44100, 1, 16, 705600,
       {K::k8khzText, K::k22khzText, K::k44khzText}, true, true, {K::k16bitText}, {"705.6 kb/sec"},
       "44.1 khz - CD Quality Mono"},
      {"8 kHz leaves only 8 bits", [&] { Choose(List(CAudioCodecPanel::kRatesId), K::k8khzText); }, "PCM", 8000, 1, 8,
       64000, {K::k8khzText, K::k22khzText, K::k44khzText}, false, true, {K::k8bitText}, {"64.0 kb/sec"},
       "8 khz - Poor Mono"},
  };
  for (const auto& c : cases) {
    c.act();
    EXPECT_EQ(std::string(mCodec.GetDisplayName()), c.name) << c.what;
    EXPECT_EQ(mCodec.GetSampleRate(), c.rate) << c.what;
    EXPECT_EQ(mCodec.GetChannelCount(), c.channels) << c.what;
    EXPECT_EQ(mCodec.GetBitsPerSample(), c.bits) << c.what;
    EXPECT_EQ(mCodec.GetBitrate(), c.bitrate) << c.what;
    // The codec stores "PCM" while the list shows "PCM/Uncompressed", so the stored name is
    // translated before the two are compared.
    EXPECT_EQ(Selected(List(CAudioCodecPanel::kCompressorsId)), Str(CDirectShowSystem::AudioCodecToFriendlyName(c.name))) << c.what;
    EXPECT_EQ(Entries(List(CAudioCodecPanel::kRatesId)), c.rates) << c.what;
    EXPECT_EQ(Selected(List(CAudioCodecPanel::kRatesId)), Str(CAudioCodecController::GetSampleRateText(c.rate))) << c.what;
    EXPECT_EQ(Radio(CAudioCodecPanel::kStereoId).IsWindowEnabled() != FALSE, c.stereoOn) << c.what;
    EXPECT_EQ(Radio(CAudioCodecPanel::kMonoId).IsWindowEnabled() != FALSE, c.monoOn) << c.what;
    EXPECT_EQ(Radio(CAudioCodecPanel::kStereoId).GetCheck(), c.channels == 2 ? BST_CHECKED : BST_UNCHECKED) << c.what;
    EXPECT_EQ(Radio(CAudioCodecPanel::kMonoId).GetCheck(), c.channels == 2 ? BST_UNCHECKED : BST_CHECKED) << c.what;
    EXPECT_EQ(Entries(List(CAudioCodecPanel::kBitsId)), c.bits_) << c.what;
    EXPECT_EQ(Entries(List(CAudioCodecPanel::kBitratesId)), c.bitrates) << c.what;
    EXPECT_EQ(Selected(List(CAudioCodecPanel::kBitratesId)), Str(CAudioCodecController::GetBitrateText(c.bitrate)))
        << c.what;
    // The entry's text is in kb/sec with one decimal, such as "176.4 kb/sec" for 176400. The exact
    // number travels as item data, so it must match as well as the text.
    EXPECT_EQ(List(CAudioCodecPanel::kBitratesId).GetItemData(List(CAudioCodecPanel::kBitratesId).GetCurSel()),
              c.bitrate)
        << c.what;
    bool valid = true;
    EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), c.summary) << c.what;
  }
}

TEST_F(AudioCodecPanelTest, ValuesNoListOffersShowNoSelectionAndAnEmptyListHides) {
  // 12 kHz is known but never offered: no selection, and a summary that starts with its blank
  // (the monitor tried the other channel count, which PCM has not at that rate either).
  mCodec.SetSampleRate(12000);
  EXPECT_EQ(Selected(List(CAudioCodecPanel::kRatesId)), "(none)");
  bool valid = true;
  EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), " Mono");
  // The compressor offers nothing at that rate: the sizes and bitrates hide with their labels.
  EXPECT_FALSE(List(CAudioCodecPanel::kBitsId).IsWindowVisible());
  EXPECT_FALSE(mPanel.GetDlgItem(CAudioCodecPanel::kBitsLabelId)->IsWindowVisible());
  EXPECT_FALSE(List(CAudioCodecPanel::kBitratesId).IsWindowVisible());
  EXPECT_FALSE(mPanel.GetDlgItem(CAudioCodecPanel::kBitrateLabelId)->IsWindowVisible());
  // A rate PCM does offer brings the hidden controls back, which shows that the hiding follows the
  // present values and is not final.
  mCodec.SetSampleRate(44100);
  EXPECT_TRUE(List(CAudioCodecPanel::kBitsId).IsWindowVisible());
  EXPECT_TRUE(mPanel.GetDlgItem(CAudioCodecPanel::kBitrateLabelId)->IsWindowVisible());

  // The container's change reaches the monitor before the lists are made again.
  mPanel.SetSplitterType(kSplitterMpeg1);
  // PCM is listed for AVI and WAV but not for MPEG-1, so the codec has to move to the one
  // compressor that is. At 44100 Hz that compressor has stereo with 16 bits only, hence the two
  // bitrates expected below.
  EXPECT_EQ(std::string(mCodec.GetDisplayName()), "MPEG Layer-3");
  EXPECT_EQ(Entries(List(CAudioCodecPanel::kCompressorsId)), Texts{"MPEG Layer-3"});
  EXPECT_EQ(Entries(List(CAudioCodecPanel::kBitratesId)), (Texts{"128.0 kb/sec", "192.0 kb/sec"}));

  // Without a codec the six controls are disabled.
  mPanel.SetAudioCodec(nullptr);
  mPanel.GetController().Refresh();
  for (UINT id : {CAudioCodecPanel::kCompressorsId, CAudioCodecPanel::kRatesId, CAudioCodecPanel::kBitsId,
                  CAudioCodecPanel::kStereoId, CAudioCodecPanel::kMonoId, CAudioCodecPanel::kBitratesId})
    EXPECT_FALSE(mPanel.GetDlgItem(id)->IsWindowEnabled()) << id;
  EXPECT_EQ(std::string(mPanel.GetDetailedText(valid)), "");
}

class WindowsMediaControllerTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    // The two flags tell whether a profile has video and whether it has audio. The versions are
    // mixed in the order of adding, so filtering by version must skip entries in between and keep
    // the order of the rest.
    mCatalogue.AddProfile(8, "Video for Broadband", 700000, true, true);
    mCatalogue.AddProfile(8, "Music for the Web", 64000, false, true);
    mCatalogue.AddProfile(9, "Video for Pocket PC", 150000, true, true);
    mCatalogue.AddProfile(8, "Video for Dial-up", 40000, true, true);
    mCatalogue.AddProfile(7, "Silent Video", 300000, true, false);
    mCatalogue.AddProfile(8, "Video for LAN", 1000000, true, true);
    Make(mVersions, CBS_DROPDOWN | WS_VSCROLL, 11089);
    Make(mProfiles, CBS_DROPDOWNLIST | WS_VSCROLL, 11091);
    ASSERT_TRUE(mProfile.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 30}, &mHost, 11118));
    // The queued dialog answers are kept outside the fixture, so what an earlier test left over
    // would otherwise be given to the first prompt here.
    ClearModalDialogAnswers();
  }
  // Binding is left to the tests because the constructor flag differs between them and one stores
  // a profile beforehand. The controller is a local of the test, so it is gone before TearDown
  // destroys the windows and before the codec is destroyed. The null pointers are profile controls
  // these tests do without.
  void Bind(CWindowsMediaController& controller) {
    controller.SetControls(&mVersions, &mProfiles);
    controller.SetProfileControls(&mProfile, nullptr, nullptr, nullptr);
    controller.SetWmCodec(&mCodec);
  }
  std::string ProfileShown() {
    CString text;
    mProfile.GetWindowText(text);
    return static_cast<const char*>(text);
  }
  CComboBox mVersions, mProfiles;
  CStatic mProfile;
  CWmCodec mCodec;
};

TEST_F(WindowsMediaControllerTest, VersionsAndProfilesFilteredAndSteppedAndPicked) {
  CWindowsMediaController controller(false);
  Bind(controller);
  // Version 7 is offered although its single profile has no sound and is therefore never listed,
  // so choosing it gives an empty profile list.
  EXPECT_EQ(Entries(mVersions), (Texts{"7", "8", "9"})) << "the versions that have a profile";
  EXPECT_EQ(Selected(mVersions), "8");
  // "Music for the Web" is version 8 too but has no video, so a controller made with false leaves
  // it out.
  const Texts video8{"Video for Broadband", "Video for Dial-up", "Video for LAN"};
  // The rows form one sequence of steps. Stepping stops at both ends instead of wrapping round: a
  // step back on "Video for Broadband" and a step forward on "Video for LAN" change nothing.
  const struct {
    const char* what;
    std::function<void()> act;
    unsigned short version;
    // A change of version does not clear the stored profile. After version 9 is chosen the codec
    // still holds "Video for Dial-up", which that version's list lacks, so the selection is
    // "(none)".
    const char* stored;
    Texts listed;
    const char* selected;
  } cases[] = {
      {"bound, nothing chosen", [] {}, 8, "", video8, "(none)"},
      {"<< with nothing selected", [&] { controller.PreviousProfile(); }, 8, "", video8, "(none)"},
      {">> with nothing selected takes the first", [&] { controller.NextProfile(); }, 8, "Video for Broadband", video8,
       "Video for Broadband"},
      {"<< on the first", [&] { controller.PreviousProfile(); }, 8, "Video for Broadband", video8,
       "Video for Broadband"},
      {">>", [&] { controller.NextProfile(); }, 8, "Video for Dial-up", video8, "Video for Dial-up"},
      {">> to the last", [&] { controller.NextProfile(); }, 8, "Video for LAN", video8, "Video for LAN"},
      {">> on the last", [&] { controller.NextProfile(); }, 8, "Video for LAN", video8, "Video for LAN"},
      {"<<", [&] { controller.PreviousProfile(); }, 8, "Video for Dial-up", video8, "Video for Dial-up"},
      {"version 9 chosen", [&] { mVersions.SetCurSel(2), controller.EnterVersion(); }, 9, "Video for Dial-up",
       {"Video for Pocket PC"}, "(none)"},
      {"a profile chosen from the list", [&] { mProfiles.SetCurSel(0), controller.EnterProfile(); }, 9,
       "Video for Pocket PC", {"Video for Pocket PC"}, "Video for Pocket PC"},
      {"version 7 has no profile with sound", [&] { mVersions.SetCurSel(0), controller.EnterVersion(); }, 7,
       "Video for Pocket PC", {}, "(none)"},
      {"a stored version without profiles", [&] { mCodec.SetVersion(5); }, 5, "Video for Pocket PC", {}, "(none)"},
  };
  for (const auto& c : cases) {
    c.act();
    EXPECT_EQ(mCodec.GetVersion(), c.version) << c.what;
    EXPECT_EQ(std::string(mCodec.GetProfile()), c.stored) << c.what;
    EXPECT_EQ(Entries(mProfiles), c.listed) << c.what;
    EXPECT_EQ(Selected(mProfiles), c.selected) << c.what;
    EXPECT_EQ(ProfileShown(), c.stored) << c.what << ": the static shows the stored name, listed or not";
    // Version 5 has no profile in the catalogue and so no entry in the version list; it is stored
    // all the same, with nothing selected.
    EXPECT_EQ(Selected(mVersions), c.version == 5 ? "(none)" : std::to_string(c.version)) << c.what;
  }
}

TEST_F(WindowsMediaControllerTest, TheSelectorOffersTheListedProfilesAndTakesOnlyAConfirmedChange) {
  CWindowsMediaController controller(false);
  // Stored before binding, so that the selector has a current profile to start from; the second
  // prompt depends on it.
  mCodec.SetProfile("Video for Dial-up");
  Bind(controller);
  constexpr int kSelectorList = 10038;
  // The answer is queued before the prompt because PromptProfile runs the modal dialog to its end
  // before it returns. Another profile is chosen and then cancelled, which must leave the codec
  // alone.
  QueueDialogAnswer({{{kSelectorList, SDialogAnswer::EAction::Choose, "Video for LAN"}}, IDCANCEL});
  controller.PromptProfile();
  EXPECT_EQ(std::string(mCodec.GetProfile()), "Video for Dial-up") << "cancelled";
  std::vector<SDialogSeen> seen = TakeDialogsSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Select Windows Media Profile");

  QueueDialogAnswer({{}, IDOK});  // the stored profile is preselected and confirmed
  controller.PromptProfile();
  EXPECT_EQ(std::string(mCodec.GetProfile()), "Video for Dial-up");

  // The same choice as in the cancelled prompt, now confirmed: it must reach the codec, the list
  // and the static text.
  QueueDialogAnswer({{{kSelectorList, SDialogAnswer::EAction::Choose, "Video for LAN"}}, IDOK});
  controller.PromptProfile();
  EXPECT_EQ(std::string(mCodec.GetProfile()), "Video for LAN");
  EXPECT_EQ(Selected(mProfiles), "Video for LAN");
  EXPECT_EQ(ProfileShown(), "Video for LAN");
}

TEST_F(WindowsMediaControllerTest, TheAudioFlagListsTheProfilesWithoutVideo) {
  CWindowsMediaController controller(true);
  Bind(controller);
  EXPECT_EQ(Entries(mProfiles), Texts{"Music for the Web"});
  // The one version 9 profile has video, so the list for audio becomes empty.
  mCodec.SetVersion(9);
  EXPECT_EQ(Entries(mProfiles), Texts{});
  bool valid = true;
  // This profile belongs to version 8 while the codec is at 9. GetText still returns it, so the
  // text comes from the stored name and not from the list.
  mCodec.SetProfile("Music for the Web");
  EXPECT_EQ(std::string(controller.GetText(valid)), "Music for the Web");
}

// The video codec panel headless: which output controls each application binds and which the
// panel hides, on the template the application gets.
class VideoCodecPanelTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    mCatalogue.AddVideo("MJPEG Compressor", 1);
    mCatalogue.AddVideo("DV Video Encoder", 0, true, true);
    mCodec.SetDisplayName("MJPEG Compressor");
  }
  CVideoCodec mCodec;
  CVideoOutput mOutput;
};

// Builds a new panel for each row and reads from the control texts which of them were bound to the
// output.
TEST_F(VideoCodecPanelTest, TheApplicationChoosesTheTemplateAndTheOutputControlsBound) {
  const struct {
    const char* what;
    // The first id is passed to the panel's constructor, the second belongs to an StApplicationId
    // object alive at that time. Zero stands for none, and the rows with made 0 show that the
    // running id then decides.
    ULONG made, running;
    UINT templateId;
    bool aspectHidden, bindsSize, bindsRate, bindsAspect;
  } cases[] = {
      {"the main program", kLustrexApplicationId, 0, mediaui::kVideoCodecPanelId, true, true, true, false},
      {"an export dialog in the main program", 0, kLustrexApplicationId, mediaui::kWideVideoCodecPanelId, false, false,
       false, false},
      {"an export dialog of the slide shows", 0, kSlideShowApplicationId, mediaui::kWideVideoCodecPanelId, true, true,
       true, false},
      {"an export dialog of the aspect ratio converter", 0, kAspectConverterApplicationId,
       mediaui::kWideVideoCodecPanelId, false, true, true, true},
      // Its template has the picture's controls hidden.
      {"the screen recorder", kScreenCaptureApplicationId, 0, mediaui::kCaptureVideoCodecPanelId, true, false, true,
       false},
      {"another application", kTonecastApplicationId, 0, mediaui::kWideVideoCodecPanelId, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The optional creates the id object just for rows that name a running application. Declared
    // first in the loop body, it outlives the row's panel and is gone before the next row, whose
    // first check needs that.
    std::optional<StApplicationId> running;
    if (c.running) running.emplace(c.running);
    ASSERT_EQ(StApplicationId::Id(), c.running) << "no other application id may be alive";
    // A new output for each row, so its values are the starting ones and nothing carries over from
    // the panel before.
    CVideoOutput output;
    CVideoCodecPanel panel(c.made);
    EXPECT_EQ(panel.GetId(), c.templateId);
    ASSERT_TRUE(panel.CreateInWindow(&mHost));
    panel.SetVideoCodec(&mCodec);
    panel.SetVideoOutput(&output);
    const auto item = [&](UINT id) { return panel.GetDlgItem(id); };
    // The style bit is read instead of IsWindowVisible, which would also depend on whether the
    // panel itself is shown.
    for (UINT id : {CVideoCodecPanel::kAspectRatioId, CVideoCodecPanel::kScalingId, CVideoCodecPanel::kAspectRatioLabelId,
                    CVideoCodecPanel::kScalingLabelId})
      EXPECT_EQ((item(id)->GetStyle() & WS_VISIBLE) == 0, c.aspectHidden) << id;
    // A bound control shows the output's value; one not bound keeps the template's empty text.
    CString width, rate;
    item(CVideoCodecPanel::kWidthId)->GetWindowText(width);
    item(CVideoCodecPanel::kFrameRateId)->GetWindowText(rate);
    // The width of a new CVideoOutput is 320. The comparison works both ways: a row that does not
    // bind the size fails if 320 does appear.
    EXPECT_EQ(width == "320", c.bindsSize) << static_cast<const char*>(width);
    EXPECT_EQ(!rate.IsEmpty(), c.bindsRate) << static_cast<const char*>(rate);
    CString aspect;
    item(CVideoCodecPanel::kAspectRatioId)->GetWindowText(aspect);
    EXPECT_EQ(!aspect.IsEmpty(), c.bindsAspect) << static_cast<const char*>(aspect);
    // The codec's own controls are bound in every application.
    EXPECT_EQ(static_cast<CComboBox*>(item(CVideoCodecPanel::kCompressorsId))->GetCount(), 2);
    bool valid = true;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The blank at the end of the prefix demands that the name is not the whole text.
    EXPECT_EQ(std::string(panel.GetDetailedText(valid)).rfind("MJPEG Compressor ", 0), 0u);
    EXPECT_FALSE(panel.IsDv());
    // The panel lets go of the codec and the output before its window is destroyed; the codec is
    // shared by all the rows.
    panel.SetVideoCodec(nullptr);
    panel.SetVideoOutput(nullptr);
    panel.DestroyWindow();
  }
}

}  // namespace
