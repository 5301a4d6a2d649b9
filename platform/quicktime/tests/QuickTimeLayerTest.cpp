// The movie-reading layer over clips that ffmpeg writes: the start and end of the layer, which
// files are movies and what their tracks hold, sound read through buffers of any size without a
// byte lost, and pictures drawn in each offscreen layout.
#include <gtest/gtest.h>

#include <cstring>

#include "codecstestsupport/MediaFixtures.h"
#include "testsupport/FuzzRegressions.h"
#include "quicktime/CQtMovieFile.h"
#include "quicktime/CQtOffscreen.h"
#include "quicktime/CQtSoundConverter.h"
#include "quicktime/CQtTrackReader.h"
#include "quicktime/QtMovies.h"

namespace {

// The layer started for a test, as a reader starts it.
class QuickTimeLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitializeQTML(0), noErr);
    ASSERT_EQ(EnterMovies(), noErr);
  }
  void TearDown() override {
    ExitMovies();
    TerminateQTML();
  }
};

std::string MovieClip() {
  return UMediaClips::Clip("layer.mov", "64x48:rate=25", "sample_rate=22050", 1,
                           {"-c:v", "mpeg4", "-c:a", "aac", "-ac", "2"});
}

// The toolbox is entered on an initialised media layer only, and the movie calls open nothing
// outside it; each end takes back one start.
TEST(QuickTimeLayerStartTest, TheMovieCallsWorkBetweenTheStartAndTheEndOnly) {
  const std::string movie = MovieClip();
  ASSERT_FALSE(movie.empty());
  CQtMovieFile file;
  EXPECT_FALSE(file.Open(movie)) << "not started";
  EXPECT_EQ(EnterMovies(), kQtErrMediaLayerNotStarted);
  EXPECT_FALSE(MoviesEntered());
  ASSERT_EQ(InitializeQTML(0), noErr);
  ASSERT_EQ(EnterMovies(), noErr);
  ASSERT_EQ(InitializeQTML(0), noErr);  // a second reader
  ASSERT_EQ(EnterMovies(), noErr);
  ExitMovies();
  TerminateQTML();
  EXPECT_TRUE(file.Open(movie)) << "the first reader still holds the layer";
  CQtTrackReader track;
  EXPECT_TRUE(track.Open(movie, file.Tracks()[0].stream));
  ExitMovies();
  TerminateQTML();
  ExitMovies();  // an end too many changes nothing
  EXPECT_FALSE(MoviesEntered());
  EXPECT_FALSE(file.Open(movie));
  EXPECT_FALSE(track.Open(movie, 0));
}

TEST_F(QuickTimeLayerTest, AMovieHasItsTracksAndOtherFilesNone) {
  const std::string movie = MovieClip();
  ASSERT_FALSE(movie.empty());
  CQtMovieFile file;
  ASSERT_TRUE(file.Open(movie));
  ASSERT_EQ(file.Tracks().size(), 2u);
  const SQtTrackInfo& video = file.Tracks()[0];
  EXPECT_EQ(video.handlerType, kQtVideoTrack);
  EXPECT_EQ(video.width, 64);
  EXPECT_EQ(video.height, 48);
  EXPECT_EQ(video.sampleCount, 25);
  EXPECT_NEAR(video.duration / 1e7, 1.0, 0.01);
  const SQtTrackInfo& sound = file.Tracks()[1];
  EXPECT_EQ(sound.handlerType, kQtSoundTrack);
  EXPECT_EQ(sound.sampleRate, 22050u);
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.bitsPerSample, 16);

  const std::string avi = UMediaClips::Clip("layer.avi", "64x48:rate=25", "", 1, {"-c:v", "mpeg4"});
  ASSERT_FALSE(avi.empty());
  EXPECT_FALSE(file.Open(avi)) << "another family";
  EXPECT_TRUE(file.Tracks().empty());
  EXPECT_FALSE(file.Open(UMediaClips::Folder().File("missing.mov")));
}

// A track whose pixels are not square is shown at its display size, as its header says: 64 x 48
// pixels at 16:9 are 85 x 48.
TEST_F(QuickTimeLayerTest, ATrackIsAsWideAsItsSampleAspectShowsIt) {
  const struct {
    const char* name;
    std::vector<std::string> options;
    LONG width;
  } cases[] = {
      {"wide.mp4", {"-c:v", "mpeg4", "-aspect", "16:9"}, 85},
      {"square.mp4", {"-c:v", "mpeg4"}, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string movie = UMediaClips::Clip(c.name, "64x48:rate=25", "", 1, c.options);
    ASSERT_FALSE(movie.empty());
    CQtMovieFile file;
    ASSERT_TRUE(file.Open(movie));
    ASSERT_FALSE(file.Tracks().empty());
    EXPECT_EQ(file.Tracks()[0].width, c.width);
    EXPECT_EQ(file.Tracks()[0].height, 48);
  }
}

// Big-endian figures into a box of the movie: at `offset` past the box's type.
void PutBigEndian(std::string& movie, const char* box, size_t offset, unsigned long long value, int bytes) {
  const size_t at = movie.find(box) + 4 + offset;
  for (int i = 0; i < bytes; ++i) movie[at + i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
}

// A track's time scale and duration (its "mdhd", version 1) and the counts of its one "stts"
// entry, set on the reproducer of a track whose figures wrapped; the track is refused when they
// do not fit, else read with what they say.
TEST_F(QuickTimeLayerTest, ATrackWhoseFiguresDoNotFitIsRefused) {
  const std::string reproducer = ReadFuzzRegression("MediaFileFuzzer", "mp4-track-duration-beyond-64-bits.mp4");
  ASSERT_FALSE(reproducer.empty());
  const struct {
    const char* what;
    unsigned timeScale;
    unsigned long long duration;
    unsigned frames, frameLength;
    bool refused;
    double seconds;
  } kCases[] = {
      {"ordinary", 12800, 1536, 3, 512, false, 0.12},
      {"the reproducer: a duration beyond 64 bits of 100-ns units", 1, 1ull << 62, 0xFFFFFFFF, 0x7FFFFFFF, true, 0},
      {"more frames than a LONG counts", 12800, 1ull << 40, 0xFFFFFFFF, 256, true, 0},
      {"a header's duration the frames do not reach", 1, 1ull << 62, 3, 512, false, 1536},
  };
  const TempFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string movie = reproducer;
    PutBigEndian(movie, "mdhd", 20, c.timeScale, 4);
    PutBigEndian(movie, "mdhd", 24, c.duration, 8);
    PutBigEndian(movie, "stts", 8, c.frames, 4);
    PutBigEndian(movie, "stts", 12, c.frameLength, 4);
    folder.Write("movie.mp4", movie);
    CQtMovieFile file;
    ASSERT_EQ(file.Open(folder.File("movie.mp4")), !c.refused);
    if (c.refused) continue;
    ASSERT_EQ(file.Tracks().size(), 1u);
    EXPECT_EQ(file.Tracks()[0].sampleCount, static_cast<LONG>(c.frames));
    EXPECT_NEAR(file.Tracks()[0].duration / 1e7, c.seconds, 0.001);
  }
}

TEST_F(QuickTimeLayerTest, SoundBuffersOfAnySizeLoseNothing) {
  const std::string movie = MovieClip();
  ASSERT_FALSE(movie.empty());
  for (const LONG capacity : {LONG{1000}, LONG{4096}, LONG{200000}}) {
    SCOPED_TRACE(capacity);
    CQtSoundConverter sound;
    ASSERT_TRUE(sound.Open(movie, 1, 22050, 2, 16));
    std::vector<BYTE> buffer(static_cast<size_t>(capacity));
    LONG total = 0, length = 0;
    REFERENCE_TIME start = 0, expected = 0;
    while (sound.Read(buffer.data(), capacity, &length, &start)) {
      EXPECT_EQ(length % 4, 0) << "whole sample frames";
      EXPECT_NEAR(static_cast<double>(start), static_cast<double>(expected), 1.0) << "follows on";
      total += length;
      expected = start + static_cast<REFERENCE_TIME>(length / 4) * 10000000 / 22050;
    }
    EXPECT_NEAR(total / (22050.0 * 4), 1.0, 0.05);
  }
}

TEST_F(QuickTimeLayerTest, EachOffscreenLayoutHasItsLineSize) {
  const struct {
    const char* code;
    LONG rowBytes;  // at 5 pixels
  } layouts[] = {{"BGRA", 20}, {"RGBA", 20}, {"ABGR", 20}, {"24BG", 16}, {"L555", 10},
                 {"L565", 10}, {"UYVY", 10}, {"yuvs", 10}, {"YVYU", 10}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.code);
    const DWORD code = static_cast<DWORD>(layout.code[0]) << 24 | static_cast<DWORD>(layout.code[1]) << 16 |
                       static_cast<DWORD>(layout.code[2]) << 8 | static_cast<DWORD>(layout.code[3]);
    CQtOffscreen offscreen;
    ASSERT_TRUE(offscreen.Create(code, 5, 4));
    EXPECT_EQ(offscreen.RowBytes(), layout.rowBytes);
  }
  CQtOffscreen offscreen;
  EXPECT_FALSE(offscreen.Create(0x3F3F3F3F, 5, 4)) << "no such layout";
  EXPECT_FALSE(offscreen.Create(0x42475241, 0, 4)) << "no size";
}

}  // namespace
