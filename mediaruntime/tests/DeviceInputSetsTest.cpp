// The input sets of devices that this platform does not have (an audio CD drive, a sound card):
// they fail at Create and leave nothing behind in the graph.
#include "RuntimeFixture.h"
#include "mediaruntime/CAudioCdInputFilters.h"
#include "mediaruntime/CAudioDeviceInputFilters.h"

namespace {

using DeviceInputSetsTest = RuntimeTest;

TEST_F(DeviceInputSetsTest, WithoutTheDeviceCreateFailsAndTheGraphStaysEmpty) {
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  CAudioCdInputFilters cd(&graph);
  cd.SetAdapterId(1);
  cd.SetTrackNumber(2);
  EXPECT_FALSE(cd.Create());
  EXPECT_EQ(cd.GetAudioOutPin(), nullptr);
  EXPECT_EQ(cd.GetVideoOutPin(), nullptr);
  EXPECT_EQ(FilterCount(graph), 0);

  CAudioDeviceInputFilters device(&graph);
  device.SetDeviceName("Line In");
  device.SetAudioConnector("Microphone");
  device.SetVolume(false, 80);  // kept: there is no capture to give it to
  EXPECT_FALSE(device.Create());
  EXPECT_EQ(device.GetVideoOutPin(), nullptr);
  EXPECT_EQ(FilterCount(graph), 0);
  device.Disconnect();
  device.Release();
}

}  // namespace
