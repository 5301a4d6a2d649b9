// The codec probes over the installed compressors and fake ones: what each compressor is found to
// take, what a later start reads back from "codecs.ini", what is never probed, and the video
// capture probe.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "MediaOffers.h"
#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "dshow/Devices.h"
#include "mediaruntime/CAudioCompressorTestAdministrator.h"
#include "mediaruntime/CCodecCache.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "testsupport/StSwitch.h"
#include "mediaruntime/CVideoCaptureTestAdministrator.h"
#include "mediaruntime/CVideoCompressorTestAdministrator.h"

namespace {

// Probes real and fake codecs and checks both the records and the "codecs.ini" cache that saves a
// later start from probing again. The tests run a probe directly and look its records up by name,
// or build a CDirectShowSystem and turn its catalogue into text, so that two starts can be
// compared as strings. The cache tests depend on order: one catalogue fills the file, the test
// then edits it, and the next catalogue shows whether it was read or probed anew. Container
// support is written as one digit: 1 for supported, 2 for unsupported, 0 for anything else.
const char* Support(EMuxSupport support) { return support == kMuxSupported ? "1" : support == kMuxUnsupported ? "2" : "0"; }

// One line per record: its names and everything probed.
std::string Describe(const CVideoCompressor& c) {
  return std::string(c.GetDisplayName()) + " block " + std::to_string(c.GetBlockSize()) + " fixed " +
         std::to_string(c.GetFixedSizes()) + " dv " + std::to_string(c.GetIsDv()) + " avi " +
         Support(c.GetMuxSupport(kSplitterAvi)) + " device " + std::string(c.GetDeviceName());
}

std::string Describe(const CAudioCompressor& c) {
  // The four digits follow the order AVI, WAV, MPEG-1, Ogg, so "1122" means AVI and WAV only.
  std::string text = std::string(c.GetDisplayName()) + " pcm " + std::to_string(c.GetUncompressed()) + " avi/wav/mp3/ogg " +
                     Support(c.GetMuxSupport(kSplitterAvi)) + Support(c.GetMuxSupport(kSplitterWav)) +
                     Support(c.GetMuxSupport(kSplitterMpeg1)) + Support(c.GetMuxSupport(kSplitterOgg)) + " device " +
                     std::string(c.GetDeviceName()) + " settings";
  for (int i = 0; i < c.GetSettingCount(); ++i) {
    // A setting reads rate/channels/bits/bitrate, for example 44100/2/16/1411200 for CD-quality
    // PCM.
    const CAudioCompressorSetting& s = *c.GetSetting(i);
    text += " " + std::to_string(s.GetSampleRate()) + "/" + std::to_string(s.GetChannelCount()) + "/" +
            std::to_string(s.GetBitsPerSample()) + "/" + std::to_string(s.GetBitrate());
  }
  return text;
}

// Records keep the catalogue's order, video before audio, so equal texts mean the same records in
// the same order.
std::string Describe(const CDirectShowSystem& system) {
  std::string text;
  for (int i = 0; i < system.GetVideoCompressorCount(); ++i) text += Describe(*system.GetVideoCompressor(i)) + "\n";
  for (int i = 0; i < system.GetAudioCompressorCount(); ++i) text += Describe(*system.GetAudioCompressor(i)) + "\n";
  return text;
}

// The MPEG audio bitrates of the rate's MPEG version.
bool IsMpegBitrate(ULONG rate, ULONG bitrate) {
  const std::vector<ULONG> version1 = {32000, 40000, 48000, 56000, 64000, 80000, 96000,
                                       112000, 128000, 160000, 192000, 224000, 256000, 320000};
  const std::vector<ULONG> version2 = {8000, 16000, 24000, 32000, 40000, 48000, 56000,
                                       64000, 80000, 96000, 112000, 128000, 144000, 160000};
  // MPEG-1 covers the rates from 32000 Hz up. So 144000 is refused at 44100 Hz but accepted at
  // 22050 Hz.
  const std::vector<ULONG>& valid = rate >= 32000 ? version1 : version2;
  return std::find(valid.begin(), valid.end(), bitrate) != valid.end();
}

using ProbeTest = RuntimeTest;

// Over the installed compressors and the converters the video probe reaches them through.
class InstalledProbeTest : public ProbeTest {
 protected:
  void SetUp() override {
    ProbeTest::SetUp();
    ASSERT_EQ(Regsvr(LX_CODECS), 0);
    ASSERT_EQ(Regsvr(LX_VIDEO_FILTERS), 0);
  }
  std::string CacheText() const {
    // Opened as binary so that the text holds the file's exact bytes, which the corruption test
    // cuts and writes back. A missing file gives an empty string.
    std::ifstream in(CCodecCache().GetFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The map points into the probe's results, so the probe must outlive it. Of two records with the
  // same name, the later one wins.
  template <typename Record, typename Probe>
  static std::map<std::string, const Record*> ByName(Probe& probe) {
    std::map<std::string, const Record*> records;
    for (int i = 0; i < probe.GetResults().GetCount(); ++i) {
      const Record* record = probe.GetResults().GetAt(i);
      records[std::string(record->GetDisplayName())] = record;
    }
    return records;
  }
};

TEST_F(InstalledProbeTest, VideoCompressorsTheirBlockAndFixedSizes) {
  CVideoCompressorTestAdministrator probe;
  probe.Run();
  const auto found = ByName<CVideoCompressor>(probe);
  const struct {
    const char* name;
    USHORT block;
    // A bit for each fixed frame size: 0x3000 is bits 12 and 13, the two DV sizes. The block size
    // is then 0, as no general multiple is accepted.
    ULONG fixed;
    bool dv;
  } kExpected[] = {
      // Motion JPEG and HuffYUV take any size (4:4:4 and RGB pictures), the MPEG-4 family even
      // sizes, Cinepak and Video 1 multiples of 4, DV its two frame sizes only.
      {"MJPEG Compressor", 1, 0, false},
      {"HuffYUV Lossless Codec", 1, 0, false},
      {"Xvid MPEG-4 Codec", 2, 0, false},
      {"DivX MPEG-4 Codec", 2, 0, false},
      {"Microsoft MPEG-4 Video Codec V2", 2, 0, false},
      {"Microsoft MPEG-4 Video Codec V3", 2, 0, false},
      {"Cinepak Codec by Radius", 4, 0, false},
      {"Microsoft Video 1", 4, 0, false},
      {"DV Video Encoder", 0, 0x3000, true},  // 720 x 480 and 720 x 576
  };
  for (const auto& c : kExpected) {
    SCOPED_TRACE(c.name);
    // Asserted first because at() throws for a missing name, which would hide which codec was not
    // found.
    ASSERT_EQ(found.count(c.name), 1u);
    const CVideoCompressor& record = *found.at(c.name);
    EXPECT_EQ(record.GetBlockSize(), c.block);
    EXPECT_EQ(record.GetFixedSizes(), c.fixed);
    EXPECT_EQ(record.GetIsDv(), c.dv);
    EXPECT_EQ(record.GetMuxSupport(kSplitterAvi), kMuxSupported);
    // Position 0 means that the name starts with the prefix, not merely contains it.
    EXPECT_EQ(std::string(record.GetDeviceName()).find("@device:"), 0u);
  }
}

TEST_F(InstalledProbeTest, AudioCompressorsTheirFormatsAndContainers) {
  CAudioCompressorTestAdministrator probe;
  probe.Run();
  const auto found = ByName<CAudioCompressor>(probe);
  ASSERT_EQ(found.count("PCM"), 1u);
  const CAudioCompressor& pcm = *found.at("PCM");
  EXPECT_TRUE(pcm.GetUncompressed());
  EXPECT_EQ(pcm.GetSettingCount(), 32);  // eight rates, mono and stereo, 8 and 16 bits
  // An uncompressed setting's bitrate is rate x channels x bits: 1,411,200 here and 64,000 in the
  // next line.
  EXPECT_TRUE(pcm.HasSetting(44100, 2, 16, 44100 * 2 * 16));
  EXPECT_TRUE(pcm.HasSetting(8000, 1, 8, 8000 * 8));

  ASSERT_EQ(found.count("MPEG Layer-3"), 1u);
  const CAudioCompressor& mp3 = *found.at("MPEG Layer-3");
  EXPECT_FALSE(mp3.GetUncompressed());
  EXPECT_FALSE(mp3.GetHasBadSettings());
  EXPECT_TRUE(mp3.HasSetting(44100, 2, 16, 128000));
  EXPECT_FALSE(mp3.HasSetting(44100, 2, 16, 144000));  // not an MPEG-1 bitrate: the encoder would write 128000
  // 8000 Hz uses the lower table, where 16000 is followed by 24000, so 18000 is no valid bitrate.
  EXPECT_FALSE(mp3.HasSetting(8000, 2, 16, 18000));
  for (int i = 0; i < mp3.GetSettingCount(); ++i)
    EXPECT_TRUE(IsMpegBitrate(mp3.GetSetting(i)->GetSampleRate(), mp3.GetSetting(i)->GetBitrate()))
        << mp3.GetSetting(i)->GetSampleRate() << " Hz at " << mp3.GetSetting(i)->GetBitrate();

  // Which container takes which sound: AVI, WAV, the MP3 file, Ogg.
  const struct {
    const char* name;
    // Digits in the order AVI, WAV, MP3 file, Ogg: "1112" is taken by all but Ogg, "2221" by Ogg
    // alone.
    const char* containers;
  } kContainers[] = {
      {"PCM", "1122"},         {"MPEG Layer-3", "1112"}, {"Microsoft ADPCM", "1122"}, {"IMA ADPCM", "1122"},
      {"CCITT A-Law", "1122"}, {"CCITT u-Law", "1122"},  {"Windows Media Audio V2", "1122"},
      {"Vorbis Encoder", "2221"}, {"AC3", "1122"},
  };
  for (const auto& c : kContainers) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(found.count(c.name), 1u);
    const CAudioCompressor& record = *found.at(c.name);
    EXPECT_EQ(std::string(Support(record.GetMuxSupport(kSplitterAvi))) + Support(record.GetMuxSupport(kSplitterWav)) +
                  Support(record.GetMuxSupport(kSplitterMpeg1)) + Support(record.GetMuxSupport(kSplitterOgg)),
              c.containers);
  }
}

TEST_F(InstalledProbeTest, ALaterStartReadsTheSameRecordsFromTheCache) {
  std::string first;
  {
    CDirectShowSystem system;
    // Kept as text because the catalogue and its records are gone at the end of this block.
    first = Describe(system);
  }
  // Two empty catalogues would also compare equal, so the first must be seen to hold something.
  ASSERT_NE(first.find("MJPEG Compressor block"), std::string::npos);
  const std::string cache = CacheText();
  EXPECT_NE(cache.find("[Audio:PCM]"), std::string::npos);
  EXPECT_NE(cache.find("[Video:MJPEG Compressor]"), std::string::npos);
  // A refused container is written out as well, so a later start can tell a refusal from a
  // container that was never tested.
  EXPECT_NE(cache.find("Ogg=0"), std::string::npos);

  CDirectShowSystem later;
  EXPECT_EQ(Describe(later), first);
  // Searched by container: Vorbis is the one codec in the container table above that Ogg takes.
  ASSERT_NE(later.FindAudioCompressor(kSplitterOgg), nullptr);
  EXPECT_EQ(std::string(later.FindAudioCompressor(kSplitterOgg)->GetDisplayName()), "Vorbis Encoder");
  EXPECT_EQ(later.GetAudioCompressor(0)->GetMuxSupport(kSplitterOgg), kMuxUnsupported);  // answered, not untested
}

TEST_F(InstalledProbeTest, ALaterStartTakesTheCachedRecordsInsteadOfProbing) {
  // Filled in field by field, as the records of the first catalogue do not outlive its block.
  CVideoCompressor mjpeg;
  {
    CDirectShowSystem first;
    mjpeg.SetDisplayName("MJPEG Compressor");
    mjpeg.SetDeviceName(first.FindVideoCompressor("MJPEG Compressor")->GetDeviceName());
    mjpeg.SetBlockSize(first.FindVideoCompressor("MJPEG Compressor")->GetBlockSize());
    mjpeg.SetMuxSupport(kMuxSupported, kSplitterAvi);
  }
  // A record that no probe would find: read, so not probed.
  const USHORT probed = mjpeg.GetBlockSize();
  mjpeg.SetBlockSize(8);
  CCodecCache().WriteVideoCompressor(mjpeg);
  CDirectShowSystem later;
  EXPECT_EQ(later.FindVideoCompressor("MJPEG Compressor")->GetBlockSize(), 8);
  // The MP3 file takes MP3's output: such a record is never read, and MP3 is probed again.
  EXPECT_GT(later.FindAudioCompressor("MPEG Layer-3")->GetSettingCount(), 0);

  // Another listing of the category: nothing cached is trusted.
  RegisterDevice(CLSID_VideoCompressorCategory, u"New Codec", u"NEWC", CLSID_LxFakeFilterA);
  // The marked record is still in the file, but the category now lists one more device, so the 8
  // must not be used.
  CDirectShowSystem afterAnInstall;
  EXPECT_EQ(afterAnInstall.FindVideoCompressor("MJPEG Compressor")->GetBlockSize(), probed);
}

// The last video record in the cache is marked with a block size that no probe finds: read
// while the file is whole, probed again once the file is cut off inside it and noise follows.
TEST_F(InstalledProbeTest, ACorruptCacheIsProbedAgain) {
  std::string clean;
  CVideoCompressor marked;
  {
    CDirectShowSystem system;
    clean = Describe(system);
    const CVideoCompressor* last = nullptr;
    std::size_t lastAt = 0;
    // The order in the file need not be the catalogue's, so the last record is found by the
    // position of its heading. Cutting the file there leaves the records before it whole.
    const std::string text = CacheText();
    for (int i = 0; i < system.GetVideoCompressorCount(); ++i) {
      const CVideoCompressor* record = system.GetVideoCompressor(i);
      const std::size_t at = text.find("[Video:" + std::string(record->GetDisplayName()) + "]");
      // The test for a null last lets a heading at position 0 count, which at > lastAt alone would
      // pass over.
      if (at != std::string::npos && (!last || at > lastAt)) std::tie(last, lastAt) = std::pair(record, at);
    }
    ASSERT_TRUE(last);
    // Everything but the block size is copied from the probed record, so the mark is the only
    // difference.
    marked.SetDisplayName(last->GetDisplayName());
    marked.SetDeviceName(last->GetDeviceName());
    marked.SetFixedSizes(last->GetFixedSizes());
    marked.SetIsDv(last->GetIsDv());
    marked.SetMuxSupport(last->GetMuxSupport(kSplitterAvi), kSplitterAvi);
  }
  constexpr USHORT kMarked = 7;
  marked.SetBlockSize(kMarked);
  CCodecCache().WriteVideoCompressor(marked);
  {
    // Shows that the marked record really is read from an intact file. Without this, the last
    // check would also pass if the cache were ignored altogether.
    CDirectShowSystem whole;
    EXPECT_EQ(whole.FindVideoCompressor(marked.GetDisplayName())->GetBlockSize(), kMarked) << "read from the cache";
  }
  std::string text = CacheText();
  // The inner search finds the record's heading and the outer one the first "Block" after it. If
  // the heading is missing, both give npos and the assertion stops the test.
  const std::size_t block = text.find("Block", text.find("[Video:" + std::string(marked.GetDisplayName()) + "]"));
  ASSERT_NE(block, std::string::npos);
  // The cut falls just after the block size line, so the mark itself survives while the rest of
  // the record is lost.
  text.resize(text.find('\n', block) + 1);
  // As 37 is odd, the steps 0, 37, 74 and so on pass through all 256 byte values, twice in 512
  // bytes, so zeros and line ends are among the noise.
  for (int i = 0; i < 512; ++i) text.push_back(static_cast<char>((i * 37) % 256));
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next catalogue reads it.
  std::ofstream(CCodecCache().GetFile(), std::ios::binary | std::ios::trunc) << text;
  CDirectShowSystem afterTheDamage;
  // Had the damaged record been used, its block size of 7 would show up here as a difference.
  EXPECT_EQ(Describe(afterTheDamage), clean) << "probed again";
}

TEST_F(InstalledProbeTest, BlockedAndKnownBadCompressorsAreNeverProbed) {
  const std::vector<SLxFakePin> pins{InputPin(u"In", MEDIATYPE_Audio, GUID_NULL), OutputPin(u"Out", MEDIATYPE_Audio)};
  RegisterDevice(CLSID_AudioCompressorCategory, u"Hangs", u"1Hangs", CLSID_LxFakeFilterA);
  RegisterDevice(CLSID_AudioCompressorCategory, u"Voxware MetaSound", u"2Voxware", CLSID_LxFakeFilterB);
  RegisterDevice(CLSID_AudioCompressorCategory, u"Lernout & Hauspie CELP", u"3LH", CLSID_LxFakeFilterC);
  RegisterDevice(CLSID_AudioCompressorCategory, u"Offers Nothing", u"4Nothing", CLSID_LxFakeFilterD);
  for (const CLSID* clsid : {&CLSID_LxFakeFilterA, &CLSID_LxFakeFilterB, &CLSID_LxFakeFilterC, &CLSID_LxFakeFilterD})
    Preset(*clsid, pins);
  const CCodecCache cache;
  // The probe is not handed this cache object, so it has to learn of the blocks from what is
  // stored.
  cache.SetCodecBlocked(ECodecKind::kAudio, "Hangs", true);
  cache.SetCodecBlocked(ECodecKind::kAudio, "MPEG Layer-3", true);

  // The counts are compared with their values before the run, so filters made earlier do not
  // matter.
  const LONG before[] = {Created(CLSID_LxFakeFilterA), Created(CLSID_LxFakeFilterB), Created(CLSID_LxFakeFilterC),
                         Created(CLSID_LxFakeFilterD)};
  CAudioCompressorTestAdministrator probe;
  probe.Run();
  const auto found = ByName<CAudioCompressor>(probe);
  // No creation at all is a stronger check than no record: a codec that hangs could do so as soon
  // as it is made. The fourth fake is the control, which shows that the probe does reach such
  // filters when nothing forbids it.
  EXPECT_EQ(Created(CLSID_LxFakeFilterA), before[0]);
  EXPECT_EQ(Created(CLSID_LxFakeFilterB), before[1]);
  EXPECT_EQ(Created(CLSID_LxFakeFilterC), before[2]);
  EXPECT_GT(Created(CLSID_LxFakeFilterD), before[3]);  // probed, but no format with a byte rate: no record
  EXPECT_EQ(found.count("Offers Nothing"), 0u);
  EXPECT_EQ(found.count("Hangs"), 0u);
  EXPECT_EQ(found.count("MPEG Layer-3"), 0u);  // blocked like any other
  EXPECT_EQ(found.count("PCM"), 1u);
  EXPECT_TRUE(cache.IsCodecBlocked(ECodecKind::kAudio, "Hangs"));
  EXPECT_TRUE(cache.IsCodecBlocked(ECodecKind::kAudio, "MPEG Layer-3"));
  // Yielding no record does not block a codec, and neither does a successful probe.
  EXPECT_FALSE(cache.IsCodecBlocked(ECodecKind::kAudio, "Offers Nothing"));
  EXPECT_FALSE(cache.IsCodecBlocked(ECodecKind::kAudio, "PCM"));
}

TEST_F(ProbeTest, VideoCaptureDevicesWithTheirStreamAndTapeControl) {
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"DV Camcorder", u"Deck 1", CLSID_LxFakeFilterA);
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"Webcam", u"Cam 1", CLSID_LxFakeFilterB);
  RegisterDevice(CLSID_VideoInputDeviceCategory, u"Unplugged", u"Gone", CLSID_LxFakeFilterC);
  Preset(CLSID_LxFakeFilterA, {OutputPin(u"DV A/V Out", MEDIATYPE_Interleaved)}, kLxFakeTransport);
  Preset(CLSID_LxFakeFilterB, {OutputPin(u"Capture", MEDIATYPE_Video)});
  // A device without pins, which the run has to get past; nothing is asked of its record.
  Preset(CLSID_LxFakeFilterC, {});
  CVideoCaptureTestAdministrator probe;
  probe.Run();
  std::map<std::string, const CVideoCaptureDevice*> found;
  for (int i = 0; i < probe.GetResults().GetCount(); ++i) {
    const CVideoCaptureDevice* device = probe.GetResults().GetAt(i);
    found[std::string(device->GetDisplayName())] = device;
  }
  ASSERT_EQ(found.count("DV Camcorder"), 1u);
  ASSERT_EQ(found.count("Webcam"), 1u);
  const CVideoCaptureDevice& deck = *found.at("DV Camcorder");
  // The device name ends in the name given at registration, which tells apart devices that share a
  // friendly name.
  EXPECT_NE(std::string(deck.GetDeviceName()).find("\\Deck 1"), std::string::npos);
  EXPECT_TRUE(deck.GetIsDv());
  EXPECT_TRUE(deck.GetHasStream());
  EXPECT_FALSE(found.at("Webcam")->GetIsDv());

  // The catalogue takes them in the reverse order.
  const StSwitch<bool> capture(CDirectShowSystem::sNeedsVideoCapture, true);
  CNoCompressorProbes probes;
  CDirectShowSystem system(probes);
  const int count = probe.GetResults().GetCount();
  ASSERT_EQ(system.GetVideoDeviceCount(), count);
  // With three devices, the catalogue's index 0 is paired with the probe's index 2.
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(system.GetVideoDevice(i)->GetDisplayName(), probe.GetResults().GetAt(count - 1 - i)->GetDisplayName());
}

}  // namespace
