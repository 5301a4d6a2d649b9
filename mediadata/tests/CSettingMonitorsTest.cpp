/*
 * Drives two monitors that listen to a model and write settings back into it: one fits the audio
 * type of an output to its container, the other divides the length of a soundtrack among the
 * slides of a show. A test binds a monitor, changes the model through its setters and reads what
 * the monitor made of it. Listener and broadcaster counts show which connections exist after
 * binding, unbinding, copying and destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModelFixtures.h"
#include "mediadata/CAudioWriterMonitor2.h"
#include "mediadata/CSlideShowMonitor.h"

namespace {

struct SAudioTypeCase {
  const char* what;
  EAudioType start;
  EAudioType bound;  // once bound to a new output, which is AVI
  std::vector<ESplitterType> containers;
  std::vector<EAudioType> types;  // after each container
};

// A forced change is not undone later: from PCM, Ogg gives Vorbis, and going back to AVI gives MP3
// rather than PCM. WMA may stay in AVI, so the Windows Media row keeps it.
TEST(CSettingMonitorsTest, AudioCompressionFollowsTheContainer) {
  const SAudioTypeCase cases[] = {
      {"Windows Media and back",
       kAudioPcm,
       kAudioPcm,
       {kSplitterWindowsMedia, kSplitterAvi},
       {kAudioWmaV2, kAudioWmaV2}},
      {"Ogg and back",
       kAudioPcm,
       kAudioPcm,
       {kSplitterOgg, kSplitterAvi},
       {kAudioVorbis, kAudioMp3}},
      {"MP3 file", kAudioPcm, kAudioPcm, {kSplitterMpeg1}, {kAudioMp3}},
      {"WAV", kAudioMp3, kAudioMp3, {kSplitterWav}, {kAudioPcm}},
      {"MPEG-2 keeps it", kAudioMp3, kAudioMp3, {kSplitterMpeg2}, {kAudioMp3}},
      {"other containers keep it", kAudioAdpcm, kAudioAdpcm, {kSplitterQuickTime}, {kAudioAdpcm}},
      {"AVI takes no Vorbis", kAudioVorbis, kAudioMp3, {kSplitterDv}, {kAudioMp3}},
  };
  for (const SAudioTypeCase& c : cases) {
    CVideoType type;
    // Set before binding, because binding already applies the rule for AVI: a Vorbis start becomes
    // MP3 there, before any container changes.
    type.GetAudioCodec().SetAudioType(c.start);
    CAudioWriterMonitor2 monitor;
    monitor.SetVideoType(&type);
    EXPECT_EQ(type.GetAudioCodec().GetAudioType(), c.bound) << c.what;
    for (std::size_t i = 0; i < c.containers.size(); ++i) {
      type.SetSplitterType(c.containers[i]);
      EXPECT_EQ(type.GetAudioCodec().GetAudioType(), c.types[i]) << c.what << " " << i;
    }
  }
}

TEST(CSettingMonitorsTest, BindingAppliesTheRuleOnceAndListensOnce) {
  CVideoType type;
  type.SetSplitterType(kSplitterOgg);
  type.GetAudioCodec().SetAudioType(kAudioPcm);
  CAudioWriterMonitor2 monitor;
  // Created after the Ogg and PCM settings, so the one notice it hears is the monitor's own change
  // to Vorbis.
  CNoticeRecorder recorder(type.GetAudioCodec());
  monitor.SetVideoType(&type);
  EXPECT_EQ(type.GetAudioCodec().GetAudioType(), kAudioVorbis);
  monitor.SetVideoType(&type);
  EXPECT_EQ(recorder.Codes(), (std::vector<LONG>{kAudioInfoAudioTypeCode}));
  EXPECT_EQ(type.GetListenerCount(), 1);
  EXPECT_EQ(type.GetAudioCodec().GetListenerCount(), 2);  // the monitor and the recorder

  monitor.SetVideoType(nullptr);
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
  // A bound monitor would turn Vorbis into PCM for WAV; the type staying Vorbis shows that the
  // monitor let go.
  type.SetSplitterType(kSplitterWav);
  EXPECT_EQ(type.GetAudioCodec().GetAudioType(), kAudioVorbis);
}

TEST(CSettingMonitorsTest, OnlyTheBoundOutputsContainerCounts) {
  CVideoType type;
  CAudioWriterMonitor2 monitor;
  monitor.SetVideoType(&type);
  type.GetAudioCodec().SetAudioType(kAudioVorbis);  // not for AVI, but no container changed
  CMediaInfo other;
  // Connected by hand, the monitor hears this object too, yet Windows Media here must not put WMA
  // into the bound output.
  other.AddListener(&monitor);
  other.SetSplitterType(kSplitterWindowsMedia);
  EXPECT_EQ(type.GetAudioCodec().GetAudioType(), kAudioVorbis);
}

TEST(CSettingMonitorsTest, AudioMonitorForgetsOutputsThatGoAndCopiesListenToo) {
  CAudioWriterMonitor2 monitor;
  {
    CVideoType gone;
    monitor.SetVideoType(&gone);
  }
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
  monitor.UpdateAudioType();

  CVideoType type;
  monitor.SetVideoType(&type);
  const CAudioWriterMonitor2 copy(monitor);
  monitor.SetVideoType(nullptr);
  type.SetSplitterType(kSplitterWav);
  EXPECT_EQ(type.GetAudioCodec().GetAudioType(), kAudioPcm);
}

CSlideInfo* MakeSlide() { return new CSlideInfo; }

// A show with a soundtrack and slides, bound to a monitor, automatic duration on.
struct SBoundShow {
  explicit SBoundShow(int slides) {
    // The path comes before automatic duration, which the monitor turns off for a show without a
    // soundtrack.
    show.GetInputFile().SetFilePath("/music/track.mp3");
    for (int i = 0; i < slides; ++i) show.AddSlide(MakeSlide());
    monitor.SetSlideShow(&show);
    show.SetAutoDuration(true);
  }
  CAudioInput& Soundtrack() { return show.GetVideoInput(); }
  std::vector<double> SlideDurations() const {
    std::vector<double> durations;
    for (int i = 0; i < show.GetSlideCount(); ++i)
      durations.push_back(show.GetSlide(i)->GetDuration());
    return durations;
  }
  CSlideShow show;
  // Declared after the show, so it is destroyed first, while the show still exists.
  CSlideShowMonitor monitor;
};

// A change of the length or of the slide count shares the time out anew: 90 / 3 = 30, 90 / 2 = 45
// after a removal, 90 / 4 = 22.5 after two additions, and 120 / 4 = 30.
TEST(CSettingMonitorsTest, SlidesShareTheSoundtracksLength) {
  SBoundShow bound(3);
  EXPECT_EQ(bound.show.GetSlideDuration(), 3.0);  // no length yet: 0 is refused
  bound.Soundtrack().SetDuration(90);
  EXPECT_EQ(bound.show.GetSlideDuration(), 30);
  EXPECT_EQ(bound.SlideDurations(), (std::vector<double>{30, 30, 30}));

  CSlideInfo* removed = bound.show.GetSlide(0);
  bound.show.RemoveSlide(removed);
  // RemoveSlide leaves the slide alive, so the caller deletes it.
  delete removed;
  EXPECT_EQ(bound.show.GetSlideDuration(), 45);
  bound.show.AddSlide(MakeSlide());
  bound.show.AddSlide(MakeSlide());
  EXPECT_EQ(bound.show.GetSlideDuration(), 22.5);

  bound.show.GetVideoInput().SetDuration(120);  // the description's own setter
  EXPECT_EQ(bound.SlideDurations(), (std::vector<double>{30, 30, 30, 30}));
}

// Binding leaves the 5 alone; turning automatic duration on replaces it with 3, since there is no
// slide to divide by.
TEST(CSettingMonitorsTest, AutomaticDurationWithoutSlidesIsThreeSeconds) {
  CSlideShow show;
  show.GetInputFile().SetFilePath("/music/track.mp3");
  show.SetSlideDuration(5);
  CSlideShowMonitor monitor;
  monitor.SetSlideShow(&show);
  EXPECT_EQ(show.GetSlideDuration(), 5);
  show.SetAutoDuration(true);
  EXPECT_EQ(show.GetSlideDuration(), 3.0);
}

// A show as a file can give it, with a slide duration of 0, which no setter stores.
void LoadZeroDurationShow(CSlideShow& show) {
  CPersistStorage stream;
  CConvertVideo job;
  job.GetInputFile().SetFilePath("/music/track.mp3");
  job.Save(stream);
  // Follows the order in which the show is loaded: the job part with its path, the slide duration,
  // then a slide list made of a header and a count of 0.
  stream.Save(0.0);
  SaveHeader(stream, CPersistObject::kVersion);
  stream.Save(LONG{0});
  show.Load(stream);
  ASSERT_FALSE(stream.HasFailed());
  ASSERT_EQ(show.GetSlideDuration(), 0);
}

TEST(CSettingMonitorsTest, ClearingTheSoundtrackTurnsAutomaticDurationOff) {
  CSlideShow show;
  LoadZeroDurationShow(show);
  CSlideShowMonitor monitor;
  monitor.SetSlideShow(&show);
  EXPECT_TRUE(show.SetAutoDuration(true));
  EXPECT_EQ(show.GetSlideDuration(), 3.0);  // no slides

  CSlideShow zero;
  LoadZeroDurationShow(zero);
  zero.SetAutoDuration(true);
  // Binding leaves the stored 0, so clearing the path has to supply the 3 seconds. The notices
  // show automatic duration going off first.
  monitor.SetSlideShow(&zero);
  CNoticeRecorder recorder(zero);
  zero.GetInputFile().SetFilePath("");
  EXPECT_FALSE(zero.GetAutoDuration());
  EXPECT_EQ(zero.GetSlideDuration(), 3.0);
  EXPECT_EQ(recorder.Codes(),
            (std::vector<LONG>{kSlideShowAutoDurationCode, kSlideShowSlideDurationCode}));

  SBoundShow bound(2);
  bound.show.SetSlideDuration(7);
  bound.show.GetInputFile().SetFilePath("");
  EXPECT_FALSE(bound.show.GetAutoDuration());
  EXPECT_EQ(bound.show.GetSlideDuration(), 7);
}

TEST(CSettingMonitorsTest, BindingChecksTheAutomaticDurationButNotTheSlideDuration) {
  CSlideShow show;
  show.GetInputFile().SetFilePath("/music/track.mp3");
  show.AddSlide(MakeSlide());
  show.AddSlide(MakeSlide());
  show.SetAutoDuration(true);
  // Shared out, 60 seconds would give 30 per slide, but no monitor listened when the length was
  // set, and binding does not catch up.
  show.GetVideoInput().SetDuration(60);
  CSlideShowMonitor monitor;
  monitor.SetSlideShow(&show);
  EXPECT_TRUE(show.GetAutoDuration());
  EXPECT_EQ(show.GetSlideDuration(), 3.0);

  CSlideShow orphan;
  orphan.GetInputFile().SetFilePath("/music/track.mp3");
  orphan.SetAutoDuration(true);
  orphan.GetInputFile().SetFilePath("");  // nobody watching yet
  EXPECT_TRUE(orphan.GetAutoDuration());
  // Rebinding also lets go of the first show; a leftover connection would push the broadcaster
  // count past the 4 of one show.
  monitor.SetSlideShow(&orphan);
  EXPECT_FALSE(orphan.GetAutoDuration());
  EXPECT_EQ(show.GetListenerCount(), 0);
  EXPECT_EQ(monitor.GetBroadcasterCount(), 4);
}

TEST(CSettingMonitorsTest, SlideMonitorForgetsAShowThatGoesAndCopiesListenToo) {
  CSlideShowMonitor monitor;
  {
    SBoundShow bound(2);
    bound.Soundtrack().SetDuration(10);
    // Assignment takes over the connections as well, so this monitor now listens to the same show.
    monitor = bound.monitor;
    EXPECT_EQ(monitor.GetBroadcasterCount(), 4);
  }
  EXPECT_EQ(monitor.GetBroadcasterCount(), 0);
  monitor.UpdateSlideDuration();

  SBoundShow bound(2);
  const CSlideShowMonitor copy(bound.monitor);
  bound.monitor.SetSlideShow(nullptr);
  bound.Soundtrack().SetDuration(10);
  EXPECT_EQ(bound.show.GetSlideDuration(), 5);
}

}  // namespace
