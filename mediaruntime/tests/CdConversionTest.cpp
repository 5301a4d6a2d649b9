// A track of an audio CD converted to WAV through the CD converter: the disc is an image made at
// test time (a cue sheet and raw audio), which the CD track source reads as a disc in a drive.
#include <cstring>

#include "GraphEvents.h"
#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/CdImage.h"
#include "dshow/ClassIds.h"
#include "dshow/Sources.h"
#include "mediaruntime/CAudioCdConverterAdministrator.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CDirectShowWindow.h"

namespace {

// Reads a disc image through the CD track source and converts one of its tracks to WAV. The
// fixture writes the image and names its cue sheet in the environment before a test body runs, so
// the image shows up as a drive, which ImageDrive finds and Disc opens. One test lists the tracks,
// one compares converted samples with the image's own, and one asks for tracks the disc does not
// have.
class CdConversionTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The double buffer after the track source is one of the pulse filters.
    for (const char* module : {LX_CODECS, LX_PULSE_FILTERS}) ASSERT_EQ(Regsvr(module), 0);
    ASSERT_FALSE(mImage.Cue().empty());
  }

  // The drive of the image: the last of the drive list.
  unsigned char ImageDrive() {
    // Drive 0 is opened just to ask for the count. The machine may have drives of its own, so the
    // image's index is the count less one: with two real drives the count is 3 and the index 2.
    TComRef<IAudioCdDisc> disc = Disc(0);
    unsigned char drives = 0;
    EXPECT_EQ(disc->GetDriveCount(&drives), S_OK);
    return static_cast<unsigned char>(drives - 1);
  }
  static TComRef<IAudioCdDisc> Disc(unsigned char drive) {
    TComRef<IAudioCdTrackSource> source;
    EXPECT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_AudioCdTrackSource, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IAudioCdTrackSource, source.ReceiveVoid())));
    if (source) source->SetAdapterId(drive);
    return QueryRef<IAudioCdDisc>(source.Get(), IID_IAudioCdDisc);
  }

  TempFolder mFolder;
  // Members are built in the order they are declared: the image needs the folder, and the
  // environment entry needs the image's cue sheet.
  const CCdImage mImage{mFolder, {{1, 440}, {2, 660}, {1, 880}}};
  ScopedEnvironment mImages{"LX_CD_IMAGES", mImage.Cue().c_str()};
};

TEST_F(CdConversionTest, TheImagesTracksAreListedWithTheirLengths) {
  TComRef<IAudioCdDisc> disc = Disc(ImageDrive());
  ASSERT_TRUE(disc);
  unsigned char tracks = 0;
  ASSERT_EQ(disc->GetTrackCount(&tracks), S_OK);
  ASSERT_EQ(tracks, 3);
  // CD audio has 75 sectors a second, so tracks of 1, 2 and 1 seconds give 75, 150 and 75.
  const DWORD lengths[] = {75, 150, 75};
  for (unsigned char track = 0; track < tracks; ++track) {
    BOOL audio = FALSE;
    DWORD sectors = 0;
    ASSERT_EQ(disc->GetTrack(track, &audio, &sectors), S_OK);
    EXPECT_TRUE(audio);
    EXPECT_EQ(sectors, lengths[track]) << "track " << int{track};
  }
  BOOL audio = FALSE;
  DWORD sectors = 0;
  EXPECT_EQ(disc->GetTrack(3, &audio, &sectors), E_INVALIDARG);
  // A drive past the list has no disc.
  EXPECT_EQ(Disc(static_cast<unsigned char>(ImageDrive() + 1))->GetTrackCount(&tracks), E_FAIL);
}

TEST_F(CdConversionTest, ATrackConvertedToWavHoldsTheDiscsSamples) {
  CNoCompressorProbes probes;
  CDirectShowSystem catalogue(probes);
  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  CAudioCdConverterAdministrator converter;
  converter.SetAdapterId(ImageDrive());
  // Tracks count from 0, so this is the second one, two seconds long.
  converter.SetTrackNumber(1);
  converter.SetInputDuration(2.0);
  converter.SetSplitterType(kSplitterWav);
  converter.SetAudioCodecDisplayName("PCM");
  // The disc's own format, so nothing is resampled and the bytes can be compared: 2 x 44100 x 4 =
  // 352,800.
  converter.SetSampleRate(44100);
  converter.SetChannelCount(2);
  converter.SetBitsPerSample(16);
  const std::string file = mFolder.File("Track02.wav");
  converter.SetFilePath(file.c_str());
  converter.SetVideoWindow(&window);
  ASSERT_TRUE(converter.Create());
  CGraphListener listener;
  // Added before Play, so that the completion message cannot be missed.
  converter.GetGraph()->AddListener(&listener);
  ASSERT_TRUE(converter.Play());
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return listener.Count(kGraphCompleteMessage) > 0; }));
  EXPECT_NEAR(converter.GetProgress(), 1.0, 0.01);
  converter.Stop();
  // The listener is a local object, so the graph must forget it before it goes.
  converter.GetGraph()->RemoveListener(&listener);
  converter.Release();

  auto audio = UMediaCommands::Probe(file, "a:0");
  EXPECT_EQ(audio["codec_name"], "pcm_s16le");
  EXPECT_EQ(audio["sample_rate"], "44100");
  EXPECT_EQ(audio["channels"], "2");
  std::string samples;
  ASSERT_EQ(UMediaCommands::Run({"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-f", "s16le", "-"}, &samples), 0);
  EXPECT_EQ(samples.size(), mImage.Track(1).size());
  // Compared inside EXPECT_TRUE to keep the binary samples out of a failure message.
  EXPECT_TRUE(samples == mImage.Track(1)) << "the converted samples differ from the disc's";
}

TEST_F(CdConversionTest, ATrackThatIsNotOnTheDiscFailsTheConverterAndWritesNothing) {
  CNoCompressorProbes probes;
  CDirectShowSystem catalogue(probes);
  // The disc's tracks are 0 to 2, so 3 is the first index past the end and 200 is far beyond it.
  for (const unsigned char track : {3, 200}) {
    CAudioCdConverterAdministrator converter;
    converter.SetAdapterId(ImageDrive());
    converter.SetTrackNumber(track);
    converter.SetSplitterType(kSplitterWav);
    converter.SetFilePath(mFolder.File("none.wav").c_str());
    EXPECT_FALSE(converter.Create()) << "track " << int{track};
  }
  EXPECT_FALSE(mFolder.Exists("none.wav"));
}

}  // namespace
