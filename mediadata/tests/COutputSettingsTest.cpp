/*
 * Checks the settings of an output: defaults, limits, aspect ratios, disc presets, change notices
 * and the saved records. A CNoticeRecorder is attached once an object is in its starting state, so
 * that it hears only the calls under test. Setters return whether the stored value changed, and
 * the tests check that result together with the value and the notices. Records in older or damaged
 * form are written value by value, in the order in which Load reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ModelFixtures.h"
#include "mediadata/CVideoType.h"

namespace {

// Computed by division because the tests compare doubles exactly; a rounded literal such as
// 1.333333 would not be equal.
constexpr double k4By3 = 4.0 / 3.0;
constexpr double k16By9 = 16.0 / 9.0;

TEST(COutputSettingsTest, DefaultsOfEveryRecord) {
  const CVideoType type;
  EXPECT_EQ(type.GetSplitterType(), kSplitterAvi);
  EXPECT_EQ(CAudioType().GetSplitterType(), kSplitterWav);
  EXPECT_EQ(CMediaInfo().GetSplitterType(), kSplitterAvi);

  const CAudioCodec& audio = type.GetAudioCodec();
  EXPECT_EQ(audio.GetAudioType(), kAudioAuto);
  EXPECT_EQ(audio.GetTempAudioType(), kAudioPcm);
  EXPECT_EQ(audio.GetSampleRate(), 44100u);
  EXPECT_EQ(audio.GetChannelCount(), 2);
  EXPECT_EQ(audio.GetBitsPerSample(), 16);
  EXPECT_EQ(audio.GetBitrate(), 1048576u);
  EXPECT_FALSE(audio.GetAsIs());
  EXPECT_FALSE(audio.GetKeepInfo());
  // The plain description starts at 0, so the 44100 above is a default of the codec settings and
  // not of audio descriptions in general.
  EXPECT_EQ(CAudioInfo().GetSampleRate(), 0u);

  EXPECT_EQ(type.GetWmCodec().GetVersion(), 8);
  EXPECT_EQ(type.GetWmCodec().GetProfile(), "");

  const CVideoOutput& output = type.GetVideoOutput();
  EXPECT_EQ(output.GetWidth(), 320);
  EXPECT_EQ(output.GetHeight(), 240);
  EXPECT_EQ(output.GetAspectRatio(), k4By3);
  EXPECT_EQ(output.GetOriginalAspectRatio(), k4By3);
  EXPECT_EQ(output.GetFrameRate(), 29.97);
  EXPECT_EQ(output.GetVideoType(), kVideoAuto);
  EXPECT_FALSE(output.GetKeepSize());
  EXPECT_FALSE(output.GetKeepFrameRate());
  EXPECT_TRUE(output.GetRegulateTimecode());
  EXPECT_EQ(output.GetScaling(), kLetterBox);

  const CVideoCodec& video = type.GetVideoCodec();
  EXPECT_EQ(video.GetTempVideoType(), kVideoMjpeg);
  EXPECT_EQ(video.GetQuality(), 75);
  EXPECT_EQ(video.GetDisplayName(), "");
  EXPECT_FALSE(video.GetAsIs());
}

// One value passed to a ratio setter and the exact value its getter must return.
struct SRatioCase {
  double given;
  double stored;
};

TEST(COutputSettingsTest, AspectRatiosSnapToTheStandardRatios) {
  // The cases enclose the snapping distance from both sides. 1.33325 is about 0.00008 away from
  // 4/3 and snaps, while 1.7776 is about 0.00018 away from 16/9 and stays as given. Common ratios
  // such as 1.85, and 0 for an unknown ratio, must pass through unchanged.
  const SRatioCase cases[] = {{1.33335, k4By3}, {1.33325, k4By3}, {1.334, 1.334}, {1.7777, k16By9},
                              {1.7778, k16By9}, {1.7776, 1.7776}, {1.85, 1.85},   {0, 0}};
  for (const SRatioCase& c : cases) {
    CImageInfo image;
    image.SetAspectRatio(c.given);
    EXPECT_EQ(image.GetAspectRatio(), c.stored) << c.given;
    // On a video, setting the original ratio also sets the aspect ratio, so both getters must show
    // the snapped value.
    CVideoInfo video;
    video.SetOriginalAspectRatio(c.given);
    EXPECT_EQ(video.GetOriginalAspectRatio(), c.stored) << c.given;
    EXPECT_EQ(video.GetAspectRatio(), c.stored) << c.given;
  }
}

TEST(COutputSettingsTest, OutOfRangeValuesAreBroughtIntoRange) {
  // Values that are too small are raised to the limit and stored: a rate of 0 becomes 2.5, and
  // sizes of 10 and 0 become 32. Values just above the limits, 2.6 and 33, stay as they are.
  CVideoOutput output;
  output.SetFrameRate(0);
  EXPECT_EQ(output.GetFrameRate(), 2.5);
  output.SetFrameRate(2.6);
  EXPECT_EQ(output.GetFrameRate(), 2.6);
  output.SetWidth(10);
  EXPECT_EQ(output.GetWidth(), 32);
  output.SetHeight(0);
  EXPECT_EQ(output.GetHeight(), 32);
  output.SetHeight(33);
  EXPECT_EQ(output.GetHeight(), 33);

  CVideoInfo info;
  // A description allows any rate from 0 up, so -1 becomes 0 and 0.5 is kept, where an output
  // would raise both to 2.5.
  info.SetFrameRate(-1);
  EXPECT_EQ(info.GetFrameRate(), 0);
  info.SetFrameRate(0.5);
  EXPECT_EQ(info.GetFrameRate(), 0.5);
  info.SetWidth(10);
  EXPECT_EQ(info.GetWidth(), 10);  // only the output has a smallest size

  CVideoCodec codec;
  // 150 is cut to 100, which differs from the default of 75, so the call still counts as a change.
  EXPECT_TRUE(codec.SetQuality(150));
  EXPECT_EQ(codec.GetQuality(), 100);
  CNoticeRecorder recorder(codec);
  EXPECT_FALSE(codec.SetQuality(200));  // validates onto the stored value: no change
  EXPECT_FALSE(codec.SetQuality(100));
  EXPECT_TRUE(recorder.heard.empty());
}

// What the output refuses leaves the stored value and announces nothing: a frame of 65535 x 65535
// (a typed "-1" in 16 bits) would make the scalers ask for gigabytes.
TEST(COutputSettingsTest, TheOutputRefusesFramesRatesAndRatiosOutOfBounds) {
  // A refused setter call, with the getter for the same property. Getters return double so that
  // sizes, rates and ratios fit one table.
  struct SCase {
    const char* what;
    std::function<bool(CVideoOutput&)> set;
    std::function<double(const CVideoOutput&)> get;
    double stored;  // what the default output holds afterwards
  };
  const auto width = [](const CVideoOutput& o) { return static_cast<double>(o.GetWidth()); };
  const auto height = [](const CVideoOutput& o) { return static_cast<double>(o.GetHeight()); };
  const auto rate = [](const CVideoOutput& o) { return o.GetFrameRate(); };
  const auto ratio = [](const CVideoOutput& o) { return o.GetAspectRatio(); };
  const std::vector<SCase> cases = {
      {"width 65535", [](CVideoOutput& o) { return o.SetWidth(65535); }, width, 320},
      {"width 8193", [](CVideoOutput& o) { return o.SetWidth(8193); }, width, 320},
      {"height 9000", [](CVideoOutput& o) { return o.SetHeight(9000); }, height, 240},
      {"rate 120.5", [](CVideoOutput& o) { return o.SetFrameRate(120.5); }, rate, 29.97},
      {"rate not a number", [](CVideoOutput& o) { return o.SetFrameRate(std::nan("")); }, rate, 29.97},
      {"rate infinite", [](CVideoOutput& o) { return o.SetFrameRate(HUGE_VAL); }, rate, 29.97},
      {"ratio -1.5", [](CVideoOutput& o) { return o.SetAspectRatio(-1.5); }, ratio, k4By3},
      {"ratio 0", [](CVideoOutput& o) { return o.SetAspectRatio(0); }, ratio, k4By3},
      {"ratio infinite", [](CVideoOutput& o) { return o.SetAspectRatio(HUGE_VAL); }, ratio, k4By3},
  };
  for (const SCase& c : cases) {
    // A fresh output for each case, so that the expected value is the default and no earlier case
    // can have altered it.
    CVideoOutput output;
    CNoticeRecorder recorder(output);
    EXPECT_FALSE(c.set(output)) << c.what;
    EXPECT_EQ(c.get(output), c.stored) << c.what;
    EXPECT_TRUE(recorder.heard.empty()) << c.what;
  }
  // The limits themselves are accepted: 8192 passes where 8193 was refused, and 120 passes where
  // 120.5 was.
  CVideoOutput output;
  EXPECT_TRUE(output.SetWidth(8192));
  EXPECT_TRUE(output.SetHeight(8192));
  EXPECT_TRUE(output.SetFrameRate(120));
  EXPECT_TRUE(output.SetAspectRatio(0.01));
  EXPECT_EQ(output.GetWidth(), 8192);
  EXPECT_EQ(output.GetFrameRate(), 120);
  CVideoInfo input;  // an input's description is not the output's business
  EXPECT_TRUE(input.SetWidth(65535));
  EXPECT_TRUE(input.SetFrameRate(240));
}

// A settings file is held to the same bounds: each value out of them keeps what the output had.
TEST(COutputSettingsTest, ALoadedOutputIsHeldToTheBoundsOfItsSetters) {
  // The first four values are written to the record; the held ones are what the output must show
  // after loading it.
  struct SCase {
    const char* what;
    unsigned short width, height;
    double ratio, rate;
    unsigned short heldWidth, heldHeight;
    double heldRatio, heldRate;
  };
  // Loading treats each value as its setter would. Sizes of 8 and 0 are raised to 32 and a rate of
  // 1 to 2.5, but a ratio of -2 and a rate of 1000 are dropped, leaving the defaults of 4/3 and
  // 29.97. In that last row 640 x 480 is still taken, so one refused value does not discard the
  // others.
  const std::vector<SCase> cases = {
      {"in bounds", 720, 576, k16By9, 25, 720, 576, k16By9, 25},
      {"a frame of 65535 x 65535", 65535, 65535, k4By3, 29.97, 320, 240, k4By3, 29.97},
      {"small sizes and rates", 8, 0, k4By3, 1, 32, 32, k4By3, 2.5},
      {"a negative ratio, a rate of 1000", 640, 480, -2, 1000, 640, 480, k4By3, 29.97},
  };
  for (const SCase& c : cases) {
    CPersistStorage stream;
    // The record has no field names, so order and type of these writes must match Load: width,
    // height, ratio, video type, rate, original ratio, three flags and a last LONG. A missing or
    // differently sized value would shift all that follow.
    SaveHeader(stream, 2000);
    stream.Save(c.width);
    stream.Save(c.height);
    stream.Save(c.ratio);
    stream.Save(LONG{kVideoMjpeg});
    stream.Save(c.rate);
    stream.Save(k4By3);
    for (bool flag : {false, false, true}) stream.Save(flag);
    stream.Save(LONG{0});
    CVideoOutput loaded;
    loaded.Load(stream);
    // An out-of-bounds value is not a read error; the stream stays good and the rest of the record
    // is used.
    EXPECT_FALSE(stream.HasFailed()) << c.what;
    EXPECT_EQ(loaded.GetWidth(), c.heldWidth) << c.what;
    EXPECT_EQ(loaded.GetHeight(), c.heldHeight) << c.what;
    EXPECT_EQ(loaded.GetAspectRatio(), c.heldRatio) << c.what;
    EXPECT_EQ(loaded.GetFrameRate(), c.heldRate) << c.what;
  }
}

TEST(COutputSettingsTest, FirstCompleteSizeGivesTheAspectRatioOnce) {
  CImageInfo image;
  CNoticeRecorder recorder(image);
  // With the width alone there is nothing to divide by, so the ratio stays 0. The height completes
  // the size and 640 / 480 gives 4/3, announced after the height that caused it.
  image.SetWidth(640);
  EXPECT_EQ(image.GetAspectRatio(), 0);
  image.SetHeight(480);
  EXPECT_EQ(image.GetAspectRatio(), k4By3);
  EXPECT_EQ(recorder.Codes(), (std::vector<LONG>{kImageInfoWidthCode, kImageInfoHeightCode,
                                                 kImageInfoAspectRatioCode}));
  // 720 / 480 would be 1.5, but a ratio that is already set is not derived again from a later
  // size.
  image.SetWidth(720);
  EXPECT_EQ(image.GetAspectRatio(), k4By3);

  CImageInfo wide;
  wide.SetWidth(1280);
  wide.SetHeight(720);
  EXPECT_EQ(wide.GetAspectRatio(), k16By9);
}

TEST(COutputSettingsTest, OriginalAspectRatioIsAnnouncedBeforeTheAspectRatioFollows) {
  CVideoInfo info;
  CNoticeRecorder recorder(info);
  // 1.7777 snaps to 16/9 and then carries over to the aspect ratio, which was 0, so there are two
  // notices, the cause before its effect.
  EXPECT_TRUE(info.SetOriginalAspectRatio(1.7777));
  EXPECT_EQ(recorder.Codes(),
            (std::vector<LONG>{kVideoInfoOriginalAspectRatioCode, kImageInfoAspectRatioCode}));
}

// The three arguments of ShortCut, followed by the size and rate it must leave on the output.
struct SPresetCase {
  EDiscType disc;
  ETvType tv;
  int quality;
  unsigned short width;
  unsigned short height;
  double frameRate;
};

TEST(COutputSettingsTest, DiscPresetsSetSizeAndRateAndNothingElse) {
  // A value that is neither of the two named standards. Its row expects 576 lines at 25, so
  // whatever is not NTSC is handled as PAL.
  const ETvType kOddTv = static_cast<ETvType>(5);
  // Quality picks the size for a DVD only: 3 gives a width of 720, 2 gives 704, 1 gives 352 at
  // full height and 0 gives 352 at half height. The other discs have one size per standard,
  // whatever the quality. With an unknown quality (7, -1) or disc (9) the size stays at the 100 x
  // 80 set below, while the rate still follows the TV standard.
  const SPresetCase cases[] = {
      {kDiscDvd, kTvNtsc, 3, 720, 480, 29.97},
      {kDiscDvd, kTvPal, 3, 720, 576, 25},
      {kDiscDvd, kTvNtsc, 2, 704, 480, 29.97},
      {kDiscDvd, kTvPal, 2, 704, 576, 25},
      {kDiscDvd, kTvNtsc, 1, 352, 480, 29.97},
      {kDiscDvd, kTvPal, 1, 352, 576, 25},
      {kDiscDvd, kTvNtsc, 0, 352, 240, 29.97},
      {kDiscDvd, kTvPal, 0, 352, 288, 25},
      {kDiscSvcd, kTvNtsc, 9, 480, 480, 29.97},
      {kDiscSvcd, kOddTv, 0, 480, 576, 25},
      {kDiscVcd, kTvNtsc, 0, 352, 240, 29.97},
      {kDiscVcd, kTvPal, 3, 352, 288, 25},
      {kDiscDv, kTvNtsc, 1, 720, 480, 29.97},
      {kDiscDv, kTvPal, 0, 720, 576, 25},
      {kDiscDvd, kTvNtsc, 7, 100, 80, 29.97},
      {kDiscDvd, kTvPal, -1, 100, 80, 25},
      {static_cast<EDiscType>(9), kTvPal, 0, 100, 80, 25},
  };
  for (const SPresetCase& c : cases) {
    CVideoType type;
    CVideoOutput& output = type.GetVideoOutput();
    // Each starting value differs from what a preset writes, so both a missed and an unwanted
    // write show. 100 x 80 is no preset size, 12 is no preset rate, and the three flags are the
    // reverse of what the preset must leave.
    output.SetWidth(100);
    output.SetHeight(80);
    output.SetFrameRate(12);
    output.SetKeepSize(true);
    output.SetKeepFrameRate(true);
    output.SetRegulateTimecode(false);
    output.SetScaling(kPanScan);
    output.SetAspectRatio(1.85);
    // Taken before the preset and compared after it, to show that choosing a disc does not touch
    // the codec settings.
    const std::vector<std::string> codecs = MaskedRecord(type.GetVideoCodec());

    output.ShortCut(c.disc, c.tv, c.quality);
    const std::string label = "disc " + std::to_string(c.disc) + " tv " + std::to_string(c.tv) +
                              " quality " + std::to_string(c.quality);
    EXPECT_EQ(output.GetWidth(), c.width) << label;
    EXPECT_EQ(output.GetHeight(), c.height) << label;
    EXPECT_EQ(output.GetFrameRate(), c.frameRate) << label;
    EXPECT_FALSE(output.GetKeepSize()) << label;
    EXPECT_FALSE(output.GetKeepFrameRate()) << label;
    EXPECT_TRUE(output.GetRegulateTimecode()) << label;
    // Scaling and ratio remain the user's choice; a preset that reset them would bring back
    // letterbox and 4/3.
    EXPECT_EQ(output.GetScaling(), kPanScan) << label;
    EXPECT_EQ(output.GetAspectRatio(), 1.85) << label;
    EXPECT_EQ(type.GetSplitterType(), kSplitterAvi) << label;
    EXPECT_EQ(MaskedRecord(type.GetVideoCodec()), codecs) << label;
  }
}

TEST(COutputSettingsTest, PresetAnnouncesOnlyWhatChanges) {
  CVideoOutput output;
  output.ShortCut(kDiscDvd, kTvNtsc, 3);
  // Attached after the first preset, which did change values, so the repeated one has to be
  // silent.
  CNoticeRecorder recorder(output);
  output.ShortCut(kDiscDvd, kTvNtsc, 3);
  EXPECT_TRUE(recorder.heard.empty());
  // From NTSC to PAL the width stays 720 and is not announced. The rate goes from 29.97 to 25
  // first, then the height from 480 to 576.
  output.ShortCut(kDiscDvd, kTvPal, 3);
  EXPECT_EQ(recorder.Codes(), (std::vector<LONG>{kVideoInfoFrameRateCode, kImageInfoHeightCode}));
}

// Every value away from its default, so that a field that is not saved or not loaded shows.
void FillVideoType(CVideoType& type) {
  type.SetSplitterType(kSplitterWindowsMedia);
  CAudioCodec& audio = type.GetAudioCodec();
  audio.SetAudioType(kAudioMp3);
  audio.SetSampleRate(22050);
  audio.SetChannelCount(1);
  audio.SetBitsPerSample(8);
  audio.SetDisplayName("MPEG Layer-3");
  audio.SetDeviceName("device:mp3");
  audio.SetBitrate(128000);
  audio.SetAsIs(true);
  audio.SetKeepInfo(true);
  type.GetWmCodec().SetVersion(9);
  type.GetWmCodec().SetProfile("Video for broadband (340 Kbps)");
  CVideoOutput& output = type.GetVideoOutput();
  output.SetWidth(720);
  output.SetHeight(576);
  // Has to come before SetAspectRatio: the original ratio overwrites the aspect ratio, so in the
  // reverse order both would be 2.35 and a mix-up of the two fields would not show.
  output.SetOriginalAspectRatio(2.35);
  output.SetAspectRatio(1.85);
  output.SetVideoType(kVideoXvid);
  output.SetFrameRate(23.976);
  output.SetKeepSize(true);
  output.SetKeepFrameRate(true);
  output.SetRegulateTimecode(false);
  output.SetScaling(kPanScan);
  CVideoCodec& video = type.GetVideoCodec();
  video.SetDisplayName("Xvid MPEG-4 Codec");
  video.SetDeviceName("@device:cm:xvid");
  video.SetQuality(42);
  video.SetAsIs(true);
}

TEST(COutputSettingsTest, VideoTypeRoundTripsEveryValue) {
  CVideoType original;
  FillVideoType(original);
  CVideoType loaded;
  CNoticeRecorder recorder(loaded);
  CopyThroughStream(original, loaded);
  // Records are compared in masked form because the two objects have different ids.
  EXPECT_EQ(MaskedRecord(loaded), MaskedRecord(original));
  EXPECT_EQ(loaded.GetVideoOutput().GetAspectRatio(), 1.85);
  EXPECT_EQ(loaded.GetVideoCodec().GetDisplayName(), "Xvid MPEG-4 Codec");
  // Fields are written directly: the loaded object announces only that it was loaded.
  EXPECT_EQ(recorder.Codes(), (std::vector<LONG>{kObjectChangedCode}));
  // Guards the comparison above: if the filled values equalled the defaults, a Load that read
  // nothing would pass as well.
  EXPECT_NE(MaskedRecord(loaded), MaskedRecord(CVideoType()));
}

TEST(COutputSettingsTest, SavedRatioWithSixDecimalsLoadsExactAndAnnouncesTheCorrection) {
  CPersistStorage stream;
  SaveHeader(stream, 2000);
  // The same six values that begin an output's record, without its flags and scaling. Both ratios
  // are 4/3 cut to six decimals, about 0.0000003 too small.
  stream.Save(static_cast<unsigned short>(640));
  stream.Save(static_cast<unsigned short>(480));
  stream.Save(1.333333);
  stream.Save(LONG{kVideoMjpeg});
  stream.Save(29.970000);
  stream.Save(1.333333);

  CVideoInfo info;
  CNoticeRecorder recorder(info);
  info.Load(stream);
  EXPECT_EQ(info.GetAspectRatio(), k4By3);
  EXPECT_EQ(info.GetOriginalAspectRatio(), 1.333333);  // loads as stored
  EXPECT_EQ(info.GetFrameRate(), 29.97);
  EXPECT_EQ(info.GetWidth(), 640);
  // Only the aspect ratio is corrected on load, so it alone gets a notice of its own, ahead of the
  // one for the whole object.
  EXPECT_EQ(recorder.Codes(), (std::vector<LONG>{kImageInfoAspectRatioCode, kObjectChangedCode}));
  EXPECT_FALSE(stream.HasFailed());
}

TEST(COutputSettingsTest, OldVideoCodecRecordHoldsTheTypeInPlaceOfTheNames) {
  CPersistStorage stream;
  // Version 1001 selects the older layout: the video type, the quality in one byte and a flag,
  // with no names. Read in the current layout, the type would be taken for the start of a name.
  SaveHeader(stream, 1001);
  stream.Save(LONG{kVideoCinepak});
  stream.Save(static_cast<unsigned char>(60));
  stream.Save(true);

  CVideoCodec codec;
  // The old record has no names, so Load must leave these alone and not clear them.
  codec.SetDisplayName("kept");
  codec.SetDeviceName("also kept");
  codec.Load(stream);
  EXPECT_EQ(codec.GetTempVideoType(), kVideoCinepak);
  EXPECT_EQ(codec.GetDisplayName(), "kept");
  EXPECT_EQ(codec.GetDeviceName(), "also kept");
  EXPECT_EQ(codec.GetQuality(), 60);
  EXPECT_TRUE(codec.GetAsIs());
  // The version read from the record steers the loading only; the object keeps the current one.
  EXPECT_EQ(codec.GetVersion(), CPersistObject::kVersion);
  EXPECT_FALSE(stream.HasFailed());

  CVideoCodec assigned;
  assigned = codec;  // the stored type is no part of the record, but is copied
  EXPECT_EQ(assigned.GetTempVideoType(), kVideoCinepak);
}

TEST(COutputSettingsTest, OldAudioCodecRecordHoldsTheTypeInPlaceOfTheNames) {
  CPersistStorage stream;
  SaveHeader(stream, 1001);
  // The first type belongs to the audio format, the second, after the bits per sample, is the
  // codec type that older records hold where the names are now. PCM and MP3 are used so that
  // swapping the two would show.
  stream.Save(LONG{kAudioPcm});
  stream.Save(ULONG{48000});
  stream.Save(static_cast<unsigned short>(2));
  stream.Save(static_cast<unsigned short>(24));
  stream.Save(LONG{kAudioMp3});
  stream.Save(ULONG{192000});
  // The two flags differ, so reading them in the wrong order would fail the check of GetKeepInfo
  // below.
  stream.Save(false);
  stream.Save(true);

  CAudioCodec codec;
  codec.SetDisplayName("kept");
  codec.Load(stream);
  EXPECT_EQ(codec.GetTempAudioType(), kAudioMp3);
  EXPECT_EQ(codec.GetAudioType(), kAudioPcm);
  EXPECT_EQ(codec.GetSampleRate(), 48000u);
  EXPECT_EQ(codec.GetBitsPerSample(), 24);
  EXPECT_EQ(codec.GetDisplayName(), "kept");
  EXPECT_EQ(codec.GetBitrate(), 192000u);
  EXPECT_TRUE(codec.GetKeepInfo());
  EXPECT_FALSE(stream.HasFailed());

  // Written again, it takes the current form with the names.
  CAudioCodec reloaded;
  // Saving drops the MP3 type taken from the old record, so the reloaded codec shows its default,
  // PCM, while the name is carried over.
  CopyThroughStream(codec, reloaded);
  EXPECT_EQ(reloaded.GetDisplayName(), "kept");
  EXPECT_EQ(reloaded.GetTempAudioType(), kAudioPcm);  // the stored type is not part of it
}

TEST(COutputSettingsTest, CloneAndAssignmentCopyEverythingButIdentity) {
  CVideoType original;
  FillVideoType(original);
  // Clone hands over a new object, which the pointer here owns and deletes.
  std::unique_ptr<CPersistObject> clone(original.Clone());
  ASSERT_EQ(clone->GetObjectType(), CVideoType::kType);
  EXPECT_EQ(MaskedRecord(*clone), MaskedRecord(original));
  EXPECT_NE(clone->GetObjectId(), original.GetObjectId());

  CVideoType target;
  // Assignment copies values into the existing objects, so the target and its nested output must
  // both keep the ids noted here.
  const ULONG targetId = target.GetObjectId();
  const ULONG outputId = target.GetVideoOutput().GetObjectId();
  // Listens to the target and to its nested output, since a notice from either would break the
  // rule that assignment is silent.
  CNoticeRecorder recorder(target, target.GetVideoOutput());
  target = original;
  EXPECT_EQ(MaskedRecord(target), MaskedRecord(original));
  EXPECT_EQ(target.GetObjectId(), targetId);
  EXPECT_EQ(target.GetVideoOutput().GetObjectId(), outputId);
  EXPECT_TRUE(recorder.heard.empty());
  // The recorder is still attached and nothing was added: listeners belong to the object and are
  // not copied with its values.
  EXPECT_EQ(target.GetListenerCount(), 1);

  const CVideoType copied(original);
  EXPECT_EQ(MaskedRecord(copied), MaskedRecord(original));
  EXPECT_EQ(copied.GetListenerCount(), 0);
}

}  // namespace
