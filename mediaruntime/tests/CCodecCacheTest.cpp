// The codec cache "codecs.ini": records written by one start and read by the next, what is not
// trusted, the "Blocked" marks, and the tables the probes judge by.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "mediaruntime/CCodecCache.h"
#include "mediaruntime/StCodecBlock.h"
#include "mediaruntime/UCodecProbeTables.h"
#include "testsupport/FuzzRegressions.h"
#include "testsupport/TestFolders.h"

namespace {

constexpr const char* kDevice = "@device:cm:{33D9A761-90C8-11D0-BD43-00A0C911CE86}\\85MPEG Layer-3";

// The rate is in Hz and the bitrate in bits a second. The arguments follow the order of a setting
// line in the file, so 8000,1,8,64000 is 8000 Hz, mono, 8 bits, 64000 bits a second.
std::unique_ptr<CAudioCompressorSetting> Setting(ULONG rate, USHORT channels, USHORT bits, ULONG bitrate) {
  return std::make_unique<CAudioCompressorSetting>(rate, channels, bits, bitrate);
}

// Walks the settings by index, so comparing two texts also compares their order. A compressor
// keeps its settings by rising rate, whatever order they were added in: 44100 followed by 22050
// reads as 22050 first.
std::string Settings(const CAudioCompressor& compressor) {
  std::string text;
  for (int i = 0; i < compressor.GetSettingCount(); ++i) {
    const CAudioCompressorSetting& s = *compressor.GetSetting(i);
    text += std::to_string(s.GetSampleRate()) + "/" + std::to_string(s.GetChannelCount()) + "/" +
            std::to_string(s.GetBitsPerSample()) + "/" + std::to_string(s.GetBitrate()) + ";";
  }
  return text;
}

class CodecCacheTest : public ::testing::Test {
 protected:
  // A cache file whose text the test writes.
  CCodecCache Written(const std::string& text) {
    // The temporary stream replaces any earlier content and is closed at the end of this
    // statement, so the text is on disk before a cache reads it.
    std::ofstream(mCache.GetFile(), std::ios::binary) << text;
    // A copy that refers to the same file as mCache.
    return mCache;
  }
  // The section's keys with the check a writer adds after them.
  static std::string Checked(const std::string& lines) { return lines + "Check=" + CCodecCache::Digest(lines) + "\n"; }
  std::string FileText() const {
    // Binary, so that line ends reach the comparisons exactly as they were written.
    std::ifstream in(mCache.GetFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A compressor for the Ogg container alone. Its MP3 answer has to be unsupported for the record
  // to read back, since a record with Mp3=1 is not trusted.
  static std::unique_ptr<CAudioCompressor> Vorbis() {
    auto compressor = std::make_unique<CAudioCompressor>();
    compressor->SetDisplayName("Vorbis Encoder");
    compressor->SetDeviceName("@device:cm:{audio}\\0Vorbis Encoder");
    compressor->AddSetting(Setting(44100, 2, 16, 128000));
    compressor->AddSetting(Setting(22050, 1, 8, 64000));
    compressor->SetMuxSupport(kMuxUnsupported, kSplitterAvi);
    compressor->SetMuxSupport(kMuxUnsupported, kSplitterWav);
    compressor->SetMuxSupport(kMuxUnsupported, kSplitterMpeg1);
    compressor->SetMuxSupport(kMuxSupported, kSplitterOgg);
    return compressor;
  }

  // Declared before mCache, so the test's own data folder is in place when the cache works out its
  // file path.
  TestEnvironment mEnvironment;
  CCodecCache mCache;
};

TEST_F(CodecCacheTest, LivesInThePerUserDataFolder) {
  EXPECT_EQ(mCache.GetFile(), mEnvironment.DataFolder() + "codecs.ini");
}

TEST_F(CodecCacheTest, AudioRecordsReadBackWholeOggIncluded) {
  std::unique_ptr<CAudioCompressor> written = Vorbis();
  mCache.WriteAudioCompressor(*written);
  // A separate object on the same file, so what it returns has come through the file and not from
  // the memory of the writer.
  CCodecCache nextStart;
  std::unique_ptr<CAudioCompressor> read = nextStart.ReadAudioCompressor("Vorbis Encoder", written->GetDeviceName());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDisplayName(), "Vorbis Encoder");
  EXPECT_EQ(read->GetDeviceName(), written->GetDeviceName());
  EXPECT_EQ(Settings(*read), Settings(*written));
  EXPECT_EQ(read->GetMuxSupport(kSplitterOgg), kMuxSupported);
  EXPECT_EQ(read->GetMuxSupport(kSplitterAvi), kMuxUnsupported);
  EXPECT_EQ(read->GetMuxSupport(kSplitterWav), kMuxUnsupported);
  EXPECT_EQ(read->GetMuxSupport(kSplitterMpeg1), kMuxUnsupported);
  EXPECT_FALSE(read->GetUncompressed());

  // PCM: uncompressed, AVI and WAV, no Ogg.
  CAudioCompressor pcm;
  pcm.SetDisplayName("PCM");
  pcm.SetDeviceName("@device:cm:{audio}\\1PCM");
  pcm.SetUncompressed(true);
  pcm.AddSetting(Setting(8000, 1, 8, 64000));
  pcm.SetMuxSupport(kMuxSupported, kSplitterAvi);
  pcm.SetMuxSupport(kMuxSupported, kSplitterWav);
  // The MP3 container's answer is left unset, and the record holds it as Mp3=0.
  pcm.SetMuxSupport(kMuxUnsupported, kSplitterOgg);
  mCache.WriteAudioCompressor(pcm);
  // This cache was made before the PCM record was written and has already read once, yet it finds
  // the record: a read goes to the current file, not to a snapshot taken earlier.
  read = nextStart.ReadAudioCompressor("PCM", pcm.GetDeviceName());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->GetUncompressed());
  EXPECT_EQ(read->GetMuxSupport(kSplitterAvi), kMuxSupported);
  EXPECT_EQ(read->GetMuxSupport(kSplitterWav), kMuxSupported);
  EXPECT_EQ(read->GetMuxSupport(kSplitterOgg), kMuxUnsupported);
  // A search and not a comparison of the whole file, because the Vorbis section is in it too and a
  // check line follows these keys.
  EXPECT_NE(FileText().find("[Audio:PCM]\nDevice=@device:cm:{audio}\\1PCM\nPCM=1\nAvi=1\nWav=1\nMp3=0\nOgg=0\n"
                            "Choice=1\n0=8000,1,8,64000\n"),
            std::string::npos);
}

TEST_F(CodecCacheTest, VideoRecordsReadBackWhole) {
  CVideoCompressor dv;
  dv.SetDisplayName("DV Video Encoder");
  dv.SetDeviceName("@device:cm:{video}\\dvsd");
  // Two bits of the fixed size table: 4096 for 720x480 plus 8192 for 720x576, which gives the
  // 12288 expected in the file below.
  dv.SetFixedSizes(0x3000);
  dv.SetIsDv(true);
  dv.SetMuxSupport(kMuxSupported, kSplitterAvi);
  mCache.WriteVideoCompressor(dv);
  std::unique_ptr<CVideoCompressor> read = CCodecCache().ReadVideoCompressor("DV Video Encoder", "@device:cm:{video}\\dvsd");
  ASSERT_NE(read, nullptr);
  // No block size was set. The record is still trusted, because its fixed sizes are not zero.
  EXPECT_EQ(read->GetBlockSize(), 0);
  EXPECT_EQ(read->GetFixedSizes(), 0x3000u);
  EXPECT_TRUE(read->GetIsDv());
  EXPECT_EQ(read->GetMuxSupport(kSplitterAvi), kMuxSupported);
  EXPECT_NE(FileText().find("[Video:DV Video Encoder]\nDevice=@device:cm:{video}\\dvsd\nBlock=0\nFixed=12288\nDV=1\nAvi=1\n"),
            std::string::npos);
}

TEST_F(CodecCacheTest, AnAudioAndAVideoCompressorOfOneNameKeepTheirOwnSections) {
  std::unique_ptr<CAudioCompressor> audio = Vorbis();
  audio->SetDisplayName("Shared");
  mCache.WriteAudioCompressor(*audio);
  CVideoCompressor video;
  video.SetDisplayName("Shared");
  video.SetDeviceName("@device:cm:{video}\\shrd");
  video.SetBlockSize(2);
  video.SetMuxSupport(kMuxSupported, kSplitterAvi);
  mCache.WriteVideoCompressor(video);
  // The mark goes into the video section after the record was written. The reads below still
  // succeed, so a mark neither breaks the record's check nor hides the record; a caller has to ask
  // IsCodecBlocked separately.
  StCodecBlock block(mCache, ECodecKind::kVideo, "Shared");

  ASSERT_NE(mCache.ReadAudioCompressor("Shared", audio->GetDeviceName()), nullptr);
  EXPECT_EQ(mCache.ReadAudioCompressor("Shared", audio->GetDeviceName())->GetMuxSupport(kSplitterAvi), kMuxUnsupported);
  EXPECT_EQ(mCache.ReadVideoCompressor("Shared", "@device:cm:{video}\\shrd")->GetMuxSupport(kSplitterAvi), kMuxSupported);
  EXPECT_FALSE(mCache.IsCodecBlocked(ECodecKind::kAudio, "Shared"));
  EXPECT_TRUE(mCache.IsCodecBlocked(ECodecKind::kVideo, "Shared"));
}

// Sections as the file may hold them, and whether the next start trusts them.
TEST_F(CodecCacheTest, WhatTheNextStartDoesNotTrust) {
  // The rows build on these keys and mostly end in a valid check, so that a row is refused for its
  // own reason and not for a wrong digest.
  const std::string head = "Device=@device:cm:{audio}\\1X\nPCM=0\nAvi=1\nWav=1\nMp3=0\nOgg=0\n";
  // Checked puts this text first, so positions found in it also hold in the checked text. Erasing
  // from "1=22050" takes the check line away as well. Turning 64000 into 6400 leaves a setting
  // that still parses, so it takes the check to notice the change.
  const std::string whole = head + "Choice=2\n0=44100,2,16,128000\n1=22050,2,16,64000\n";
  const struct {
    const char* what;
    std::string section;
    const char* settings;  // what is read, "-" when the record is not trusted
  } kCases[] = {
      {"whole", Checked(whole), "22050/2/16/64000;44100/2/16/128000;"},
      {"one setting text without commas", Checked(head + "Choice=2\n0=44100,2,16,128000\n1=44100\n"),
       "44100/2/16/128000;"},
      {"a setting without bitrate", Checked(head + "Choice=2\n0=44100,2,16,0\n1=8000,1,8,64000\n"), "8000/1/8/64000;"},
      {"no setting readable", Checked(head + "Choice=1\n0=x\n"), ""},
      {"the MP3 container takes it",
       Checked("Device=@device:cm:{audio}\\1X\nPCM=0\nAvi=1\nWav=1\nMp3=1\nOgg=0\nChoice=1\n0=44100,2,16,128000\n"), "-"},
      {"no settings", Checked(head + "Choice=0\n"), "-"},
      {"cut before its last setting", Checked(whole).erase(whole.find("1=22050")), "-"},
      {"a digit cut from its last setting", Checked(whole).replace(whole.find("64000"), 5, "6400"), "-"},
      {"another moniker", Checked("Device=@device:cm:{audio}\\2X" + head.substr(head.find('\n'))), "-"},
      {"the older layout: no Ogg answer, no check",
       "Device=@device:cm:{audio}\\1X\nPCM=0\nAvi=1\nWav=1\nMp3=0\nChoice=1\n0=44100,2,16,128000\n", "-"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CAudioCompressor> read =
        Written("[Audio:X]\n" + c.section).ReadAudioCompressor("X", "@device:cm:{audio}\\1X");
    // An empty text and "-" differ: the first is a trusted record whose settings were all
    // unreadable and skipped, the second a record refused as a whole. A count of 0 belongs to the
    // second kind.
    EXPECT_EQ(read ? Settings(*read) : "-", c.settings);
  }
}

// The reproducer of a record whose "Choice" counted four billion settings (every key was made
// before the record was checked), with each count: a whole record of up to the bound reads, any
// larger count is a damaged record, probed again, and costs nothing to refuse.
TEST_F(CodecCacheTest, AChoiceBeyondWhatACompressorHasIsNotTrusted) {
  const std::string reproducer = ReadFuzzRegression("CodecCacheFuzzer", "choice-4294967295.ini");
  const size_t choice = reproducer.find("Choice=");
  ASSERT_NE(choice, std::string::npos);
  // The keys from "Device=" up to the count, so each row below can put its own count and settings
  // after them.
  const std::string head = reproducer.substr(reproducer.find("Device="), choice - reproducer.find("Device="));
  const std::string section = reproducer.substr(0, reproducer.find('\n') + 1);
  // 7 is the length of "Device=", so this is the moniker up to the end of its line. Reading with
  // the record's own moniker rules out a refusal for another device.
  const std::string device = head.substr(7, head.find('\n') - 7);
  EXPECT_EQ(Written(reproducer).ReadAudioCompressor("IMA ADPCM", device.c_str()), nullptr);
  // The rows spell their counts as text, "1024" and "1025", so they fit the settings written only
  // while this constant is 1024.
  const ULONG bound = CCodecCache::kMostAudioSettings;
  const struct {
    // Text, so that values outside the valid range reach the parser as a file would hold them. -1
    // taken as an unsigned 32-bit number is 4294967295, the count of the row before it.
    const char* count;
    ULONG settings;  // written after it, each of its own bitrate
    bool trusted;
  } kCases[] = {{"0", 0, false},          {"1024", bound, true},   {"1025", bound + 1, false},
                {"4294967295", 2, false}, {"-1", 2, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    std::string lines = head + "Choice=" + c.count + "\n";
    // The bitrates run 8000, 8001 and on, so no two settings of a record are equal and the count
    // read can be compared with the count written.
    for (ULONG i = 0; i < c.settings; ++i) lines += std::to_string(i) + "=8000,1,16," + std::to_string(8000 + i) + "\n";
    // The check matches the lines in each row, so a refusal comes from the count.
    const std::unique_ptr<CAudioCompressor> read =
        Written(section + Checked(lines)).ReadAudioCompressor("IMA ADPCM", device.c_str());
    ASSERT_EQ(read != nullptr, c.trusted);
    if (read) {
      EXPECT_EQ(read->GetSettingCount(), static_cast<int>(c.settings));
    }
  }
}

TEST_F(CodecCacheTest, TheMp3CompressorAndItsContainerAreNeverReadFromTheCache) {
  // The last line below shows that this section is trusted under another name, so the two refusals
  // before it come from the name, compared without regard to case.
  const std::string section = Checked("Device=d\nPCM=0\nAvi=1\nWav=1\nMp3=0\nOgg=0\nChoice=1\n0=44100,2,16,128000\n");
  EXPECT_EQ(Written("[Audio:MPEG Layer-3]\n" + section).ReadAudioCompressor("MPEG Layer-3", "d"), nullptr);
  EXPECT_EQ(Written("[Audio:mpeg layer-3]\n" + section).ReadAudioCompressor("mpeg layer-3", "d"), nullptr);
  EXPECT_NE(Written("[Audio:MPEG Layer-2]\n" + section).ReadAudioCompressor("MPEG Layer-2", "d"), nullptr);
}

TEST_F(CodecCacheTest, VideoSectionsWithoutASizeOrCutShortAreNotTrusted) {
  // A record needs a block size or fixed sizes other than zero. 65536 is 0x10000, whose low 16
  // bits are 0, so that row counts as having neither. Offset 23 is the digit after "Fixed=": 9
  // characters of the device line, 8 of the block line and 6 of the key come before it. The
  // altered value would be acceptable by itself, but it no longer fits the check.
  const struct {
    std::string section;
    bool trusted;
  } kCases[] = {
      {Checked("Device=d\nBlock=2\nFixed=0\nDV=0\nAvi=1\n"), true},
      {Checked("Device=d\nBlock=0\nFixed=2048\nDV=0\nAvi=1\n"), true},
      {Checked("Device=d\nBlock=65536\nFixed=0\nDV=0\nAvi=1\n"), false},  // only the low 16 bits count
      {Checked("Device=d\nBlock=0\nFixed=0\nDV=0\nAvi=1\n"), false},
      {"Device=d\nBlock=2\nFixed=0\nDV=0\nAvi=1\n", false},  // cut before its check
      {Checked("Device=d\nBlock=2\nFixed=0\nDV=0\nAvi=1\n").replace(23, 1, "1"), false},  // "Fixed=1"
      {Checked("Device=e\nBlock=2\nFixed=0\nDV=0\nAvi=1\n"), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.section);
    EXPECT_EQ(Written("[Video:V]\n" + c.section).ReadVideoCompressor("V", "d") != nullptr, c.trusted);
  }
  // 65538 is 0x10002; its low 16 bits leave a block size of 2, which makes the record usable.
  EXPECT_EQ(
      Written("[Video:V]\n" + Checked("Device=d\nBlock=65538\nFixed=0\nDV=0\nAvi=1\n")).ReadVideoCompressor("V", "d")->GetBlockSize(),
      2);
}

TEST_F(CodecCacheTest, ACorruptFileIsNoCache) {
  std::string garbage;
  // 131 is odd, so each run of 256 steps yields every byte value once, zero bytes and line ends
  // included. The 4096 bytes hold 16 such runs.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
  // Starts like a real record and breaks off inside its first setting, so the reader is well into
  // the section when it meets the garbage.
  CCodecCache cache = Written("[Audio:X]\nDevice=d\nOgg=0\nChoice=2\n0=4410" + garbage);
  EXPECT_EQ(cache.ReadAudioCompressor("X", "d"), nullptr);
  EXPECT_EQ(cache.ReadVideoCompressor("X", "d"), nullptr);
  EXPECT_FALSE(cache.IsCodecBlocked(ECodecKind::kAudio, "X"));
  // A file that cannot be opened reads as an empty cache.
  EXPECT_EQ(CCodecCache("/nonexistent/folder/codecs.ini").ReadVideoCompressor("X", "d"), nullptr);
}

TEST_F(CodecCacheTest, TheGuardMarksWhileItLivesAndAnOldSharedMarkStillBlocks) {
  {
    // The inner scope ends the guard's life before the checks that follow it.
    StCodecBlock block(mCache, ECodecKind::kAudio, "Hangs");
    EXPECT_TRUE(mCache.IsCodecBlocked(ECodecKind::kAudio, "Hangs"));
    EXPECT_FALSE(mCache.IsCodecBlocked(ECodecKind::kVideo, "Hangs"));
  }
  EXPECT_FALSE(mCache.IsCodecBlocked(ECodecKind::kAudio, "Hangs"));
  // The end of the guard sets the key to 0 and leaves the section in place.
  EXPECT_NE(FileText().find("[Audio:Hangs]\nBlocked=0\n"), std::string::npos);

  // The older layout's one section of the name.
  CCodecCache old = Written("[Old]\nBlocked=1\n");
  EXPECT_TRUE(old.IsCodecBlocked(ECodecKind::kAudio, "Old"));
  EXPECT_TRUE(old.IsCodecBlocked(ECodecKind::kVideo, "Old"));
}

TEST_F(CodecCacheTest, RecordsAreTrustedOnlyForTheListingTheyWereWrittenFor) {
  // The digest covers the name and moniker of each compressor listed, so one more compressor gives
  // another digest, and the records of the old listing are no longer taken as current.
  const std::string listing = CCodecCache::Digest("PCM\n@device:cm:{audio}\\1PCM\n");
  EXPECT_NE(listing, CCodecCache::Digest("PCM\n@device:cm:{audio}\\1PCM\nMPEG Layer-3\nx\n"));
  EXPECT_FALSE(mCache.IsWrittenFor(ECodecKind::kAudio, listing));
  mCache.SetWrittenFor(ECodecKind::kAudio, listing);
  // New cache objects on the same file, which shows that the mark is stored on disk and separately
  // for each kind.
  EXPECT_TRUE(CCodecCache().IsWrittenFor(ECodecKind::kAudio, listing));
  EXPECT_FALSE(CCodecCache().IsWrittenFor(ECodecKind::kVideo, listing));
}

// The sizes take consecutive bits from 16, which is 1 << 4, in the order of the rows. A size must
// match exactly: 720x577 has no bit and gives 0.
TEST(CodecProbeTables, FixedSizeBits) {
  const struct {
    LONG width, height;
    ULONG bit;
  } kCases[] = {{352, 240, 16},   {352, 288, 32},   {352, 480, 64},  {352, 576, 128},
                {480, 480, 256},  {480, 576, 512},  {704, 480, 1024}, {704, 576, 2048},
                {720, 480, 4096}, {720, 576, 8192}, {720, 576 + 1, 0}, {320, 240, 0}};
  for (const auto& c : kCases) EXPECT_EQ(UCodecProbeTables::FixedSizeBit(c.width, c.height), c.bit) << c.width << "x" << c.height;
  LONG width = 0, height = 0;
  // Indexes count from 0, while the bits start at 1 << 4. Index 7 is therefore 704x576, and its
  // bit is 1 << (7 + 4) = 2048.
  UCodecProbeTables::GetFixedSize(7, width, height);
  EXPECT_EQ(UCodecProbeTables::FixedSizeBit(width, height), 2048u);
}

TEST(CodecProbeTables, Mp3BitratesByRateAndChannels) {
  const struct {
    ULONG rate;
    // The channel count matters as much as the rate: 64000 is accepted at 16000 Hz in mono but not
    // in stereo. Counts other than 1 and 2, such as 0 or 3, are refused even with a bitrate that
    // stereo accepts.
    USHORT channels;
    ULONG bitrate;
    bool accepted;
  } kCases[] = {
      {44100, 2, 128000, true}, {44100, 2, 80000, false}, {44100, 2, 144000, true}, {48000, 1, 64000, true},
      {32000, 1, 96000, false}, {8000, 1, 8000, true},    {8000, 2, 8000, false},   {11025, 1, 8000, false},
      {16000, 1, 64000, true},  {16000, 2, 64000, false}, {22050, 2, 64000, true},  {24000, 1, 24000, true},
      {12000, 1, 16000, false}, {44100, 3, 128000, false}, {44100, 0, 128000, false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(UCodecProbeTables::IsMp3BitrateAccepted(c.rate, c.channels, c.bitrate), c.accepted)
        << c.rate << " Hz, " << c.channels << " channels, " << c.bitrate;

  CAudioCompressor mp3;
  mp3.AddSetting(Setting(44100, 2, 16, 80000));
  mp3.AddSetting(Setting(44100, 2, 16, 128000));
  mp3.AddSetting(Setting(12000, 1, 16, 16000));
  mp3.AddSetting(Setting(8000, 1, 16, 8000));
  // Removes in place the settings the table refuses: 80000 at 44100 Hz stereo and 16000 at 12000
  // Hz mono, both refused in the rows above. The two left come out by rising rate, so 8000 Hz
  // stands first although it was added last.
  UCodecProbeTables::KeepMp3TableSettings(mp3);
  EXPECT_EQ(Settings(mp3), "8000/1/16/8000;44100/2/16/128000;");
}

}  // namespace
