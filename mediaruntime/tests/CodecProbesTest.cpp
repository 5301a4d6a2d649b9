// The probes of the catalogue: what each installed compressor is found to take, what a later
// start reads back from "codecs.ini", what is never probed, and the video capture probe.
#include <map>
#include <string>

#include "MediaOffers.h"
#include "RuntimeFixture.h"
#include "dshow/Devices.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CVideoCaptureTestAdministrator.h"

namespace {

class ProbeTest : public RuntimeTest {
 protected:
  void TearDown() override {
    CDirectShowSystem::sNeedsVideo = true;
    CDirectShowSystem::sNeedsAudio = true;
    CDirectShowSystem::sNeedsVideoCapture = false;
    RuntimeTest::TearDown();
  }
};

TEST_F(ProbeTest, VideoCaptureDevicesWithTheirStreamAndTapeControl) {
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"DV Camcorder", u"Deck 1", CLSID_LxFakeFilterA);
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"Webcam", u"Cam 1", CLSID_LxFakeFilterB);
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"Unplugged", u"Gone", CLSID_LxFakeFilterC);
  Preset(CLSID_LxFakeFilterA, {OutputPin(u"DV A/V Out", MEDIATYPE_Interleaved)}, kLxFakeTransport);
  Preset(CLSID_LxFakeFilterB, {OutputPin(u"Capture", MEDIATYPE_Video)});
  Preset(CLSID_LxFakeFilterC, {});
  CVideoCaptureTestAdministrator probe;
  probe.Run();
  std::map<std::string, const CVideoCaptureDevice*> found;
  for (int i = 0; i < probe.GetResults().GetItemCount(); ++i) {
    const auto* device = static_cast<const CVideoCaptureDevice*>(probe.GetResults().GetAt(i));
    found[std::string(device->GetDisplayName())] = device;
  }
  ASSERT_EQ(found.count("DV Camcorder"), 1u);
  ASSERT_EQ(found.count("Webcam"), 1u);
  const CVideoCaptureDevice& deck = *found.at("DV Camcorder");
  EXPECT_NE(std::string(deck.GetDeviceName()).find("\\Deck 1"), std::string::npos);
  EXPECT_TRUE(deck.GetIsDv());
  EXPECT_TRUE(deck.GetHasStream());
  EXPECT_FALSE(found.at("Webcam")->GetIsDv());

  // The catalogue takes them in the reverse order.
  CDirectShowSystem::sNeedsVideo = false;
  CDirectShowSystem::sNeedsAudio = false;
  CDirectShowSystem::sNeedsVideoCapture = true;
  CDirectShowSystem system;
  const int count = probe.GetResults().GetItemCount();
  ASSERT_EQ(system.GetVideoDeviceCount(), count);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(system.GetVideoDevice(i)->GetDisplayName(),
              static_cast<const CVideoCaptureDevice*>(probe.GetResults().GetAt(count - 1 - i))->GetDisplayName());
}

}  // namespace
