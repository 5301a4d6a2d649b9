// The system catalogue: its records' order and lookups, the name tables, the devices and
// compressors it lists from the device enumerator's categories, and its broadcasts.
#include <memory>
#include <string>
#include <vector>

#include "MediaOffers.h"
#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "dshow/Devices.h"
#include "dshow/FilterMapper.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "testsupport/StSwitch.h"
#include "uikit/CDeviceController.h"

namespace {

// The catalogue's broadcasts, each as "code:name of the device".
class CCatalogueListener final : public CListener {
 public:
  // Keeps announcements in the order they arrive, so a test can compare both what was said and its
  // sequence. Codes outside the range are not recorded, and whatever arrives is still passed on to
  // the base.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message >= kVideoDeviceAddedMessage && message <= kVideoCapturesChangedMessage) {
      std::string name;
      // Only for these four codes is p1 read as a device. Other codes in the range are recorded
      // with an empty name, as in "4000010:". Since the name is read through p1 during the call, a
      // removed device must still exist while its removal is being broadcast.
      if (message == kAudioDeviceAddedMessage || message == kAudioDeviceRemovedMessage ||
          message == kVideoDeviceAddedMessage || message == kVideoDeviceRemovedMessage)
        name = static_cast<const CCaptureDevice*>(p1)->GetDeviceName();
      heard.push_back(std::to_string(message) + ":" + name);
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<std::string> heard;
};

// Catalogues that probe no compressor, for the lookups over records a test adds.
class CatalogueTest : public RuntimeTest {
 protected:
  // Puts a filter into a device category under its own instance name, so the enumerator finds it
  // when a catalogue looks there. The ASSERT lines leave just this helper on failure; the calling
  // test runs on, and its next count of devices is what stops it.
  void Register(REFCLSID category, const WCHAR* friendlyName, const WCHAR* instance, REFCLSID clsid) {
    TComRef<IFilterMapper2> mapper;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                           mapper.ReceiveVoid())));
    // A version 1 record with no pins described. The merit keeps graph building from picking the
    // filter by itself.
    const REGFILTER2 record{1, MERIT_DO_NOT_USE, 0, nullptr};
    ASSERT_EQ(mapper->RegisterFilter(clsid, friendlyName, nullptr, &category, instance, &record), S_OK);
  }
  // The caller receives the setting as its owner and can hand it straight to AddSetting.
  static std::unique_ptr<CAudioCompressorSetting> Setting(ULONG rate, USHORT channels, USHORT bits, ULONG bitrate) {
    auto setting = std::make_unique<CAudioCompressorSetting>();
    setting->SetSampleRate(rate);
    setting->SetChannelCount(channels);
    setting->SetBitsPerSample(bits);
    setting->SetBitrate(bitrate);
    return setting;
  }
  // Joins the names in list order with a semicolon after each, so one string comparison checks the
  // order, the count and the duplicates together.
  static std::string VideoNames(const CDirectShowSystem& system) {
    std::string names;
    for (int i = 0; i < system.GetVideoCompressorCount(); ++i)
      names += std::string(system.GetVideoCompressor(i)->GetDisplayName()) + ";";
    return names;
  }
  static std::string AudioNames(const CDirectShowSystem& system) {
    std::string names;
    for (int i = 0; i < system.GetAudioCompressorCount(); ++i)
      names += std::string(system.GetAudioCompressor(i)->GetDisplayName()) + ";";
    return names;
  }

  // As a member of the fixture it outlives the catalogues made inside a test body, which are
  // constructed with it.
  CNoCompressorProbes mProbes;
};

TEST_F(CatalogueTest, CompressorsSortByNameBytesTheNewerOfEqualNamesFirstAndPcmFirst) {
  CDirectShowSystem system(mProbes);
  // The two records named "b codec" differ in block size, and their pointers are kept because the
  // name alone cannot tell them apart later.
  CVideoCompressor* first = system.CreateVideoCompressor("b codec", 2);
  system.CreateVideoCompressor("B codec", 4);
  system.CreateVideoCompressor("a codec", 1);
  CVideoCompressor* second = system.CreateVideoCompressor("b codec", 8);
  EXPECT_EQ(VideoNames(system), "B codec;a codec;b codec;b codec;");  // byte order: capitals first
  // The record added last stands at index 2, before its older namesake at index 3.
  EXPECT_EQ(system.GetVideoCompressor(2), second);
  EXPECT_EQ(system.GetVideoCompressor(3), first);
  // The lookup by name takes the last of the equal names.
  EXPECT_EQ(system.FindVideoCompressor("b codec"), first);
  // Names match exactly: this one differs from the stored "B codec" in a single capital.
  EXPECT_EQ(system.FindVideoCompressor("B Codec"), nullptr);

  system.CreateAudioCompressor("ADPCM");
  system.CreateAudioCompressor("Zeta");
  auto raw = std::make_unique<CAudioCompressor>();  // an uncompressed one goes first whatever its name
  raw->SetDisplayName("PCM");
  raw->SetUncompressed(true);
  system.AddAudioCompressor(std::move(raw));
  // Added after the uncompressed record to show that a later insertion still leaves that one in
  // front: by name it goes between ADPCM and Zeta.
  system.CreateAudioCompressor("MPEG Layer-3");
  EXPECT_EQ(AudioNames(system), "PCM;ADPCM;MPEG Layer-3;Zeta;");
}

TEST(AudioCompressorRecord, SettingsSortByBitrateThenRateAndAnswerTheLookups) {
  CAudioCompressor compressor;
  const struct {
    ULONG rate, bitrate;
  } added[] = {{44100, 128000}, {22050, 32000}, {48000, 32000}, {32000, 48000}, {44100, 32000}};
  std::vector<CAudioCompressorSetting*> made;
  for (const auto& a : added) {
    auto setting = std::make_unique<CAudioCompressorSetting>();
    setting->SetSampleRate(a.rate);
    setting->SetBitrate(a.bitrate);
    made.push_back(setting.get());
    compressor.AddSetting(std::move(setting));
  }
  auto owned = std::make_unique<CAudioCompressorSetting>();  // equal in both: after the one there already
  // The plain pointer is taken before ownership moves into the compressor, so that the test can
  // later find this very setting among equal ones.
  CAudioCompressorSetting* twin = owned.get();
  twin->SetSampleRate(44100);
  twin->SetBitrate(32000);
  compressor.AddSetting(std::move(owned));
  std::string order;
  for (int i = 0; i < compressor.GetSettingCount(); ++i)
    order += std::to_string(compressor.GetSetting(i)->GetBitrate() / 1000) + "@" +
             std::to_string(compressor.GetSetting(i)->GetSampleRate()) + " ";
  // The bitrate decides first: 48000 bit/s at 32000 Hz comes after 32000 bit/s at 48000 Hz. Among
  // the four settings of 32000 bit/s the rate decides, and the twin follows its equal, which puts
  // it at index 2.
  EXPECT_EQ(order, "32@22050 32@44100 32@44100 32@48000 48@32000 128@44100 ");
  EXPECT_EQ(compressor.GetSetting(2), twin);
  EXPECT_EQ(compressor.GetSetting(6), nullptr);

  // Defaults 2 channels, 16 bits.
  EXPECT_TRUE(compressor.HasSetting(48000, 2, 16, 32000));
  // The values must meet in one setting. The rate 48000 is there and so is the bitrate 48000, but
  // the latter belongs to the setting at 32000 Hz.
  EXPECT_FALSE(compressor.HasSetting(48000, 2, 16, 48000));
  EXPECT_FALSE(compressor.HasSetting(48000, 1));
  EXPECT_FALSE(compressor.HasSetting(11025));
  EXPECT_EQ(compressor.GetHighestSampleRate(), 48000u);

  const struct {
    ULONG rate;
    ULONG wanted;
    ULONG closest;
  } closest[] = {
      {44100, 40000, 32000},   // the only setting of the rate is far
      {48000, 0, 32000},       // one setting
      {11025, 32000, 0},       // none of the rate
  };
  // For 44100 Hz the record holds 32000 twice and 128000. The wanted 40000 is 8000 away from the
  // first and 88000 from the second, so 32000 is the answer. A rate without settings gives 0,
  // which callers must not take for a real bitrate.
  for (const auto& c : closest) EXPECT_EQ(compressor.GetClosestBirate(c.rate, 2, 16, c.wanted), c.closest) << c.rate;

  EXPECT_EQ(compressor.RemoveSetting(twin).get(), twin);  // handed back
  EXPECT_EQ(compressor.GetSettingCount(), 5);
  // The search goes by identity, not by value: a setting with the same rate and bitrate is still
  // in the list, yet nothing is returned.
  EXPECT_EQ(compressor.RemoveSetting(twin), nullptr);
}

TEST(AudioCompressorRecord, ClosestBitrateTakesTheLowerOfTwoEquallyClose) {
  CAudioCompressor compressor;
  // Added out of order, so the answers below cannot depend on the order of insertion.
  for (ULONG bitrate : {48000u, 32000u, 64000u}) {
    auto setting = std::make_unique<CAudioCompressorSetting>();
    setting->SetSampleRate(44100);
    setting->SetBitrate(bitrate);
    compressor.AddSetting(std::move(setting));
  }
  // 40000 lies 8000 from both 32000 and 48000, and 56000 lies 8000 from both 48000 and 64000; the
  // lower one wins each time. 63000 is nearer to 64000. A wish above or below the whole range gets
  // the nearest end of it.
  const struct {
    ULONG wanted, closest;
  } table[] = {{40000, 32000}, {56000, 48000}, {63000, 64000}, {1000000, 64000}, {0, 32000}};
  for (const auto& c : table) EXPECT_EQ(compressor.GetClosestBirate(44100, 2, 16, c.wanted), c.closest) << c.wanted;
  CPointerList found;
  EXPECT_TRUE(compressor.CollectSettings(44100, 2, 16, found));
  EXPECT_EQ(found.GetItemCount(), 3);
  EXPECT_TRUE(compressor.CollectSettings(44100, 1, 16, found));  // appends nothing; the list is not empty
  EXPECT_EQ(found.GetItemCount(), 3);
  // The result says whether the list holds anything after the call, not whether the call added
  // something. To learn if a format has settings, a caller must therefore start with an empty
  // list, as here.
  CPointerList none;
  EXPECT_FALSE(compressor.CollectSettings(44100, 1, 16, none));
}

TEST(AudioCompressorRecord, CompatibleRatesAreMultiplesUpTo96k) {
  // An offered rate is compatible when it equals k times the asked one for a whole k. The rows fix
  // both ends of k: 0 and 11 are accepted, 12 is not. The relation has a direction, so 44100
  // serves 22050 but 22050 does not serve 44100.
  const struct {
    ULONG offered;
    ULONG asked;
    bool compatible;
  } table[] = {
      {44100, 22050, true},   // twice
      {44100, 44100, true},
      {88200, 8000, false},   // 11 × 8000 is 88000
      {88000, 8000, true},    // 11 ×
      {96000, 8000, false},   // 12 × is beyond the multiples
      {22050, 44100, false},  // a half is no multiple
      {96000, 48000, true},
      {0, 44100, true},       // k = 0
  };
  for (const auto& c : table) {
    CAudioCompressor compressor;
    auto setting = std::make_unique<CAudioCompressorSetting>();
    setting->SetSampleRate(c.offered);
    compressor.AddSetting(std::move(setting));
    EXPECT_EQ(compressor.HasCompatibleSetting(c.asked), c.compatible) << c.offered << " for " << c.asked;
  }
}

TEST(CompressorRecords, ContainerSupportIsStoredOnlyForTheTrackedContainers) {
  const ESplitterType all[] = {kSplitterAvi, kSplitterWav, kSplitterMpeg1, kSplitterOgg, kSplitterWindowsMedia,
                               kSplitterMpeg2, kSplitterAuto};
  CVideoCompressor video;
  CAudioCompressor audio;
  for (ESplitterType type : all) {
    SCOPED_TRACE(type);
    // Audio records track these four containers and video records track AVI alone. A tracked
    // container starts as untested; an untracked one reads as unsupported from the start.
    const bool audioTracks = type == kSplitterAvi || type == kSplitterWav || type == kSplitterMpeg1 || type == kSplitterOgg;
    EXPECT_EQ(video.GetMuxSupport(type), type == kSplitterAvi ? kMuxUntested : kMuxUnsupported);
    EXPECT_EQ(audio.GetMuxSupport(type), audioTracks ? kMuxUntested : kMuxUnsupported);
    // Storing for an untracked container is silently dropped, so the value read back below stays
    // unsupported. The same two records serve the whole loop, which also shows that the containers
    // are kept apart: WAV still reads as untested for audio after AVI was set.
    video.SetMuxSupport(kMuxSupported, type);
    audio.SetMuxSupport(kMuxSupported, type);
    EXPECT_EQ(video.GetMuxSupport(type), type == kSplitterAvi ? kMuxSupported : kMuxUnsupported);
    EXPECT_EQ(audio.GetMuxSupport(type), audioTracks ? kMuxSupported : kMuxUnsupported);
  }
}

TEST_F(CatalogueTest, NameTablesInTheirOrderAndTheirLookups) {
  CDirectShowSystem system(mProbes);
  // The containers in the order they are listed, by the type numbers stored for them; the two
  // MPEG-2 splitters share a name, which stands for the first.
  const ESplitterType listed[] = {kSplitterAvi,  kSplitterMpeg1,     kSplitterMpeg2, kSplitterMpeg2Demux,
                                  kSplitterWindowsMedia, kSplitterWav, kSplitterQuickTime, kSplitterRealVideo,
                                  kSplitterDv,   kSplitterAnalog,    kSplitterMidi,  kSplitterMod};
  // Stops the test when the counts differ, because the loop below uses the catalogue's count to
  // index the local array.
  ASSERT_EQ(system.GetSplitterTypeCount(), static_cast<int>(std::size(listed)));
  for (int i = 0; i < system.GetSplitterTypeCount(); ++i) {
    SCOPED_TRACE(i);
    const CString name = system.GetSplitterName(i);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_EQ(system.GetSplitterTypeName(listed[i]), name);
    EXPECT_EQ(system.GetSplitterType(name), listed[i] == kSplitterMpeg2Demux ? kSplitterMpeg2 : listed[i]);
    // Checks that names differ, leaving out kSplitterMpeg2 as the earlier partner because the
    // entry right after it repeats its name. That entry then takes its place in the comparisons
    // with the later ones.
    for (int j = 0; j < i; ++j)
      if (listed[j] != kSplitterMpeg2) {
        EXPECT_NE(system.GetSplitterName(j), name) << j;
      }
  }
  EXPECT_EQ(system.GetSplitterName(system.GetSplitterTypeCount()), "");
  EXPECT_EQ(system.GetSplitterName(-1), "");
  // Containers that are not listed have no name; a name is looked up exactly.
  for (ESplitterType type : {kSplitterOgg, kSplitterAuto, kSplitterWindowsMediaAcm})
    EXPECT_EQ(system.GetSplitterTypeName(type), "") << type;
  // MakeLower changes the string in place, so it works on a copy. A name with other capitals, an
  // empty one and an unknown one all fall back to kSplitterAuto, a type that has no listed name
  // itself.
  CString lowered = system.GetSplitterTypeName(kSplitterAvi);
  lowered.MakeLower();
  for (const CString& other : {lowered, CString(), CString("no such container")})
    EXPECT_EQ(system.GetSplitterType(other), kSplitterAuto) << other;

  // A codec name is found only while that compressor is installed.
  const struct {
    EVideoType type;
    const char* name;
  } video[] = {{kVideoMjpeg, "MJPEG Compressor"},        {kVideoDv, "DV Video Encoder"},
               {kVideoCinepak, "Cinepak Codec by Radius"}, {kVideoIndeo4, "Intel Indeo\u00ae Video 4.5"},
               {kVideoScreenCodec, "TechSmith Screen Capture Codec"}};
  const struct {
    EAudioType type;
    const char* name;
  } audio[] = {{kAudioPcm, "PCM"}, {kAudioMp3, "MPEG Layer-3"}, {kAudioVorbis, "Vorbis Encoder"},
               {kAudioTrueSpeech, "DSP Group TrueSpeech(TM)"}, {kAudioWmSpeech, "WM Speech Encoder DMO"}};
  // The lookup needs two things: an entry from type to name, which the catalogue has from its
  // construction, and a compressor of that name. The first check runs with the entry alone, the
  // second after the compressor was added.
  for (const auto& c : video) {
    EXPECT_EQ(system.FindVideoCodec(c.type), "") << c.name;
    system.CreateVideoCompressor(c.name, 1);
    EXPECT_EQ(system.FindVideoCodec(c.type), c.name);
  }
  for (const auto& c : audio) {
    EXPECT_EQ(system.FindAudioCodec(c.type), "") << c.name;
    system.CreateAudioCompressor(c.name);
    EXPECT_EQ(system.FindAudioCodec(c.type), c.name);
  }
  system.CreateVideoCompressor("", 1);
  EXPECT_EQ(system.FindVideoCodec(kVideoMpeg2), "");  // no entry
  EXPECT_EQ(system.FindAudioCodec(kAudioAc3), "");

  system.ClearVideoMaps();
  EXPECT_EQ(system.FindVideoCodec(kVideoMjpeg), "");
  // "Other" is not installed, and the lookup does not go on to the second entry, although that one
  // names a compressor which is. Entries for one type are thus no list of fallbacks.
  system.AddVideoMap(kVideoMjpeg, "Other");
  system.AddVideoMap(kVideoMjpeg, "MJPEG Compressor");  // the first entry decides
  EXPECT_EQ(system.FindVideoCodec(kVideoMjpeg), "");
}

TEST_F(CatalogueTest, ContainerLookupsPreferPcmOnlyForAviAndWav) {
  CDirectShowSystem system(mProbes);
  CAudioCompressor* adpcm = system.CreateAudioCompressor("ADPCM");
  // Not marked as uncompressed, this record keeps its place by name behind ADPCM. That lets the
  // checks below tell a preference for PCM from mere list order.
  CAudioCompressor* pcm = system.CreateAudioCompressor("PCM");
  CAudioCompressor* vorbis = system.CreateAudioCompressor("Vorbis Encoder");
  for (CAudioCompressor* c : {adpcm, pcm, vorbis}) {
    for (ESplitterType t : {kSplitterAvi, kSplitterWav, kSplitterOgg}) c->SetMuxSupport(kMuxSupported, t);
  }
  pcm->SetMuxSupport(kMuxUnsupported, kSplitterAvi);
  EXPECT_EQ(system.FindAudioCompressor(kSplitterWav), pcm);    // though ADPCM sorts first
  EXPECT_EQ(system.FindAudioCompressor(kSplitterAvi), adpcm);  // PCM refused by AVI
  EXPECT_EQ(system.FindAudioCompressor(kSplitterOgg), adpcm);  // never a preference for PCM
  EXPECT_EQ(system.FindAudioCompressor(kSplitterMpeg1), nullptr);

  CVideoCompressor* untested = system.CreateVideoCompressor("A", 1);
  CVideoCompressor* refused = system.CreateVideoCompressor("B", 1);
  CVideoCompressor* taken = system.CreateVideoCompressor("C", 1);
  refused->SetMuxSupport(kMuxUnsupported, kSplitterAvi);
  taken->SetMuxSupport(kMuxSupported, kSplitterAvi);
  (void)untested;
  // "A" sorts first but is untested, and "B" is refused, so the search passes over both: it takes
  // confirmed support and nothing less. Windows Media is not tracked by video records and so finds
  // no compressor.
  EXPECT_EQ(system.FindVideoCompressor(kSplitterAvi), taken);
  EXPECT_EQ(system.FindVideoCompressor(kSplitterWindowsMedia), nullptr);

  // IsDv goes through the process-wide catalogue.
  EXPECT_FALSE(CDirectShowSystem::IsDv("C"));
  taken->SetIsDv(true);
  EXPECT_TRUE(CDirectShowSystem::IsDv("C"));
  EXPECT_FALSE(CDirectShowSystem::IsDv("D"));
}

TEST_F(CatalogueTest, HighestSampleRateIsLimitedByTheAcmWrapper) {
  CDirectShowSystem system(mProbes);
  CAudioCompressor* codec = system.CreateAudioCompressor("Codec");
  for (ULONG rate : {8000u, 22050u, 48000u}) codec->AddSetting(Setting(rate, 2, 16, 0));
  EXPECT_EQ(system.GetHighestSampleRate(codec), 48000u);  // no wrapper
  CAudioCompressor* wrapper = system.CreateAudioCompressor("ACM Wrapper");
  // A wrapper without settings differs from no wrapper at all: it limits every rate away and the
  // result is 0 instead of 48000.
  EXPECT_EQ(system.GetHighestSampleRate(codec), 0u);  // the wrapper offers nothing
  wrapper->AddSetting(Setting(22050, 1, 8, 0));
  wrapper->AddSetting(Setting(44100, 2, 16, 0));
  // 48000 is above the wrapper's rates and 44100 is not among the codec's, which leaves 22050. The
  // wrapper has that rate with 1 channel and 8 bits while the codec has 2 and 16, so channels and
  // bits play no part in the limit.
  EXPECT_EQ(system.GetHighestSampleRate(codec), 22050u);
  EXPECT_EQ(system.GetHighestSampleRate(wrapper), 44100u);  // its own
}

TEST_F(CatalogueTest, FriendlyNamesOfPcm) {
  const struct {
    const char* name;
    const char* friendly;
  } table[] = {{"PCM", "PCM/Uncompressed"}, {"MPEG Layer-3", "MPEG Layer-3"}, {"pcm", "pcm"}, {"", ""}};
  // Each row is checked in both directions. The exact name "PCM" is translated, while "pcm" and
  // other names pass through unchanged.
  for (const auto& c : table) {
    EXPECT_EQ(CDirectShowSystem::AudioCodecToFriendlyName(c.name), c.friendly);
    EXPECT_EQ(CDirectShowSystem::AudioCodecFromFriendlyName(c.friendly), c.name);
  }
  EXPECT_EQ(CDirectShowSystem::AudioCodecFromFriendlyName("PCM"), "PCM");
}

TEST_F(CatalogueTest, TheFirstAliveIsTheProcessCatalogueAndTurnsPromptsOn) {
  EXPECT_EQ(CDirectShowSystem::sSystem, nullptr);
  EXPECT_FALSE(CDirectShowFilter::sPromptError);
  {
    CDirectShowSystem first(mProbes);
    EXPECT_TRUE(CDirectShowFilter::sPromptError);
    EXPECT_EQ(CDirectShowSystem::sSystem, &first);
    EXPECT_EQ(CMediaCatalogue::Get(), &first);
    first.CreateVideoCompressor("MJPEG Compressor", 2);
    EXPECT_EQ(CMediaCatalogue::Get()->FindVideoCompressor("MJPEG Compressor")->GetBlockSize(), 2);
    EXPECT_EQ(CMediaCatalogue::Get()->GetProfile(0, "any"), nullptr);
    EXPECT_EQ(first.GetProfileCount(), 0);
    {
      // A second catalogue neither replaces the first while it lives nor clears the pointer when
      // it is destroyed, which the check after this block confirms.
      CDirectShowSystem second(mProbes);
      EXPECT_EQ(CDirectShowSystem::sSystem, &first);
    }
    EXPECT_EQ(CDirectShowSystem::sSystem, &first);
  }
  EXPECT_EQ(CDirectShowSystem::sSystem, nullptr);
  EXPECT_EQ(CMediaCatalogue::Get(), nullptr);
  // The static lookups can be called with no catalogue alive and then answer null or false.
  EXPECT_EQ(CDirectShowSystem::GetAudioDeviceByName("x"), nullptr);
  EXPECT_FALSE(CDirectShowSystem::IsDv("x"));
}

TEST_F(CatalogueTest, ListsTheInstalledCodecs) {
  ASSERT_EQ(Regsvr(LX_CODECS), 0);
  ASSERT_EQ(Regsvr(LX_VIDEO_FILTERS), 0);  // the probes' colour and RGB converters
  // Made after the registrations, because the constructor is what lists the installed codecs.
  // Unlike the other tests it takes no substitute for the probes.
  CDirectShowSystem system;
  ASSERT_NE(system.FindVideoCompressor("MJPEG Compressor"), nullptr);
  EXPECT_EQ(system.FindVideoCodec(kVideoMjpeg), "MJPEG Compressor");
  ASSERT_GT(system.GetAudioCompressorCount(), 1);
  EXPECT_EQ(system.GetAudioCompressor(0)->GetDisplayName(), "PCM");
  EXPECT_TRUE(system.GetAudioCompressor(0)->GetUncompressed());
  EXPECT_EQ(system.FindAudioCodec(kAudioPcm), "PCM");
  // The strict comparison also rules out two video compressors with the same name.
  for (int i = 1; i < system.GetVideoCompressorCount(); ++i)
    EXPECT_LT(std::string(system.GetVideoCompressor(i - 1)->GetDisplayName()),
              std::string(system.GetVideoCompressor(i)->GetDisplayName()));
}

TEST_F(CatalogueTest, NoAudioDeviceLeavesTheLineAsItIs) {
  CDirectShowSystem system(mProbes);
  EXPECT_EQ(system.GetAudioDeviceCount(), 0);
  CString line = "kept";
  // The line is both input and output: it is written when a line was chosen and otherwise keeps
  // the caller's text. The empty return value is what tells that no device was found.
  EXPECT_EQ(system.FindFirstAudioCapture(line), "");
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(system.FindFirstVideoCapture(), "");
  EXPECT_EQ(system.GetAudioDevice(0), nullptr);
}

TEST_F(CatalogueTest, FirstAudioCaptureChoosesMicrophoneThenLineInThenTheFirstLine) {
  const struct {
    std::vector<const WCHAR*> lines;
    const char* chosen;
  } table[] = {
      {{u"CD", u"LINE-IN", u"microphone"}, "microphone"},
      {{u"CD", u"Line-in"}, "Line-in"},
      {{u"CD", u"Aux"}, "CD"},
      {{}, "kept"},
  };
  // The capture filter finds the device by its moniker's display name, whose instance part
  // is the friendly name here.
  Register(CLSID_AudioInputDeviceCategory, u"Card", u"Card", CLSID_LxFakeFilterA);
  // The microphone wins though it comes last, then Line-in over the CD before it, and otherwise
  // the first line. Without lines the device is still returned, and the caller's text stays.
  for (const auto& c : table) {
    SCOPED_TRACE(c.chosen);
    std::vector<SLxFakePin> pins;
    for (const WCHAR* l : c.lines) pins.push_back(InputPin(l, GUID_NULL, GUID_NULL, kLxFakeMixer));
    pins.push_back(OutputPin(u"Capture", MEDIATYPE_Audio, GUID_NULL, kLxFakeBuffers));
    // The pins are set before the catalogue is made, so they are in place when the search selects
    // the device.
    Preset(CLSID_LxFakeFilterA, pins);
    CCatalogueListener listener;
    CDirectShowSystem system(mProbes);
    ASSERT_EQ(system.GetAudioDeviceCount(), 1);
    CAudioCaptureDevice* device = system.GetAudioDevice(0);
    EXPECT_EQ(device->GetDeviceName(), "Card");  // the friendly name
    EXPECT_NE(std::string(device->GetDisplayName()).find("@device:"), std::string::npos);
    EXPECT_EQ(CDirectShowSystem::GetAudioDeviceByName("Card"), device);
    EXPECT_EQ(CDirectShowSystem::GetAudioDeviceByName("card"), nullptr);
    CString line = "kept";
    EXPECT_EQ(system.FindFirstAudioCapture(line), "Card");
    EXPECT_EQ(line, c.chosen);
    EXPECT_EQ(device->GetAudioConnectorCount(), 0);  // deselected again
    // The search leaves the device without connectors, so a caller has to select it again before
    // reading them. The count then covers the input lines and not the capture output.
    ASSERT_TRUE(device->Select());
    EXPECT_EQ(device->GetAudioConnectorCount(), static_cast<LONG>(c.lines.size()));
    device->Deselect();
  }
}

TEST_F(CatalogueTest, DeviceBroadcastsAndDeviceChanges) {
  Register(CLSID_AudioInputDeviceCategory, u"Card 1", u"one", CLSID_LxFakeFilterA);
  Register(CLSID_AudioInputDeviceCategory, u"Card 2", u"two", CLSID_LxFakeFilterB);
  Register(CLSID_VideoInputDeviceCategory, u"Camera 1", u"cam1", CLSID_LxFakeFilterC);
  Register(CLSID_VideoInputDeviceCategory, u"Camera 2", u"cam2", CLSID_LxFakeFilterD);
  CDirectShowSystem system(mProbes);
  ASSERT_EQ(system.GetAudioDeviceCount(), 2);
  // The cameras are registered, but they are not listed as long as video capture is not wanted.
  EXPECT_EQ(system.GetVideoDeviceCount(), 0);
  CCatalogueListener listener;
  system.AddListener(&listener);

  // Without video capture wanted a device change changes nothing and says nothing.
  EXPECT_TRUE(system.ListenToMessage(kDevicesChangedMessage, nullptr, nullptr));
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_EQ(system.GetVideoDeviceCount(), 0);

  // The flag is consulted at the device change as well, so the catalogue that already exists picks
  // up the cameras.
  const StSwitch<bool> capture(CDirectShowSystem::sNeedsVideoCapture, true);
  EXPECT_TRUE(system.ListenToMessage(kDevicesChangedMessage, nullptr, nullptr));
  ASSERT_EQ(system.GetVideoDeviceCount(), 2);
  // Listed in the reverse of the enumeration, without an announcement each; the names the other
  // way round from an audio device's.
  EXPECT_EQ(system.GetVideoDevice(0)->GetDisplayName(), "Camera 2");
  EXPECT_EQ(system.GetVideoDevice(1)->GetDisplayName(), "Camera 1");
  EXPECT_NE(std::string(system.GetVideoDevice(0)->GetDeviceName()).find("\\cam2"), std::string::npos);
  EXPECT_EQ(system.FindFirstVideoCapture(), system.GetVideoDevice(0)->GetDeviceName());
  EXPECT_EQ(listener.heard, std::vector<std::string>{"4000010:"});

  listener.heard.clear();
  // Copied into strings of their own, because the next change removes these two records and lists
  // the cameras anew.
  const std::string first = system.GetVideoDevice(0)->GetDeviceName().operator LPCSTR();
  const std::string second = system.GetVideoDevice(1)->GetDeviceName().operator LPCSTR();
  EXPECT_TRUE(system.ListenToMessage(kDevicesChangedMessage, nullptr, nullptr));
  // The old cameras are announced as removed in list order. Their replacements come without a
  // message each; the single closing message covers them.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"4000001:" + first, "4000001:" + second, "4000010:"}));

  system.GetVideoDevice(1)->SetIsDv(true);
  CPointerList dv;
  // An unrelated entry, put in beforehand to show that GetDvList empties the list before it fills
  // it.
  dv.Add(&system);
  system.GetDvList(dv);
  ASSERT_EQ(dv.GetItemCount(), 1);
  EXPECT_EQ(dv.GetAt(0), system.GetVideoDevice(1));

  listener.heard.clear();
  // Added directly, a device is announced at once, unlike the cameras a device change lists. The
  // arguments also differ: audio takes the readable name first, video the moniker's name first,
  // and the first one is what the listener records.
  CAudioCaptureDevice* added = system.AddAudioCaptureDevice("Card 3", "@device:x\\three");
  EXPECT_EQ(system.RemoveAudioDevice(added).get(), added);
  CVideoCaptureDevice* camera = system.AddVideoCaptureDevice("@device:y\\cam3", "Camera 3");
  EXPECT_EQ(system.GetVideoDevice(2), camera);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"4000002:Card 3", "4000003:Card 3", "4000000:@device:y\\cam3"}));
  EXPECT_FALSE(system.ListenToMessage(kDevicesChangedMessage + 1, nullptr, nullptr));
  system.RemoveListener(&listener);
}

TEST_F(CatalogueTest, AudioDevicesAnnouncedInEnumerationOrderAtConstruction) {
  Register(CLSID_AudioInputDeviceCategory, u"Card 1", u"one", CLSID_LxFakeFilterA);
  Register(CLSID_AudioInputDeviceCategory, u"Card 2", u"two", CLSID_LxFakeFilterB);
  // The catalogue broadcasts before anyone can listen; the order shows in the list.
  CDirectShowSystem system(mProbes);
  ASSERT_EQ(system.GetAudioDeviceCount(), 2);
  // Audio devices keep the order of the enumeration, whereas the video devices above appear
  // reversed.
  EXPECT_EQ(system.GetAudioDevice(0)->GetDeviceName(), "Card 1");
  EXPECT_EQ(system.GetAudioDevice(1)->GetDeviceName(), "Card 2");
}

TEST_F(CatalogueTest, AudioSettingsFromTheWaveFormatsAPinOffers) {
  CDirectShowSystem system(mProbes);
  CAudioCompressor compressor;
  // The casts pick the overload, for a filter or for a single pin; a bare nullptr would fit both.
  EXPECT_FALSE(system.PopulateAudioCompressorSettings(&compressor, static_cast<IBaseFilter*>(nullptr)));
  EXPECT_FALSE(system.PopulateAudioCompressorSettings(nullptr, static_cast<IPin*>(nullptr)));

  Preset(CLSID_LxFakeFilterA, {InputPin(u"In"), OutputPin(u"Out")});
  CTestFilter filter(nullptr, "Codec", CLSID_LxFakeFilterA);
  ASSERT_TRUE(filter.Create());
  EXPECT_FALSE(system.PopulateAudioCompressorSettings(&compressor, filter.GetFilter()));  // offers nothing
  // The last number is bytes per second and becomes a bitrate in bits: 16000 × 8 = 128000, and
  // 4000 × 8 = 32000 for the next type. Pin 1 is the output.
  Fake(filter)->AddType(1, Audio(MEDIASUBTYPE_MP3, 44100, 2, 16, 16000).Type());
  Fake(filter)->AddType(1, Audio(MEDIASUBTYPE_MP3, 22050, 1, 16, 4000).Type());
  // An audio type without a wave format block has no rate or channels to read. It is skipped
  // without failing the call, which leaves two settings from three types.
  AM_MEDIA_TYPE noFormat{};
  noFormat.majortype = MEDIATYPE_Audio;
  noFormat.subtype = MEDIASUBTYPE_MP3;
  Fake(filter)->AddType(1, &noFormat);
  ASSERT_TRUE(system.PopulateAudioCompressorSettings(&compressor, filter.GetFilter()));
  ASSERT_EQ(compressor.GetSettingCount(), 2);
  EXPECT_TRUE(compressor.HasSetting(22050, 1, 16, 32000));
  EXPECT_TRUE(compressor.HasSetting(44100, 2, 16, 128000));
}

TEST_F(CatalogueTest, AVideoCompressorHasNoSettingsToReadAndNoneIsNoRecord) {
  CDirectShowSystem system(mProbes);
  EXPECT_FALSE(system.PopulateVideoCompressorSettings(nullptr));
  CVideoCompressor* compressor = system.CreateVideoCompressor("MJPEG Compressor", 2);
  compressor->SetFixedSizes(4096);
  // True here means that there was a record to work on, not that anything was read: the block size
  // and the fixed sizes stay as they were set.
  EXPECT_TRUE(system.PopulateVideoCompressorSettings(compressor));
  EXPECT_EQ(compressor->GetBlockSize(), 2);
  EXPECT_EQ(compressor->GetFixedSizes(), 4096u);
}

}  // namespace
