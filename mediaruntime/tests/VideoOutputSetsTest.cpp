// The video chain of the video writer sets: when the scaler and the pulse regulator are made, how
// a compressor that refuses the format is reached through the RGB converter and the scaler, and
// which frame rate and size a pin hands over.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "OfferedTypes.h"
#include "MediaOffers.h"
#include "RuntimeFixture.h"
#include "TestCatalogue.h"
#include "com/BuiltInClass.h"
#include "dshow/ClassIds.h"
#include "dshow/Devices.h"
#include "filters/PulseFilters.h"
#include "filters/VideoFilters.h"
#include "mediaruntime/CVideoEncoderOutputFilters.h"
#include "mediaruntime/CVideoTestOutputFilters.h"
#include "mediaruntime/TestSourceFilters.h"
#include "win32/CodePage.h"

namespace {

// The same name in other forms: SetUp registers the devices under it as a wide literal, MakeSet
// asks for it, the catalogue is keyed by it, and the expected chains end in it. A change has to be
// made in all of these.
constexpr char kVideoCompressor[] = "Fake Video";
constexpr char kAudioCompressor[] = "Fake Audio";

// Puts one fake video compressor and one fake audio compressor within reach of a set by name.
// Filter A has two parts to play: it is the audio compressor, and the tests also use it as the
// decoder, whose only pin gives YUY2 video.
class VideoOutputSetsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests use the
    // graph without checking it.
    ASSERT_TRUE(mGraph.Create());
    RegisterDevice(CLSID_VideoCompressorCategory, u"Fake Video", u"FAKE", CLSID_LxFakeFilterD);
    RegisterDevice(CLSID_AudioCompressorCategory, u"Fake Audio", u"1Fake Audio", CLSID_LxFakeFilterA);
    Preset(CLSID_LxFakeFilterA, {OutputPin(u"Out", MEDIATYPE_Video, MEDIASUBTYPE_YUY2)});
    // This input names no type. A test that wants a DV encoder or a compressor for one subtype
    // presets filter D again before its set is created.
    Preset(CLSID_LxFakeFilterD, {InputPin(u"In"), OutputPin(u"Out", MEDIATYPE_Video)});
  }
  // A set of the fake compressors.
  std::unique_ptr<CVideoEncoderOutputFilters> MakeSet() {
    // The set works on the fixture's graph. Sets are locals of a test body, so they are gone
    // before mGraph is.
    auto set = std::make_unique<CVideoEncoderOutputFilters>(&mGraph);
    set->SetVideoCompressorName(kVideoCompressor);
    set->SetAudioCompressorName(kAudioCompressor);
    return set;
  }
  bool InGraph(const char16_t* name) {
    // The lookup hands out a reference of its own, which the TComRef gives back on return.
    TComRef<IBaseFilter> filter;
    return mGraph.GetGraph()->FindFilterByName(name, filter.Receive()) == S_OK;
  }
  TComRef<IBaseFilter> Named(const char16_t* name) {
    TComRef<IBaseFilter> filter;
    // The result is not looked at: a name that is not in the graph gives an empty reference, and
    // the settings checks for that filter are then skipped.
    mGraph.GetGraph()->FindFilterByName(name, filter.Receive());
    return filter;
  }

  // Being a member of the derived fixture, the graph is destroyed before the RuntimeTest part it
  // was set up on.
  CDirectShowGraph mGraph;
};

// Registers the program's own scaler and pulse regulator, so their settings can be read back
// through their real interfaces. The compressors stay fakes.
class OwnFiltersTest : public VideoOutputSetsTest {
 protected:
  void SetUp() override {
    VideoOutputSetsTest::SetUp();
    ASSERT_EQ(Regsvr(LX_VIDEO_FILTERS), 0);
    ASSERT_EQ(Regsvr(LX_PULSE_FILTERS), 0);
  }
};

// The choice is made in Create, from the settings alone: no row connects a pin. Scaling matters as
// well as aspect: 16/9 against the input's 4/3 makes a scaler for kLetterBox and kPanScan, but
// none for kScaleToFit, which fills the size it is given.
TEST_F(OwnFiltersTest, ScalerForASizeOrAspectChangeRegulatorForAFixedRegulatedOrDvRate) {
  const struct {
    const char* what;
    // Outranks width and height: 640x480 makes a scaler when this is false and none when it is
    // true. When false, a zero in either dimension counts as no size.
    bool useInputSize;
    USHORT width, height;
    // A DV compressor gets no scaler for a size alone, but it does get the regulator even when the
    // input's rate is used and not regulated.
    bool dv;
    TVideoScaling scaling;
    double outputAspectRatio;  // the input's is 4/3
    // When false, the set's own 12.5 frames per second is a fixed rate and needs the regulator.
    // When true, the regulator is there only for regulate or DV.
    bool useInputFrameRate;
    bool regulate;
    bool scaler, regulator;
  } table[] = {
      {"a size", false, 640, 480, false, kScaleToFit, 4.0 / 3, true, false, true, false},
      {"the input's size", true, 640, 480, false, kScaleToFit, 4.0 / 3, true, false, false, false},
      {"no width", false, 0, 480, false, kScaleToFit, 4.0 / 3, true, false, false, false},
      {"no height", false, 640, 0, false, kScaleToFit, 4.0 / 3, true, false, false, false},
      {"fitted to another aspect", true, 0, 0, false, kScaleToFit, 16.0 / 9, true, false, false, false},
      {"letterboxed to another aspect", true, 0, 0, false, kLetterBox, 16.0 / 9, true, false, true, false},
      {"panned to another aspect", true, 0, 0, false, kPanScan, 16.0 / 9, true, false, true, false},
      {"letterboxed, same aspect", true, 0, 0, false, kLetterBox, 4.0 / 3, true, false, false, false},
      {"DV: no size change", false, 640, 480, true, kScaleToFit, 16.0 / 9, true, false, false, true},
      {"DV: an aspect change", false, 640, 480, true, kLetterBox, 16.0 / 9, true, false, true, true},
      {"a fixed rate", true, 0, 0, false, kScaleToFit, 4.0 / 3, false, false, false, true},
      {"a regulated rate", true, 0, 0, false, kScaleToFit, 4.0 / 3, true, true, false, true},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    // Made anew for each row, so that one row's DV entry cannot reach the next.
    CTestCatalogue catalogue;
    // DV is told twice, here and by the fake's flag below, because a compressor answers from the
    // catalogue before it is created and from the codec itself afterwards.
    catalogue.compressors[kVideoCompressor].dv = c.dv;
    Preset(CLSID_LxFakeFilterD, {InputPin(u"In"), OutputPin(u"Out", MEDIATYPE_Video)}, c.dv ? kLxFakeDvEncoder : 0);
    auto set = MakeSet();
    set->SetUseInputSize(c.useInputSize);
    set->SetWidth(c.width);
    set->SetHeight(c.height);
    set->SetScaling(c.scaling);
    set->SetOutputAspectRatio(c.outputAspectRatio);
    set->SetUseInputFrameRate(c.useInputFrameRate);
    set->SetRegulateTimecode(c.regulate);
    // Set in every row, even where the input's rate is used, so that a regulator made for any
    // reason can be checked against one value.
    set->SetFrameRate(12.5);
    ASSERT_TRUE(set->Create());
    EXPECT_EQ(set->IsDvCompressor(), c.dv);
    EXPECT_EQ(InGraph(u"Video Scaler"), c.scaler);
    EXPECT_EQ(InGraph(u"Pulse Regulator"), c.regulator);
    // A scaler that is missing by mistake has already failed the InGraph check above, so skipping
    // this block hides nothing.
    if (TComRef<IColorConverterFilter> scaler =
            QueryRef<IColorConverterFilter>(Named(u"Video Scaler").Get(), IID_IColorConverterFilter)) {
      // Configured before anything is connected.
      bool autoSize = true;
      USHORT width = 0, height = 0;
      double output = 0;
      TVideoScaling scaling = kScaleToFit;
      scaler->GetAutoSize(&autoSize);
      scaler->GetWidth(&width);
      scaler->GetHeight(&height);
      scaler->GetOutputAspectRatio(&output);
      scaler->GetVideoScaling(&scaling);
      EXPECT_EQ(autoSize, c.useInputSize);
      // With the input's size the row's width and height ask for nothing, so only the flag is
      // compared.
      if (!c.useInputSize) {
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
      }
      EXPECT_DOUBLE_EQ(output, c.outputAspectRatio);
      EXPECT_EQ(scaling, c.scaling);
    }
    if (TComRef<IPulseRegulator> regulator =
            QueryRef<IPulseRegulator>(Named(u"Pulse Regulator").Get(), IID_IPulseRegulator)) {
      double rate = 0;
      regulator->GetFrameRate(&rate);
      EXPECT_DOUBLE_EQ(rate, 12.5);
    }
    // All rows share one graph and look filters up by name, so a filter left behind here would be
    // counted for the next row.
    set->Release();
    EXPECT_FALSE(InGraph(u"Video Scaler"));
    EXPECT_FALSE(InGraph(u"Pulse Regulator"));
  }
}

// The names of the filters the pin's connections run through, joined by ">", up to the first
// filter without a connected output.
std::string ChainFrom(IPin* pin) {
  // Each round goes from an output pin to the input it is connected to, then to the first output
  // of that filter. A decoder joined to the compressor by the RGB converter gives "RGB
  // Converter>Fake Video": the compressor's own output is free, which ends the walk.
  std::string chain;
  if (!pin) return chain;
  // The TComRef below takes over a reference without adding one, so the caller's has to be doubled
  // first.
  pin->AddRef();
  for (TComRef<IPin> out(pin); out;) {
    TComRef<IPin> in;
    // A free pin reports a failure here, so an unconnected start gives an empty chain.
    if (out->ConnectedTo(in.Receive()) != S_OK) break;
    PIN_INFO info{};
    in->QueryPinInfo(&info);
    // QueryPinInfo returns the filter with a reference, which this TComRef takes over. The graph
    // from QueryFilterInfo comes with one too and is released by hand.
    TComRef<IBaseFilter> filter(info.pFilter);
    FILTER_INFO filterInfo{};
    filter->QueryFilterInfo(&filterInfo);
    if (filterInfo.pGraph) filterInfo.pGraph->Release();
    chain += (chain.empty() ? "" : ">") + WideToUtf8(filterInfo.achName);
    TComRef<IEnumPins> pins;
    filter->EnumPins(pins.Receive());
    // Emptied before the search, so that the first output found is the one taken and a filter
    // without outputs ends the outer loop.
    out.Reset();
    IPin* next = nullptr;
    ULONG fetched = 0;
    while (pins->Next(1, &next, &fetched) == S_OK) {
      PIN_DIRECTION direction = PINDIR_INPUT;
      next->QueryDirection(&direction);
      // The reference of the first output moves into out, so the continue passes over the Release
      // that every other pin gets.
      if (direction == PINDIR_OUTPUT && !out) {
        *out.Receive() = next;
        continue;
      }
      next->Release();
    }
  }
  return chain;
}

// Fakes stand in for the RGB converter and the scaler, so each row can say exactly which subtypes
// they take and give.
class FallbackTest : public VideoOutputSetsTest {
 protected:
  // The RGB converter and the scaler take one subtype each and give another.
  void Intermediates(GUID rgbIn, GUID rgbOut, GUID scalerIn, GUID scalerOut, GUID compressorIn) {
    Preset(CLSID_LxFakeFilterB, {InputPin(u"In", MEDIATYPE_Video, rgbIn), OutputPin(u"Out", MEDIATYPE_Video, rgbOut)});
    // The scaler's fake needs the colour converter interface, because its wrapper fails to create
    // a filter without it.
    Preset(CLSID_LxFakeFilterC, {InputPin(u"In", MEDIATYPE_Video, scalerIn), OutputPin(u"Out", MEDIATYPE_Video, scalerOut)},
           kLxFakeColorConverter);
    Preset(CLSID_LxFakeFilterD, {InputPin(u"In", MEDIATYPE_Video, compressorIn), OutputPin(u"Out", MEDIATYPE_Video)});
  }

  // These take the place of the real classes for as long as the fixture lives, and being members
  // they are ready before SetUp runs.
  StBuiltInClass mRgbConverter{CLSID_ColorSpaceConverter, MakeFake<CLSID_LxFakeFilterB>};
  StBuiltInClass mScaler{CLSID_ColorConverterFilter, MakeFake<CLSID_LxFakeFilterC>};
};

// The decoder gives YUY2, and the ways are tried from the shortest on. In the fourth row the
// compressor wants RGB24 and the RGB converter wants YV12, so both refuse the decoder; the scaler
// turns YUY2 into YV12, the RGB converter turns that into RGB24, and the chain closes.
TEST_F(FallbackTest, CompressorReachedDirectlyThenThroughRgbConverterAndScaler) {
  const GUID YUY2 = MEDIASUBTYPE_YUY2, RGB24 = MEDIASUBTYPE_RGB24, YV12 = MEDIASUBTYPE_YV12;
  const GUID UYVY = MEDIASUBTYPE_UYVY;  // what no filter gives
  const struct {
    GUID rgbIn, rgbOut, scalerIn, scalerOut, compressorIn;
    bool sizedScaler;  // the set makes a scaler for a size change
    const char* chain;  // "" when the compressor is not reached
  } table[] = {
      {YUY2, RGB24, YUY2, YV12, YUY2, false, "Fake Video"},
      {YUY2, RGB24, YUY2, YV12, RGB24, false, "RGB Converter>Fake Video"},
      {YUY2, RGB24, YUY2, YV12, YV12, false, "Video Scaler>Fake Video"},
      {YV12, RGB24, YUY2, YV12, RGB24, false, "Video Scaler>RGB Converter>Fake Video"},
      {YUY2, RGB24, RGB24, YV12, YV12, false, "RGB Converter>Video Scaler>Fake Video"},
      {YUY2, RGB24, YUY2, YV12, UYVY, false, ""},
      // A scaler of the set's own that refused the pin ends the search after the RGB converter,
      // although the RGB converter and the scaler would have reached the compressor.
      {YUY2, RGB24, RGB24, YV12, YV12, true, ""},
      // One that took it is the start of every attempt.
      {YV12, RGB24, YUY2, YV12, RGB24, true, "Video Scaler>RGB Converter>Fake Video"},
  };
  int row = 0;
  for (const auto& c : table) {
    SCOPED_TRACE(row++);
    // Has to come before the set, which makes its filters from these presets.
    Intermediates(c.rgbIn, c.rgbOut, c.scalerIn, c.scalerOut, c.compressorIn);
    CTestFilter decoder(&mGraph, "Decoder", CLSID_LxFakeFilterA);
    CFilterPin decoded(&decoder, "Out", false);
    ASSERT_TRUE(decoder.Create());
    // Declared after the decoder and its pin, so it is destroyed before them.
    auto set = MakeSet();
    // Keeps the pulse regulator out: a fixed rate would ask for one in the chain.
    set->SetUseInputFrameRate(true);
    // Only with both dimensions set does Create make a scaler. In the other rows the scaler comes
    // in as a fallback, if at all.
    if (c.sizedScaler) {
      set->SetWidth(320);
      set->SetHeight(240);
    }
    ASSERT_TRUE(set->Create());
    // PrepareVideo comes first and gives the pin the attempts start from. With a scaler of the
    // set's own that took the decoder, that is no longer the decoder's pin.
    EXPECT_EQ(set->ConnectVideo(set->PrepareVideo(&decoded)), *c.chain != '\0');
    EXPECT_EQ(ChainFrom(decoded.GetPin()), c.chain);
    if (!*c.chain) {
      // Failed attempts leave the converter out of the graph and the decoder free.
      EXPECT_FALSE(InGraph(u"RGB Converter"));
      EXPECT_EQ(decoded.GetConnectedPin(), nullptr);
    }
    set->Disconnect();
    EXPECT_EQ(ChainFrom(decoded.GetPin()), "");
  }
}

// A compressor that nothing reaches: the runtime's log has one line for each connection tried,
// saying which pins and why they were refused, and nothing while it is off.
TEST_F(FallbackTest, EveryRefusedAttemptIsOneLineOfTheLogWithItsCode) {
  const GUID YUY2 = MEDIASUBTYPE_YUY2, RGB24 = MEDIASUBTYPE_RGB24, YV12 = MEDIASUBTYPE_YV12;
  Intermediates(YUY2, RGB24, YUY2, YV12, MEDIASUBTYPE_UYVY);
  // On first and then off within one process: the runtime has to heed the change and may not keep
  // its first answer.
  for (const char* value : {"1", "0"}) {
    SCOPED_TRACE(value);
    CTestFilter decoder(&mGraph, "Decoder", CLSID_LxFakeFilterA);
    CFilterPin decoded(&decoder, "Out", false);
    ASSERT_TRUE(decoder.Create());
    auto set = MakeSet();
    set->SetUseInputFrameRate(true);
    ASSERT_TRUE(set->Create());
    // Set only after Create, so the lines captured come from the connecting alone.
    const ScopedEnvironment logged("LX_MEDIARUNTIME_LOG", value);
    testing::internal::CaptureStderr();
    // An EXPECT on purpose: a fatal return between the start and the end of the capture would
    // leave it running, and googletest allows only one at a time.
    EXPECT_FALSE(set->ConnectVideo(set->PrepareVideo(&decoded)));
    std::istringstream log(testing::internal::GetCapturedStderr());
    set->Disconnect();
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    if (*value == '0') {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    // Directly, through the RGB converter, the scaler, both in each order.
    const std::vector<std::string> refused = {
        "\"Decoder\" \"Out\" to \"Fake Video\" \"In\"",
        "\"RGB Converter\" \"Out\" to \"Fake Video\" \"In\"",
        "\"Video Scaler\" \"Out\" to \"Fake Video\" \"In\"",
        "\"Video Scaler\" \"Out\" to \"RGB Converter\" \"In\"",
        "\"RGB Converter\" \"Out\" to \"Video Scaler\" \"In\"",
    };
    // Fatal, because the loop below indexes both vectors by the same count. Links that succeed on
    // the way, such as the decoder to the RGB converter, add no line.
    ASSERT_EQ(lines.size(), refused.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Searching backwards from position 0 can match only at the start, so this is a test for the
      // prefix; the reason after it is left open.
      EXPECT_EQ(lines[i].rfind("mediaruntime: Connect: " + refused[i] + ": ", 0), 0u) << lines[i];
      EXPECT_EQ(lines[i].find("0x"), std::string::npos) << "a code with its name: " << lines[i];
    }
  }
}

// Frame times are in units of 100 ns, so 400000 gives 10,000,000 / 400,000 = 25. For 333667 the
// plain quotient is about 29.97000003, further from 29.97 than EXPECT_DOUBLE_EQ allows, so the set
// has to hand over a rounded rate.
TEST_F(OwnFiltersTest, PinWithoutAFrameTimeGivesNoRateNotAnInfiniteOne) {
  const struct {
    REFERENCE_TIME frameTime;
    double rate;
  } table[] = {{0, 0}, {-1, 0}, {333667, 29.97}, {400000, 25}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.frameTime);
    CTestFilter decoder(&mGraph, "Decoder", CLSID_LxFakeFilterA);
    CFilterPin decoded(&decoder, "Out", false);
    ASSERT_TRUE(decoder.Create());
    // The negative height marks a picture stored from the top down; the set has to report 288 all
    // the same.
    Fake(decoder)->AddType(0, Video(FourCC("YUY2"), 352, -288, c.frameTime).Type());
    auto set = MakeSet();
    set->SetUseInputSize(true);
    set->SetUseInputFrameRate(true);
    // Differs from every expected rate, so a 0 read back shows that the pin's missing rate
    // replaced it.
    set->SetFrameRate(15);
    ASSERT_TRUE(set->Create());
    // Whether the compressor is reached does not matter here, so the result is not checked; what
    // counts is the rate and size taken from the pin.
    set->ConnectVideo(&decoded);
    EXPECT_DOUBLE_EQ(set->GetFrameRate(), c.rate);
    EXPECT_EQ(set->GetWidth(), 352);
    EXPECT_EQ(set->GetHeight(), 288);
  }
  // Without the input's rate asked for, the set's own stays.
  CTestFilter decoder(&mGraph, "Decoder", CLSID_LxFakeFilterA);
  CFilterPin decoded(&decoder, "Out", false);
  ASSERT_TRUE(decoder.Create());
  Fake(decoder)->AddType(0, Video(FourCC("YUY2"), 352, 288, 400000).Type());
  auto set = MakeSet();
  set->SetUseInputSize(true);
  set->SetFrameRate(15);
  ASSERT_TRUE(set->Create());
  set->ConnectVideo(&decoded);
  EXPECT_DOUBLE_EQ(set->GetFrameRate(), 15);
}

// Adds the program's codecs, so that the probe meets real compressors rather than the fakes.
class VideoProbeSetTest : public OwnFiltersTest {
 protected:
  void SetUp() override {
    OwnFiltersTest::SetUp();
    ASSERT_EQ(Regsvr(LX_CODECS), 0);
  }
};

TEST_F(VideoProbeSetTest, CompressorIntoAviWithAScratchFileOfTheUsersOwn) {
  // The application folder is read-only here: the scratch file is the user's, and goes again.
  const std::string scratch = mEnvironment.DataFolder() + "test.avi";
  EXPECT_EQ(std::string(CVideoTestOutputFilters::GetScratchFile()), scratch);
  // A file is laid down first, so that the probe has to cope with what an earlier run left.
  mEnvironment.Config().Write("Zelkin/Lustrex/test.avi", "left by an earlier probe");
  const struct {
    const char* compressor;
    int testMode;  // the DV encoder takes only the fixed sizes
    bool dv;
  } table[] = {{"MJPEG Compressor", 0, false}, {"DV Video Encoder", 1, true}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.compressor);
    CVideoTestFilter source(&mGraph, "Video Test");
    ASSERT_TRUE(source.Create());
    // Only after Create: the source takes no mode before it exists.
    ASSERT_TRUE(source.SetTestMode(c.testMode));
    CVideoTestOutputFilters probe(&mGraph);
    probe.SetFriendlyName(c.compressor);
    ASSERT_TRUE(probe.Create());
    bool connected = false;
    VisitOfferedTypes(source.GetOutputPin()->GetPin(),
                      [&](AM_MEDIA_TYPE*& type) { return connected = probe.ConnectInput(source.GetOutputPin(), type); });
    ASSERT_TRUE(connected);
    // One connected compressor is tried against each container in turn, and a refusal must not
    // depend on what was tried before.
    EXPECT_TRUE(probe.TestMux(kSplitterAvi));
    EXPECT_FALSE(probe.TestMux(kSplitterMpeg1));
    EXPECT_FALSE(probe.TestMux(kSplitterWindowsMedia));
    EXPECT_EQ(probe.IsDvCompressor(), c.dv);
    probe.Disconnect();
    EXPECT_EQ(source.GetOutputPin()->GetConnectedPin(), nullptr);
    // The scratch file is looked for only after Release, when nothing of the probe holds it any
    // longer.
    probe.Release();
    EXPECT_FALSE(std::filesystem::exists(scratch));
  }
  EXPECT_FALSE(mEnvironment.App().Exists("test.avi"));
  // A codec that is not installed fails the probe at Create.
  CVideoTestOutputFilters missing(&mGraph);
  missing.SetFriendlyName("No Such Codec");
  EXPECT_FALSE(missing.Create());
  // With no codec made, the refusal has to come before either null argument is used.
  EXPECT_FALSE(missing.ConnectInput(nullptr, nullptr));
}

}  // namespace
