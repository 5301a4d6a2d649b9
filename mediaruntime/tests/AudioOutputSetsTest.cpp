// The audio half of the output sets: which offered type is the set's audio format, when the ACM
// converter goes in front, and the audio compressor probe's set over the installed compressors.
#include <vector>

#include "MediaOffers.h"
#include "RuntimeFixture.h"
#include "com/BuiltInClass.h"
#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "mediaruntime/AudioWriterOutputFilters.h"
#include "mediaruntime/CAudioTestOutputFilters.h"
#include "mediaruntime/TestSourceFilters.h"

namespace {

class AudioOutputSetsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
    // Has to come before Offering creates the source, because a fake gets its pins from the preset
    // in place when it is made.
    Preset(CLSID_LxFakeFilterA, {OutputPin(u"Out")});
  }
  // The fake's output pin, offering these types.
  CFilterPin* Offering(const std::vector<COffer>& offers) {
    // Drops the source and pin of an earlier call, so the new fake starts without the types added
    // to the last one.
    mSource.Release();
    mPin.Release();
    EXPECT_TRUE(mSource.Create());
    // The order of adding is the order in which the pin offers the types, which some tests depend
    // on.
    for (const COffer& offer : offers) Fake(mSource)->AddType(0, offer.Type());
    // The same CFilterPin object comes back from each call, so a pointer kept from an earlier call
    // now means the new source's pin.
    return &mPin;
  }

  // Declared before the filter and the pin that refer to it, so it is built first and destroyed
  // last.
  CDirectShowGraph mGraph;
  CTestFilter mSource{&mGraph, "Source", CLSID_LxFakeFilterA};
  CFilterPin mPin{&mSource, "Out", false};
};

// The rate of the type found, 0 for none.
ULONG RateOf(const TOwnedMediaType& type) {
  // Zero covers two cases: no type was found, or the type found carries no wave format.
  const WAVEFORMATEX* wave = type ? GetWaveFormat(*type) : nullptr;
  return wave ? wave->nSamplesPerSec : 0;
}

// The limit applies to the multiple before the one being tried: the next is tried while the last
// lies below 96000. For 22050 the fourth, 88200, lies below, so the fifth, 110250, is still found
// although it is past the limit; the fifth then ends the search. For 8000 the twelfth is exactly
// 96000, which ends it as well.
TEST_F(AudioOutputSetsTest, FindAudioTypeTriesMultiplesOfTheRateUpTo96000) {
  const struct {
    ULONG setRate;
    ULONG offeredRate;
    bool firstOnly;
    ULONG found;
  } table[] = {
      {22050, 22050, true, 22050},
      {22050, 44100, false, 44100},  // the second multiple
      {22050, 44100, true, 0},       // the first only
      {22050, 110250, false, 110250},  // 4 x 22050 = 88200 is not past 96000
      {22050, 132300, false, 0},       // the sixth: 5 x 22050 is
      {8000, 96000, false, 96000},     // the twelfth
      {8000, 104000, false, 0},        // the thirteenth is never tried
      {44100, 88200, false, 88200},
      {44100, 32000, false, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(std::to_string(c.setRate) + " " + std::to_string(c.offeredRate));
    CAudioOutputFilters set(&mGraph);
    set.SetSampleRate(c.setRate);
    EXPECT_EQ(RateOf(set.FindAudioType(Offering({Audio(MEDIASUBTYPE_PCM, c.offeredRate, 2, 16)}), false, c.firstOnly)),
              c.found);
  }
}

// Neither rate nor channels are set here, so the rows rest on the set's defaults: two channels,
// and a rate of which both 22050 and 44100 are multiples.
TEST_F(AudioOutputSetsTest, FindAudioTypeMatchesChannelsBitsAndBitrate) {
  const struct {
    const char* what;
    USHORT bits;
    // In bits a second, while the last argument of an offer is in bytes a second. 128000 / 8 =
    // 16000, so the MP3 offer with 16000 matches and the ones with 24000 or 8000 do not. An offer
    // of 0 states no rate and passes.
    ULONG bitrate;
    bool useBitrate;
    // Multiples are searched before offers: with 44100 listed ahead of 22050, the 22050 offer
    // still wins because its multiple comes up first.
    std::vector<COffer> offers;
    ULONG found;  // the rate of the type found, which tells the offers apart
  } table[] = {
      {"other channels", 16, 0, false, {Audio(MEDIASUBTYPE_PCM, 44100, 1, 16)}, 0},
      {"other bits", 16, 0, false, {Audio(MEDIASUBTYPE_PCM, 44100, 2, 8)}, 0},
      {"8 bits asked", 8, 0, false, {Audio(MEDIASUBTYPE_PCM, 22050, 2, 16), Audio(MEDIASUBTYPE_PCM, 44100, 2, 8)}, 44100},
      {"24 bits take any", 24, 0, false, {Audio(MEDIASUBTYPE_PCM, 44100, 2, 8)}, 44100},
      {"the first that matches", 16, 0, false,
       {Audio(MEDIASUBTYPE_PCM, 22050, 1, 16), Audio(MEDIASUBTYPE_PCM, 22050, 2, 16), Audio(MEDIASUBTYPE_PCM, 44100, 2, 16)},
       22050},
      {"a lower multiple first", 16, 0, false,
       {Audio(MEDIASUBTYPE_PCM, 44100, 2, 16), Audio(MEDIASUBTYPE_PCM, 22050, 2, 16)}, 22050},
      {"not wave formats", 16, 0, false, {Video(BI_RGB, 2, 2, 0)}, 0},
      {"the bitrate's type", 16, 128000, true,
       {Audio(MEDIASUBTYPE_MP3, 22050, 2, 16, 24000), Audio(MEDIASUBTYPE_MP3, 44100, 2, 16, 16000)}, 44100},
      {"bitrate not asked", 16, 128000, false, {Audio(MEDIASUBTYPE_MP3, 22050, 2, 16, 24000)}, 22050},
      {"no byte rate passes", 16, 128000, true, {Audio(MEDIASUBTYPE_MP3, 22050, 2, 16, 0)}, 22050},
      {"no bitrate matches", 16, 128000, true, {Audio(MEDIASUBTYPE_MP3, 22050, 2, 16, 8000)}, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    CAudioOutputFilters set(&mGraph);
    set.SetBitsPerSample(c.bits);
    set.SetAudioBitrate(c.bitrate);
    EXPECT_EQ(RateOf(set.FindAudioType(Offering(c.offers), c.useBitrate, false)), c.found);
  }
  // The source's own format asks for nothing.
  CAudioOutputFilters original(&mGraph);
  original.SetUseOriginal(true);
  EXPECT_EQ(original.FindAudioType(Offering({Audio(MEDIASUBTYPE_PCM, 22050, 2, 16)}), false, false), nullptr);
  // A null pin gives no type instead of being dereferenced.
  EXPECT_EQ(original.FindAudioType(nullptr, false, false), nullptr);
}

TEST_F(AudioOutputSetsTest, AcmConverterOnlyForAPinWithoutTheFormatAtTheRate) {
  // While this lives, a request for the ACM wrapper class makes fake B, so the creation count of
  // fake B tells whether a converter was made.
  StBuiltInClass acm(CLSID_AcmWrapper, MakeFake<CLSID_LxFakeFilterB>);
  Preset(CLSID_LxFakeFilterB, {InputPin(u"In", MEDIATYPE_Audio), OutputPin(u"Out", MEDIATYPE_Audio)});
  CAudioOutputFilters set(&mGraph);
  EXPECT_EQ(set.InsertAcmConverter(nullptr), nullptr);
  CFilterPin* pin = Offering({Audio(MEDIASUBTYPE_PCM, 22050, 2, 16)});
  EXPECT_EQ(set.InsertAcmConverter(pin), pin);
  // Shows that no converter was even created, not just that one was dropped again.
  EXPECT_EQ(Created(CLSID_LxFakeFilterB), 0);
  // Twice the rate is no reason to keep the pin as it is: only the first multiple counts here.
  pin = Offering({Audio(MEDIASUBTYPE_PCM, 44100, 2, 16)});
  CFilterPin* converted = set.InsertAcmConverter(pin);
  // Stops the test here, as the checks below describe the converter's own output pin and mean
  // nothing for the source's pin.
  ASSERT_NE(converted, pin);
  EXPECT_EQ(converted->GetFilter()->GetName(), "Acm Converter");
  ASSERT_NE(pin->GetConnectedPin(), nullptr);
  EXPECT_EQ(pin->GetConnectedPin()->GetFilter(), converted->GetFilter());
  // A converter that refuses the pin leaves it as it was.
  SLxFakePin refusingInput = InputPin(u"In", MEDIATYPE_Audio);
  refusingInput.refuses = TRUE;
  Preset(CLSID_LxFakeFilterB, {refusingInput, OutputPin(u"Out", MEDIATYPE_Audio)});
  // A second set, because the first already has its converter and the new preset affects just the
  // fakes made from now on.
  CAudioOutputFilters refusing(&mGraph);
  pin = Offering({Audio(MEDIASUBTYPE_PCM, 44100, 2, 16)});
  EXPECT_EQ(refusing.InsertAcmConverter(pin), pin);
}

class AudioProbeSetTest : public AudioOutputSetsTest {
 protected:
  void SetUp() override {
    AudioOutputSetsTest::SetUp();
    // Registers the codec module first, so that the probes below can find its compressors by
    // friendly name.
    ASSERT_EQ(Regsvr(LX_CODECS), 0);
    ASSERT_TRUE(mTone.Create());
  }
  // The first type the tone offers.
  TOwnedMediaType FirstToneType() {
    TComRef<IEnumMediaTypes> types;
    // Stays null when the enumerator cannot be had or has nothing to give, and the result is then
    // an empty owner. Otherwise the type allocated by Next passes to the returned object, which
    // frees it.
    AM_MEDIA_TYPE* type = nullptr;
    ULONG fetched = 0;
    if (SUCCEEDED(mTone.GetOutputPin()->GetPin()->EnumMediaTypes(types.Receive())))
      types->Next(1, &type, &fetched);
    return TOwnedMediaType(type);
  }

  // Uses the graph of the base class, which is built before this member and destroyed after it.
  CAudioTestFilter mTone{&mGraph, "Audio Test"};
};

TEST_F(AudioProbeSetTest, TestMuxSaysWhichContainersTakeTheCompressorsOutput) {
  const struct {
    const char* compressor;
    bool avi, mp3, wav, ogg;
  } table[] = {
      {"MPEG Layer-3", true, true, true, false},
      {"PCM", true, false, true, false},
      {"Vorbis Encoder", false, false, false, true},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.compressor);
    CAudioTestOutputFilters probe(&mGraph);
    probe.SetFriendlyName(c.compressor);
    ASSERT_TRUE(probe.Create());
    const TOwnedMediaType type = FirstToneType();
    ASSERT_TRUE(probe.ConnectInput(mTone.GetOutputPin(), type.get()));
    EXPECT_EQ(probe.TestMux(kSplitterAvi), c.avi);
    // The MPEG-1 constant stands for the MP3 container here, so MPEG Layer-3 is the one row that
    // expects true.
    EXPECT_EQ(probe.TestMux(kSplitterMpeg1), c.mp3);
    EXPECT_EQ(probe.TestMux(kSplitterWav), c.wav);
    EXPECT_EQ(probe.TestMux(kSplitterOgg), c.ogg);
    EXPECT_FALSE(probe.TestMux(kSplitterWindowsMedia));
    // Each test connection is undone.
    TComRef<IPin> peer;
    EXPECT_EQ(probe.GetCompressorOutPin()->GetPin()->ConnectedTo(peer.Receive()), VFW_E_NOT_CONNECTED);
    // The tone is shared by all rows, so its pin has to be free again before the next compressor
    // connects to it.
    probe.Disconnect();
    EXPECT_EQ(mTone.GetOutputPin()->GetPin()->ConnectedTo(peer.Receive()), VFW_E_NOT_CONNECTED);
    probe.Release();
  }
  CAudioTestOutputFilters missing(&mGraph);
  missing.SetFriendlyName("No Such Codec");
  EXPECT_FALSE(missing.Create());
  // A probe whose Create failed refuses a connection with a plain false, even when the pin offered
  // is a good one.
  EXPECT_FALSE(missing.ConnectInput(mTone.GetOutputPin(), nullptr));
  EXPECT_FALSE(missing.ConnectInput(nullptr, nullptr));
}

}  // namespace
