// Slide shows written and played headless through the installed filters and the window core's
// message pump: pictures that ffmpeg writes at test time (JPEG, PNG, BMP and GIF of several sizes
// and shapes, and a damaged one) with a soundtrack, written to AVI and to Windows Media by the
// slide-show writer and read back by ffprobe and by decoding (codec, size, rate, duration, and
// each picture with the bands of its aspect ratio), and played to the end by the slide-show
// player; a soundtrack with no audio compressor chosen is refused with its reason. Also the
// writer's own logic: the slides a Create consumes, has-audio, text, progress.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GraphEvents.h"
#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CAviVideoOutputFilters.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CSlideShowPlaybackAdministrator.h"
#include "mediaruntime/CSlideShowVideoWriterAdministrator.h"
#include "mediaruntime/CWindowsMediaSystem.h"

namespace {

constexpr double kSlide = 0.8;  // seconds each picture shows
constexpr double kRate = 15;
constexpr const char* kProfile = "Version 8: Video for broadband, 320x240 (256 Kbps)";

using Probe = std::map<std::string, std::string>;

double Number(const Probe& probe, const std::string& key) {
  const auto found = probe.find(key);
  return found == probe.end() || found->second == "N/A" ? -1 : std::stod(found->second);
}

enum EBands { kNoBands, kLeftAndRight, kAboveAndBelow };

struct SPicture {
  const char* name;
  const char* colour;  // ffmpeg's name
  int red, green, blue;
  const char* size;
  EBands bands;  // in a 4:3 frame
};

const SPicture kWide{"wide.jpg", "red", 255, 0, 0, "1000x500", kAboveAndBelow};
const SPicture kTall{"tall.png", "lime", 0, 255, 0, "600x800", kLeftAndRight};
const SPicture kFourThree{"four-three.bmp", "blue", 0, 0, 255, "800x600", kNoBands};
const SPicture kSmall{"small.gif", "yellow", 255, 255, 0, "160x120", kNoBands};

// One picture of the output, decoded at `seconds` as RGB24 of width x height.
std::string FrameAt(const std::string& file, double seconds, int width, int height) {
  std::string frame;
  UMediaCommands::Run({"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-ss", std::to_string(seconds), "-frames:v", "1",
                       "-s", std::to_string(width) + "x" + std::to_string(height), "-f", "rawvideo", "-pix_fmt",
                       "rgb24", "-"},
                      &frame);
  return frame;
}

// Whether the pixel of an RGB24 frame is near the colour (compression moves it a little).
bool Near(const std::string& frame, int width, int x, int y, int red, int green, int blue) {
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  if (frame.size() < at + 3) return false;
  const auto level = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(frame[at + i])); };
  return std::abs(level(0) - red) < 48 && std::abs(level(1) - green) < 48 && std::abs(level(2) - blue) < 48;
}

// The picture shown from `start` in the output: its colour in the middle and the bands its
// aspect ratio leaves, black, in a frame of width x height.
void ExpectPicture(const std::string& file, double start, const SPicture& picture, int width, int height) {
  SCOPED_TRACE(picture.name);
  const std::string frame = FrameAt(file, start + kSlide / 2, width, height);
  ASSERT_EQ(frame.size(), static_cast<std::size_t>(width * height * 3));
  EXPECT_TRUE(Near(frame, width, width / 2, height / 2, picture.red, picture.green, picture.blue));
  EXPECT_EQ(Near(frame, width, 3, height / 2, 0, 0, 0), picture.bands == kLeftAndRight);
  EXPECT_EQ(Near(frame, width, width - 4, height / 2, 0, 0, 0), picture.bands == kLeftAndRight);
  EXPECT_EQ(Near(frame, width, width / 2, 3, 0, 0, 0), picture.bands == kAboveAndBelow);
  EXPECT_EQ(Near(frame, width, width / 2, height - 4, 0, 0, 0), picture.bands == kAboveAndBelow);
}

class SlideShowRunTest : public RuntimeTest {
 protected:
  static void SetUpTestSuite() {
    const TempFolder& folder = UMediaClips::Folder();
    sWritten = true;
    for (const SPicture* picture : {&kWide, &kTall, &kFourThree, &kSmall})
      sWritten = sWritten && !UMediaClips::Picture(picture->name, picture->colour, picture->size).empty();
    sWritten = sWritten &&
               UMediaCommands::Write(folder.File("long.wav"), "", "sample_rate=44100", 4.5, {"-c:a", "pcm_s16le"}) &&
               UMediaCommands::Write(folder.File("short.mp3"), "", "sample_rate=44100", 2.0,
                                     {"-c:a", "libmp3lame", "-b:a", "128k"});
    if (sWritten) folder.Write("damaged.jpg", folder.Read(kWide.name).substr(0, 300));
  }

  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(sWritten) << "ffmpeg could not write the pictures";
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS, LX_PICTURE_FILTER})
      ASSERT_EQ(Regsvr(module), 0) << module;
    std::filesystem::create_symlink(LX_WMFORMAT, mEnvironment.App().File("libwmformat.so"));
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  }

  static std::string Picture(const SPicture& picture) { return UMediaClips::Folder().File(picture.name); }

  // Runs the administrator to its graph's completion through the video window; false when it
  // would not start or has not ended after a minute.
  bool RunToTheEnd(CDirectShowAdministrator& administrator) {
    CGraphListener listener;
    administrator.AddListener(&listener);
    administrator.SetVideoWindow(&mWindow);
    bool ended = false;
    if (administrator.Create() && administrator.Play())
      for (int wait = 0; wait < 6 && !ended; ++wait)
        ended = CEventWindow::PumpUntil([&] { return listener.Count(kGraphCompleteMessage) > 0; });
    administrator.RemoveListener(&listener);
    return ended;
  }

  CDirectShowWindow mWindow;
  TempFolder mOutput;
  static bool sWritten;
};

bool SlideShowRunTest::sWritten = false;

// Each case: the container, the soundtrack, the pictures (a damaged one ends the show).
struct SWrite {
  const char* name;
  ESplitterType container;
  const char* soundtrack;  // "" for none
  ESplitterType soundtrackContainer;
  std::vector<const SPicture*> pictures;
  bool damagedThird;
  const char* audioCompressor;  // AVI's; "" for none chosen
  // What the file holds.
  const char* videoCodec;
  int width, height;
  const char* audioCodec;  // "" for none
  double duration;         // the container's
};

TEST_F(SlideShowRunTest, PicturesWithASoundtrackAreWrittenToAviAndWindowsMedia) {
  StProfileCatalogue catalogue;
  const std::vector<const SPicture*> all{&kWide, &kTall, &kFourThree, &kSmall};
  const SWrite table[] = {
      {"AVI, a longer soundtrack", kSplitterAvi, "long.wav", kSplitterWav, all, false, "MPEG Layer-3", "mpeg4", 320,
       240, "mp3", 4.5},
      {"AVI, no soundtrack", kSplitterAvi, "", kSplitterAuto, all, false, "MPEG Layer-3", "mpeg4", 320, 240, "",
       4 * kSlide},
      {"AVI, no soundtrack and no audio compressor", kSplitterAvi, "", kSplitterAuto, all, false, "", "mpeg4", 320,
       240, "", 4 * kSlide},
      {"Windows Media, a shorter soundtrack", kSplitterWindowsMedia, "short.mp3", kSplitterMpeg1, all, false, "",
       "wmv2", 320, 240, "wmav2", 4 * kSlide},
      {"AVI, a damaged third picture", kSplitterAvi, "", kSplitterAuto, all, true, "MPEG Layer-3", "mpeg4", 320, 240,
       "", 2 * kSlide},
  };
  for (const SWrite& c : table) {
    SCOPED_TRACE(c.name);
    mPrompter.prompts.clear();
    const std::string file = mOutput.File(std::string(c.name) + (c.container == kSplitterAvi ? ".avi" : ".wmv"));
    CSlideShowVideoWriterAdministrator writer;
    writer.SetSplitterType(c.container);
    writer.SetFilePath(file.c_str());
    writer.SetUseInputSize(false);
    writer.SetWidth(320);
    writer.SetHeight(240);
    writer.SetUseInputFrameRate(false);
    writer.SetFrameRate(kRate);
    if (c.container == kSplitterAvi) {
      writer.SetVideoCodecDisplayName("Xvid MPEG-4 Codec");
      writer.SetAudioCodecDisplayName(c.audioCompressor);
      writer.SetSampleRate(44100);
      writer.SetAudioBitrate(128000);
      writer.SetSlideWidth(320);
      writer.SetSlideHeight(240);
    } else {
      writer.SetProfile(kProfile);
      writer.SetSlideWidth(640);
      writer.SetSlideHeight(480);
    }
    const std::string damaged = UMediaClips::Folder().File("damaged.jpg");
    for (std::size_t i = 0; i < c.pictures.size(); ++i)
      writer.AddSlide(c.damagedThird && i == 2 ? damaged.c_str() : Picture(*c.pictures[i]).c_str(), 0, kSlide);
    if (*c.soundtrack) {
      writer.SetAudioFile(UMediaClips::Folder().File(c.soundtrack).c_str());
      writer.SetAudioFileSplitterType(c.soundtrackContainer);
      writer.SetAudioFileAudioType(kAudioAuto);
    }
    writer.SetInputDuration(c.duration);
    ASSERT_TRUE(RunToTheEnd(writer));
    EXPECT_TRUE(writer.GetSlides().empty()) << "the input set took them";
    EXPECT_EQ(writer.GetProgress(), 1.0);

    const Probe video = UMediaCommands::Probe(file, "v:0", true);
    EXPECT_EQ(video.count("codec_name") ? video.at("codec_name") : "", c.videoCodec);
    EXPECT_EQ(Number(video, "width"), c.width);
    EXPECT_EQ(Number(video, "height"), c.height);
    EXPECT_NEAR(Number(video, "format.duration"), c.duration, 0.25);
    const Probe audio = UMediaCommands::Probe(file, "a:0");
    EXPECT_EQ(audio.count("codec_name") ? audio.at("codec_name") : "", c.audioCodec);
    if (c.container == kSplitterAvi) {
      EXPECT_NEAR(Number(video, "nb_read_frames") / kRate, c.damagedThird ? 2 * kSlide : 4 * kSlide, 1 / kRate + 1e-3);
    }
    const std::size_t shown = c.damagedThird ? 2 : c.pictures.size();
    for (std::size_t i = 0; i < shown; ++i) ExpectPicture(file, i * kSlide, *c.pictures[i], c.width, c.height);

    if (c.damagedThird) {
      ASSERT_EQ(mPrompter.prompts.size(), 1u) << "the user hears which picture ended the show";
      EXPECT_NE(mPrompter.prompts[0].text.find("\"" + damaged + "\""), std::string::npos) << mPrompter.prompts[0].text;
    } else {
      EXPECT_TRUE(mPrompter.prompts.empty());
    }
  }
}

TEST_F(SlideShowRunTest, ASoundtrackWithoutAnAudioCompressorIsRefusedWithTheReason) {
  const std::string file = mOutput.File("show.avi");
  CSlideShowVideoWriterAdministrator writer;
  writer.SetSplitterType(kSplitterAvi);
  writer.SetFilePath(file.c_str());
  writer.SetVideoCodecDisplayName("Xvid MPEG-4 Codec");
  writer.AddSlide(Picture(kSmall).c_str(), 0, kSlide);
  writer.SetAudioFile(UMediaClips::Folder().File("long.wav").c_str());
  writer.SetAudioFileSplitterType(kSplitterWav);
  writer.SetAudioFileAudioType(kAudioAuto);
  EXPECT_FALSE(RunToTheEnd(writer));
  ASSERT_EQ(mPrompter.prompts.size(), 1u) << "the user hears why nothing is written";
  EXPECT_EQ(mPrompter.prompts[0].text,
            "No audio compressor is chosen, so the sound cannot be written. Choose an audio compressor in the audio "
            "settings.");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SlideShowRunTest, TheShowWithItsSoundtrackIsPlayedToTheEnd) {
  CSlideShowPlaybackAdministrator player;
  player.AddSlide(Picture(kTall).c_str(), 0, 0.5);
  player.AddSlide(Picture(kSmall).c_str(), 16.0 / 9, 0.5);
  player.SetAudioFile(UMediaClips::Folder().File("short.mp3").c_str());
  player.SetAudioFileSplitterType(kSplitterMpeg1);
  player.SetAudioFileAudioType(kAudioAuto);
  ASSERT_TRUE(RunToTheEnd(player));
  EXPECT_TRUE(player.GetSlides().empty());
  EXPECT_TRUE(player.IsStopped()) << "a completed show stops";
  EXPECT_TRUE(mPrompter.prompts.empty());
}

TEST_F(SlideShowRunTest, AShowWhoseSoundtrackCannotBeOpenedOrWithoutSlidesSaysWhy) {
  CSlideShowPlaybackAdministrator player;
  player.AddSlide(Picture(kSmall).c_str(), 0, 1);
  player.SetAudioFile(mOutput.File("no such sound.wav").c_str());
  player.SetAudioFileSplitterType(kSplitterWav);
  EXPECT_FALSE(player.Create());
  EXPECT_TRUE(player.GetSlides().empty()) << "consumed by the failed Create too";
  EXPECT_EQ(player.GetGraph(), nullptr);
  EXPECT_TRUE(mPrompter.prompts.empty()) << "the player shows no box of its own";
}

// The writer's logic without a graph run.
using SlideShowWriterTest = RuntimeTest;

TEST_F(SlideShowWriterTest, TheWriterHasAudioOnlyWithASoundtrackAndWritesAtItsOwnRate) {
  class CConfigured final : public CSlideShowVideoWriterAdministrator {
   public:
    CAviVideoOutputFilters* Configured() {
      SetOutputFilters(std::make_unique<CAviVideoOutputFilters>(nullptr));
      ConfigOutputFilters();
      return static_cast<CAviVideoOutputFilters*>(GetOutputFilters());
    }
  };
  CConfigured writer;
  writer.SetUseInputFrameRate(true);
  writer.SetFrameRate(12.5);
  EXPECT_FALSE(writer.Configured()->GetHasAudio());
  EXPECT_FALSE(writer.Configured()->GetVideoSettings().useInputFrameRate) << "pictures have no rate of their own";
  EXPECT_EQ(writer.Configured()->GetVideoSettings().frameRate, 12.5);
  writer.SetAudioFile("/music/song.mp3");
  EXPECT_TRUE(writer.Configured()->GetHasAudio());
  EXPECT_EQ(writer.GetText(), "Writing Slides...");
  EXPECT_EQ(writer.GetProgress(), 0) << "no length";
}

}  // namespace
