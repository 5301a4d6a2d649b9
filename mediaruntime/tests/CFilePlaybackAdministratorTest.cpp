// The file players: the containers tried for a file by its extension, the preview's size, and
// the file probe on real files that ffmpeg writes (each container's figures, broken files that
// fail cleanly), played through the run loop and the window core's message pump.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "GraphEvents.h"
#include "RuntimeFixture.h"
#include "testsupport/StSwitch.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CDirectShowLoop.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CFileInputFilters.h"
#include "mediaruntime/CFileAdjustedPlaybackAdministrator.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"

namespace {

// Records the containers tried; those in `opens` open the file.
class CTryingAdministrator final : public CFilePlaybackAdministrator {
 public:
  // With the default empty list no container opens the file, so a search runs through all its
  // candidates.
  explicit CTryingAdministrator(std::vector<ESplitterType> opens = {}) : mOpens(std::move(opens)) {}
  // Stands in for the real attempt, so neither a file nor a filter is needed. This override hides
  // the base's other overloads of the name, which the using declaration brings back.
  bool CreateFileInput(ESplitterType type) override {
    tried.push_back(type);
    return std::find(mOpens.begin(), mOpens.end(), type) != mOpens.end();
  }
  using CFilePlaybackAdministrator::CreateFileInput;
  std::vector<ESplitterType> tried;

 private:
  std::vector<ESplitterType> mOpens;
};

// Returns the complete order for a path. As no attempt succeeds, the search reaches its end and
// the type has to stay at automatic.
std::vector<ESplitterType> TriedFor(const char* path) {
  CTryingAdministrator administrator;
  administrator.SetFilePath(path);
  EXPECT_FALSE(administrator.CreateBestFitFileInput());
  EXPECT_EQ(administrator.GetSplitterType(), kSplitterAuto);
  return administrator.tried;
}

// A dot in a folder name does not count, the case is kept, and archive.tar.gz gives gz. Without an
// extension the answer is an empty string; a null pointer would fail the comparison.
TEST(FilePlaybackAdministrator, TheFileExtensionIsTheNamesAfterItsLastDot) {
  const struct {
    const char* path;
    const char* extension;
  } table[] = {
      {"/clips/movie.AVI", "AVI"}, {"/clips.old/file", ""}, {"/clips/archive.tar.gz", "gz"},
      {"/clips/name.", ""},         {"plain", ""},            {"", ""},
  };
  for (const auto& c : table) {
    CFilePlaybackAdministrator administrator;
    administrator.SetFilePath(c.path);
    EXPECT_STREQ(administrator.GetFileExtension(), c.extension) << c.path;
  }
}

// Upper-case AVI finds the same row as lower case would. A name without a dot, a dot only in the
// folder and the unknown xyz all begin with Windows Media. AC3 comes last except for .ac3 files,
// where it comes first and AVI ends the list.
TEST(FilePlaybackAdministrator, ContainersAreTriedInTheOrderOfTheExtensionsRow) {
  const struct {
    const char* path;
    // Compared as a prefix, so the containers between it and the last one are not pinned down.
    std::vector<ESplitterType> first;  // the start of the order
    ESplitterType last;
  } table[] = {
      {"/clips/movie.AVI", {kSplitterAvi, kSplitterWindowsMedia}, kSplitterAc3},
      {"/clips/song.wav", {kSplitterWav, kSplitterWindowsMedia}, kSplitterAc3},
      {"/clips/show.wmv", {kSplitterWindowsMedia, kSplitterWindowsMediaAcm}, kSplitterAc3},
      {"/clips/a.mpg", {kSplitterMpeg1, kSplitterMpeg2Demux, kSplitterMpeg2, kSplitterPixela}, kSplitterAc3},
      {"/clips/tape.dv", {kSplitterQuickTime, kSplitterWindowsMedia}, kSplitterAc3},
      {"/clips/a.ogg", {kSplitterOgg, kSplitterWav}, kSplitterAc3},
      {"/clips/a.ac3", {kSplitterAc3, kSplitterWav}, kSplitterAvi},
      {"/clips/file", {kSplitterWindowsMedia, kSplitterWindowsMediaAcm}, kSplitterAc3},
      {"/clips.old/file", {kSplitterWindowsMedia}, kSplitterAc3},
      {"/clips/a.xyz", {kSplitterWindowsMedia}, kSplitterAc3},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.path);
    const std::vector<ESplitterType> tried = TriedFor(c.path);
    // Has to stop the test here: the next check takes this many entries from the start and would
    // run past the end of a shorter list.
    ASSERT_GE(tried.size(), c.first.size());
    EXPECT_EQ(std::vector<ESplitterType>(tried.begin(), tried.begin() + static_cast<long>(c.first.size())), c.first);
    EXPECT_EQ(tried.back(), c.last);
    // Each container once; Ogg only for Ogg files.
    std::vector<ESplitterType> sorted = tried;
    // Sorting brings equal entries side by side, where adjacent_find sees them. It is done on a
    // copy, so the order in tried stays as it was.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count(tried.begin(), tried.end(), kSplitterOgg), std::string(c.path).ends_with(".ogg") ? 1 : 0);
  }
}

using FilePlaybackCreateTest = RuntimeTest;

TEST_F(FilePlaybackCreateTest, TheFirstContainerThatOpensTheFileIsKept) {
  // The .mpg row begins with MPEG-1, then the MPEG-2 demultiplexer, then MPEG-2. The search must
  // stop at the third, so QuickTime, which would open the file too, is not reached.
  CTryingAdministrator administrator({kSplitterMpeg2, kSplitterQuickTime});
  administrator.SetFilePath("/clips/a.mpg");
  EXPECT_TRUE(administrator.CreateBestFitFileInput());
  EXPECT_EQ(administrator.tried, (std::vector<ESplitterType>{kSplitterMpeg1, kSplitterMpeg2Demux, kSplitterMpeg2}));
  EXPECT_EQ(administrator.GetSplitterType(), kSplitterMpeg2);

  // A container set by the caller is the only one tried; an empty path tries none.
  CTryingAdministrator fixed;
  fixed.SetFilePath("/clips/a.mpg");
  // AVI is not among the first candidates for .mpg, so finding it alone in the list shows that the
  // row was not consulted.
  fixed.SetSplitterType(kSplitterAvi);
  EXPECT_FALSE(fixed.Create());
  EXPECT_EQ(fixed.tried, std::vector<ESplitterType>{kSplitterAvi});
  CTryingAdministrator unnamed;
  EXPECT_FALSE(unnamed.Create());
  EXPECT_TRUE(unnamed.tried.empty());
  // An attempt without a path must leave no graph behind.
  EXPECT_EQ(unnamed.GetGraph(), nullptr);
}

// The height is 640 divided by the ratio, rounded to the nearest: 640 / 2.35 = 272.3 gives 272,
// and 640 / 256 = 2.5 gives 3. A ratio of 0 cannot be divided by and gets the 480 of a 4:3
// picture.
TEST(FilePlaybackAdministrator, ThePreviewIs640WideAtTheOutputAspectRatio) {
  const struct {
    double ratio;
    USHORT height;
  } table[] = {{16.0 / 9.0, 360}, {4.0 / 3.0, 480}, {0, 480}, {2.35, 272}, {256.0, 3} /* 2.5: halves up */};
  for (const auto& c : table)
    EXPECT_EQ(CFileAdjustedPlaybackAdministrator::GetPreviewHeight(c.ratio), c.height) << c.ratio;
}

// One second of small pictures and a tone in each container the players open.
struct SFixture {
  const char* name;
  const char* file;
  // Passed to ffmpeg after the common source settings, so they decide the codecs and can change
  // the size and the sample rate.
  std::vector<std::string> options;
  // The container the automatic search has to settle on, not the one the extension names: the .dv
  // clip is expected from the QuickTime splitter.
  ESplitterType container;
  USHORT width;
  USHORT height;
  double frameRate;
  ULONG sampleRate;
};

// Built once and shared by reference. Tests pick entries by position, 0 for MPEG-1 and 1 for AVI,
// so a new entry belongs at the end.
const std::vector<SFixture>& Fixtures() {
  static const std::vector<SFixture> fixtures = {
      {"MPEG-1", "mpeg1-mp2-160x120.mpg", {"-c:v", "mpeg1video", "-b:v", "400k", "-c:a", "mp2", "-ar", "44100"}, kSplitterMpeg1, 160, 120, 25,
       44100},
      {"AVI", "msmpeg4v2-mp3-160x120.avi", {"-c:v", "msmpeg4v2", "-c:a", "libmp3lame", "-ar", "44100"}, kSplitterAvi, 160, 120, 25, 44100},
      {"WMV", "wmv2-wma-160x120.wmv", {"-c:v", "wmv2", "-c:a", "wmav2", "-ar", "44100"}, kSplitterWindowsMedia, 160, 120, 25, 44100},
      {"DV", "pal-dv.dv", {"-vf", "scale=720:576", "-pix_fmt", "yuv420p", "-c:v", "dvvideo", "-ar", "48000", "-ac", "2", "-f", "dv"},
       kSplitterQuickTime, 720, 576, 25, 48000},
      {"MOV", "mjpeg-pcm-160x120.mov", {"-c:v", "mjpeg", "-c:a", "pcm_s16le", "-ar", "22050"}, kSplitterQuickTime, 160, 120, 25, 22050},
  };
  return fixtures;
}

// The source is one second of 160x120 at 25 frames and a 44100 Hz tone. The DV options scale it to
// 720x576 at 48000 Hz, and the MOV options resample it to 22050 Hz, which is why those rows expect
// other figures.
std::string FixturePath(const SFixture& fixture) {
  return UMediaClips::Clip(fixture.file, "160x120:rate=25", "sample_rate=44100", 1.0, fixture.options);
}

// The first bytes of a good file, and bytes of noise, under names that promise media.
std::string BrokenFile(const char* name) {
  // Static, so the folder and the paths handed out outlast the call.
  static TempFolder folder;
  const std::string path = folder.File(name);
  // Names starting with "cut" get the first 4096 bytes of the AVI clip: a genuine beginning with
  // the rest missing. Overwriting lets the same name be asked for again.
  if (std::string(name).starts_with("cut")) {
    std::filesystem::copy_file(FixturePath(Fixtures()[1]), path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(path, 4096);
  } else {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The noise
    // files thus differ in name alone, which changes the order of the containers tried.
    std::mt19937 noise(7);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 65536; ++i) out.put(static_cast<char>(noise()));
  }
  return path;
}

// Runs the administrator against the real filter modules instead of fakes. They are registered
// before each test, since the graph can create only filters that are known to the system.
class FilePlaybackFixtureTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_EQ(Regsvr(LX_CODECS), 0);
    ASSERT_EQ(Regsvr(LX_FILE_SOURCE), 0);
    ASSERT_EQ(Regsvr(LX_QT_FILTERS), 0);
    ASSERT_EQ(Regsvr(LX_VIDEO_FILTERS), 0);  // the preview's scaler
    // Puts the format library into the application folder of the test environment under the name
    // libwmformat.so.
    std::filesystem::create_symlink(LX_WMFORMAT, mEnvironment.App().File("libwmformat.so"));
  }
};

TEST_F(FilePlaybackFixtureTest, TheProbeReadsEachContainersFigures) {
  for (const SFixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.name);
    const std::string path = FixturePath(fixture);
    ASSERT_FALSE(path.empty()) << "ffmpeg could not write the clip";
    // A new probe for each clip, so that no figure or container can carry over from the one
    // before.
    CFilePlaybackAdministrator probe;
    probe.SetFilePath(path.c_str());
    ASSERT_TRUE(probe.Create());
    EXPECT_EQ(probe.GetSplitterType(), fixture.container);
    EXPECT_TRUE(probe.HasVideo());
    EXPECT_TRUE(probe.HasAudio());
    // Only the presence of a decoder is checked here; which one was chosen is left open.
    EXPECT_NE(probe.GetVideoType(), kVideoNone);
    EXPECT_NE(probe.GetAudioType(), kAudioNone);
    EXPECT_EQ(probe.GetWidth(), fixture.width);
    EXPECT_EQ(probe.GetHeight(), fixture.height);
    EXPECT_NEAR(probe.GetFrameRate(), fixture.frameRate, 0.01);
    EXPECT_EQ(probe.GetSampleRate(), fixture.sampleRate);
    EXPECT_GT(probe.GetChannelCount(), 0);
    // This is the size of the decoded samples, so it is 16 for the compressed formats as well.
    EXPECT_EQ(probe.GetBitsPerSample(), 16);
    // The streams hold whole frames and need not end exactly at one second. At 25 frames a second
    // a frame lasts 0.04 s, so the tolerance covers two of them.
    EXPECT_NEAR(probe.GetDuration(), 1.0, 0.1);
    EXPECT_TRUE(mPrompter.prompts.empty());
  }
}

TEST_F(FilePlaybackFixtureTest, AStreamNotWantedIsLeftOut) {
  const std::string path = FixturePath(Fixtures()[1]);
  CFilePlaybackAdministrator probe;
  probe.SetFilePath(path.c_str());
  // Has to be set before Create, which decides what goes into the graph.
  probe.SetWantAudio(false);
  ASSERT_TRUE(probe.Create());
  EXPECT_TRUE(probe.HasVideo());
  EXPECT_FALSE(probe.HasAudio());
  EXPECT_EQ(probe.GetAudioType(), kAudioNone);
}

TEST_F(FilePlaybackFixtureTest, BrokenFilesFailCleanly) {
  // Covers a true beginning that breaks off, noise under three extensions, and noise without an
  // extension, which takes the default order.
  for (const char* name : {"cut.avi", "noise.mpg", "noise.wmv", "noise.mov", "noise"}) {
    SCOPED_TRACE(name);
    CFilePlaybackAdministrator probe;
    probe.SetFilePath(BrokenFile(name).c_str());
    EXPECT_FALSE(probe.Create());
    // A failed Create must take back the graph it had begun and leave the figures at zero, so a
    // caller does not see half a result.
    EXPECT_EQ(probe.GetGraph(), nullptr);
    EXPECT_FALSE(probe.HasVideo());
    EXPECT_EQ(probe.GetWidth(), 0);
    EXPECT_EQ(probe.GetDuration(), 0);
  }
  CFilePlaybackAdministrator missing;
  // No file of this name is written, so this covers a path that does not exist rather than bad
  // content.
  missing.SetFilePath((mEnvironment.Config().Path() + "gone.avi").c_str());
  EXPECT_FALSE(missing.Create());
  // Checked once at the end, for the broken files and the missing one together: failing to open
  // must not raise a prompt.
  EXPECT_TRUE(mPrompter.prompts.empty());
}

TEST_F(FilePlaybackFixtureTest, TheAdjustedPlayerPreviewsThroughTheScaler) {
  CFileAdjustedPlaybackAdministrator preview;
  preview.SetFilePath(FixturePath(Fixtures()[0]).c_str());
  // The ratio and the scaling are set before Create. A ratio of 16:9 makes the preview 640 / 1.778
  // = 360 high.
  preview.SetOutputAspectRatio(16.0 / 9.0);
  preview.SetScaling(kLetterBox);
  ASSERT_TRUE(preview.Create());
  EXPECT_EQ(preview.GetWidth(), 160);  // the file's figures, not the preview's
  TComRef<IBaseFilter> renderer;
  ASSERT_EQ(preview.GetGraph()->GetGraph()->FindFilterByName(u"Video", renderer.Receive()), S_OK);
  TComRef<IBasicVideo> picture = QueryRef<IBasicVideo>(renderer.Get(), IID_IBasicVideo);
  ASSERT_TRUE(picture);
  // Without a clock the renderer does not wait for the time of a frame, so the clip runs as fast
  // as it is decoded.
  preview.GetGraph()->TurnOffReferenceClock();
  ASSERT_TRUE(preview.Play());
  LONG size = 0;
  // With a null buffer the call just reports the bytes needed. It does not succeed until a picture
  // is there, so messages are pumped until it does.
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return picture->GetCurrentImage(&size, nullptr) == S_OK; }));
  // LONG elements give the buffer the alignment the header needs. The division rounds down and the
  // extra element makes up for it: 41 bytes give 10 + 1 elements, 44 bytes.
  std::vector<LONG> image(static_cast<std::size_t>(size) / sizeof(LONG) + 1);
  ASSERT_EQ(picture->GetCurrentImage(&size, image.data()), S_OK);
  // The image is a packed bitmap, with its header at the front of the buffer.
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
  EXPECT_EQ(header->biWidth, 640);
  EXPECT_EQ(header->biHeight, 360);
}

// A clip played to its end is stopped and rewound: the position it shows is the start again, not
// the end it had rendered, and a play starts there.
TEST_F(FilePlaybackFixtureTest, AClipPlayedToItsEndIsRewoundToTheStart) {
  CDirectShowWindow window;  // hands the graph's completion to it
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  CFilePlaybackAdministrator player;
  player.SetFilePath(FixturePath(Fixtures()[1]).c_str());
  player.SetVideoWindow(&window);
  ASSERT_TRUE(player.Create());
  CDirectShowGraph& graph = *player.GetGraph();
  graph.TurnOffReferenceClock();
  CGraphListener listener;
  graph.AddListener(&listener);
  // Starts at a value that is not expected, so a call that leaves it unset cannot pass for a
  // rewind to 0.
  double position = -1;
  ASSERT_TRUE(player.Play());
  // Waits for both conditions, because the completion message can reach this listener before the
  // player has stopped.
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return listener.Count(kGraphCompleteMessage) > 0 && player.IsStopped(); }));
  ASSERT_TRUE(graph.GetPosition(position));
  EXPECT_EQ(position, 0) << "rewound";
  // Pausing makes the graph ready from its current position without running on, so the position
  // can still be compared with exactly 0.
  ASSERT_TRUE(player.Pause());
  ASSERT_TRUE(graph.GetPosition(position));
  EXPECT_EQ(position, 0) << "paused at the start";
  // The listener is destroyed before the player and its graph, so it must leave the list first.
  graph.RemoveListener(&listener);
}

// Plays a list of files one after another, as fast as the renderers take them.
class CPlaybackLoop final : public CDirectShowLoop {
 public:
  explicit CPlaybackLoop(std::vector<std::string> files) : mFiles(std::move(files)) {}
  // Nothing in this class deletes the object; it is handed to the loop. ProcessItem relies on this
  // exact type in its cast.
  CDirectShowAdministrator* CreateAdministrator() override { return new CFilePlaybackAdministrator; }
  // The index starts at -1, so the first call moves to item 0. With three files the fourth call
  // reaches 3 and returns false, which ends the list.
  bool NextItem() override { return ++mIndex < static_cast<int>(mFiles.size()); }
  bool ProcessItem() override {
    auto* player = static_cast<CFilePlaybackAdministrator*>(GetAdministrator());
    player->SetFilePath(mFiles[static_cast<std::size_t>(mIndex)].c_str());
    // A successful Create keeps the container it found, and a container that is set is the only
    // one tried. Without the reset, MPEG-1 from the first item could be the only one tried for the
    // AVI file.
    player->SetSplitterType(kSplitterAuto);
    // False marks the item as failed; the loop reports it through FailItem and goes on to the
    // next.
    if (!player->Create()) return false;
    player->GetGraph()->TurnOffReferenceClock();
    return player->Play();
  }
  void FailItem() override { failed.push_back(mIndex); }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    // Noted before the base sees the message, because the base may move on to the next item and
    // change mIndex.
    if (message == kGraphCompleteMessage) completed.push_back(mIndex);
    return CDirectShowLoop::ListenToMessage(message, p1, p2);
  }
  void FinishLoop() override { finished = true; }

  std::vector<int> failed;
  std::vector<int> completed;
  bool finished = false;

 private:
  std::vector<std::string> mFiles;
  int mIndex = -1;
};

TEST_F(FilePlaybackFixtureTest, TheRunLoopPlaysAListThroughTheVideoWindowAndSkipsABrokenFile) {
  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  // The broken file stands in the middle, so the list shows both that the loop goes on after a
  // failure and that the window serves a later graph.
  CPlaybackLoop loop({FixturePath(Fixtures()[0]), BrokenFile("noise.mpg"), FixturePath(Fixtures()[1])});
  loop.SetVideoWindow(&window);
  ASSERT_TRUE(loop.Start());
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return loop.finished; }));
  EXPECT_EQ(loop.completed, (std::vector<int>{0, 2}));
  // Item 1 is missing from the completed list and appears here instead, so each item ends up in
  // exactly one of the two.
  EXPECT_EQ(loop.failed, std::vector<int>{1});
  // Once the loop has finished, the window must no longer hold the last graph.
  EXPECT_EQ(window.GetGraph(), nullptr);
}

// MPEG-2 program streams, with MPEG audio and with AC3.
std::string Mpeg2Clip(bool ac3) {
  // The two variants have separate file names, so one does not stand in for the other.
  return UMediaClips::Clip(ac3 ? "ac3.mpg" : "mpeg2.mpg", "160x120:rate=25", "sample_rate=48000", 1.0,
                           {"-c:v", "mpeg2video", "-b:v", "400k", "-c:a", ac3 ? "ac3" : "mp2", "-f", "vob"});
}

TEST_F(FilePlaybackFixtureTest, WithoutThePixelaSplitterTheNextContainerOpensTheMpeg2File) {
  const StSwitch<bool> prompting(CDirectShowFilter::sPromptError, true);  // a missing filter of the system would say so
  CFilePlaybackAdministrator probe;
  probe.SetFilePath(Mpeg2Clip(false).c_str());
  // Made by hand because CreateFileInput is called directly below, without Create to prepare a
  // graph for it.
  ASSERT_TRUE(probe.CreateGraph());
  EXPECT_FALSE(probe.CreateFileInput(kSplitterPixela));
  // The text after the check is evaluated only when it fails, so prompts[0] is not read while the
  // list is empty.
  EXPECT_TRUE(mPrompter.prompts.empty()) << mPrompter.prompts[0].text;
  // The list overload goes through the containers in turn; the first fails as above and the second
  // is kept. The failed attempt must leave the graph usable for it.
  ASSERT_TRUE(probe.CreateFileInput({kSplitterPixela, kSplitterMpeg2}));
  EXPECT_EQ(probe.GetSplitterType(), kSplitterMpeg2);
  EXPECT_TRUE(mPrompter.prompts.empty());
  probe.Release();
}

TEST_F(FilePlaybackFixtureTest, MpegTwoDecodersAreTriedInTheirOrder) {
  for (ESplitterType container : {kSplitterMpeg2, kSplitterMpeg2Demux, kSplitterPixela}) {
    CVideoCandidates video;
    CAudioCandidates audio;
    UInputCandidates::FillVideo(container, video);
    UInputCandidates::FillAudio(container, audio);
    // All three containers are expected to share the same two lists, so the choice of splitter
    // does not change which decoder is preferred.
    EXPECT_EQ(video, (CVideoCandidates{kVideoMpeg2, kVideoMpeg1, kVideoInterVideo})) << container;
    EXPECT_EQ(audio, (CAudioCandidates{kAudioMpeg, kAudioMp3, kAudioInterVideo, kAudioAc3})) << container;
  }
  for (bool ac3 : {false, true}) {
    SCOPED_TRACE(ac3 ? "AC3" : "MPEG audio");
    CFilePlaybackAdministrator probe;
    probe.SetFilePath(Mpeg2Clip(ac3).c_str());
    // Fixes the container, because the automatic order for .mpg would begin with MPEG-1.
    probe.SetSplitterType(kSplitterMpeg2);
    ASSERT_TRUE(probe.Create());
    EXPECT_EQ(probe.GetVideoType(), kVideoMpeg2);
    // The MPEG audio and MP3 decoders refuse AC3; the InterVideo decoder installed here takes
    // it, before the AC3 decoder is reached.
    EXPECT_EQ(probe.GetAudioType(), ac3 ? kAudioInterVideo : kAudioMpeg);
    EXPECT_EQ(probe.GetSampleRate(), 48000u);
  }
}

}  // namespace
