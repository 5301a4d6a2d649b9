// The capture wrappers over fake devices registered in the capture categories (this platform
// has none of its own): the device found by its names, the audio lines and level, the buffers,
// the DV stream pin and the tape transport.
#include "RuntimeFixture.h"
#include "dshow/Devices.h"
#include "dshow/FilterMapper.h"
#include "mediaruntime/CAudioCapture.h"
#include "mediaruntime/CVideoCapture.h"

namespace {

// Runs the capture wrappers on the fixture's fake filters, registered as devices and given pins by
// each test. A test registers and presets a class first, then names the device on a wrapper that
// shares mGraph, calls Create and reads back which class was made and what calls its pins logged.
// The presets must be in place before Create, because that is when the wrapper makes the filter
// and sets up its pins. The name comparison alone needs neither graph nor device.
class CaptureTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
  }

  CDirectShowGraph mGraph;
};

TEST(CaptureNames, SameLineWhateverTheDeviceAndTheLetterCase) {
  const std::string longName(1023, 'x');
  // Each name is cut at its own first backslash before the comparison, so "Card\Mic\Boost" leaves
  // "Mic\Boost" while "Mic\Boost" leaves "Boost", and the two differ.
  const struct {
    std::string a;
    std::string b;
    bool same;
  } table[] = {
      {"Line In", "line in", true},
      {"Sound Card\\Line In", "LINE IN", true},
      {"Card A\\Mic", "Card B\\mic", true},
      {"Card\\Mic\\Boost", "Mic\\Boost", false},  // only the first backslash divides
      {"Mic", "Microphone", false},
      {"", "", true},
      {longName + "a", longName + "b", true},  // the 1,024th character plays no part
  };
  for (const auto& c : table) {
    // Names are cut to 40 characters so that the 1,024-character pair does not flood a failure
    // message.
    SCOPED_TRACE(c.a.substr(0, 40) + " / " + c.b.substr(0, 40));
    EXPECT_EQ(CCaptureFilter::SameName(c.a.c_str(), c.b.c_str()), c.same);
  }
}

TEST_F(CaptureTest, NoDevicesNoCapture) {
  CAudioCapture audio(&mGraph, "Audio Capture");
  audio.SetDeviceName("Line In");
  CVideoCapture video(&mGraph, "Video Capture");
  video.SetDisplayName("Camera");
  EXPECT_FALSE(audio.Create());
  EXPECT_FALSE(video.Create());
  EXPECT_EQ(audio.GetAudioConnectorCount(), 0);
}

TEST_F(CaptureTest, AudioDeviceRecordsFromTheChosenLineAtItsLevel) {
  RegisterDevice(CLSID_AudioInputDeviceCategory, u"Line In", u"Card 1", CLSID_LxFakeFilterA);
  Preset(CLSID_LxFakeFilterA, {InputPin(u"Line In", GUID_NULL, GUID_NULL, kLxFakeMixer),
                               InputPin(u"Microphone", GUID_NULL, GUID_NULL, kLxFakeMixer),
                               OutputPin(u"Capture", MEDIATYPE_Audio, GUID_NULL, kLxFakeBuffers)});
  CAudioCapture audio(&mGraph, "Audio Capture");
  // Only the part after the backslash has to match the registered name, in any letter case; the
  // card's name here is deliberately not the registered one.
  audio.SetDeviceName("Sound Card\\line in");
  audio.SetAudioConnector("Microphone");
  // Set before there is a device, so the level has to be kept and applied by Create.
  audio.SetVolume(false, 0);
  ASSERT_TRUE(audio.Create());
  EXPECT_EQ(ClassOf(audio), CLSID_LxFakeFilterA);
  ASSERT_EQ(audio.GetAudioConnectorCount(), 2);
  EXPECT_EQ(audio.GetAudioConnector(0)->GetName(), "Line In");
  EXPECT_EQ(audio.GetAudioConnector(1)->GetName(), "Microphone");
  EXPECT_EQ(audio.FindAudioConnector("Card\\LINE IN"), audio.GetAudioConnector(0));
  EXPECT_EQ(audio.FindAudioConnector("Speakers"), nullptr);
  EXPECT_EQ(CallLog(audio, 0), "");
  // The index is the pin's place in the preset: 0 is Line In, which stays untouched, 1 the chosen
  // Microphone and 2 the capture output. The line is enabled before its level is set.
  EXPECT_EQ(CallLog(audio, 1), "put_Enable(1) put_MixLevel(0)");
  // Three buffers are asked for; -1 leaves the other allocator properties to the filter.
  EXPECT_EQ(CallLog(audio, 2), "SuggestAllocatorProperties(3,-1,-1,-1)");

  // A changed level is applied at once; the same one is not applied again.
  audio.SetVolume(false, 0);
  audio.SetVolume(false, 80);
  // With the first argument true the 80 is not used: the line gets -1, which DirectShow reads as
  // automatic gain. The plain 80 before it became 0.8.
  audio.SetVolume(true, 80);
  EXPECT_EQ(CallLog(audio, 1), "put_Enable(1) put_MixLevel(0) put_MixLevel(0.8) put_MixLevel(-1)");

  // The lines are the wrapper's: taken out, handed back, dropped on release.
  std::unique_ptr<CCaptureConnector> taken = audio.RemoveAudioConnector(audio.GetAudioConnector(0));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(audio.GetAudioConnectorCount(), 1);
  // Adding appends, so Line In comes back behind Microphone and moves from index 0 to 1.
  audio.AddAudioConnector(std::move(taken));
  EXPECT_EQ(audio.GetAudioConnector(1)->GetName(), "Line In");
  audio.Release();
  EXPECT_EQ(audio.GetAudioConnectorCount(), 0);

  // Without a line chosen, no line and no level is touched.
  CAudioCapture untouched(&mGraph, "Audio Capture");
  untouched.SetDeviceName("Line In");
  ASSERT_TRUE(untouched.Create());
  // The two logs are joined, so the text is empty only when neither line was called.
  EXPECT_EQ(CallLog(untouched, 0) + CallLog(untouched, 1), "");
  // A second Create while the device is held fails and lets it go.
  EXPECT_FALSE(untouched.Create());
  EXPECT_EQ(untouched.GetFilter(), nullptr);
}

TEST_F(CaptureTest, VideoDeviceByItsNamesWithItsStreamPin) {
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"DV Camcorder", u"Deck 1", CLSID_LxFakeFilterA);
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"DV Camcorder", u"Deck 2", CLSID_LxFakeFilterB);
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"dv camcorder", u"Deck 3", CLSID_LxFakeFilterC);
  // The interleaved pin comes second, so a wrapper that simply took the first output would fail
  // the name check below.
  const std::vector<SLxFakePin> pins{OutputPin(u"Video", MEDIATYPE_Video), OutputPin(u"DV A/V Out", MEDIATYPE_Interleaved)};
  Preset(CLSID_LxFakeFilterA, pins, kLxFakeTransport);
  // The third class gets no preset, as no row expects it to be made.
  Preset(CLSID_LxFakeFilterB, pins);
  const struct {
    const char* deviceName;
    // GUID_NULL means that Create must fail. Both names have to fit: "Deck 3" exists, but its
    // friendly name is "dv camcorder", and here the letter case counts, unlike for audio lines.
    CLSID made;
  } table[] = {
      {"", CLSID_LxFakeFilterA},  // the first with the friendly name, exactly
      {"@device:sw:{860BB310-5D01-11D0-BD3B-00A0C911CE86}\\Deck 2", CLSID_LxFakeFilterB},
      {"@device:sw:{860BB310-5D01-11D0-BD3B-00A0C911CE86}\\Deck 3", GUID_NULL},  // another friendly name
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.deviceName);
    CVideoCapture video(&mGraph, "Video Capture");
    video.SetDisplayName("DV Camcorder");
    video.SetDeviceName(c.deviceName);
    EXPECT_EQ(video.Create(), c.made != GUID_NULL);
    EXPECT_EQ(ClassOf(video), c.made);
    if (c.made == GUID_NULL) continue;
    PIN_INFO info{};
    ASSERT_NE(video.GetStreamOutputPin()->GetPin(), nullptr);
    video.GetStreamOutputPin()->GetPin()->QueryPinInfo(&info);
    // QueryPinInfo hands out a counted reference to the filter; without this release the filter
    // would outlive its wrapper.
    info.pFilter->Release();
    EXPECT_EQ(std::u16string(info.achName), u"DV A/V Out");
  }
}

TEST_F(CaptureTest, DvTransportWindsWhenStoppedAndPlaysFastOtherwise) {
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"DV Camcorder", u"Deck 1", CLSID_LxFakeFilterA);
  Preset(CLSID_LxFakeFilterA, {OutputPin(u"DV A/V Out", MEDIATYPE_Interleaved)}, kLxFakeTransport);
  CVideoCapture video(&mGraph, "DV Capture");
  video.SetDisplayName("DV Camcorder");
  CDvCaptureHelper* deck = video.GetDvHelper();
  EXPECT_FALSE(deck->HasTransport());  // nothing created yet
  ASSERT_TRUE(video.Create());
  deck = video.GetDvHelper();
  ASSERT_TRUE(deck->HasTransport());
  // A fresh fake deck reads as stopped, the same 2 that Stop gives below.
  EXPECT_EQ(deck->GetMode(), 2);
  // The steps run in order on one deck, and each depends on the mode the last one left.
  // FastForward on a stopped deck winds (8), but after Play it plays fast, and the bits combine: 1
  // + 8 = 9. Rewind likewise gives 16 or 1 + 16 = 17.
  const struct {
    void (*command)(CDvCaptureHelper&);
    LONG mode;
    LONG bits;
  } steps[] = {
      {[](CDvCaptureHelper& d) { d.FastForward(); }, ED_MODE_FF, 8},
      {[](CDvCaptureHelper& d) { d.Stop(); }, ED_MODE_STOP, 2},
      {[](CDvCaptureHelper& d) { d.Rewind(); }, ED_MODE_REW, 16},
      {[](CDvCaptureHelper& d) { d.Play(); }, ED_MODE_PLAY, 1},
      {[](CDvCaptureHelper& d) { d.FastForward(); }, ED_MODE_PLAY_FASTEST_FWD, 9},
      {[](CDvCaptureHelper& d) { d.Rewind(); }, ED_MODE_PLAY_FASTEST_REV, 17},
      {[](CDvCaptureHelper& d) { d.Pause(); }, ED_MODE_FREEZE, 4},
      {[](CDvCaptureHelper& d) { d.StepForward(); }, ED_MODE_STEP_FWD, 0},
      {[](CDvCaptureHelper& d) { d.StepBackward(); }, ED_MODE_STEP_REV, 0},
  };
  std::string expected;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.mode);
    step.command(*deck);
    expected += (expected.empty() ? "" : " ") + std::string("put_Mode(") + std::to_string(step.mode) + ")";
    EXPECT_EQ(deck->GetMode(), step.bits);
  }
  // The whole log is compared, so an extra or repeated transport command fails the test too.
  EXPECT_EQ(CallLog(video), expected);
  video.Release();  // drops the transport with the device

  // The device stays registered while its class is preset anew, so the same name now makes a
  // filter without a transport.
  Preset(CLSID_LxFakeFilterA, {OutputPin(u"Video", MEDIATYPE_Video)});
  CVideoCapture camera(&mGraph, "Camera");
  camera.SetDisplayName("DV Camcorder");
  ASSERT_TRUE(camera.Create());
  EXPECT_FALSE(camera.GetDvHelper()->HasTransport());
  EXPECT_EQ(camera.GetDvHelper()->Play(), E_NOINTERFACE);
  EXPECT_EQ(camera.GetDvHelper()->GetMode(), 0);
}

}  // namespace
