// What the wrappers with settings tell their filters: the MPEG audio decoder's channel, the AVI
// multiplexer's interleaving and streams, the file sinks' files, the compressors found by name,
// the sources' settings, and the program's colour converter and pulse regulator.
#include <unistd.h>

#include <map>

#include "RuntimeFixture.h"
#include "testsupport/StSwitch.h"
#include "TestCatalogue.h"
#include "com/BuiltInClass.h"
#include "dshow/ClassIds.h"
#include "dshow/Devices.h"
#include "dshow/FilterMapper.h"
#include "enginebase/UStringBuffer.h"
#include "filters/PulseFilters.h"
#include "filters/VideoFilters.h"
#include "mediaruntime/CAudioCdTrackFilter.h"
#include "mediaruntime/CAviMux.h"
#include "mediaruntime/CCaptureScreenFilter.h"
#include "mediaruntime/CColorConverterWrapper.h"
#include "mediaruntime/CFileSourceFilter.h"
#include "mediaruntime/CFileWriter.h"
#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/CMpegAudioDecoder.h"
#include "mediaruntime/CPulseRegulatorWrapper.h"
#include "mediaruntime/CSlideShowFilter.h"
#include "mediaruntime/TestSourceFilters.h"
#include "mediaruntime/UFilterUtils.h"

namespace {

// The tests on this fixture share one scheme: StBuiltInClass puts a fake in place of a real class,
// Preset says which pins and interfaces the fake has, and CallLog gives the setter calls that
// reached it, in order and joined by blanks. What a wrapper tells its filter can so be compared as
// one string.
class SettingsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
  }
  CDirectShowGraph mGraph;
};

// Channels 1 and 2 go through as they are; any other value, tried with 3, 0 and -1, becomes mode
// 0.
TEST_F(SettingsTest, MpegAudioDecoderDecodesTheChosenChannelOfDualMono) {
  StBuiltInClass decoder(CLSID_MpegAudioDecoder, MakeFake<CLSID_LxFakeFilterA>);
  Preset(CLSID_LxFakeFilterA, {InputPin(u"In"), OutputPin(u"Out", MEDIATYPE_Audio)}, kLxFakeMpegAudio);
  const struct {
    int channel;
    const char* mode;
  } table[] = {{1, "put_DualMode(1)"}, {2, "put_DualMode(2)"}, {3, "put_DualMode(0)"}, {0, "put_DualMode(0)"},
               {-1, "put_DualMode(0)"}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.channel);
    // The channel is a static that all decoders share, so the switch puts the old value back at
    // the end of each row.
    const StSwitch<int> channel(CMpegAudioDecoder::sChannel, c.channel);
    // A new wrapper for each row starts with an empty log, so exactly one call is expected.
    CMpegAudioDecoder wrapper(&mGraph, "MPEG Audio Decoder");
    wrapper.Configure();  // not created: nothing, no failure
    ASSERT_TRUE(wrapper.Create());
    EXPECT_EQ(CallLog(wrapper), c.mode);
  }
  // A changed channel reaches a created decoder through Configure only.
  CMpegAudioDecoder wrapper(&mGraph, "MPEG Audio Decoder");
  // Also guards the plain assignment to sChannel further down: the value from before the test
  // comes back at its end.
  StSwitch<int> channel(CMpegAudioDecoder::sChannel, 1);
  ASSERT_TRUE(wrapper.Create());
  CMpegAudioDecoder::sChannel = 2;
  wrapper.Configure();
  EXPECT_EQ(CallLog(wrapper), "put_DualMode(1) put_DualMode(2)");

  // A decoder without the settings interface is created all the same.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"In"), OutputPin(u"Out", MEDIATYPE_Audio)});
  CMpegAudioDecoder plain(&mGraph, "MPEG Audio Decoder");
  EXPECT_TRUE(plain.Create());
  plain.Configure();
  EXPECT_EQ(CallLog(plain), "");
}

// Follows one multiplexer from its first free pin to two inputs that are both started and stopped,
// then looks at the capturing mode and at a filter without interleaving settings.
TEST_F(SettingsTest, AviMuxInterleavesFullyAndTakesEachNewInputPin) {
  StBuiltInClass mux(CLSID_AviMux, MakeFake<CLSID_LxFakeFilterA>);
  // The stream control sits on the pin and the interleaving on the filter, so the two logs can be
  // read apart.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"Input 01", GUID_NULL, GUID_NULL, kLxFakeStreamControl),
                               OutputPin(u"AVI Out", MEDIATYPE_Stream)},
         kLxFakeInterleaving);
  Preset(CLSID_LxFakeFilterB, {OutputPin(u"Video", MEDIATYPE_Video)});
  CAviMux wrapper(&mGraph, "Avi Mux");
  ASSERT_TRUE(wrapper.Create());
  EXPECT_EQ(CallLog(wrapper), "put_Mode(2)");

  // Both inputs are the one free pin until the video takes it; the multiplexer then adds a pin,
  // which the audio input finds anew.
  TWrapper<CInputFilter> source(&mGraph, "Source", CLSID_LxFakeFilterB);
  ASSERT_TRUE(source.Create());
  // Neither input is connected yet, so both lookups end at "Input 01".
  EXPECT_EQ(wrapper.GetAudioInPin()->GetPin(), wrapper.GetVideoInPin()->GetPin());
  ASSERT_TRUE(source.GetOutputPin()->Connect(wrapper.GetVideoInPin()));
  SLxFakePin added = InputPin(u"Input 02", GUID_NULL, GUID_NULL, kLxFakeStreamControl);
  // The fake does not grow a pin when one is taken, as the real multiplexer does, so the test adds
  // it by hand.
  Fake(wrapper)->AddPin(&added, nullptr);
  // Asked for again after the pin was added: the wrapper has to search anew, since its earlier
  // answer is now the video's pin.
  IPin* audio = wrapper.GetAudioInPin()->GetPin();
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(audio, wrapper.GetVideoInPin()->GetPin());

  wrapper.StartRecording();
  wrapper.StopRecording();
  // The number is the pin's index. The inputs are 0 and 2, because "AVI Out" was preset as 1
  // before "Input 02" was added. Both get the calls, although nothing is connected to the audio
  // pin.
  EXPECT_EQ(CallLog(wrapper, 0), "StartAt(0,1) StopAt(now,0,1)");
  EXPECT_EQ(CallLog(wrapper, 2), "StartAt(0,1) StopAt(now,0,1)");
  wrapper.Release();

  {
    // Set before Create, which is when the mode is told, and undone at the end of the block so
    // that the multiplexer after it is an ordinary one.
    const StSwitch<bool> capturing(CAviMux::sCapturing, true);
    CAviMux mux(&mGraph, "Avi Mux");
    ASSERT_TRUE(mux.Create());
    EXPECT_EQ(CallLog(mux), "put_Mode(1)");
  }

  // Without its interleaving settings the filter is of no use, but stays until released.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"Input 01")});
  CAviMux plain(&mGraph, "Avi Mux");
  EXPECT_FALSE(plain.Create());
  EXPECT_NE(plain.GetFilter(), nullptr);
  plain.StartRecording();  // no stream controls: nothing
}

// Both wrappers name the file to their filter in the same way. Only CFileWriter removes an old
// file first.
TEST_F(SettingsTest, FileWriterStartsANewFileTheSinkWritesOverTheOld) {
  // Both classes lead to the same fake, so any difference seen comes from the wrappers.
  StBuiltInClass writer(CLSID_FileWriter, MakeFake<CLSID_LxFakeFilterA>);
  StBuiltInClass sink(CLSID_FileSink, MakeFake<CLSID_LxFakeFilterA>);
  Preset(CLSID_LxFakeFilterA, {InputPin(u"in")}, kLxFakeFileSink);
  const std::string target = mEnvironment.Config().File("out.avi");
  for (bool deletes : {true, false}) {
    SCOPED_TRACE(deletes);
    // Written in each pass, because the first one deletes it.
    mEnvironment.Config().Write("out.avi", "an older conversion");
    std::unique_ptr<CFileSinkFilter> wrapper = deletes ? std::make_unique<CFileWriter>(&mGraph, "File Writer")
                                                       : std::make_unique<CFileSinkFilter>(&mGraph, "File Writer");
    wrapper->SetFilePath(target.c_str());
    ASSERT_TRUE(wrapper->Create());
    EXPECT_EQ(CallLog(*wrapper), "SetFileName(" + target + ",null)");
    // The fake creates no file, so one that is there after Create is the old one, and one that is
    // gone was deleted by the wrapper.
    EXPECT_EQ(access(target.c_str(), F_OK) == 0, !deletes);
  }
  // A name the writer refuses fails the creation; the filter stays until released.
  CFileWriter unnamed(&mGraph, "File Writer");
  EXPECT_FALSE(unnamed.Create());
  EXPECT_NE(unnamed.GetFilter(), nullptr);
  // So does a writer without IFileSinkFilter.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"in")});
  CFileWriter plain(&mGraph, "File Writer");
  // A good path is given, so that only the missing interface can make Create fail.
  plain.SetFilePath(target.c_str());
  EXPECT_FALSE(plain.Create());
}

// Four fakes behind six registered codecs: A has dialogs, B has nothing extra, C is a DV encoder
// and D gives audio. As each codec name leads to a known class, ClassOf shows which device a
// search picked.
class CompressorTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The compression interface belongs to the output pin, so quality is later asked for at pin
    // index 1.
    const SLxFakePin compressorPins[] = {InputPin(u"In"),
                                         OutputPin(u"Out", MEDIATYPE_Video, GUID_NULL, kLxFakeCompression)};
    Preset(CLSID_LxFakeFilterA, {compressorPins[0], compressorPins[1]}, kLxFakeDialogs);
    Preset(CLSID_LxFakeFilterB, {compressorPins[0], compressorPins[1]});
    Preset(CLSID_LxFakeFilterC, {compressorPins[0], compressorPins[1]}, kLxFakeDvEncoder);
    Preset(CLSID_LxFakeFilterD, {InputPin(u"In"), OutputPin(u"Out", MEDIATYPE_Audio)});
    // Registered before its namesake in capitals: a search that ignored letter case would stop
    // here and give filter B for "MJPEG Compressor".
    RegisterDevice(CLSID_VideoCompressorCategory, u"mjpeg compressor", u"MJPX", CLSID_LxFakeFilterB);
    RegisterDevice(CLSID_VideoCompressorCategory, u"MJPEG Compressor", u"MJPG", CLSID_LxFakeFilterA);
    // The twins share a friendly name and differ in the instance, the third argument, which is
    // also the last part of the display name.
    RegisterDevice(CLSID_VideoCompressorCategory, u"Twin", u"TwinA", CLSID_LxFakeFilterA);
    RegisterDevice(CLSID_VideoCompressorCategory, u"Twin", u"TwinB", CLSID_LxFakeFilterB);
    RegisterDevice(CLSID_VideoCompressorCategory, u"DV Video Encoder", u"dvsd", CLSID_LxFakeFilterC);
    RegisterDevice(CLSID_AudioCompressorCategory, u"MPEG Layer-3", u"85MPEG Layer-3", CLSID_LxFakeFilterD);
  }
  // The display name of a registered video compressor.
  static std::string VideoMoniker(const char* instance) {
    // The part in braces is the class ID of the video compressor category, and the instance after
    // the backslash picks one device in it.
    return std::string("@device:cm:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\") + instance;
  }

};

// A display name decides where there is one: "TwinB" gives the second twin, and "TwinC", which is
// not registered, gives none instead of falling back to the first device called "Twin".
TEST_F(CompressorTest, FoundByTheExactFriendlyNameAndDisplayName) {
  const struct {
    const char* friendlyName;
    std::string displayName;
    CLSID made;  // GUID_NULL: none
  } table[] = {
      {"MJPEG Compressor", "", CLSID_LxFakeFilterA},
      {"mjpeg compressor", "", CLSID_LxFakeFilterB},  // letter case counts
      {"MJPEG", "", GUID_NULL},                       // no part of a name
      {"Twin", "", CLSID_LxFakeFilterA},              // the first listed ("TwinA")
      {"Twin", VideoMoniker("TwinB"), CLSID_LxFakeFilterB},
      {"Twin", VideoMoniker("TwinC"), GUID_NULL},
      {"MPEG Layer-3", "", GUID_NULL},  // an audio codec
  };
  for (const auto& c : table) {
    SCOPED_TRACE(std::string(c.friendlyName) + " " + c.displayName);
    // The wrapper belongs to the caller. It looks for no codec until it is created, so the display
    // name can still be set.
    std::unique_ptr<CVideoCompressorFilter> wrapper(UFilterUtils::CreateVideoEncoder(&mGraph, c.friendlyName, 0));
    wrapper->SetDisplayName(c.displayName.c_str());
    // This is the call that makes the codec here, so it has to come before ClassOf and the search
    // of the graph.
    EXPECT_EQ(PromptOf(*wrapper), c.made == GUID_NULL ? "none" : "created");
    EXPECT_EQ(ClassOf(*wrapper), c.made);
    TComRef<IBaseFilter> inGraph;
    // The filter goes into the graph under the friendly name, even when the display name chose it.
    // A failed search must leave nothing there.
    mGraph.GetGraph()->FindFilterByName(UStringBuffer::ToWide(c.friendlyName), inGraph.Receive());
    EXPECT_EQ(static_cast<bool>(inGraph), c.made != GUID_NULL);
  }
  // The same name that failed as a video compressor is found here, because the audio wrapper
  // searches its own category.
  std::unique_ptr<CAudioCompressorFilter> audio(UFilterUtils::CreateAudioEncoder(&mGraph, "MPEG Layer-3", 0));
  ASSERT_TRUE(audio->Create());
  EXPECT_EQ(ClassOf(*audio), CLSID_LxFakeFilterD);
  // A second Create lets the codec go and fails.
  EXPECT_FALSE(audio->Create());
  EXPECT_EQ(audio->GetFilter(), nullptr);
}

// A quality of 0 to 100 becomes 0.0 to 1.0, so 50 is passed as 0.5. For DV the frame rate picks
// the standard, with the border at 27.5: that rate itself still gets 2000 as the first argument,
// 27.49 gets 2001, and the rest stays the same.
TEST_F(CompressorTest, QualityAndTheDvStandardReachTheCodec) {
  const struct {
    const char* codec;
    double frameRate;
    int quality;
    double passed;  // -1: never set
    const char* dv;
  } table[] = {
      {"MJPEG Compressor", 25, 0, 0.0, ""},
      {"MJPEG Compressor", 25, 100, 1.0, ""},
      {"MJPEG Compressor", 25, 250, 1.0, ""},  // never past the interface's range
      {"DV Video Encoder", 27.5, 50, 0.5, "put_IFormatResolution(2000,2007,2012,0,null)"},
      {"DV Video Encoder", 27.49, 50, 0.5, "put_IFormatResolution(2001,2007,2012,0,null)"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(std::string(c.codec) + " " + std::to_string(c.frameRate) + " " + std::to_string(c.quality));
    std::unique_ptr<CVideoCompressorFilter> wrapper(UFilterUtils::CreateVideoEncoder(&mGraph, c.codec, 0));
    wrapper->SetFrameRate(c.frameRate);
    // The largest value in the table, 250, fits an unsigned char, so the limit at 1.0 is the
    // wrapper's doing and not the cast's.
    wrapper->SetQuality(static_cast<unsigned char>(std::min(c.quality, 255)));
    ASSERT_TRUE(wrapper->Create());
    // Neither a value in range nor the -1 for never set, so a call that writes nothing is noticed.
    double quality = -2;
    Fake(*wrapper)->GetQuality(1, &quality);
    EXPECT_DOUBLE_EQ(quality, c.passed);
    EXPECT_EQ(CallLog(*wrapper), c.dv);
    // Only the DV rows expect a format call, so the same column says whether the codec is DV.
    EXPECT_EQ(wrapper->IsDv(), *c.dv != '\0');
    // Unlike the plain encoder base, the compressor keeps the graph's clock.
    BOOL cleared = TRUE;
    Fake(*wrapper)->GetSyncSourceCleared(&cleared);
    EXPECT_FALSE(cleared);
  }
}

// Before a codec exists, questions about it are answered from the catalogue if there is one, and
// otherwise with plain defaults: not DV, and a block size of 1.
TEST_F(CompressorTest, CatalogueAnswersForCodecsNotMadeYet) {
  std::unique_ptr<CVideoCompressorFilter> dv(UFilterUtils::CreateVideoEncoder(&mGraph, "DV Video Encoder", 0));
  EXPECT_FALSE(dv->IsDv());  // no catalogue yet
  EXPECT_EQ(UFilterUtils::GetVideoEncoderBlockSize("MJPEG Compressor"), 1);
  {
    // Counts only while it is in scope, which is why the questions without a catalogue come before
    // this block.
    CTestCatalogue catalogue;
    catalogue.compressors["DV Video Encoder"].dv = true;
    catalogue.compressors["MJPEG Compressor"].block = 16;
    EXPECT_TRUE(dv->IsDv());
    EXPECT_EQ(UFilterUtils::GetVideoEncoderBlockSize("MJPEG Compressor"), 16);
    // The catalogue's names are matched with letter case too, so this one is unknown and gets the
    // default of 1, not 16.
    EXPECT_EQ(UFilterUtils::GetVideoEncoderBlockSize("mjpeg compressor"), 1);
    // Once created, the codec itself says.
    std::unique_ptr<CVideoCompressorFilter> twin(UFilterUtils::CreateVideoEncoder(&mGraph, "Twin", 0));
    // Wrong on purpose: "Twin" gives filter A, which is no DV encoder. The answer has to turn from
    // true to false once the codec is created.
    catalogue.compressors["Twin"].dv = true;
    EXPECT_TRUE(twin->IsDv());
    ASSERT_TRUE(twin->Create());
    EXPECT_FALSE(twin->IsDv());
  }
}

TEST_F(CompressorTest, CodecDialogsForTheUserInterface) {
  // Filter A was preset with dialogs. "mjpeg compressor" leads to filter B, which has none.
  EXPECT_TRUE(UFilterUtils::HasAboutDialog("MJPEG Compressor"));
  EXPECT_TRUE(UFilterUtils::HasSettingDialog("MJPEG Compressor"));
  EXPECT_FALSE(UFilterUtils::HasAboutDialog("mjpeg compressor"));  // a codec without dialogs
  EXPECT_FALSE(UFilterUtils::HasSettingDialog("Not Installed"));
  // There is nothing to assert: a codec that is not installed must simply show nothing.
  UFilterUtils::PromptVideoSetting("Not Installed");
  // Compared as a difference, because the questions above may already have made filters of this
  // class.
  const LONG made = Created(CLSID_LxFakeFilterA);
  UFilterUtils::PromptVideoAbout("MJPEG Compressor");
  EXPECT_EQ(Created(CLSID_LxFakeFilterA), made + 1);
  // Asked on no graph: nothing stays behind in ours.
  TComRef<IBaseFilter> inGraph;
  EXPECT_TRUE(FAILED(mGraph.GetGraph()->FindFilterByName(u"MJPEG Compressor", inGraph.Receive())));
}

// Checks the exact order and values of the calls each source gets at Create. A setting left alone
// shows up in the log with its default.
TEST_F(SettingsTest, SourcesPushTheirSettingsAtCreate) {
  StBuiltInClass screen(CLSID_ScreenCaptureSource, MakeFake<CLSID_LxFakeFilterA>);
  StBuiltInClass pictures(CLSID_StillPicturesSource, MakeFake<CLSID_LxFakeFilterB>);
  StBuiltInClass cd(CLSID_AudioCdTrackSource, MakeFake<CLSID_LxFakeFilterC>);
  // The three fakes share these pins and differ only in the settings interface they are preset
  // with.
  const std::vector<SLxFakePin> output{OutputPin(u"Video Pin", MEDIATYPE_Video)};
  Preset(CLSID_LxFakeFilterA, output, kLxFakeScreenCapture);
  Preset(CLSID_LxFakeFilterB, output, kLxFakeStillPictures);
  Preset(CLSID_LxFakeFilterC, output, kLxFakeCdTrack);

  CCaptureScreenFilter defaults(&mGraph, "Screen");
  ASSERT_TRUE(defaults.Create());
  EXPECT_EQ(CallLog(defaults),
            "SetCapture(0) SetX(0) SetY(0) SetWidth(320) SetHeight(240) SetWindow(0) SetWantCursor(1) "
            "SetBlockSize(4) SetFrameRate(25)");
  CCaptureScreenFilter window(&mGraph, "Screen");
  window.SetCapture(kCaptureWindow);
  // No window is needed, since the fake only records the handle; 0x42 appears in the log as 66.
  window.SetWindow(reinterpret_cast<HWND>(0x42));
  window.SetCaptureCursor(false);
  window.SetFrameRate(12.5);
  ASSERT_TRUE(window.Create());
  window.SetX(100);  // after Create: kept for the next one only
  EXPECT_EQ(CallLog(window),
            "SetCapture(101) SetX(0) SetY(0) SetWidth(320) SetHeight(240) SetWindow(66) SetWantCursor(0) "
            "SetBlockSize(4) SetFrameRate(12.5)");

  CSlideShowFilter show(&mGraph, "Slides");
  show.SetSlideWidth(640);
  // The arguments are the file, the aspect ratio and the duration, while AddFile takes the
  // duration before the ratio: ("a.png", 0, 2.5) arrives as (a.png,2.5,0). The log prints six
  // digits, so 16/9 becomes 1.77778.
  show.AddSlide("a.png", 0, 2.5);
  show.AddSlide("", 1.0, 1.0);  // an empty entry is skipped
  show.AddSlide("b.jpg", 16.0 / 9, 4);
  show.AddSlide("c.bmp", 1.5, 1);
  ASSERT_TRUE(show.Create());
  EXPECT_EQ(CallLog(show), "SetWidth(640) SetHeight(240) AddFile(a.png,2.5,0) AddFile(b.jpg,4,1.77778) "
                           "AddFile(c.bmp,1,1.5)");
  EXPECT_TRUE(show.GetSlides().empty());
  show.Release();
  // Only the slides are used up by a Create. The width of 640 is a setting and is pushed again.
  ASSERT_TRUE(show.Create());  // the slides went to the first source
  EXPECT_EQ(CallLog(show), "SetWidth(640) SetHeight(240)");

  CAudioCdTrackFilter track(&mGraph, "CD");
  track.SetAdapterId(1);
  track.SetScsiId(4);
  track.SetTrackNumber(7);
  ASSERT_TRUE(track.Create());
  EXPECT_EQ(CallLog(track), "SetAdapterId(1) SetScsiId(4) SetTrackNumber(7)");

  // A source without its settings interface is released.
  Preset(CLSID_LxFakeFilterA, output);
  CCaptureScreenFilter plain(&mGraph, "Screen");
  EXPECT_FALSE(plain.Create());
  // Unlike the AVI multiplexer and the file writer, which keep a filter they cannot use until they
  // are released.
  EXPECT_EQ(plain.GetFilter(), nullptr);
}

// Create itself sends mode 0, so the log has two calls although the test makes only one that
// succeeds.
TEST_F(SettingsTest, VideoTestSourceStartsInModeZero) {
  StBuiltInClass source(CLSID_VideoTestSource, MakeFake<CLSID_LxFakeFilterA>);
  Preset(CLSID_LxFakeFilterA, {OutputPin(u"Out", MEDIATYPE_Video)}, kLxFakeVideoTest);
  CVideoTestFilter wrapper(&mGraph, "Video Test");
  EXPECT_FALSE(wrapper.SetTestMode(1));  // no source yet
  ASSERT_TRUE(wrapper.Create());
  EXPECT_TRUE(wrapper.SetTestMode(1));
  EXPECT_EQ(CallLog(wrapper), "SetTestMode(0) SetTestMode(1)");
  // Without the interface the source is still made, but takes no mode.
  Preset(CLSID_LxFakeFilterA, {OutputPin(u"Out", MEDIATYPE_Video)});
  CVideoTestFilter plain(&mGraph, "Video Test");
  EXPECT_TRUE(plain.Create());
  EXPECT_FALSE(plain.SetTestMode(1));
}

// The graph makes this source from a path, so the wrapper needs both a graph and a file that
// exists.
TEST_F(SettingsTest, FileSourceIsMadeOnceByTheGraph) {
  ASSERT_EQ(Regsvr(LX_FILE_SOURCE), 0);
  mEnvironment.Config().Write("input.bin", "some bytes");
  CFileSourceFilter source(&mGraph, "File");
  source.SetFilePath(mEnvironment.Config().File("input.bin").c_str());
  ASSERT_TRUE(source.Create());
  // Held without a reference, only to compare: the failed second Create must leave the same filter
  // in place, whereas a compressor lets its codec go.
  IBaseFilter* first = source.GetFilter();
  EXPECT_FALSE(source.Create());
  EXPECT_EQ(source.GetFilter(), first);
  CFileSourceFilter missing(&mGraph, "Missing");
  missing.SetFilePath(mEnvironment.Config().File("missing.bin").c_str());
  // With prompting on, an error would be shown to the user. A missing file has to fail without
  // one.
  const StSwitch<bool> prompting(CDirectShowFilter::sPromptError, true);
  EXPECT_FALSE(missing.Create());
  EXPECT_TRUE(mPrompter.prompts.empty());
  CFileSourceFilter graphless(nullptr, "File");
  graphless.SetFilePath(mEnvironment.Config().File("input.bin").c_str());
  EXPECT_FALSE(graphless.Create());
}

// The program's own converter and regulator, told their settings at Create.
class OwnFilterTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ASSERT_EQ(Regsvr(LX_VIDEO_FILTERS), 0);
    ASSERT_EQ(Regsvr(LX_PULSE_FILTERS), 0);
  }
  // One reading of all the converter's settings, so that a test can compare them before and after
  // a change.
  struct SState {
    bool autoSize, useStream, useInput;
    USHORT width, height;
    double inputRatio, outputRatio;
    TVideoScaling scaling;
  };
  // Reads from the filter and not from the wrapper, so a setting that was stored but never passed
  // on shows. Call it only after a successful Create, since the interface is used at once.
  static SState StateOf(const CDirectShowFilter& wrapper) {
    TComRef<IColorConverterFilter> converter =
        QueryRef<IColorConverterFilter>(wrapper.GetFilter(), IID_IColorConverterFilter);
    SState state{};
    converter->GetAutoSize(&state.autoSize);
    converter->GetUseStreamAspectRatio(&state.useStream);
    converter->GetUseInputAspectRatio(&state.useInput);
    converter->GetWidth(&state.width);
    converter->GetHeight(&state.height);
    converter->GetInputAspectRatio(&state.inputRatio);
    converter->GetOutputAspectRatio(&state.outputRatio);
    converter->GetVideoScaling(&state.scaling);
    return state;
  }
};

// Create passes on the automatic size as it was set, while Update works it out from width and
// height. Each state is read from the filter after the call that should have changed it.
TEST_F(OwnFilterTest, ColorConverterTakesItsSettingsAtCreateAndUpdate) {
  CColorConverterWrapper defaults(&mGraph, "Video Scaler");
  ASSERT_TRUE(defaults.Create());
  SState state = StateOf(defaults);
  EXPECT_TRUE(state.autoSize);
  EXPECT_FALSE(state.useStream);
  // Create leaves this off even with an automatic size; Update, further down, switches it on in
  // that case.
  EXPECT_FALSE(state.useInput);
  EXPECT_DOUBLE_EQ(state.inputRatio, 4.0 / 3);
  EXPECT_DOUBLE_EQ(state.outputRatio, 4.0 / 3);
  EXPECT_EQ(state.scaling, kScaleToFit);

  CColorConverterWrapper sized(&mGraph, "Video Scaler");
  sized.SetAutoSize(false);
  sized.SetWidth(352);
  sized.SetHeight(288);
  sized.SetInputAspectRatio(0);  // the stream's
  sized.SetOutputAspectRatio(16.0 / 9);
  sized.SetVideoScaling(kLetterBox);
  ASSERT_TRUE(sized.Create());
  // The ratio of 0 is turned into the flag for the stream's ratio. The filter's own input ratio is
  // therefore not compared here.
  state = StateOf(sized);
  EXPECT_FALSE(state.autoSize);
  EXPECT_EQ(state.width, 352);
  EXPECT_EQ(state.height, 288);
  EXPECT_TRUE(state.useStream);
  EXPECT_FALSE(state.useInput);
  EXPECT_DOUBLE_EQ(state.outputRatio, 16.0 / 9);
  EXPECT_EQ(state.scaling, kLetterBox);

  // Update decides by the size alone.
  sized.SetWidth(320);
  // One zero is enough: 320x0 turns the automatic size on, although SetAutoSize(false) was called
  // before. The stream's ratio stays in use, because the input ratio is still 0.
  sized.SetHeight(0);
  sized.Update();
  state = StateOf(sized);
  EXPECT_TRUE(state.autoSize);
  EXPECT_TRUE(state.useStream);
  EXPECT_TRUE(state.useInput);
  // With 320x240 both dimensions are there, so the automatic size goes off again, and the input
  // ratio of 1.5 ends the use of the stream's.
  sized.SetHeight(240);
  sized.SetInputAspectRatio(1.5);
  sized.SetVideoScaling(kPanScan);
  sized.Update();
  state = StateOf(sized);
  EXPECT_FALSE(state.autoSize);
  EXPECT_FALSE(state.useStream);
  EXPECT_FALSE(state.useInput);
  EXPECT_EQ(state.width, 320);
  EXPECT_EQ(state.height, 240);
  EXPECT_DOUBLE_EQ(state.inputRatio, 1.5);
  EXPECT_EQ(state.scaling, kPanScan);

  // A wrapper that was never created has no filter to tell, so all that counts is that the call
  // returns.
  CColorConverterWrapper never(&mGraph, "Video Scaler");
  never.Update();  // nothing before Create
}

TEST_F(OwnFilterTest, PulseRegulatorTakesItsRate) {
  // The 0 stands for a rate that was never set, which the filter must be told as 0.
  for (double rate : {0.0, 12.5}) {
    SCOPED_TRACE(rate);
    CPulseRegulatorWrapper wrapper(&mGraph, "Pulse Regulator");
    if (rate != 0) wrapper.SetFrameRate(rate);
    ASSERT_TRUE(wrapper.Create());
    TComRef<IPulseRegulator> regulator = QueryRef<IPulseRegulator>(wrapper.GetFilter(), IID_IPulseRegulator);
    // Starts at a value neither row expects, so a regulator that writes nothing fails the check.
    double told = -1;
    regulator->GetFrameRate(&told);
    EXPECT_DOUBLE_EQ(told, rate);
  }
  // The own filters without their settings interface are of no use.
  StBuiltInClass converter(CLSID_ColorConverterFilter, MakeFake<CLSID_LxFakeFilterA>);
  StBuiltInClass regulator(CLSID_PulseRegulatorFilter, MakeFake<CLSID_LxFakeFilterA>);
  CColorConverterWrapper plainConverter(&mGraph, "Video Scaler");
  CPulseRegulatorWrapper plainRegulator(&mGraph, "Pulse Regulator");
  EXPECT_FALSE(plainConverter.Create());
  EXPECT_FALSE(plainRegulator.Create());
  EXPECT_NE(plainRegulator.GetFilter(), nullptr);
}

// Only the plain renderer is given a fake, so the class found shows that the wrapper ended up
// there.
TEST_F(SettingsTest, DefaultRendererFallsBackToThePlainOne) {
  StBuiltInClass plain(CLSID_VideoRenderer, MakeFake<CLSID_LxFakeFilterA>);
  Preset(CLSID_LxFakeFilterA, {InputPin(u"Input")});
  CDefaultVideoRenderer renderer(&mGraph, "Video");
  ASSERT_TRUE(renderer.Create());
  EXPECT_EQ(ClassOf(renderer), CLSID_LxFakeFilterA);
  TComRef<IBaseFilter> inGraph;
  // The renderer goes into the graph under the wrapper's name, whichever class was made.
  EXPECT_EQ(mGraph.GetGraph()->FindFilterByName(u"Video", inGraph.Receive()), S_OK);
}

}  // namespace
