// The bridge between the data model and the administrators: a list and its item reach the
// converter field by field, each model field into the setting of its name, the output path as
// the list's folder followed by the item's name; and a clip that ffmpeg writes, probed by the
// file probe, fills the list item that a player then opens again.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/Regsvr.h"
#include "mediadata/CAudioBatch.h"
#include "mediadata/CAudioReader.h"
#include "mediadata/CConvertVideo.h"
#include "mediadata/CDuration.h"
#include "mediadata/CSlideShow.h"
#include "mediadata/CVideoBatch.h"
#include "mediaruntime/CAudioConverterAdministrator.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaruntime/CSlideShowPlaybackAdministrator.h"
#include "mediaruntime/CSlideShowVideoWriterAdministrator.h"
#include "mediaruntime/CVideoConverterAdministrator.h"
#include "mediaui/UDirectShowBridge.h"
#include "testsupport/TestFolders.h"

namespace {

// A list of distinct non-default output settings.
void Settle(CAudioWriter& list) {
  // The values differ from field to field, so two settings swapped on the way show up in a
  // comparison. The parameter is the type that batches, a single job and a slide show can all be
  // passed as.
  CVideoType& type = list.GetVideoType();
  type.SetSplitterType(kSplitterAvi);
  CAudioCodec& audio = type.GetAudioCodec();
  audio.SetDisplayName("MPEG Layer-3");
  audio.SetKeepInfo(true);
  audio.SetSampleRate(48000);
  audio.SetChannelCount(1);
  audio.SetBitsPerSample(8);
  audio.SetBitrate(192000);
  type.GetWmCodec().SetProfile("Some profile");
  type.GetVideoCodec().SetDisplayName("MJPEG Compressor");
  type.GetVideoCodec().SetQuality(80);
  CVideoOutput& output = type.GetVideoOutput();
  // The size and the rate are set although both are to be kept, so flag and figure must each
  // arrive by themselves.
  output.SetKeepSize(true);
  output.SetWidth(352);
  output.SetHeight(288);
  output.SetKeepFrameRate(true);
  output.SetFrameRate(12.5);
  output.SetAspectRatio(16.0 / 9);
  output.SetScaling(kPanScan);
  output.SetRegulateTimecode(false);
  // The path ends in a slash because an item's name is put straight behind it: "/films/out/" and
  // "Holiday.avi" give "/films/out/Holiday.avi".
  list.GetOutputFile().SetFilePath("/films/out/");
}

// An item of distinct input figures.
CAudioReader* Item() {
  auto* item = new CAudioReader;
  // The extension says AVI while the splitter type set below is MPEG-1, so a container guessed
  // from the name would not match the expected one.
  item->GetInputFile().SetFilePath("/films/in/Holiday.AVI");
  item->GetOutputFile().SetFilePath("Holiday.avi");
  CVideoInput& input = item->GetVideoInput();
  input.SetSplitterType(kSplitterMpeg1);
  input.SetDuration(42);
  input.GetAudioInfo().SetAudioType(kAudioMp3);
  CVideoInfo& video = input.GetVideoInfo();
  video.SetVideoType(kVideoMpeg1);
  video.SetWidth(640);
  video.SetHeight(480);
  video.SetFrameRate(25);
  // 1.5 is neither 640 / 480 nor the list's 16 / 9, so the checks can tell where a ratio came
  // from.
  video.SetAspectRatio(1.5);
  return item;
}

TEST(UDirectShowBridgeTest, AListAndItsItemReachTheConverterFieldByField) {
  CVideoBatch batch;
  Settle(batch);
  // The test keeps no pointer to the new item and never deletes it; from here on it is reached
  // through the batch.
  batch.AddFile(Item());
  CVideoConverterAdministrator converter;
  UDirectShowBridge::Apply(batch, *batch.GetFile(0), converter);

  EXPECT_EQ(converter.GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(std::string(converter.GetAudioCodecDisplayName()), "MPEG Layer-3");
  // The bits per sample stand before the channel count here: 8, then 1.
  EXPECT_EQ(converter.GetAudioSettings(), (SAudioOutputSettings{true, 48000, 8, 1, 192000}));
  EXPECT_EQ(std::string(converter.GetProfile()), "Some profile");
  EXPECT_EQ(std::string(converter.GetVideoCodecDisplayName()), "MJPEG Compressor");
  // The input's aspect ratio is the item's; the output's the list's.
  EXPECT_EQ(converter.GetVideoSettings(), (SVideoOutputSettings{true, 352, 288, true, 12.5, 1.5, 16.0 / 9, kPanScan, 80}));
  // Settle switched this off, and the flag is checked apart from the video settings because it is
  // not one of their fields.
  EXPECT_FALSE(converter.GetRegulateTimecode());
  EXPECT_EQ(std::string(converter.GetInputFile()), "/films/in/Holiday.AVI");
  EXPECT_EQ(converter.GetInputSplitterType(), kSplitterMpeg1);
  EXPECT_EQ(converter.GetInputVideoType(), kVideoMpeg1);
  EXPECT_EQ(converter.GetInputAudioType(), kAudioMp3);
  EXPECT_EQ(converter.GetInputDuration(), 42);
  // The input's 640 x 480 must stay apart from the output's 352 x 288, which the video settings
  // above already hold.
  EXPECT_EQ(converter.GetInputWidth(), 640);
  EXPECT_EQ(converter.GetInputHeight(), 480);
  EXPECT_EQ(converter.GetInputFrameRate(), 25);
  // The list's own output path first, then its folder with the item's name.
  EXPECT_EQ(std::string(converter.GetFilePath()), "/films/out/Holiday.avi");

  // The same settings and an equal item go through the overload for sounds, which has no video
  // side to check.
  CAudioBatch sounds;
  Settle(sounds);
  sounds.AddFile(Item());
  CAudioConverterAdministrator audio;
  UDirectShowBridge::Apply(sounds, *sounds.GetFile(0), audio);
  // The converter's audio settings were compared with literal values above, so equality with them
  // is enough here.
  EXPECT_EQ(audio.GetAudioSettings(), converter.GetAudioSettings());
  EXPECT_EQ(std::string(audio.GetInputFile()), "/films/in/Holiday.AVI");
  EXPECT_EQ(audio.GetInputSplitterType(), kSplitterMpeg1);
  EXPECT_EQ(audio.GetInputAudioType(), kAudioMp3);
  EXPECT_EQ(audio.GetInputDuration(), 42);
  EXPECT_EQ(std::string(audio.GetFilePath()), "/films/out/Holiday.avi");
}

TEST(UDirectShowBridgeTest, AJobWithATimeRangeIsTrimmedToIt) {
  CConvertVideo job;
  Settle(job);
  job.GetInputFile().SetFilePath("/films/in/clip.mpg");
  job.GetVideoInput().SetDuration(60);
  CDuration range;
  // The limit comes first, then the end, then the start, so the start of 10 is set when the end is
  // already 20.
  range.SetMax(60);
  range.SetEnd(20);
  range.SetStart(10);
  CVideoConverterAdministrator converter;
  // The range takes the place of a list item: the input comes from the job itself and the range
  // only supplies the two trim times.
  UDirectShowBridge::Apply(job, range, converter);
  EXPECT_TRUE(converter.IsTrimmed());
  EXPECT_EQ(converter.GetTrimStart(), 10);
  EXPECT_EQ(converter.GetTrimStop(), 20);
  EXPECT_EQ(std::string(converter.GetInputFile()), "/films/in/clip.mpg");
  EXPECT_EQ(std::string(converter.GetFilePath()), "/films/out/");  // a job has no item name
  EXPECT_EQ(converter.GetVideoSettings().width, 352);
}

// A show of three slides (one without a picture) with a 30-second soundtrack.
void Fill(CSlideShow& show) {
  Settle(show);
  // Settle turned keeping the size on; with it off, the 352 x 288 is what the slides are expected
  // to have.
  show.GetVideoType().GetVideoOutput().SetKeepSize(false);
  // This duration for the whole show differs on purpose from the slides' own 4, 2 and 5 seconds:
  // three slides of 4 s make 12, while their own durations add up to 11. The writer's expected
  // length tells the two apart.
  show.SetSlideDuration(4);
  const struct {
    const char* picture;
    double ratio, duration;
  } slides[] = {{"/pictures/a.jpg", 0, 4}, {"", 1, 2}, {"/pictures/b.png", 16.0 / 9, 5}};
  for (const auto& s : slides) {
    auto* slide = new CSlideInfo;
    slide->GetImageFile().SetFilePath(s.picture);
    slide->SetAspectRatio(s.ratio);
    slide->SetDuration(s.duration);
    // The show takes over each new slide; nothing here deletes it.
    show.AddSlide(slide);
  }
  show.GetInputFile().SetFilePath("/music/song.mp3");
  show.GetVideoInput().SetSplitterType(kSplitterMpeg1);
  show.GetVideoInput().SetDuration(30);
  show.GetVideoInput().GetAudioInfo().SetAudioType(kAudioMp3);
}

// (picture, aspect ratio, duration) of each slide.
std::vector<std::tuple<std::string, double, double>> Slides(const CSlideShowHandler& handler) {
  // Paths are copied into strings, so the result compares by content with a list of literals.
  std::vector<std::tuple<std::string, double, double>> slides;
  for (const CSlideShowHandler::SSlide& slide : handler.GetSlides())
    slides.emplace_back(std::string(slide.path), slide.aspectRatio, slide.duration);
  return slides;
}

TEST(UDirectShowBridgeTest, ASlideShowReachesThePlayerAndTheWriterWithItsSizeSlidesAndSoundtrack) {
  CSlideShow show;
  Fill(show);
  // The slide without a picture is left out, and the others keep their order, their own durations
  // and their ratios, even the ratio 0.
  const std::vector<std::tuple<std::string, double, double>> slides{{"/pictures/a.jpg", 0, 4},
                                                                    {"/pictures/b.png", 16.0 / 9, 5}};
  CSlideShowPlaybackAdministrator player;
  UDirectShowBridge::Apply(show, player);
  EXPECT_EQ(player.GetSlideWidth(), 352);
  EXPECT_EQ(player.GetSlideHeight(), 288);
  EXPECT_EQ(Slides(player), slides);
  EXPECT_EQ(std::string(player.mAudioFile), "/music/song.mp3");
  EXPECT_EQ(player.mAudioFileSplitterType, kSplitterMpeg1);
  EXPECT_EQ(player.mAudioFileAudioType, kAudioMp3);

  const struct {
    ESplitterType container;
    USHORT width, height;
    double soundtrack, duration;
  } table[] = {{kSplitterAvi, 352, 288, 30, 30}, {kSplitterWindowsMedia, 640, 480, 30, 30}, {kSplitterAvi, 352, 288, 5, 12}};
  for (const auto& c : table) {
    show.GetVideoType().SetSplitterType(c.container);
    show.GetVideoInput().SetDuration(c.soundtrack);
    // A new writer for each row keeps the settings of the row before from passing a check.
    CSlideShowVideoWriterAdministrator writer;
    UDirectShowBridge::Apply(show, writer);
    EXPECT_EQ(writer.GetSlideWidth(), c.width);
    EXPECT_EQ(writer.GetSlideHeight(), c.height);
    EXPECT_EQ(Slides(writer), slides);
    EXPECT_EQ(writer.GetInputDuration(), c.duration) << "the longer of three slides of 4 s and the soundtrack";
    EXPECT_EQ(writer.GetSplitterType(), c.container);
    // The video settings keep the list's 352 even in the row where the slides are 640 wide.
    EXPECT_EQ(writer.GetVideoSettings().width, 352);
    EXPECT_EQ(std::string(writer.GetFilePath()), "/films/out/");
    EXPECT_EQ(std::string(writer.mAudioFile), "/music/song.mp3");
  }
}

class ProbedItemTest : public ::testing::Test {
 protected:
  // Registration happens before any probe or player is created. A module that fails to register
  // ends the test here, under its own name, and not later as a clip that will not open.
  void SetUp() override {
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE})
      ASSERT_EQ(RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")), 0) << module;
  }
  TestEnvironment mEnvironment;
  TempFolder mClips;
};

TEST_F(ProbedItemTest, TheProbeFillsTheItemThatAPlayerThenOpensByItsContainer) {
  const std::string clip = mClips.File("clip.avi");
  // These arguments are the source of the figures below: 320 x 240 at 25 frames, one second long,
  // with 44100 Hz stereo sound of 16 bits.
  ASSERT_TRUE(UMediaCommands::Write(clip, "320x240:rate=25", "sample_rate=44100", 1,
                                    {"-c:v", "mjpeg", "-c:a", "pcm_s16le", "-ac", "2"}));
  CFilePlaybackAdministrator probe;
  probe.SetFilePath(clip.c_str());
  // The path has to be set before Create, and Create has to succeed before the bridge can read the
  // clip's properties from the probe.
  ASSERT_TRUE(probe.Create());
  CAudioReader item;
  UDirectShowBridge::Apply(probe, item);
  const CVideoInput& input = item.GetVideoInput();
  EXPECT_EQ(std::string(item.GetInputFile().GetFilePath()), clip);
  EXPECT_EQ(input.GetSplitterType(), kSplitterAvi);
  // A range is allowed because the length of the written streams need not be exactly one second.
  EXPECT_NEAR(input.GetDuration(), 1.0, 0.1);
  EXPECT_EQ(input.GetAudioInfo().GetAudioType(), probe.GetAudioType());
  // The comparison above would also hold if both sides had found no sound, so that case is ruled
  // out here.
  EXPECT_NE(input.GetAudioInfo().GetAudioType(), kAudioNone);
  EXPECT_EQ(input.GetAudioInfo().GetSampleRate(), 44100u);
  EXPECT_EQ(input.GetAudioInfo().GetChannelCount(), 2);
  EXPECT_EQ(input.GetAudioInfo().GetBitsPerSample(), 16);
  EXPECT_NE(input.GetVideoInfo().GetVideoType(), kVideoNone);
  EXPECT_EQ(input.GetVideoInfo().GetWidth(), 320);
  EXPECT_EQ(input.GetVideoInfo().GetHeight(), 240);
  EXPECT_NEAR(input.GetVideoInfo().GetFrameRate(), 25, 0.01);
  // 320 / 240 is 4 / 3, the ratio of a picture with square pixels.
  EXPECT_NEAR(input.GetVideoInfo().GetAspectRatio(), 4.0 / 3, 0.01);
  // The probe gives the file up before a second administrator opens it. The item holds what the
  // player needs, so nothing is read from the probe after this.
  probe.Release();

  CFilePlaybackAdministrator player;
  UDirectShowBridge::Apply(item, player, false);
  // This is asked before Create, so the type can only have come from the item and not from opening
  // the file.
  EXPECT_EQ(player.GetSplitterType(), kSplitterAvi);  // no search by extension
  ASSERT_TRUE(player.Create());
  EXPECT_TRUE(player.HasVideo());
  EXPECT_TRUE(player.HasAudio());
}

}  // namespace
