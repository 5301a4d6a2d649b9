// The writer monitors on a catalogue of a test's compressors and profiles: the compressor an AVI
// file can hold, sizes rounded to the block size, DV frame rates, the file's extension by the
// container, the Windows Media profile that exists for the version, the audio format cascade,
// and the WAV and MP3 converter's input check on clips that ffmpeg writes.
#include <gtest/gtest.h>

#include <string>

#include "FixtureCatalogue.h"
#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "enginebase/CPersistStorage.h"
#include "mediadata/CConvertAudio.h"
#include "mediadata/CPersistFile.h"
#include "mediaui/CAudioCodecMonitor.h"
#include "mediaui/CTonecastMonitor.h"
#include "mediaui/CVideoWriterMonitor3.h"
#include "mediaui/CWmVideoWriterMonitor.h"
#include "testsupport/TestFolders.h"

namespace {

std::string Name(const CVideoType& type) { return static_cast<const char*>(type.GetVideoCodec().GetDisplayName()); }

// Three steps in order: keep the chosen compressor if an AVI file can hold it, else take MJPEG if
// that can be held, else the first in the catalogue that can. If none fits, the name stays as it
// was.
TEST(VideoWriterMonitorTest, TheCompressorIsOneAnAviFileHolds) {
  const struct {
    const char* chosen;
    bool mjpegInstalled;
    bool mjpegInAvi;
    bool anyInAvi;
    const char* result;
  } cases[] = {
      {"Cinepak", true, true, true, "Cinepak"},                           // its own holds
      {"Not installed", true, true, true, "MJPEG Compressor"},            // the stored type's
      {"Raw only", true, true, true, "MJPEG Compressor"},                 // installed, not in AVI
      {"Not installed", true, false, true, "Cinepak"},                    // MJPEG not in AVI: the first
      {"Not installed", false, false, true, "Cinepak"},                   // no MJPEG: the first
      {"Not installed", false, false, false, "Not installed"},            // none: unchanged
  };
  // Each row gets its own catalogue, type and monitor. The catalogue is declared first, so it is
  // there before the monitor consults it and outlives it.
  for (const auto& c : cases) {
    CFixtureCatalogue catalogue;
    // Stands first in the catalogue but cannot go into AVI. The rows that end in Cinepak therefore
    // show that the first fitting compressor is taken, not simply the first.
    catalogue.AddVideo("Raw only", 0, false);
    if (c.anyInAvi) catalogue.AddVideo("Cinepak", 4);
    if (c.anyInAvi) catalogue.AddVideo("Xvid", 8);
    // Added after Cinepak and Xvid, so its choice in the second and third rows comes from
    // preference and not from its place in the catalogue.
    if (c.mjpegInstalled) catalogue.AddVideo("MJPEG Compressor", 8, c.mjpegInAvi);
    CVideoType type;
    type.GetVideoCodec().SetDisplayName(c.chosen);
    CVideoWriterMonitor3 monitor;
    // Binding alone corrects the type: nothing is changed between this call and the check.
    monitor.SetMedia(&type);
    EXPECT_EQ(Name(type), c.result) << c.chosen << " " << c.mjpegInstalled << c.mjpegInAvi << c.anyInAvi;
  }
}

// Sizes go up to the next multiple of the block size, not to the nearest: 350 becomes 22 x 16 =
// 352, and 33 becomes 3 x 16 = 48 although 32 is closer. For DV the height decides the rate: 480
// lines give 29.97 and 576 give 25, whatever was asked for.
TEST(VideoWriterMonitorTest, SizesFollowTheBlockSizeAndDvItsRates) {
  CFixtureCatalogue catalogue;
  catalogue.AddVideo("Block16", 16);
  catalogue.AddVideo("DV Video Encoder", 0, true, true);
  const struct {
    const char* compressor;
    unsigned short width, height;
    double rate;
    unsigned short wantWidth, wantHeight;
    double wantRate;
    bool keepsSize;   // after the correction, with keep-size on before
    bool keepsRate;   // likewise for keep-frame-rate
  } cases[] = {
      {"Block16", 720, 480, 30, 720, 480, 30, true, true},
      {"Block16", 350, 240, 30, 352, 240, 30, false, true},
      {"Block16", 33, 33, 30, 48, 48, 30, false, true},
      {"DV Video Encoder", 720, 480, 30, 720, 480, 29.97, true, false},
      {"DV Video Encoder", 720, 576, 24, 720, 576, 25, true, false},
      {"DV Video Encoder", 720, 576, 27.5, 720, 576, 25, true, false},
  };
  for (const auto& c : cases) {
    CVideoType type;
    CVideoOutput& output = type.GetVideoOutput();
    output.SetWidth(c.width);
    output.SetHeight(c.height);
    output.SetFrameRate(c.rate);
    // Both flags start on, so each row can show which one the correction turns off. Keep-size goes
    // when the size had to be changed, and keep-frame-rate goes in every DV row.
    output.SetKeepSize(true);
    output.SetKeepFrameRate(true);
    CVideoWriterMonitor3 monitor;
    monitor.SetMedia(&type);
    // The compressor is named after the monitor is bound, so the correction has to come from
    // hearing the change, not from binding.
    type.GetVideoCodec().SetDisplayName(c.compressor);
    EXPECT_EQ(output.GetWidth(), c.wantWidth) << c.compressor << " " << c.width;
    EXPECT_EQ(output.GetHeight(), c.wantHeight) << c.compressor << " " << c.height;
    EXPECT_DOUBLE_EQ(output.GetFrameRate(), c.wantRate) << c.compressor << " " << c.rate;
    EXPECT_EQ(output.GetKeepSize(), c.keepsSize) << c.compressor << " " << c.width;
    EXPECT_EQ(output.GetKeepFrameRate(), c.keepsRate) << c.compressor;
  }
  // Later edits of the output are corrected as they come.
  CVideoType type;
  CVideoWriterMonitor3 monitor;
  monitor.SetMedia(&type);
  type.GetVideoCodec().SetDisplayName("DV Video Encoder");
  // Corrected inside the call, so the very next read gives 25.
  type.GetVideoOutput().SetFrameRate(24);
  EXPECT_DOUBLE_EQ(type.GetVideoOutput().GetFrameRate(), 25);
  // Under DV the flag cannot be turned on again, since keeping the input's rate could bring in one
  // that DV does not take.
  type.GetVideoOutput().SetKeepFrameRate(true);
  EXPECT_FALSE(type.GetVideoOutput().GetKeepFrameRate());
  type.GetVideoCodec().SetDisplayName("Block16");
  // 100 is not a multiple of 16; the next one up is 7 x 16 = 112, though 96 is nearer.
  type.GetVideoOutput().SetWidth(100);
  EXPECT_EQ(type.GetVideoOutput().GetWidth(), 112);
}

// Loading writes into a type that is already watched, so the monitor corrects a missing compressor
// and a misfit size without a further call.
TEST(VideoWriterMonitorTest, LoadedSettingsAreCorrectedAsTheyArrive) {
  CFixtureCatalogue catalogue;
  catalogue.AddVideo("Block16", 16);
  CVideoType saved;
  saved.GetVideoCodec().SetDisplayName("Gone from this machine");
  // No monitor watches this object, so 350 is stored as it stands and the rounding is left to the
  // loading side.
  saved.GetVideoOutput().SetWidth(350);
  CPersistStorage storage;
  saved.Save(storage);

  CVideoType type;
  type.GetVideoCodec().SetDisplayName("Block16");
  CVideoWriterMonitor3 monitor;
  monitor.SetMedia(&type);
  // Turns the storage that was just written to reading before the type loads from it.
  storage.ResetLoad(true);
  type.Load(storage);
  // The one compressor that fits replaces the missing one, and the size follows it.
  EXPECT_EQ(Name(type), "Block16");
  // 350 rounded up to the block size of the compressor that took the missing one's place: 22 x 16
  // = 352.
  EXPECT_EQ(type.GetVideoOutput().GetWidth(), 352);
}

// Each row starts from the path the row before it left: .avi becomes .wmv, then .avi again, .mov,
// .wav and .mpg. Ogg has no extension here, so the old one is removed and nothing takes its place.
TEST(VideoWriterMonitorTest, TheOutputFilesExtensionFollowsTheContainer) {
  CFixtureCatalogue catalogue;
  CVideoType type;
  CPersistFile file;
  file.SetFilePath("/out/clip.avi");
  CVideoWriterMonitor3 monitor;
  monitor.SetMedia(&type);
  monitor.SetFile(&file);
  const struct {
    ESplitterType container;
    const char* path;
  } cases[] = {{kSplitterWindowsMedia, "/out/clip.wmv"}, {kSplitterAvi, "/out/clip.avi"},
               {kSplitterQuickTime, "/out/clip.mov"}, {kSplitterWav, "/out/clip.wav"},
               {kSplitterMpeg1, "/out/clip.mpg"}, {kSplitterOgg, "/out/clip"}};
  for (const auto& c : cases) {
    type.SetSplitterType(c.container);
    EXPECT_EQ(std::string(file.GetFilePath()), c.path) << c.container;
  }
}

// Without media the width is 0. With media it is the output's own 320, which the test does not
// set, until keep-size makes the bound input's 640 x 360 count instead.
TEST(VideoWriterMonitorTest, TheTargetSizeIsTheInputsWhenKept) {
  CVideoType type;
  CVideoInput input;
  input.GetVideoInfo().SetWidth(640);
  input.GetVideoInfo().SetHeight(360);
  CVideoWriterMonitor3 monitor;
  EXPECT_EQ(monitor.GetTargetWidth(), 0);
  monitor.SetMedia(&type);
  monitor.SetVideoInput(&input);
  EXPECT_EQ(monitor.GetTargetWidth(), 320);
  type.GetVideoOutput().SetKeepSize(true);
  EXPECT_EQ(monitor.GetTargetWidth(), 640);
  EXPECT_EQ(monitor.GetTargetHeight(), 360);
}

// A name that the version lacks is looked up for its bitrate in the other versions, and the
// nearest usable profile replaces it; an unknown name counts as 131072. Usable means with sound in
// audio mode, and with both sound and pictures otherwise.
TEST(WmVideoWriterMonitorTest, AProfileMissingInTheVersionGivesWayToTheNearestBitrate) {
  CFixtureCatalogue catalogue;
  catalogue.AddProfile(8, "Broadband", 300000, true, true);
  catalogue.AddProfile(8, "Modem", 100000, true, true);
  catalogue.AddProfile(9, "Broadband 9", 250000, true, true);
  catalogue.AddProfile(9, "Dial-up 9", 140000, true, true);
  catalogue.AddProfile(9, "Pictures only", 131072, true, false);
  catalogue.AddProfile(9, "Radio", 131072, false, true);
  // Distances in version 9: from 300000, Broadband 9 is 50000 away and Dial-up 9 is 160000. From
  // 100000, Dial-up 9 is 40000 away; the two at 131072 are nearer but each lacks sound or
  // pictures, so they are passed over.
  const struct {
    bool audioMode;
    USHORT version;
    const char* profile;
    const char* result;
  } cases[] = {
      {false, 8, "Broadband", "Broadband"},     // exists with video: kept
      {false, 9, "Broadband", "Broadband 9"},   // nearest 300000 in version 9
      {false, 9, "Modem", "Dial-up 9"},         // nearest 100000
      {false, 9, "Nowhere", "Dial-up 9"},       // nearest 131072, with audio and video
      {true, 9, "Radio", "Radio"},              // audio mode keeps an audio-only profile
      {true, 9, "Pictures only", "Radio"},      // ... and refuses one without audio
      {false, 7, "Broadband", ""},              // no profile of version 7
  };
  for (const auto& c : cases) {
    CVideoType type;
    // Version and profile are set before the monitor exists, so the rows test the correction made
    // on binding.
    type.GetWmCodec().SetVersion(c.version);
    type.GetWmCodec().SetProfile(c.profile);
    CWmVideoWriterMonitor monitor(c.audioMode);
    monitor.SetMedia(&type);
    EXPECT_EQ(std::string(type.GetWmCodec().GetProfile()), c.result) << c.version << " " << c.profile;
  }
  // A change of version is corrected at once.
  CVideoType type;
  type.GetWmCodec().SetVersion(8);
  type.GetWmCodec().SetProfile("Broadband");
  CWmVideoWriterMonitor monitor(false);
  monitor.SetMedia(&type);
  // Broadband exists in version 8 alone, so the change to 9 sends the monitor to the nearest
  // bitrate again, this time on a type it already watches.
  type.GetWmCodec().SetVersion(9);
  EXPECT_EQ(std::string(type.GetWmCodec().GetProfile()), "Broadband 9");
}

class AudioCodecMonitorTest : public ::testing::Test {
 protected:
  // A format is sample rate, channels, bits and bitrate. MPEG Layer-3 has two bitrates for the
  // same 44100 Hz format, which the choice of the nearest bitrate needs, and Narrow has nothing
  // above 22050 Hz.
  void SetUp() override {
    mCatalogue.AddAudio("PCM", {kSplitterAvi, kSplitterWav}, {{22050, 1, 8, 176400}, {44100, 2, 16, 1411200}});
    mCatalogue.AddAudio("MPEG Layer-3", {kSplitterAvi, kSplitterMpeg1},
                        {{44100, 2, 16, 128000}, {44100, 2, 16, 192000}, {48000, 2, 16, 128000}});
    mCatalogue.AddAudio("Narrow", {kSplitterAvi}, {{22050, 1, 8, 176400}, {11025, 1, 8, 88200}});
  }
  // The monitor is declared last and so destroyed first, while the codec it points to still
  // exists.
  CFixtureCatalogue mCatalogue;
  CAudioCodec mCodec;
  CAudioCodecMonitor mMonitor;
};

// Narrow has neither 44100 Hz, two channels nor 16 bits. The codec ends on one complete row of the
// catalogue, 22050 Hz with one channel, 8 bits and 176400, and not on a mixture of wishes and
// offers.
TEST_F(AudioCodecMonitorTest, AFormatTheCompressorLacksCascadesToOneItOffers) {
  mCodec.SetDisplayName("Narrow");
  mCodec.SetSampleRate(44100);
  mCodec.SetChannelCount(2);
  mCodec.SetBitsPerSample(16);
  mMonitor.SetSplitterType(kSplitterAvi);
  mMonitor.SetAudioCodec(&mCodec);
  EXPECT_EQ(std::string(mCodec.GetDisplayName()), "Narrow");
  EXPECT_EQ(mCodec.GetSampleRate(), 22050u);
  EXPECT_EQ(mCodec.GetChannelCount(), 1);
  EXPECT_EQ(mCodec.GetBitsPerSample(), 8);
  EXPECT_EQ(mCodec.GetBitrate(), 176400u);
  // A rate that the compressor offers stays; the channels follow it.
  mCodec.SetSampleRate(11025);
  EXPECT_EQ(mCodec.GetBitrate(), 88200u);
}

TEST_F(AudioCodecMonitorTest, TheCompressorFollowsTheContainer) {
  mCodec.SetDisplayName("PCM");
  mMonitor.SetAudioCodec(&mCodec);
  // 160000 lies 32000 from both 128000 and 192000, which makes the tie. The wish has to survive
  // while PCM is chosen: cut back to PCM's 1411200, it would lead to 192000.
  mCodec.SetBitrate(160000);
  mMonitor.SetSplitterType(kSplitterMpeg1);  // PCM makes no MP3 file: the container's first
  EXPECT_EQ(std::string(mCodec.GetDisplayName()), "MPEG Layer-3");
  // The bitrate nearest the one asked for, the lower on a tie.
  EXPECT_EQ(mCodec.GetBitrate(), 128000u);
  mMonitor.SetSplitterType(kSplitterAvi);  // MP3 goes into AVI: kept
  EXPECT_EQ(std::string(mCodec.GetDisplayName()), "MPEG Layer-3");
  // MPEG Layer-3 is not listed for WAV, so unlike the step to AVI this one has to change the
  // compressor.
  mMonitor.SetSplitterType(kSplitterWav);  // a WAV file gets the codec's own type, PCM
  EXPECT_EQ(std::string(mCodec.GetDisplayName()), "PCM");
}

// The WAV and MP3 converter's input check, on clips ffmpeg writes.
class TonecastMonitorTest : public ::testing::Test {
 protected:
  // The modules are registered before any clip is opened, because the input check creates their
  // COM classes to read it. A result of 0 means success, and the assertion stops the set-up at the
  // first module that fails.
  void SetUp() override {
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
    mCatalogue.AddAudio("PCM", {kSplitterAvi, kSplitterWav}, {{44100, 1, 16, 705600}});
    mCatalogue.AddAudio("MPEG Layer-3", {kSplitterMpeg1}, {{44100, 1, 16, 64000}, {44100, 1, 16, 128000}});
  }
  TestEnvironment mEnvironment;
  TempFolder mClips;
  CFixtureCatalogue mCatalogue;
};

// One path is accepted and one refused on the same job, so the refusal has an earlier good path to
// return to.
TEST_F(TonecastMonitorTest, AFileWithSoundIsTakenAndOneWithoutIsPutBack) {
  const std::string song = mClips.File("song.wav");
  const std::string silent = mClips.File("silent.avi");
  ASSERT_TRUE(UMediaCommands::Write(song, "", "sample_rate=44100", 1, {"-c:a", "pcm_s16le", "-ac", "1"}));
  // Pictures without a sound track: a valid media file that the converter still has to refuse.
  ASSERT_TRUE(UMediaCommands::Write(silent, "160x120:rate=10", "", 1, {"-c:v", "mjpeg"}));
  CConvertAudio job;
  CTonecastMonitor monitor;
  monitor.SetConvertAudio(&job);

  // Setting the path does all the work before it returns: the file is probed, the format taken
  // from it, and the output file named beside the input with the extension of its container.
  job.GetInputFile().SetFilePath(song.c_str());
  EXPECT_EQ(std::string(monitor.GetLastPath()), song);
  EXPECT_EQ(job.GetAudioType().GetSplitterType(), kSplitterMpeg1);
  EXPECT_EQ(std::string(job.GetOutputFile().GetFilePath()), mClips.File("song.mp3"));
  const CAudioCodec& codec = job.GetAudioType().GetAudioCodec();
  // Rate and channel count are those of the clip written above; the catalogue offers MPEG Layer-3
  // in just that format.
  EXPECT_EQ(codec.GetSampleRate(), 44100u);
  EXPECT_EQ(codec.GetChannelCount(), 1);
  EXPECT_EQ(std::string(codec.GetDisplayName()), "MPEG Layer-3");
  EXPECT_EQ(codec.GetBitrate(), 64000u);
  EXPECT_NEAR(job.GetVideoInput().GetDuration(), 1.0, 0.1);

  // The refused path is replaced by the last accepted one, so the job goes on naming a file it can
  // convert.
  job.GetInputFile().SetFilePath(silent.c_str());
  EXPECT_EQ(std::string(job.GetInputFile().GetFilePath()), song);
  EXPECT_EQ(std::string(monitor.GetLastPath()), song);
}

}  // namespace
