// Conversion graphs of wrappers over the installed filters, on clips that ffmpeg writes at test
// time, read back by ffprobe: AVI and Windows Media inputs into the AVI multiplexer and file
// writer, into the Windows Media writer by a catalogue's profile, and the writers' refusal to
// write over an input.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "GraphEvents.h"
#include "ProbeFigures.h"
#include "ProfileCatalogue.h"
#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "WmvClip.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/AudioDecoderWrappers.h"
#include "mediaruntime/CAviMux.h"
#include "mediaruntime/CFileSourceFilter.h"
#include "mediaruntime/CFileWriter.h"
#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mediaruntime/CWmAsfWriter.h"
#include "mediaruntime/CWmvFileSourceFilter.h"
#include "mediaruntime/MultiplexerWrappers.h"
#include "mediaruntime/TestSourceFilters.h"
#include "mediaruntime/UFilterUtils.h"
#include "win32/CodePage.h"
#include "wmformat/WmFormat.h"

namespace {

// Builds filter graphs from wrappers around installed filters, runs them, and checks what they
// wrote with ffprobe. The fixture owns the graph and the shared wrappers, and its helpers extend
// one chain from file to splitter to decoders to multiplexer and writer, so they must be called in
// that order. Paths and settings go into a wrapper before Create, and its pins are connected after
// it. The tests swap parts of the chain for a Windows Media reader, compressors or other writers.
// Some never run the graph and check only which pins, profiles or refusals come out.
constexpr double kSeconds = 2.0;

// Motion JPEG and MP3 in AVI, at the size of the smallest Windows Media profile with video.
const std::string& AviClip() {
  // Made on the first call and shared by later ones. The 15 pictures a second over 2 s give the 30
  // pictures the tests count, and an empty string means that ffmpeg failed.
  static const std::string clip =
      UMediaClips::Clip("input.avi", "176x144:rate=15", "sample_rate=22050", kSeconds,
                        {"-c:v", "mjpeg", "-q:v", "5", "-c:a", "libmp3lame", "-b:a", "64k", "-ac", "1"});
  return clip;
}

// Read in binary, so that the result can be compared byte for byte. A file that cannot be opened
// gives an empty string, just as an empty one does.
std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConversionTest : public RuntimeTest {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can rely on registered
  // modules, written clips and a created graph.
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_EQ(Regsvr(LX_CODECS), 0);
    ASSERT_EQ(Regsvr(LX_FILE_SOURCE), 0);
    ASSERT_FALSE(AviClip().empty()) << "ffmpeg could not write the clips";
    ASSERT_FALSE(WmvClip().empty());
    ASSERT_TRUE(mGraph.Create());
    mGraph.AddListener(&mListener);
    mWindow.Attach(&mGraph);
  }
  // The graph stops and the window lets go of it while both still exist. The fixture's members are
  // destroyed only after this.
  void TearDown() override {
    mGraph.Stop();
    mWindow.Attach(nullptr);
    RuntimeTest::TearDown();
  }

  // Runs the connected graph as fast as it goes, to its end; whether it completed.
  bool Run() { return RunToTheEnd(mGraph, mListener); }
  // The AVI input and its splitter, connected.
  void SplitAvi() {
    mFile.SetFilePath(AviClip().c_str());
    // The factory returns a plain pointer that the fixture owns from here on. A second call
    // replaces the wrapper of the first, which the profile table test relies on.
    mSplitter.reset(UFilterUtils::CreateSplitter(&mGraph, kSplitterAvi, 0));
    ASSERT_TRUE(mFile.Create() && mSplitter->Create());
    ASSERT_TRUE(mFile.GetOutputPin()->Connect(mSplitter->GetInputPin()));
  }
  // The sound's decoder behind the splitter, connected.
  void DecodeAviAudio() {
    // Needs the splitter from SplitAvi. The decoder type matches the MP3 sound that AviClip asks
    // ffmpeg for.
    mAudioDecoder.reset(UFilterUtils::CreateAudioDecoder(&mGraph, kAudioMp3, 0));
    ASSERT_TRUE(mAudioDecoder->Create());
    ASSERT_TRUE(mSplitter->GetAudioOutPin()->Connect(mAudioDecoder->GetInputPin()));
    mAudioDecoder->Configure();
  }
  // The AVI input, its splitter and both decoders, connected.
  void ReadAvi() {
    SplitAvi();
    DecodeAviAudio();
    mVideoDecoder.reset(UFilterUtils::CreateVideoDecoder(&mGraph, kVideoMjpeg, 0));
    ASSERT_TRUE(mVideoDecoder->Create());
    ASSERT_TRUE(mSplitter->GetVideoOutPin()->Connect(mVideoDecoder->GetInputPin()));
  }
  // The multiplexer and file writer behind both decoders, connected.
  void WriteAvi(const std::string& target) {
    // Both decoders must exist already, made by ReadAvi or by the test itself. With no compressor
    // in between, the file receives the decoders' uncompressed output.
    mMux.reset(UFilterUtils::CreateMultiplexer(&mGraph, kSplitterAvi, 0));
    mWriter.SetFilePath(target.c_str());
    ASSERT_TRUE(mMux->Create() && mWriter.Create());
    ASSERT_TRUE(mVideoDecoder->GetOutputPin()->Connect(mMux->GetVideoInPin()));
    ASSERT_TRUE(mAudioDecoder->GetOutputPin()->Connect(mMux->GetAudioInPin()));
    ASSERT_TRUE(mMux->GetOutputPin()->Connect(mWriter.GetInputPin()));
  }
  // Outputs share the folder of the input clips, so a test's output name must not be that of a
  // clip or of another test's output.
  std::string Output(const char* name) const { return UMediaClips::Folder().File(name); }
  // The clips' 30 pictures and 2 s of sound, uncompressed; `slack` pictures fewer or more.
  static void ExpectDecodedCopy(const std::string& target, int slack) {
    auto video = UMediaCommands::Probe(target, "v:0", true);
    EXPECT_EQ(video["width"], "176");
    EXPECT_EQ(video["height"], "144");
    // The third argument of Probe makes ffprobe count the frames by reading them. A missing figure
    // becomes an empty string, which atof turns into 0, so the check fails. A slack of 1 accepts
    // 29 to 31 pictures, a slack of 0 exactly 30.
    EXPECT_NEAR(std::atof(video["nb_read_frames"].c_str()), 30, slack);
    ExpectSound(target, "pcm_s16le");
  }
  // The clips' 2 s of mono sound at 22,050 Hz, in the codec.
  static void ExpectSound(const std::string& target, const char* codec) {
    auto audio = UMediaCommands::Probe(target, "a:0");
    EXPECT_EQ(audio["codec_name"], codec);
    EXPECT_EQ(audio["sample_rate"], "22050");
    EXPECT_EQ(audio["channels"], "1");
    // MP3 encoders pad the sound to whole frames. At 22,050 Hz a frame is 576 samples, about 26
    // ms, so 0.15 s leaves room for five of them.
    EXPECT_NEAR(Seconds(audio), kSeconds, 0.15);
  }

  // Declared before the wrappers that take its address, so it is constructed before them and
  // destroyed after them.
  CDirectShowGraph mGraph;
  CGraphListener mListener;
  CEventWindow mWindow;
  CFileSourceFilter mFile{&mGraph, "File"};
  std::unique_ptr<CSplitterFilter> mSplitter;
  std::unique_ptr<CVideoDecoderFilter> mVideoDecoder;
  std::unique_ptr<CAudioDecoderFilter> mAudioDecoder;
  std::unique_ptr<CMultiplexerFilter> mMux;
  CFileWriter mWriter{&mGraph, "File Writer"};
};

TEST_F(ConversionTest, AviThroughTheSplitterAndDecodersIntoTheAviMuxAndFileWriter) {
  ReadAvi();
  const std::string target = Output("decoded.avi");
  WriteAvi(target);
  ASSERT_TRUE(Run());
  ExpectDecodedCopy(target, 0);
  // ffprobe gives the average rate as a fraction such as 15/1, which Rate turns into a number.
  EXPECT_NEAR(Rate(UMediaCommands::Probe(target, "v:0")["avg_frame_rate"]), 15, 0.01);
}

TEST_F(ConversionTest, WindowsMediaThroughTheReaderAndDmoDecoders) {
  // The reader stands in for both the file source and the splitter, so mFile and mSplitter stay
  // out of this graph.
  CAsfReader reader(&mGraph, "File");
  reader.SetFilePath(WmvClip().c_str());
  mVideoDecoder.reset(UFilterUtils::CreateVideoDecoder(&mGraph, kVideoWindowsMedia, 0));
  mAudioDecoder.reset(UFilterUtils::CreateAudioDecoder(&mGraph, kAudioWindowsMedia, 0));
  ASSERT_TRUE(reader.Create() && mVideoDecoder->Create() && mAudioDecoder->Create());
  ASSERT_TRUE(reader.GetVideoOutPin()->Connect(mVideoDecoder->GetInputPin()));
  ASSERT_TRUE(reader.GetAudioOutPin()->Connect(mAudioDecoder->GetInputPin()));
  const std::string target = Output("from-wmv.avi");
  WriteAvi(target);
  ASSERT_TRUE(Run());
  ExpectDecodedCopy(target, 1);
}

TEST_F(ConversionTest, WavOutputOfTheDecodedSound) {
  SplitAvi();
  DecodeAviAudio();
  // Only the sound branch is built. The splitter's video pin stays unconnected and the graph must
  // still run to its end.
  std::unique_ptr<CMultiplexerFilter> wav(UFilterUtils::CreateMultiplexer(&mGraph, kSplitterWav, 0));
  const std::string target = Output("sound.wav");
  mWriter.SetFilePath(target.c_str());
  ASSERT_TRUE(wav->Create() && mWriter.Create());
  ASSERT_TRUE(mAudioDecoder->GetOutputPin()->Connect(wav->GetAudioInPin()));
  ASSERT_TRUE(wav->GetOutputPin()->Connect(mWriter.GetInputPin()));
  ASSERT_TRUE(Run());
  ExpectSound(target, "pcm_s16le");
}

TEST_F(ConversionTest, Mp3OutputOfTheClipsOwnFrames) {
  SplitAvi();
  CMp3Mux mp3(&mGraph, "Mp3 Mux");
  CFileSinkFilter sink(&mGraph, "File Writer");
  const std::string target = Output("sound.mp3");
  sink.SetFilePath(target.c_str());
  ASSERT_TRUE(mp3.Create() && sink.Create());
  // The splitter's compressed frames go straight to the multiplexer with no decoder between them,
  // so the sound is copied and not encoded again.
  ASSERT_TRUE(mSplitter->GetAudioOutPin()->Connect(mp3.GetAudioInPin()));
  ASSERT_TRUE(mp3.GetOutputPin()->Connect(sink.GetInputPin()));
  ASSERT_TRUE(Run());
  ExpectSound(target, "mp3");
}

TEST_F(ConversionTest, Mp3MuxTakesMpegAudioOnly) {
  SplitAvi();
  DecodeAviAudio();
  CMp3Mux mp3(&mGraph, "Mp3 Mux");
  ASSERT_TRUE(mp3.Create());
  // The decoder puts out PCM, so the connection itself must fail. Nothing is run or written.
  EXPECT_FALSE(mAudioDecoder->GetOutputPin()->Connect(mp3.GetAudioInPin()));
}

TEST_F(ConversionTest, InstalledCompressorsByNameIntoTheAviMux) {
  ReadAvi();
  // Compressors are chosen by their display names, unlike the decoders, which are chosen by a type
  // constant.
  std::unique_ptr<CVideoCompressorFilter> video(UFilterUtils::CreateVideoEncoder(&mGraph, "MJPEG Compressor", 0));
  std::unique_ptr<CAudioCompressorFilter> audio(UFilterUtils::CreateAudioEncoder(&mGraph, "MPEG Layer-3", 0));
  video->SetQuality(90);
  ASSERT_TRUE(video->Create() && audio->Create());
  // Asked after Create, as in the DV test below, which expects the opposite answer from the DV
  // encoder.
  EXPECT_FALSE(video->IsDv());
  ASSERT_TRUE(mVideoDecoder->GetOutputPin()->Connect(video->GetInputPin()));
  ASSERT_TRUE(mAudioDecoder->GetOutputPin()->Connect(audio->GetInputPin()));
  mMux.reset(UFilterUtils::CreateMultiplexer(&mGraph, kSplitterAvi, 0));
  const std::string target = Output("compressed.avi");
  mWriter.SetFilePath(target.c_str());
  ASSERT_TRUE(mMux->Create() && mWriter.Create());
  ASSERT_TRUE(video->GetOutputPin()->Connect(mMux->GetVideoInPin()));
  ASSERT_TRUE(audio->GetOutputPin()->Connect(mMux->GetAudioInPin()));
  ASSERT_TRUE(mMux->GetOutputPin()->Connect(mWriter.GetInputPin()));
  ASSERT_TRUE(Run());
  auto picture = UMediaCommands::Probe(target, "v:0", true);
  EXPECT_EQ(picture["codec_name"], "mjpeg");
  EXPECT_EQ(picture["width"], "176");
  EXPECT_EQ(picture["nb_read_frames"], "30");
  ExpectSound(target, "mp3");
}

TEST_F(ConversionTest, Mp3OutputOfTheInstalledCompressor) {
  SplitAvi();
  DecodeAviAudio();
  std::unique_ptr<CAudioCompressorFilter> audio(UFilterUtils::CreateAudioEncoder(&mGraph, "MPEG Layer-3", 0));
  CMp3Mux mp3(&mGraph, "Mp3 Mux");
  CFileSinkFilter sink(&mGraph, "File Writer");
  const std::string target = Output("compressed.mp3");
  sink.SetFilePath(target.c_str());
  ASSERT_TRUE(audio->Create() && mp3.Create() && sink.Create());
  ASSERT_TRUE(mAudioDecoder->GetOutputPin()->Connect(audio->GetInputPin()));
  // The same multiplexer that refuses the decoder's PCM accepts this sound once the compressor has
  // turned it into MP3.
  ASSERT_TRUE(audio->GetOutputPin()->Connect(mp3.GetAudioInPin()));
  ASSERT_TRUE(mp3.GetOutputPin()->Connect(sink.GetInputPin()));
  ASSERT_TRUE(Run());
  ExpectSound(target, "mp3");
}

TEST_F(ConversionTest, InstalledDvEncoderSaysSoOnceCreated) {
  std::unique_ptr<CVideoCompressorFilter> dv(UFilterUtils::CreateVideoEncoder(&mGraph, "DV Video Encoder", 0));
  dv->SetFrameRate(25);
  ASSERT_TRUE(dv->Create());
  EXPECT_TRUE(dv->IsDv());
  CVideoTestFilter test(&mGraph, "Video Test");
  ASSERT_TRUE(test.Create());
  EXPECT_TRUE(test.SetTestMode(1));
}

// The major type of the first type a pin offers.
GUID MajorOf(CFilterPin* pin) {
  // Starting from GUID_NULL means that a pin which offers no type matches neither audio nor video
  // in the checks below.
  GUID major = GUID_NULL, sub = GUID_NULL, format = GUID_NULL;
  pin->GetTypes(major, sub, format);
  return major;
}

TEST_F(ConversionTest, WindowsMediaSourceTakesItsPinsInFileOrderTheReaderByType) {
  CWmvFileSourceFilter source(&mGraph, "Source");
  CAsfReader reader(&mGraph, "Reader");
  source.SetFilePath(WmvClip().c_str());
  reader.SetFilePath(WmvClip().c_str());
  ASSERT_TRUE(source.Create() && reader.Create());
  // The clip's first stream is its audio.
  EXPECT_EQ(MajorOf(source.GetVideoOutPin()), MEDIATYPE_Audio);
  EXPECT_EQ(MajorOf(source.GetAudioOutPin()), MEDIATYPE_Video);
  EXPECT_EQ(MajorOf(reader.GetVideoOutPin()), MEDIATYPE_Video);
  EXPECT_EQ(MajorOf(reader.GetAudioOutPin()), MEDIATYPE_Audio);
  // A file the reader cannot load leaves nothing.
  CAsfReader broken(&mGraph, "Broken");
  broken.SetFilePath(AviClip().c_str());
  EXPECT_FALSE(broken.Create());
  EXPECT_EQ(broken.GetFilter(), nullptr);
}

// This profile's picture size is that of the clip, 176x144, so the decoded pictures can enter the
// writer without a scaler.
constexpr char kWithAudio[] = "Version 8: Video for dial-up modems, 176x144 (56 Kbps)";
constexpr char kVideoOnly[] = "Version 8: Video only for dial-up modems, 160x120 (22 Kbps)";

TEST_F(ConversionTest, WindowsMediaWriterTakesTheCataloguesProfile) {
  // The writer is never handed this catalogue, yet its questions show up in the record. It reaches
  // the catalogue through CMediaCatalogue, whose current instance the last part of the close match
  // test takes away.
  CProfileCatalogue catalogue;
  ASSERT_EQ(catalogue.GetProfile(0, kWithAudio) != nullptr, true) << "no such system profile";
  // The check above is itself recorded as a question, so the record is emptied before the writer's
  // own questions are compared.
  catalogue.asked.clear();
  const struct {
    const char* profile;  // "" : the close match
    bool wantAudio;
    const char* asked;
    bool audioWritten;
  } table[] = {
      {kWithAudio, true, "GetProfile(0,Version 8: Video for dial-up modems, 176x144 (56 Kbps))", true},
      // Without audio the named profile is written without its audio stream.
      {kWithAudio, false, "GetProfile(0,Version 8: Video for dial-up modems, 176x144 (56 Kbps))", false},
  };
  // Both rounds use the same graph and the same mFile, so each must leave the graph empty for the
  // next one.
  for (const auto& c : table) {
    SCOPED_TRACE(c.wantAudio);
    catalogue.asked.clear();
    // Event codes left from the first round could make the second look complete before it has run.
    mListener.codes.clear();
    ReadAvi();
    const std::string target = Output(c.wantAudio ? "both.wmv" : "video.wmv");
    CWmAsfWriter writer(&mGraph, "WMV Writer");
    writer.SetFilePath(target.c_str());
    writer.SetProfileName(c.profile);
    writer.SetWantAudio(c.wantAudio);
    ASSERT_TRUE(writer.Create());
    // The profile is looked up during Create, so its name and the wish for audio must be set
    // before that.
    EXPECT_EQ(catalogue.asked, c.asked);
    ASSERT_TRUE(mVideoDecoder->GetOutputPin()->Connect(writer.GetVideoInPin()));
    // Without wanted audio the writer has no audio input to connect to, so this Connect is
    // expected to fail.
    EXPECT_EQ(mAudioDecoder->GetOutputPin()->Connect(writer.GetAudioInPin()), c.audioWritten);
    // The audio decoder now leads nowhere. Cutting it off from the splitter keeps sound from being
    // sent into a branch without an end.
    if (!c.audioWritten) mSplitter->GetAudioOutPin()->Disconnect();
    ASSERT_TRUE(Run());
    mGraph.Stop();
    auto video = UMediaCommands::Probe(target, "v:0", true);
    EXPECT_EQ(video["codec_name"], "wmv2");
    EXPECT_EQ(video["width"], "176");
    EXPECT_NEAR(std::atof(video["nb_read_frames"].c_str()), 30, 1);
    // Without an audio stream ffprobe reports no codec_name, so counting the key tells whether the
    // stream exists.
    EXPECT_EQ(UMediaCommands::Probe(target, "a:0").count("codec_name"), c.audioWritten ? 1u : 0u);
    writer.Release();
    // Takes the filters out before ReadAvi creates the next set. The splitter and decoder wrappers
    // are replaced there, but mFile is the same object and is created again.
    for (CDirectShowFilter* filter : std::initializer_list<CDirectShowFilter*>{&mFile, mSplitter.get(), mVideoDecoder.get(), mAudioDecoder.get()})
      filter->Release();
  }
}

TEST_F(ConversionTest, WindowsMediaCatalogueGivesTheWriterAVideoOnlyCopyOfItsProfile) {
  // Puts the profile library into the application folder under this name before the catalogue is
  // asked for a profile.
  std::filesystem::create_symlink(LX_WMFORMAT, mEnvironment.App().File("libwmformat.so"));
  CNoCompressorProbes probes;  // the writer needs the profiles only
  CWindowsMediaSystem catalogue(probes);
  ASSERT_NE(catalogue.GetProfile(8, kWithAudio), nullptr);
  ReadAvi();
  const std::string target = Output("catalogue.wmv");
  CWmAsfWriter writer(&mGraph, "WMV Writer");
  writer.SetFilePath(target.c_str());
  writer.SetProfileName(kWithAudio);
  writer.SetWantAudio(false);
  ASSERT_TRUE(writer.Create());
  // The wrapper still returns an input pin object, but no real pin stands behind it.
  EXPECT_EQ(writer.GetAudioInPin()->GetPin(), nullptr);
  ASSERT_TRUE(mVideoDecoder->GetOutputPin()->Connect(writer.GetVideoInPin()));
  mSplitter->GetAudioOutPin()->Disconnect();
  ASSERT_TRUE(Run());
  mGraph.Stop();
  writer.Release();
  auto video = UMediaCommands::Probe(target, "v:0", true);
  EXPECT_EQ(video["codec_name"], "wmv2");
  EXPECT_EQ(video["width"], "176");
  EXPECT_EQ(video["height"], "144");
  EXPECT_NEAR(std::atof(video["nb_read_frames"].c_str()), 30, 1);
  EXPECT_EQ(UMediaCommands::Probe(target, "a:0").count("codec_name"), 0u);
  // The catalogue's profile keeps its audio stream.
  DWORD streams = 0;
  catalogue.GetProfile(8, kWithAudio)->GetProfile()->GetStreamCount(&streams);
  // The file above holds only video while this profile still counts two streams, so the audio was
  // dropped from a copy. A failed count would leave 0 and fail here.
  EXPECT_EQ(streams, 2u);
}

TEST_F(ConversionTest, WindowsMediaWriterWithoutANameAsksForTheCloseMatch) {
  CProfileCatalogue catalogue;
  CWmAsfWriter writer(&mGraph, "WMV Writer");
  writer.SetFilePath(Output("close.wmv").c_str());
  writer.SetWantAudio(false);
  EXPECT_FALSE(writer.Create());  // the catalogue has no close match
  EXPECT_EQ(catalogue.asked, "FindCloseMatch(0,65536,1,0)");
  // A missing profile fails silently, whereas a refusal to write over an input prompts the user.
  EXPECT_TRUE(mPrompter.prompts.empty());
  catalogue.closeMatch = kVideoOnly;
  catalogue.asked.clear();
  // The same wrapper is used again. It is released after the failed attempt, then asks the same
  // question and now gets the video-only profile.
  writer.Release();
  ASSERT_TRUE(writer.Create());
  EXPECT_EQ(catalogue.asked, "FindCloseMatch(0,65536,1,0)");
  EXPECT_NE(writer.GetVideoInPin()->GetPin(), nullptr);
  EXPECT_EQ(writer.GetAudioInPin()->GetPin(), nullptr);
  // No catalogue at all: no profile.
  CMediaCatalogue* const previous = CMediaCatalogue::Set(nullptr);
  CWmAsfWriter alone(&mGraph, "WMV Writer");
  alone.SetFilePath(Output("alone.wmv").c_str());
  EXPECT_FALSE(alone.Create());
  CMediaCatalogue::Set(previous);
}

TEST_F(ConversionTest, WritersNeverWriteOverTheInputUnderAnyName) {
  // The input under other names: the folder of it spelt otherwise, a symbolic and a hard link.
  const TempFolder& folder = UMediaClips::Folder();
  const std::string input = folder.File("protected.avi");
  // The temporary stream is closed at the end of this statement, so the next line reads the
  // complete copy.
  std::ofstream(input, std::ios::binary) << Bytes(AviClip());
  const std::string original = Bytes(input);
  const std::string hardLink = folder.File("hard.avi");
  const std::string symbolicLink = folder.File("symbolic.avi");
  // Links left by an earlier run would make link and symlink fail. There may be none, so the
  // results are ignored.
  unlink(hardLink.c_str());
  unlink(symbolicLink.c_str());
  ASSERT_EQ(link(input.c_str(), hardLink.c_str()), 0);
  ASSERT_EQ(symlink(input.c_str(), symbolicLink.c_str()), 0);
  // Takes the last two path parts. For /tmp/clips/protected.avi the last slash is at 10 and the
  // one before it at 4, giving /clips/protected.avi. Appended to the folder's parent it leads back
  // to the same file by a detour.
  const std::string base = input.substr(input.rfind('/', input.rfind('/') - 1));  // "/<folder>/protected.avi"
  const std::string targets[] = {input, folder.File("./protected.avi"), folder.File("/protected.avi"),
                                 folder.File("..") + base, hardLink, symbolicLink};

  // The source must be created before any writer tries, because it makes the file an input of this
  // graph. As it was given the hard link, even the file's plain path differs from the name the
  // source knows, so comparing path strings would not be enough.
  mFile.SetFilePath(hardLink.c_str());  // the source reads the file through its link
  ASSERT_TRUE(mFile.Create());
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    // The three writers share the base class CFileSinkFilter, so six targets give 18 attempts,
    // each of which must be refused.
    for (int kind = 0; kind < 3; ++kind) {
      mPrompter.prompts.clear();
      std::unique_ptr<CFileSinkFilter> writer;
      if (kind == 0) writer = std::make_unique<CFileWriter>(&mGraph, "File Writer");
      if (kind == 1) writer = std::make_unique<CFileSinkFilter>(&mGraph, "File Writer");
      if (kind == 2) writer = std::make_unique<CWmAsfWriter>(&mGraph, "WMV Writer");
      writer->SetFilePath(target.c_str());
      EXPECT_FALSE(writer->Create());
      EXPECT_EQ(writer->GetFilter(), nullptr);
      ASSERT_EQ(mPrompter.prompts.size(), 1u);
      // The message names the target as it was given, not the input it leads to.
      EXPECT_EQ(mPrompter.prompts[0].text, "Cannot write " + target + ": it is an input of this conversion.");
    }
  }
  EXPECT_EQ(Bytes(input), original);
  struct stat status {};
  ASSERT_EQ(stat(input.c_str(), &status), 0);
  // The file and its hard link still share one inode. Had a writer deleted either name and made a
  // new file there, the count would have dropped to 1 even with equal contents. The symbolic link
  // does not count.
  EXPECT_EQ(status.st_nlink, 2u);

  // Another file in the same folder is written as usual, and an older file there replaced.
  const std::string other = folder.File("other.avi");
  std::ofstream(other) << "an older conversion";
  mWriter.SetFilePath(other.c_str());
  EXPECT_TRUE(mWriter.Create());
  // Create removes the older file at once, and as the graph never runs, no new one takes its
  // place. A nonzero result from access means that the file is gone.
  EXPECT_NE(access(other.c_str(), F_OK), 0);
}

}  // namespace
