/*
 * Tests conversion jobs and slide shows: the output settings they start with, the layout of their
 * stored records, and the rules for slide durations. The expected job record is put together from
 * the records of the job's parts, which fixes their order. A show passes its duration on to the
 * slides it holds and to those inserted at a place, but not to appended ones. Its automatic
 * duration can be switched on only with a soundtrack, and neither storing nor copying carries it
 * along.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ModelFixtures.h"
#include "enginebase/CMetaClassController.h"
#include "mediadata/CConvertAudio.h"
#include "mediadata/CSlideShow.h"

namespace {

TEST(CJobsAndSlideShowsTest, JobsPresetTheirOutput) {
  const CConvertVideo video;
  EXPECT_EQ(video.GetVideoType().GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(video.GetAudioType().GetAudioCodec().GetAudioType(), kAudioPcm);

  const CConvertAudio audio;
  // Unlike the video job, the plain audio job keeps the settings of a fresh CVideoType.
  EXPECT_EQ(MaskedRecord(audio.GetVideoType()), MaskedRecord(CVideoType()));

  // The object is created from its four-character class code, and the unique_ptr takes it over.
  // The null check has to come first, since the calls below use the pointer.
  std::unique_ptr<CPersistObject> preset(CMetaClassController::CreateOne(MakeFourCharCode("mtow")));
  ASSERT_NE(preset, nullptr);
  EXPECT_TRUE(preset->IsInstanceOf(MakeFourCharCode("mtow")));
  // Being a CConvertAudio is what permits the static_cast below.
  EXPECT_TRUE(preset->IsInstanceOf(CConvertAudio::kType));
  EXPECT_TRUE(preset->IsInstanceOf(CAudioWriter::kType));
  EXPECT_FALSE(preset->IsInstanceOf(CConvertVideo::kType));
  const auto& job = static_cast<const CConvertAudio&>(*preset);
  EXPECT_EQ(job.GetVideoType().GetSplitterType(), kSplitterMpeg1);
  const CAudioCodec& codec = job.GetAudioType().GetAudioCodec();
  EXPECT_EQ(codec.GetAudioType(), kAudioMp3);
  EXPECT_EQ(codec.GetSampleRate(), 44100u);
  EXPECT_EQ(codec.GetChannelCount(), 2);
  EXPECT_EQ(codec.GetBitsPerSample(), 16);
}

TEST(CJobsAndSlideShowsTest, JobRecordIsTheOutputThenTheInput) {
  CConvertVideo job;
  job.GetOutputFile().SetFilePath("/out/movie.avi");
  job.GetVideoType().GetVideoCodec().SetQuality(30);
  job.GetInputFile().SetFilePath("/in/movie.mpg");
  job.GetVideoInput().SetDuration(61);
  job.GetVideoInput().GetVideoInfo().SetFrameRate(25);

  std::vector<std::string> expected = MaskedRecord(CAudioWriter());
  // Only the three header values of an empty writer are kept. The parts' own records are then
  // appended in the order in which the job must store them.
  expected.erase(expected.begin() + 3, expected.end());
  const std::vector<const CPersistObject*> parts = {&job.GetVideoType(), &job.GetOutputFile(),
                                                    &job.GetInputFile(), &job.GetVideoInput()};
  for (const CPersistObject* part : parts) {
    const std::vector<std::string> record = MaskedRecord(*part);
    expected.insert(expected.end(), record.begin(), record.end());
  }
  EXPECT_EQ(MaskedRecord(job), expected);

  CConvertVideo loaded;
  CopyThroughStream(job, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(job));
  EXPECT_EQ(loaded.GetVideoInput().GetDuration(), 61);
}

// The caller owns the slide until it is added to a show. The size 800 x 600 yields the ratio
// 1.333... seen in the slide's record.
CSlideInfo* MakeSlide(const char* path, double duration) {
  auto* slide = new CSlideInfo;
  slide->GetImageFile().SetFilePath(path);
  slide->SetWidth(800);
  slide->SetHeight(600);
  slide->SetDuration(duration);
  return slide;
}

TEST(CJobsAndSlideShowsTest, AutomaticDurationNeedsASoundtrack) {
  CSlideShow show;
  // Without a soundtrack path the request is refused and the flag stays off.
  EXPECT_FALSE(show.SetAutoDuration(true));
  EXPECT_FALSE(show.GetAutoDuration());
  show.GetInputFile().SetFilePath("/music/track.mp3");
  EXPECT_TRUE(show.SetAutoDuration(true));
  EXPECT_TRUE(show.GetAutoDuration());
}

TEST(CJobsAndSlideShowsTest, SlideDurationIsRefusedBelowOneFrameAndReachesEverySlide) {
  CSlideShow show;
  CSlideInfo* first = MakeSlide("/p/1.jpg", 10);
  CSlideInfo* second = MakeSlide("/p/2.jpg", 10);
  show.AddSlide(first);
  show.AddSlide(second);
  // One recorder on three objects also captures the order of notices between them.
  CNoticeRecorder recorder(show, *first, *second);
  // 1.0 / 30.0, about 0.033, is refused itself, so a duration has to be longer than that. Each
  // refusal leaves the initial 3 seconds.
  for (double tooShort : {0.02, 1.0 / 30.0, 0.0, -4.0}) {
    EXPECT_FALSE(show.SetSlideDuration(tooShort)) << tooShort;
    EXPECT_EQ(show.GetSlideDuration(), 3.0);
  }
  EXPECT_TRUE(recorder.heard.empty());

  EXPECT_TRUE(show.SetSlideDuration(5.0));
  EXPECT_EQ(first->GetDuration(), 5.0);
  EXPECT_EQ(second->GetDuration(), 5.0);
  // The show speaks first, then the slides in list order.
  EXPECT_EQ(recorder.heard, (std::vector<SNotice>{{kSlideShowSlideDurationCode, &show},
                                                  {kSlideInfoDurationCode, first},
                                                  {kSlideInfoDurationCode, second}}));
}

TEST(CJobsAndSlideShowsTest, SlidesAddedAtAPlaceTakeTheShowsDuration) {
  CSlideShow show;
  // Set while the show is empty, so a slide that ends up with 4 got it from being added.
  show.SetSlideDuration(4);
  CSlideInfo* appended = MakeSlide("/p/a.jpg", 10);
  CSlideInfo* placed = MakeSlide("/p/b.jpg", 10);
  show.AddSlide(appended);
  show.AddSlideAt(placed, 0);
  // Null slides are ignored by both methods, and the count stays 2.
  show.AddSlideAt(nullptr, 0);
  show.AddSlide(nullptr);
  EXPECT_EQ(appended->GetDuration(), 10);
  EXPECT_EQ(placed->GetDuration(), 4);
  ASSERT_EQ(show.GetSlideCount(), 2);
  EXPECT_EQ(show.GetSlide(0), placed);
  EXPECT_EQ(show.GetSlideIndex(appended), 1);
  EXPECT_EQ(show.GetSlide(2), nullptr);
  EXPECT_EQ(show.GetSlide(-1), nullptr);

  show.RemoveSlide(placed);
  std::unique_ptr<CSlideInfo> owned(placed);  // removed, so ours again
  EXPECT_EQ(show.GetSlideCount(), 1);
  EXPECT_EQ(show.GetSlideIndex(placed), -1);
}

TEST(CJobsAndSlideShowsTest, ShowRoundTripsWithoutItsAutomaticDuration) {
  CSlideShow show;
  show.GetInputFile().SetFilePath("/music/track.mp3");
  show.SetAutoDuration(true);
  show.SetSlideDuration(4);
  // Place -1 is accepted too, and the slide's own 1 second gives way to the show's 4.
  show.AddSlideAt(MakeSlide("/p/1.jpg", 1), -1);
  // Appended, so it keeps 7.5. Getting both 4 and 7.5 back shows that loading does not spread the
  // show's duration over the slides.
  show.AddSlide(MakeSlide("/p/2.jpg", 7.5));

  EXPECT_EQ(MaskedText(*show.GetSlide(1)),
            "U:0 U:<id> U:2000 W:800 W:600 D:1.3333333333333333 "  // the picture's size
            "U:0 U:<id> U:2000 T:/p/2.jpg D:7.5");                 // its file, then its duration

  CSlideShow loaded;
  CopyThroughStream(show, loaded);
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(show));
  // The soundtrack was loaded, yet the flag is off because the record does not contain it.
  EXPECT_FALSE(loaded.GetAutoDuration());
  EXPECT_EQ(loaded.GetSlideDuration(), 4);
  ASSERT_EQ(loaded.GetSlideCount(), 2);
  EXPECT_EQ(loaded.GetSlide(0)->GetDuration(), 4);
  EXPECT_EQ(loaded.GetSlide(1)->GetDuration(), 7.5);
  EXPECT_EQ(loaded.GetSlide(1)->GetImageFile().GetFilePath(), "/p/2.jpg");
}

TEST(CJobsAndSlideShowsTest, CopiesLeaveTheAutomaticDurationBehind) {
  CSlideShow show;
  show.GetInputFile().SetFilePath("/music/track.mp3");
  show.SetAutoDuration(true);
  show.AddSlide(MakeSlide("/p/1.jpg", 2));

  std::unique_ptr<CPersistObject> clone(show.Clone());
  auto& copy = static_cast<CSlideShow&>(*clone);
  EXPECT_FALSE(copy.GetAutoDuration());
  // The records match although the flags differ, for the same reason as after loading.
  EXPECT_EQ(MaskedRecord(copy), MaskedRecord(show));
  EXPECT_NE(copy.GetSlide(0), show.GetSlide(0));

  CSlideShow target;
  // The soundtrack must be there first, or the next call would be refused.
  target.GetInputFile().SetFilePath("/music/other.mp3");
  target.SetAutoDuration(true);
  CSlideShow plain;
  // Assignment empties the soundtrack path but leaves the flag alone, so afterwards it is on
  // without a soundtrack.
  target = plain;
  EXPECT_TRUE(target.GetAutoDuration());  // the target's own stays
  EXPECT_EQ(target.GetInputFile().GetFilePath(), "");
}

}  // namespace
