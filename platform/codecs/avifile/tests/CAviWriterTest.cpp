// The AVI layout read back by ffprobe: a plain file with raw video and PCM, the OpenDML form
// once the parts fill (made small here to reach it cheaply), and a real file past 1 GiB.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "avifile/CAviWriter.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Formats.h"
#include "win32/FourCC.h"

namespace {

// Checks the writer from outside: helpers build an uncompressed video and a PCM media type, push
// chunks through a writer into a temporary file, and the tests read the result with ffprobe or
// straight from its bytes. Streams are added first, which fixes their indexes, then come Start,
// the chunks and Finish. The last two tests need no file: one asks only which media types are
// accepted, the other swaps the file for a sink that begins to fail.
constexpr REFERENCE_TIME kFrameTime = kUnitsPerSecond / 25;

// A writer into a file of its own.
class CFileOutput {
 public:
  explicit CFileOutput(const std::string& path) : mFile(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
  ~CFileOutput() { close(mFile); }
  // The returned function keeps a pointer to this object, so the output has to outlive the writer;
  // the tests declare it first, which destroys it last.
  CAviWriter::Sink Sink() {
    return [this](LONGLONG offset, const BYTE* data, LONG size) {
      // Each write names its own offset, so chunks can land in any order and earlier bytes can be
      // rewritten. A short write counts as a failure too.
      return pwrite(mFile, data, static_cast<size_t>(size), offset) == size ? S_OK : E_FAIL;
    };
  }

 private:
  int mFile;
};

// The media type points at the info beside it. A copy of this struct would still point into the
// original, so it is used where it was built.
struct SVideoType {
  VIDEOINFOHEADER info{};
  AM_MEDIA_TYPE type{};
  SVideoType(LONG width, LONG height) {
    info.AvgTimePerFrame = kFrameTime;
    // The image size has no row padding, which holds only for widths whose rows are a multiple of
    // 4 bytes: 64 * 3 = 192 and 1920 * 3 = 5760 are.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB,
                      static_cast<DWORD>(width * height * 3), 0, 0, 0, 0};
    type = {MEDIATYPE_Video, MEDIASUBTYPE_RGB24, TRUE, FALSE, info.bmiHeader.biSizeImage, FORMAT_VideoInfo,
            nullptr, sizeof info, reinterpret_cast<BYTE*>(&info)};
  }
};

struct SAudioType {
  WAVEFORMATEX wave{WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
  AM_MEDIA_TYPE type{MEDIATYPE_Audio, MEDIASUBTYPE_PCM, TRUE, FALSE, 4, FORMAT_WaveFormatEx, nullptr,
                     sizeof(WAVEFORMATEX), reinterpret_cast<BYTE*>(&wave)};
};

// Writes `frames` pictures of `width` x `height` with a frame's worth of PCM after each.
bool WriteClip(const std::string& path, LONG width, LONG height, int frames, ULONGLONG partLimit) {
  CFileOutput output(path);
  CAviWriter writer(output.Sink(), partLimit);
  SVideoType video(width, height);
  SAudioType audio;
  if (writer.AddStream(video.type) != 0 || writer.AddStream(audio.type) != 1 || writer.Start() != S_OK) return false;
  std::vector<BYTE> picture(video.info.bmiHeader.biSizeImage);
  // One picture lasts 1/25 s: 176400 / 25 = 7056 bytes, or 1764 whole sample frames, so sound and
  // pictures stay level without rounding.
  std::vector<BYTE> sound(44100 * 4 / 25);
  for (int i = 0; i < frames; ++i) {
    std::memset(picture.data(), i & 0xFF, picture.size());
    if (writer.WriteChunk(0, picture.data(), static_cast<LONG>(picture.size()), true) != S_OK ||
        writer.WriteChunk(1, sound.data(), static_cast<LONG>(sound.size()), true) != S_OK)
      return false;
  }
  return writer.Finish() == S_OK;
}

// Whether a second RIFF part ("AVIX") follows the first.
bool HasExtendedParts(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[12] = {};
  DWORD size = 0;
  if (!in.read(head, sizeof head)) return false;
  std::memcpy(&size, head + 4, sizeof size);
  // The RIFF size leaves out its own 8-byte header, and an odd-sized chunk is followed by a pad
  // byte: a size of 101 puts the next part at 8 + 101 + 1 = 110.
  in.seekg(8 + static_cast<std::streamoff>(size) + (size % 2));
  return in.read(head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "AVIX", 4) == 0;
}

// The audio stream's length in sample frames as its header gives it.
long SampleFrames(const std::string& path) {
  std::string output;
  UMediaCommands::Run({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries", "stream=nb_frames", "-of",
                       "default=nw=1:nk=1", path},
                      &output);
  // Output without a number becomes 0, which matches no clip's expected length.
  return std::atol(output.c_str());
}

struct SClipCase {
  const char* name;
  LONG width;
  LONG height;
  int frames;
  ULONGLONG partLimit;
  bool extended;
};

// googletest finds this by argument lookup and shows the case's name in place of its raw bytes.
void PrintTo(const SClipCase& clip, std::ostream* out) { *out << clip.name; }

class CAviWriterTest : public testing::TestWithParam<SClipCase> {
 protected:
  TempFolder mFolder;
};

TEST_P(CAviWriterTest, ReadsBackWhole) {
  const SClipCase& clip = GetParam();
  const std::string path = mFolder.File(std::string(clip.name) + ".avi");
  ASSERT_TRUE(WriteClip(path, clip.width, clip.height, clip.frames, clip.partLimit));
  EXPECT_EQ(HasExtendedParts(path), clip.extended);
  auto video = UMediaCommands::Probe(path, "v:0", true);
  auto audio = UMediaCommands::Probe(path, "a:0");
  EXPECT_EQ(video["codec_name"], "rawvideo");
  EXPECT_EQ(video["width"], std::to_string(clip.width));
  EXPECT_EQ(video["height"], std::to_string(clip.height));
  EXPECT_EQ(video["avg_frame_rate"], "25/1");
  EXPECT_EQ(video["nb_read_frames"], std::to_string(clip.frames));
  EXPECT_EQ(audio["codec_name"], "pcm_s16le");
  EXPECT_EQ(audio["sample_rate"], "44100");
  EXPECT_EQ(audio["channels"], "2");
  const double seconds = clip.frames / 25.0;
  // One frame's duration, 0.04 s, is allowed either way.
  EXPECT_NEAR(std::atof(video["duration"].c_str()), seconds, 0.04);
  // PCM in AVI has no stream duration of its own: its length is counted in sample frames.
  EXPECT_EQ(SampleFrames(path), clip.frames * 44100 / 25);
}

// A picture with its sound takes 9216 + 7056 = 16272 bytes at 64 x 48. 50 of them stay far below 1
// GiB, while 200 make 3254400 bytes against a limit of 65536. In full HD a pair is 6227856 bytes,
// so 173 pairs are the fewest to pass 1 GiB; 175 leave a little room. The names become test names,
// so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Clips, CAviWriterTest,
    testing::Values(SClipCase{"plain", 64, 48, 50, 1ull << 30, false},
                    SClipCase{"parts", 64, 48, 200, 64 * 1024, true},
                    // Past 1 GiB with the real part size: uncompressed full-HD pictures.
                    SClipCase{"largerThanOneGiB", 1920, 1080, 175, 1ull << 30, true}),
    [](const testing::TestParamInfo<SClipCase>& info) { return std::string(info.param.name); });

// A stream that never gets a chunk while the other fills parts past the limit: its super index
// is written empty, and the file reads back with the other stream whole.
TEST(CAviWriter, AStreamWithoutChunksGetsAnEmptySuperIndex) {
  TempFolder folder;
  const std::string path = folder.File("silent.avi");
  {
    // The inner scope destroys the writer and closes the file before it is read back.
    CFileOutput output(path);
    CAviWriter writer(output.Sink(), 64 * 1024);
    SVideoType video(64, 48);
    SAudioType audio;
    ASSERT_EQ(writer.AddStream(video.type), 0);
    ASSERT_EQ(writer.AddStream(audio.type), 1);
    ASSERT_EQ(writer.Start(), S_OK);
    std::vector<BYTE> picture(video.info.bmiHeader.biSizeImage);
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(writer.WriteChunk(0, picture.data(), static_cast<LONG>(picture.size()), true), S_OK);
    ASSERT_EQ(writer.Finish(), S_OK);
  }
  EXPECT_TRUE(HasExtendedParts(path));
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), {});
  // Super indexes follow the order of the streams, so the second match is the audio's. The
  // pictures are all zero bytes and can't match by chance. Without a first match the second search
  // finds nothing either, so one assertion covers both.
  const size_t first = file.find("indx"), second = file.find("indx", first + 4);
  ASSERT_NE(second, std::string::npos);
  AVISUPERINDEX_HEADER silent{};
  // Skips the chunk's code and size, 4 bytes each.
  std::memcpy(&silent, file.data() + second + 8, sizeof silent);
  EXPECT_EQ(silent.nEntriesInUse, 0u);
  EXPECT_EQ(silent.dwChunkId, FourCC("01wb"));
  EXPECT_EQ(UMediaCommands::Probe(path, "v:0", true)["nb_read_frames"], "50");
}

TEST(CAviWriter, TakesOnlyVideoWithABitmapAndAudioWithAWaveFormat) {
  SVideoType video(64, 48);
  SAudioType audio;
  EXPECT_TRUE(CAviWriter::CanHold(video.type));
  EXPECT_TRUE(CAviWriter::CanHold(audio.type));
  AM_MEDIA_TYPE shortVideo = video.type;
  // The pointer still leads to a full structure; the stated size alone, one byte short, has to
  // cause the refusal.
  shortVideo.cbFormat = sizeof(VIDEOINFOHEADER) - 1;
  AM_MEDIA_TYPE stream{MEDIATYPE_Stream, MEDIASUBTYPE_Avi, TRUE, FALSE, 1, GUID_NULL, nullptr, 0, nullptr};
  AM_MEDIA_TYPE noRate = audio.type;
  // A copied media type shares its format block, so the wave format is copied as well before it is
  // changed; otherwise the accepted type would change too.
  WAVEFORMATEX silent = audio.wave;
  silent.nAvgBytesPerSec = 0;
  noRate.pbFormat = reinterpret_cast<BYTE*>(&silent);
  AM_MEDIA_TYPE vorbis = audio.type;
  WAVEFORMATEX vorbisWave = audio.wave;
  vorbisWave.wFormatTag = WAVE_FORMAT_VORBIS;
  vorbis.pbFormat = reinterpret_cast<BYTE*>(&vorbisWave);
  for (const AM_MEDIA_TYPE* type : {&shortVideo, &stream, &noRate, &vorbis}) EXPECT_FALSE(CAviWriter::CanHold(*type));
}

TEST(CAviWriter, AFailedWriteFailsEveryLaterCall) {
  int writes = 0;
  // The first 20 writes succeed and every one from the 21st on fails, which lets Start through and
  // makes a later chunk fail.
  CAviWriter writer([&](LONGLONG, const BYTE*, LONG) { return ++writes > 20 ? E_FAIL : S_OK; });
  SVideoType video(64, 48);
  ASSERT_EQ(writer.AddStream(video.type), 0);
  ASSERT_EQ(writer.Start(), S_OK);
  std::vector<BYTE> picture(video.info.bmiHeader.biSizeImage);
  HRESULT hr = S_OK;
  for (int i = 0; i < 20 && hr == S_OK; ++i) hr = writer.WriteChunk(0, picture.data(), static_cast<LONG>(picture.size()), true);
  EXPECT_EQ(hr, E_FAIL);
  const int before = writes;
  // The sink would refuse this write anyway, so the result alone proves little; the unchanged
  // count shows that neither this call nor Finish reached the sink.
  EXPECT_EQ(writer.WriteChunk(0, picture.data(), 10, true), E_FAIL);
  EXPECT_EQ(writer.Finish(), E_FAIL);
  EXPECT_EQ(writes, before) << "nothing is written after a failure";
}

}  // namespace
