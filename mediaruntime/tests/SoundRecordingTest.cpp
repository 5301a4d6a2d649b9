// Sound recorded from a capture device of the machine into WAV and MP3 through the recorder. The
// device is ALSA's file plugin reading a file of PCM that ffmpeg writes: what it gives is known
// sample for sample.
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GraphEvents.h"
#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CAudioRecordingAdministrator.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CDirectShowWindow.h"

namespace {

// Written into the ALSA configuration as the device's description and used again to look the
// device up, so both sides have to share this one constant.
constexpr const char* kDeviceName = "Lustrex Test Capture";

using Probe = std::map<std::string, std::string>;

// Gives -1 for a key that is missing or "N/A", so a comparison with a real value fails in the
// ordinary way and std::stod never sees text it would throw on.
double Number(const Probe& probe, const std::string& key) {
  const auto found = probe.find(key);
  return found == probe.end() || found->second == "N/A" ? -1 : std::stod(found->second);
}

// 16-bit samples of a file decoded by ffmpeg as 44.1 kHz stereo.
std::vector<int16_t> Decoded(const std::string& file) {
  // The decoder's output is raw bytes, two to a sample, with left and right interleaved: one
  // second is 88,200 values. An odd last byte would be dropped by the division.
  std::string raw;
  UMediaCommands::Run({"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-f", "s16le", "-ac", "2", "-ar", "44100", "-"},
                      &raw);
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

// The sum stops at the end of the samples but is still divided by the full count, so a recording
// that is too short reads as quieter. The count must not be zero.
double Rms(const std::vector<int16_t>& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count && i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(count));
}

// Prepares a capture device whose content is known: SetUp writes the tone and an ALSA
// configuration that plays it back as a device, and keeps the same bytes in mInput for comparison.
// The device exists only for tests that then point ALSA_CONFIG_PATH at that configuration; they do
// so before calling Record or building the catalogue.
class SoundRecordingTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The level picture is the video filters' audio indicator.
    for (const char* module : {LX_CODECS, LX_VIDEO_FILTERS}) ASSERT_EQ(Regsvr(module), 0);
    // Five seconds of a tone, more than any recording here takes.
    ASSERT_EQ(UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=44100:duration=5", "-ac", "2", "-f", "s16le",
                                   mFolder.File("input.raw")}),
              0);
    // Captured samples come from infile, while the null slave stands in for hardware and /dev/null
    // takes whatever would be played. The hint makes ALSA list the device, under the description
    // the tests search for.
    mFolder.Write("capture.conf", "pcm.lxtestcapture {\n  type file\n  slave.pcm null\n  file \"/dev/null\"\n"
                                  "  infile \"" + mFolder.File("input.raw") + "\"\n  format raw\n"
                                  "  hint { show on description \"" + std::string(kDeviceName) + "\" }\n}\n");
    mInput = mFolder.Read("input.raw");
  }

  // Records about a second of the device through the recorder into `file`.
  bool Record(ESplitterType container, const char* codec, const std::string& file, bool automaticGain = true,
              unsigned char volume = 50) {
    CNoCompressorProbes probes;
    // Built on each call, after the test has set ALSA_CONFIG_PATH, and declared before the
    // recorder so that it outlives it.
    CDirectShowSystem catalogue(probes);
    CAudioRecordingAdministrator recorder;
    recorder.SetAudioSource(kDeviceName);
    recorder.SetAudioConnector("Capture");
    recorder.SetVolume(automaticGain, volume);
    recorder.SetSplitterType(container);
    recorder.SetAudioCodecDisplayName(codec);
    recorder.SetSampleRate(44100);
    recorder.SetChannelCount(2);
    recorder.SetBitsPerSample(16);
    recorder.SetAudioBitrate(128000);
    recorder.SetFilePath(file.c_str());
    recorder.SetVideoWindow(&mWindow);
    if (!recorder.Create() || !recorder.Play()) return false;
    // The 1.2 s are counted from after Play, so the time taken to build and start the graph is not
    // part of them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    CEventWindow::PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    // The recorder is destroyed as this returns, so callers read the file only after it has been
    // let go.
    return recorder.Stop();
  }

  TempFolder mFolder;
  std::string mInput;
  ScopedEnvironment mAlsa{"ALSA_CONFIG_PATH", nullptr};
  CDirectShowWindow mWindow;
};

TEST_F(SoundRecordingTest, TheCatalogueListsTheDeviceWithItsLine) {
  // ALSA takes a colon-separated list of files: the system's own configuration comes first, and
  // the test's device is added to it.
  const std::string path = "/usr/share/alsa/alsa.conf:" + mFolder.File("capture.conf");
  ScopedEnvironment alsa("ALSA_CONFIG_PATH", path.c_str());
  CNoCompressorProbes probes;
  CDirectShowSystem system(probes);
  CAudioCaptureDevice* device = CDirectShowSystem::GetAudioDeviceByName(kDeviceName);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(std::string(device->GetDisplayName()), "@device:cm:{33D9A762-90C8-11D0-BD43-00A0C911CE86}\\" + std::string(kDeviceName));
  // The connectors are read between Select and Deselect, so a failed Select ends the test before
  // them.
  ASSERT_TRUE(device->Select());
  ASSERT_EQ(device->GetAudioConnectorCount(), 1);
  EXPECT_EQ(device->GetAudioConnector(0)->GetName(), "Capture");
  device->Deselect();
}

TEST_F(SoundRecordingTest, AWavRecordingHoldsTheDevicesSamples) {
  const std::string path = "/usr/share/alsa/alsa.conf:" + mFolder.File("capture.conf");
  ScopedEnvironment alsa("ALSA_CONFIG_PATH", path.c_str());
  ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  // With automatic gain the samples must arrive unchanged even though a volume of 50 is passed;
  // without it, the same 50 must halve them.
  for (const bool automaticGain : {true, false}) {
    SCOPED_TRACE(automaticGain ? "automatic gain" : "half the level");
    const std::string file = mFolder.File(automaticGain ? "take.wav" : "half.wav");
    ASSERT_TRUE(Record(kSplitterWav, "PCM", file, automaticGain, 50));
    Probe audio = UMediaCommands::Probe(file, "a:0");
    EXPECT_EQ(audio["codec_name"], "pcm_s16le");
    EXPECT_EQ(Number(audio, "sample_rate"), 44100);
    EXPECT_EQ(Number(audio, "channels"), 2);
    // The recording lasts as long as it ran, held to the clock.
    EXPECT_NEAR(Number(audio, "format.duration"), 1.2, 0.5);
    const std::vector<int16_t> recorded = Decoded(file);
    // At least half a second of stereo (44,100 values), as the loop below would find no difference
    // in an empty recording.
    ASSERT_GT(recorded.size(), 44100u);
    const auto* input = reinterpret_cast<const int16_t*>(mInput.data());
    std::size_t differing = 0;
    // Compared from index 0 without any alignment, so a single sample lost or added at the start
    // or midway shows up as a mass of differences.
    for (std::size_t i = 0; i < recorded.size() && i < mInput.size() / 2; ++i) {
      // lround rounds halves away from zero, and the recorded level has to round the same way: 3
      // becomes 2 and -3 becomes -2.
      const int16_t expected = automaticGain ? input[i] : static_cast<int16_t>(std::lround(input[i] * 0.5));
      differing += recorded[i] != expected;
    }
    EXPECT_EQ(differing, 0u) << "of " << recorded.size() << " samples";
  }
}

TEST_F(SoundRecordingTest, AnMp3RecordingIsTheDevicesTone) {
  const std::string path = "/usr/share/alsa/alsa.conf:" + mFolder.File("capture.conf");
  ScopedEnvironment alsa("ALSA_CONFIG_PATH", path.c_str());
  ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  const std::string file = mFolder.File("take.mp3");
  ASSERT_TRUE(Record(kSplitterMpeg1, "MPEG Layer-3", file));
  Probe audio = UMediaCommands::Probe(file, "a:0");
  EXPECT_EQ(audio["codec_name"], "mp3");
  EXPECT_EQ(Number(audio, "sample_rate"), 44100);
  EXPECT_EQ(Number(audio, "channels"), 2);
  EXPECT_NEAR(Number(audio, "format.duration"), 1.2, 0.5);
  // The tone at its level: the input's loudness over the recording's second tenth of a second.
  const std::vector<int16_t> recorded = Decoded(file);
  std::vector<int16_t> input(mInput.size() / 2);
  std::memcpy(input.data(), mInput.data(), input.size() * 2);
  ASSERT_GT(recorded.size(), 44100u);
  // MP3 is lossy and may shift the sound, so loudness is compared instead of samples. 8,820
  // interleaved values are 4,410 per channel, a tenth of a second; starting there skips the first
  // tenth. A tenth holds 44 periods of the 440 Hz tone, so a small shift hardly changes the
  // result, and 10% is allowed.
  EXPECT_NEAR(Rms(recorded, 8820, 8820), Rms(input, 8820, 8820), Rms(input, 8820, 8820) * 0.1);
}

// ALSA_CONFIG_PATH is not pointed at the test's configuration here, so the name matches no device:
// Create has to fail and leave no file.
TEST_F(SoundRecordingTest, WithoutTheDeviceTheRecorderFailsCleanly) {
  CAudioRecordingAdministrator recorder;
  recorder.SetAudioSource(kDeviceName);
  recorder.SetFilePath(mFolder.File("none.wav").c_str());
  EXPECT_FALSE(recorder.Create());
  EXPECT_FALSE(mFolder.Exists("none.wav"));
}

}  // namespace
