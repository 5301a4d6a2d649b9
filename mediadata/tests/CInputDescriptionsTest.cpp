/*
 * Checks the descriptions of input media: what a video input announces and stores, and how a
 * conversion file derives its target name from path and extension. Records are compared as text
 * with a letter for the type of each value, such as W for an unsigned short and D for a double.
 * That pins down the order and type of the stored fields, which a round trip alone would not,
 * since saving and loading could change together.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "mediadata/CConversionVideoFile.h"
#include "mediadata/CVideoInput.h"

namespace {

TEST(CInputDescriptionsTest, DurationIsAnnouncedAsTheClassOfTheSetter) {
  CVideoInput input;
  CNoticeRecorder recorder(input);
  EXPECT_TRUE(input.SetDuration(12.5));
  // The static type of the reference selects the setter, and with it the notice code. Both setters
  // write the same value, which is why 20 is refused as unchanged on the next call.
  CAudioInput& asAudio = input;
  EXPECT_TRUE(asAudio.SetDuration(20));
  EXPECT_FALSE(input.SetDuration(20));
  EXPECT_EQ(input.GetDuration(), 20);
  EXPECT_EQ(recorder.Codes(),
            (std::vector<LONG>{kVideoInputDurationCode, kAudioInputDurationCode}));
}

// Neighbouring fields get different values, so that two swapped in the record would show.
void FillVideoInput(CVideoInput& input) {
  input.SetSplitterType(kSplitterMpeg2);
  input.SetDuration(93.25);
  CAudioInfo& audio = input.GetAudioInfo();
  audio.SetAudioType(kAudioAc3);
  audio.SetSampleRate(48000);
  audio.SetChannelCount(6);
  audio.SetBitsPerSample(16);
  CVideoInfo& video = input.GetVideoInfo();
  video.SetWidth(720);
  video.SetHeight(576);
  // Set once, yet the record holds 1.777... in two places. The size is not its source, as 720 /
  // 576 is 1.25.
  video.SetOriginalAspectRatio(16.0 / 9.0);
  video.SetVideoType(kVideoMpeg2);
  video.SetFrameRate(25);
}

TEST(CInputDescriptionsTest, VideoInputRecordHoldsTheDurationTwice) {
  CVideoInput input;
  FillVideoInput(input);
  EXPECT_EQ(MaskedText(input),
            "U:0 U:<id> U:2000 L:3 D:93.25 "                       // header, container, duration
            "U:0 U:<id> U:2000 L:1001 U:48000 W:6 W:16 "           // the audio format
            "D:93.25 "                                             // the duration again
            "U:0 U:<id> U:2000 W:720 W:576 D:1.7777777777777777 "  // the picture
            "L:11 D:25 D:1.7777777777777777");
  CVideoInput loaded;
  CopyThroughStream(input, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(input));
}

TEST(CInputDescriptionsTest, SecondDurationOfTheRecordIsTheOneThatStays) {
  CPersistStorage stream;
  // The three values that begin the record of each object: the second is its id, masked in the
  // texts above. The type passed to Save decides what is stored, hence the braces and casts.
  const auto header = [&stream] {
    stream.Save(ULONG{0});
    stream.Save(ULONG{5});
    stream.Save(ULONG{2000});
  };
  header();
  stream.Save(LONG{kSplitterAvi});
  stream.Save(10.0);
  header();
  stream.Save(LONG{kAudioPcm});
  stream.Save(ULONG{44100});
  stream.Save(static_cast<unsigned short>(2));
  stream.Save(static_cast<unsigned short>(16));
  // This is the second duration, after the audio format. Load reads both, so 30 replaces the 10
  // from above.
  stream.Save(30.0);
  header();
  // The picture follows the same order as in the text above: width, height, ratio, type, frame
  // rate, ratio.
  for (int i = 0; i < 2; ++i) stream.Save(static_cast<unsigned short>(0));
  stream.Save(0.0);
  stream.Save(LONG{kVideoAuto});
  stream.Save(0.0);
  stream.Save(0.0);

  CVideoInput input;
  input.Load(stream);
  EXPECT_EQ(input.GetDuration(), 30);
  EXPECT_EQ(input.GetAudioInfo().GetSampleRate(), 44100u);
  EXPECT_FALSE(stream.HasFailed());
}

struct STargetCase {
  const char* target;
  const char* path;
  const char* extension;
  const char* expected;
};

// The name comes from the current target, and from the path only when the target is empty: "kept"
// becomes kept.avi although the path says clip. An empty extension adds no dot.
TEST(CInputDescriptionsTest, TargetNameFollowsThePathAndTheExtension) {
  const STargetCase cases[] = {
      // The folder goes, the stem ends at the first dot.
      {"out/film.old.avi", "", "mpg", "film.mpg"}, {"", "/in/clip.avi", "", "clip"},
      {"", "/in/clip.avi", "wmv", "clip.wmv"},     {"kept", "/in/clip.avi", "avi", "kept.avi"},
      {"", "/in/noext", "avi", "noext.avi"},
  };
  for (const STargetCase& c : cases) {
    CConversionMediaFile file;
    file.SetFilePath(c.path);
    // Has to follow the path, because SetFilePath computes a target of its own that would
    // overwrite this one.
    file.SetTargetFile(c.target);
    file.SetExtension(c.extension);
    file.ResetTargetFileName();
    EXPECT_EQ(file.GetTargetFile(), c.expected) << c.target << " " << c.path << " " << c.extension;
  }
}

TEST(CInputDescriptionsTest, TargetIsRecomputedOnlyWhenPathOrExtensionChange) {
  CConversionMediaFile file;
  CNoticeRecorder recorder(file);
  file.SetFilePath("/in/clip.avi");
  EXPECT_EQ(file.GetTargetFile(), "clip");
  file.SetExtension("mpg");
  EXPECT_EQ(file.GetTargetFile(), "clip.mpg");
  // Each change is announced under its own code first and then under that of the recomputed
  // target.
  EXPECT_EQ(
      recorder.Codes(),
      (std::vector<LONG>{kMediaFileFilePathCode, kConversionMediaFileTargetFileCode,
                         kConversionMediaFileExtensionCode, kConversionMediaFileTargetFileCode}));

  file.SetTargetFile("chosen.avi");
  recorder.heard.clear();
  // The extension is the same, so nothing is recomputed and the chosen name survives.
  EXPECT_FALSE(file.SetExtension("mpg"));
  EXPECT_EQ(file.GetTargetFile(), "chosen.avi");
  EXPECT_TRUE(recorder.heard.empty());
}

TEST(CInputDescriptionsTest, MediaFileKeepsPathsAsGivenAndStoresChannelsBeforeBits) {
  CConversionVideoFile file;
  file.SetFilePath("/Media/Clip\\one.AVI");
  EXPECT_EQ(file.GetFilePath(), "/Media/Clip\\one.AVI");
  // Only the slash separates folders, so the backslash remains inside the file name.
  EXPECT_EQ(file.GetFileNameOnly(), "Clip\\one.AVI");
  file.SetSplitterType(kSplitterDv);
  file.SetVideoType(kVideoDv);
  file.SetAudioType(kAudioPcm);
  file.SetDuration(4.5);
  file.SetSampleRate(32000);
  // Set before the channels but stored after them: the record reads W:4 W:12.
  file.SetBitsPerSample(12);
  file.SetChannelCount(4);
  file.SetExtension("avi");
  file.SetWidth(720);
  file.SetHeight(480);
  // A negative frame rate is stored as 0.
  file.SetFrameRate(-3);
  file.SetOriginalAspectRatio(1.5);
  file.SetInputAspectRatio(1.33335);  // not snapped in this family
  file.SetOutputAspectRatio(2);
  EXPECT_EQ(file.GetFrameRate(), 0);
  EXPECT_EQ(MaskedText(file),
            "U:0 U:<id> U:2000 T:/Media/Clip\\one.AVI L:8 L:5 L:2 D:4.5 U:32000 W:4 W:12 "
            "T:avi T:Clip\\one.avi W:720 W:480 D:0 D:1.5 D:1.33335 D:2");
  CConversionVideoFile loaded;
  CopyThroughStream(file, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(file));
}

}  // namespace
