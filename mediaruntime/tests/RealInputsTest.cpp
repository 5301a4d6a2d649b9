// Files of the kinds users bring, each written by ffmpeg at test time and converted as the program
// converts them: the file probe fills the list item, the run loop converts it through the window
// core's pump, to AVI (MPEG-4 and MP3 at the input's size and rate) and to Windows Media by a
// profile. Each row must complete, and its output, read back by ffprobe, must keep every picture
// and each stream's start and end. Where a row has a flash and a beep at one time, the flash must
// be on the output's picture next to its time and the beep at its time within a frame of sound.
// What the output's codecs themselves do to those times (a decoder's delay, a container that moves
// everything by its sound's delay) is read from a file that ffmpeg writes with the same codecs.
//
// Rows are fixtures of their own: each test program writes only its row's file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ConversionList.h"
#include "ProbeFigures.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "testsupport/Deadlines.h"

namespace {

// The pictures and the sound of every row: small, few and slow, so the table runs quickly.
constexpr const char* kSize = "160x120";
constexpr int kFrameRate = 25;
constexpr int kSampleRate = 44100;
// A flash lasts this long (several pictures at any output rate); a beep as long.
constexpr double kMarkLength = 0.2;
constexpr const char* kProfile = "Version 8: Video for dial-up modems, 176x144 (56 Kbps)";

// Where a stream lies, in seconds on the file's time line (the container's start is 0).
struct SSpan {
  double start = 0, end = 0;
};

// One input file: its name (which says what it holds), how ffmpeg writes it, whether it has a
// flash and a beep at one time, and whether its pictures are shown at 4:3 (whatever their pixels).
struct SRealInput {
  const char* name;
  std::vector<std::string> write;  // ffmpeg's arguments between its options and the file
  bool marked = false;
  bool fourByThree = false;
};

// Moving pictures of `size` at `rate` over `seconds`, white from `flash` for kMarkLength.
std::string Pictures(double seconds, std::optional<double> flash, const std::string& size = kSize,
                     int rate = kFrameRate) {
  std::ostringstream text;
  text << "testsrc2=size=" << size << ":rate=" << rate << ":duration=" << seconds;
  if (flash)
    text << ",drawbox=color=white:thickness=fill:enable='between(t," << *flash << "," << *flash + kMarkLength - 0.01
         << ")'";
  return text.str();
}

// A quiet tone over `seconds`, loud from `beep` (on the sound's own clock) for kMarkLength.
std::string Sound(double seconds, std::optional<double> beep, int rate = kSampleRate) {
  std::ostringstream text;
  text << "aevalsrc=exprs='0.1*sin(2*PI*440*t)";
  if (beep) text << "+0.8*sin(2*PI*1000*t)*between(t," << *beep << "," << *beep + kMarkLength << ")";
  text << "':sample_rate=" << rate << ":duration=" << seconds;
  return text.str();
}

// Both sources as ffmpeg's inputs, the sound delayed by `soundDelay` seconds; then `more`.
std::vector<std::string> Write(const std::string& pictures, const std::string& sound,
                               const std::vector<std::string>& more, double soundDelay = 0) {
  std::vector<std::string> words{"-f", "lavfi", "-i", pictures};
  if (soundDelay > 0) words.insert(words.end(), {"-itsoffset", std::to_string(soundDelay)});
  words.insert(words.end(), {"-f", "lavfi", "-i", sound});
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

std::vector<std::string> Join(std::vector<std::string> words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// Without the shift of every stream that the MP3 encoder's delay would bring, the pictures of an
// AVI keep their times.
const std::vector<std::string> kAviCodecs{
    "-c:v", "mpeg4", "-c:a", "libmp3lame", "-b:a", "64k", "-avoid_negative_ts", "disabled"};
const std::vector<std::string> kMpegCodecs{"-c:v", "mpeg1video", "-c:a", "mp2", "-b:a", "128k", "-f", "mpeg"};
const std::vector<std::string> kWindowsMediaCodecs{"-c:v", "wmv2", "-c:a", "wmav2", "-b:a", "64k"};

// An AVI whose pictures last `video` seconds and whose sound lasts `audio`, marked at 1 s.
SRealInput Lengths(const char* name, double video, double audio) {
  return {name, Write(Pictures(video, 1.0), Sound(audio, 1.0), kAviCodecs), true};
}

const SRealInput kRealInputs[] = {
    Lengths("same-lengths.avi", 4, 4),
    Lengths("sound-3s-longer.avi", 2, 5),
    Lengths("sound-8s-longer.avi", 2, 10),
    Lengths("sound-15s-longer.avi", 2, 17),
    Lengths("pictures-3s-longer.avi", 5, 2),
    Lengths("pictures-8s-longer.avi", 10, 2),
    Lengths("pictures-15s-longer.avi", 17, 2),
    // No sound from 3 s to 13 s (a recording paused), in an MPEG-1 system stream.
    {"sound-paused-10s.mpg",
     Write(Pictures(16, 14.0), Sound(16, 14.0), Join({"-af", "aselect='not(between(t,3,13))'"}, kMpegCodecs)), true},
    // No pictures from 3 s to 13 s (a screen recording of a still), in Windows Media.
    {"pictures-paused-10s.wmv",
     Write(Pictures(16, 14.0), Sound(16, 14.0),
           Join({"-vf", "select='not(between(t,3,13))'", "-fps_mode", "passthrough"}, kWindowsMediaCodecs)),
     true},
    {"sound-half-a-second-late.mpg", Write(Pictures(4, 2.0), Sound(3.5, 1.5), kMpegCodecs, 0.5), true},
    // All 10 s of the sound, from 5 s to 15 s, after 10 s of pictures.
    {"sound-5s-late.mp4", Write(Pictures(10, 7.0), Sound(10, 2.0), {"-c:v", "mpeg4", "-c:a", "aac"}, 5), true},
    // DVD-style program streams under both of their usual names.
    {"mpeg2-program.mpg",
     Write(Pictures(2, 1.0, "352x288"), Sound(2, 1.0), {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "vob"}), true},
    // (Without a flash: its white pictures are so small that ffmpeg packs several in one packet
    // of one time, and reading them back it disagrees with itself on their times.)
    {"mpeg2-ac3.vob",
     Write(Pictures(2, std::nullopt, "352x288"), Sound(2, 1.0, 48000), {"-c:v", "mpeg2video", "-c:a", "ac3", "-f", "vob"})},
    // Uncompressed pictures, with sound and without.
    {"rgb24-pcm.avi", Write(Pictures(2, 1.0), Sound(2, 1.0), {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le"}),
     true},
    {"rgb24.avi", Write(Pictures(2, 1.0), Sound(2, 1.0), {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-an"})},
    {"rgb32-pcm.avi", Write(Pictures(2, 1.0), Sound(2, 1.0), {"-c:v", "rawvideo", "-pix_fmt", "bgra", "-c:a", "pcm_s16le"}),
     true},
    {"rgb32.avi", Write(Pictures(2, 1.0), Sound(2, 1.0), {"-c:v", "rawvideo", "-pix_fmt", "bgra", "-an"})},
    // PAL DV: 720 x 576 pixels shown at 4:3, not at their 1.25.
    {"pal-dv-4x3.avi",
     Write(Pictures(2, 1.0, "720x576"), Sound(2, 1.0, 48000),
           {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-aspect", "4:3", "-c:a", "pcm_s16le"}),
     true, true},
};

// What a conversion writes: the list's output settings, the same codecs written by ffmpeg from a
// flash and a beep at kReferenceMark (which shows where the codecs, read back, put them), a codec
// frame of its sound, its pictures' rate and the name of the output files.
struct SOutput {
  const char* name;
  void (*configure)(CVideoType& type);
  std::vector<std::string> reference;
  double audioFrame;  // seconds
  double frameRate;   // 0: the input's
  const char* extension;
};

constexpr double kReferenceMark = 1.0;

void ToAvi(CVideoType& type) {
  type.SetSplitterType(kSplitterAvi);
  type.GetVideoCodec().SetDisplayName("Xvid MPEG-4 Codec");
  type.GetAudioCodec().SetDisplayName("MPEG Layer-3");
  type.GetAudioCodec().SetSampleRate(kSampleRate);
  type.GetAudioCodec().SetBitrate(64000);
  type.GetVideoOutput().SetKeepSize(true);
  type.GetVideoOutput().SetKeepFrameRate(true);
}

void ToWindowsMedia(CVideoType& type) {
  type.SetSplitterType(kSplitterWindowsMedia);
  type.GetWmCodec().SetProfile(kProfile);
  type.GetVideoOutput().SetAspectRatio(4.0 / 3.0);
}

const SOutput kOutputs[] = {
    {"AVI", ToAvi, Write(Pictures(2, kReferenceMark), Sound(2, kReferenceMark), kAviCodecs), 1152.0 / kSampleRate, 0,
     ".avi"},
    // The profile's pictures and sound: 176 x 144 at 15 a second, 16 kHz mono.
    {"Windows Media", ToWindowsMedia,
     Write(Pictures(2, kReferenceMark, "176x144", 15), Sound(2, kReferenceMark, 16000),
           Join(kWindowsMediaCodecs, {"-ac", "1", "-b:a", "24k"})),
     512.0 / 16000, 15, ".wmv"},
};

// ---- reading a file back ----

double Field(const std::string& text) { return text.empty() || text == "N/A" ? 0 : std::stod(text); }

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

double ContainerStart(const std::string& file) {
  const std::vector<std::string> lines = UMediaCommands::ProbeLines(file, {"-show_entries", "format=start_time"});
  return lines.empty() ? 0 : Field(lines[0]);
}

// A stream's packets: their span on the file's time line, from the first start to the last end, and
// how many hold data. A packet without a time follows the one before (MPEG program streams leave
// out the times of small pictures), one without a duration lasts `unknown`.
struct SPackets {
  SSpan span{-1, -1};
  int filled = 0;
};

SPackets Packets(const std::string& file, const char* selector, double unknown) {
  SPackets packets;
  const double origin = ContainerStart(file);
  std::optional<double> last;  // the end of the packet before
  for (const std::string& line : UMediaCommands::ProbeLines(
           file, {"-select_streams", selector, "-show_entries", "packet=pts_time,dts_time,duration_time,size"})) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() < 4) continue;
    const double start = fields[0] != "N/A" ? Field(fields[0]) - origin : last ? *last : Field(fields[1]) - origin;
    const double end = start + (fields[2] == "N/A" ? unknown : Field(fields[2]));
    packets.span =
        last ? SSpan{std::min(packets.span.start, start), std::max(packets.span.end, end)} : SSpan{start, end};
    packets.filled += Field(fields[3]) > 0;
    last = end;
  }
  return packets;
}

// When the first bright picture is shown, on the file's time line.
std::optional<double> FlashTime(const std::string& file) {
  const double origin = ContainerStart(file);
  for (const std::string& line : UMediaCommands::ProbeLines(
           "movie=" + file + ",signalstats",
           {"-f", "lavfi", "-show_entries", "frame=pts_time:frame_tags=lavfi.signalstats.YAVG"})) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() == 2 && Field(fields[1]) > 180) return Field(fields[0]) - origin;
  }
  return std::nullopt;
}

// The sound as a player gives it: each decoded frame at its time from time 0 on, in mono.
struct SPlayedSound {
  std::string samples;  // 16-bit
  double rate = 0;
  double origin = 0;  // the container's start

  // Where it ends on the file's time line; -1 without sound.
  double End() const { return rate > 0 ? samples.size() / 2 / rate - origin : -1; }
  // When the first loud sample sounds, on the file's time line.
  std::optional<double> Beep() const {
    for (std::size_t at = 0; rate > 0 && at + 1 < samples.size(); at += 2) {
      std::int16_t sample = 0;
      std::memcpy(&sample, samples.data() + at, sizeof sample);
      if (std::abs(sample) > 0.45 * 32768) return at / 2 / rate - origin;
    }
    return std::nullopt;
  }
};

SPlayedSound Played(const std::string& file) {
  SPlayedSound sound;
  sound.rate = Number(UMediaCommands::Probe(file, "a:0"), "sample_rate");
  sound.origin = ContainerStart(file);
  if (sound.rate > 0 && UMediaCommands::Run({"ffmpeg", "-v", "error", "-copyts", "-i", file, "-map", "0:a:0", "-af",
                                              "aresample=async=1:first_pts=0", "-ac", "1", "-f", "s16le", "-"},
                                             &sound.samples) != 0)
    sound.rate = 0;
  return sound;
}

struct SMarks {
  double flash = -1, beep = -1;
};

std::optional<SMarks> Marks(const std::string& file) {
  const std::optional<double> flash = FlashTime(file), beep = Played(file).Beep();
  if (!flash || !beep) return std::nullopt;
  return SMarks{*flash, *beep};
}

// ---- the table ----

void PrintTo(const SRealInput& input, std::ostream* out) { *out << input.name; }

std::string RowName(const testing::TestParamInfo<SRealInput>& info) { return UMediaClips::TestName(info.param.name); }

// Conversions of files as the program makes them, with the installed filters.
class RealInputsFixture : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS, LX_QT_FILTERS})
      ASSERT_EQ(Regsvr(module), 0) << module;
    std::filesystem::create_symlink(LX_WMFORMAT, mEnvironment.App().File("libwmformat.so"));
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
    mCatalogue.emplace();
  }

  // The file that ffmpeg writes with `words`, once per test program; empty when it cannot.
  static std::string Fixture(const std::string& name, const std::vector<std::string>& words) {
    const std::string path = UMediaClips::Folder().File(name);
    if (UMediaClips::Folder().Exists(name)) return path;
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-y", "-v", "error"};
    command.insert(command.end(), words.begin(), words.end());
    command.push_back(path);
    return UMediaCommands::Run(command) == 0 ? path : "";
  }

  // Converts the files as one list with `output`'s settings; the list's run, ended.
  std::unique_ptr<CListRun> Convert(const std::vector<std::string>& files, const SOutput& output, CVideoBatch& batch) {
    output.configure(batch.GetVideoType());
    for (const std::string& file : files) {
      auto* item = new CAudioReader;
      item->GetInputFile().SetFilePath(file.c_str());
      EXPECT_TRUE(ProbeItem(*item)) << file;
      const std::string name = std::filesystem::path(file).stem().string() + output.extension;
      item->GetOutputFile().SetFilePath(name.c_str());
      batch.AddFile(item);
    }
    auto run = std::make_unique<CListRun>(batch, mOutput.Path());
    run->SetVideoWindow(&mWindow);
    run->Start();
    EXPECT_TRUE(PumpUntil([&] { return run->finished; })) << "the list did not finish";
    return run;
  }

  std::string Output(const std::string& input, const SOutput& output) const {
    return mOutput.File(std::filesystem::path(input).stem().string() + output.extension);
  }

  CDirectShowWindow mWindow;
  TempFolder mOutput;
  std::optional<StProfileCatalogue> mCatalogue;  // once the Windows Media runtime is in place
};

class RealInputsTest : public RealInputsFixture, public testing::WithParamInterface<SRealInput> {};

TEST_P(RealInputsTest, ConvertsToBothOutputsKeepingEveryStreamInPlace) {
  const SRealInput& input = GetParam();
  const std::string file = Fixture(input.name, input.write);
  ASSERT_FALSE(file.empty()) << "ffmpeg could not write " << input.name;
  const double inputRate = Rate(UMediaCommands::Probe(file, "v:0"));
  const SPackets pictures = Packets(file, "v:0", 1 / inputRate);
  const double soundStart = Packets(file, "a:0", 0).span.start, soundEnd = Played(file).End();
  for (const SOutput& output : kOutputs) {
    SCOPED_TRACE(output.name);
    CVideoBatch batch;
    const std::unique_ptr<CListRun> run = Convert({file}, output, batch);
    ASSERT_EQ(run->done, std::vector<int>{0});
    const std::string written = Output(file, output);
    const std::optional<SMarks> reference =
        Marks(Fixture(std::string("reference") + output.extension, output.reference));
    ASSERT_TRUE(reference.has_value()) << "the reference has no mark";
    // Where the output's codecs, read back, put pictures and sound: Windows Media moves the whole
    // file by its sound's delay, an MP3 decoder in AVI plays late by its delay.
    const SMarks delay{reference->flash - kReferenceMark, reference->beep - kReferenceMark};

    // Every picture, at the output's rate, from their start to their end.
    // (ffprobe's average rate of a Windows Media file is a guess that a dropped picture spoils)
    const double rate = output.frameRate > 0 ? output.frameRate : inputRate, frame = 1 / rate;
    if (output.frameRate == 0) {
      EXPECT_NEAR(Rate(UMediaCommands::Probe(written, "v:0")), inputRate, 0.01);
    }
    const SPackets outPictures = Packets(written, "v:0", frame);
    EXPECT_GE(outPictures.filled, static_cast<int>(pictures.filled * rate / inputRate));
    EXPECT_NEAR(outPictures.span.end - delay.flash, pictures.span.end, frame + 1e-3);
    EXPECT_LE(outPictures.span.start - delay.flash, pictures.span.start + frame + 1e-3);
    if (input.fourByThree) {
      EXPECT_NEAR(batch.GetFile(0)->GetVideoInput().GetVideoInfo().GetAspectRatio(), 4.0 / 3.0, 1e-3)
          << "the probe reads the stream's aspect, not its pixels'";
      const Probe video = UMediaCommands::Probe(written, "v:0");
      ExpectLetterboxed(written, 4.0 / 3.0, 4.0 / 3.0, static_cast<int>(Number(video, "width")),
                        static_cast<int>(Number(video, "height")));  // the whole frame: no bars
    }
    // The sound from its start (or before) to its end as it plays; an encoder adds up to a frame of
    // delay and fills up its last frame. No sound comes of none.
    const double outSoundEnd = Played(written).End();
    if (soundEnd < 0) {
      EXPECT_LT(outSoundEnd, 0) << "sound out of none";
      continue;
    }
    EXPECT_LE(Packets(written, "a:0", 0).span.start - delay.flash, soundStart + output.audioFrame);
    EXPECT_GE(outSoundEnd - delay.flash, soundEnd - output.audioFrame);
    EXPECT_LE(outSoundEnd - delay.flash, soundEnd + 2 * output.audioFrame);

    if (!input.marked) continue;
    const std::optional<SMarks> in = Marks(file), out = Marks(written);
    ASSERT_TRUE(in.has_value()) << "the input has no mark";
    ASSERT_TRUE(out.has_value()) << "the output lost its mark";
    // The flash on a picture of the output's rate next to its time, the beep at its time within a
    // frame of sound: so the sound stays at its picture.
    EXPECT_LT(std::abs(out->flash - delay.flash - in->flash), frame);
    EXPECT_NEAR(out->beep - delay.beep, in->beep, output.audioFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RealInputsTest, testing::ValuesIn(kRealInputs), RowName);

// Our own AVI with MP3 reads back with the sound's length through ffprobe, through a stream copy
// into Matroska and through our own splitter, and converts again.
TEST_F(RealInputsFixture, OurOwnAviReadsBackAlikeEverywhereAndConvertsAgain) {
  const SOutput& avi = kOutputs[0];
  const SRealInput ten = Lengths("ten-seconds.avi", 10, 10);
  const std::string input = Fixture(ten.name, ten.write);
  ASSERT_FALSE(input.empty());
  CVideoBatch first;
  ASSERT_EQ(Convert({input}, avi, first)->done, std::vector<int>{0});
  const std::string ours = UMediaClips::Folder().File("our-own.avi");
  std::filesystem::copy_file(Output(input, avi), ours);

  const double sound = UMediaCommands::StreamEnd(ours, "a:0");
  EXPECT_NEAR(sound, UMediaCommands::StreamEnd(input, "a:0"), 2 * avi.audioFrame);
  EXPECT_NEAR(Number(UMediaCommands::Probe(ours, "a:0"), "duration"), sound, 0.001);
  const std::string copy = mOutput.File("copy.mkv");
  ASSERT_EQ(UMediaCommands::Run({"ffmpeg", "-v", "error", "-i", ours, "-c", "copy", copy}), 0);
  EXPECT_NEAR(Number(UMediaCommands::Probe(copy, "a:0"), "format.duration"), sound, 0.01);
  CAudioReader item;
  item.GetInputFile().SetFilePath(ours.c_str());
  ASSERT_TRUE(ProbeItem(item));
  EXPECT_NEAR(item.GetVideoInput().GetDuration(), sound, 0.01);

  CVideoBatch again;
  ASSERT_EQ(Convert({ours}, avi, again)->done, std::vector<int>{0});
  EXPECT_NEAR(UMediaCommands::StreamEnd(Output(ours, avi), "a:0"), sound, 2 * avi.audioFrame);
  EXPECT_NEAR(UMediaCommands::StreamEnd(Output(ours, avi), "v:0"), UMediaCommands::StreamEnd(ours, "v:0"), 0.001);
}

}  // namespace
