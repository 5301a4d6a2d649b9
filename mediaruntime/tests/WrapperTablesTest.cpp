// The wrappers that no factory makes, as a table (filter, prompt, pins), and every wrapper over
// the filters installed on this platform: each creates the filter its class id names.
#include <functional>
#include <memory>
#include <typeinfo>

#include "RuntimeFixture.h"
#include "dshow/ClassIds.h"
#include "filters/PictureFilters.h"
#include "filters/PulseFilters.h"
#include "filters/QtFilters.h"
#include "filters/VideoFilters.h"
#include "mediaruntime/AudioDecoderWrappers.h"
#include "mediaruntime/CAudioCdTrackFilter.h"
#include "mediaruntime/CCaptureScreenFilter.h"
#include "mediaruntime/CColorConverterWrapper.h"
#include "mediaruntime/CFileWriter.h"
#include "mediaruntime/CPulseRegulatorWrapper.h"
#include "mediaruntime/CSlideShowFilter.h"
#include "mediaruntime/CWmAsfWriter.h"
#include "mediaruntime/CWmvFileSourceFilter.h"
#include "mediaruntime/CompressionManagerHandlers.h"
#include "mediaruntime/MultiplexerWrappers.h"
#include "mediaruntime/RendererWrappers.h"
#include "mediaruntime/SplitterWrappers.h"
#include "mediaruntime/TestSourceFilters.h"
#include "mediaruntime/UFilterUtils.h"
#include "mediaruntime/VideoDecoderWrappers.h"
#include "testsupport/ShellRecorder.h"
#include "uikit/UWebAddresses.h"

namespace {

using Maker = std::function<std::unique_ptr<CDirectShowFilter>(CDirectShowGraph*)>;
// Nothing is built here: the lambda captures nothing and constructs a Wrapper only when a test
// calls it with a graph. A table can therefore hold makers of many wrapper types as values of one
// type, and each call gives a fresh wrapper named "Tested".
template <typename Wrapper>
Maker Make() {
  return [](CDirectShowGraph* graph) { return std::make_unique<Wrapper>(graph, "Tested"); };
}

// The names of the pin wrappers of each family base.
template <typename Wrapper>
std::string PinNames(CDirectShowFilter& filter) {
  // The cast is unchecked, so the filter must really be a Wrapper. Row keeps this rule by
  // instantiating Make and PinNames with the same type.
  auto& wrapper = static_cast<Wrapper&>(filter);
  // The choice is made at compile time, and a branch not taken is never instantiated. This is what
  // lets a source wrapper without an input pin compile here. For an output filter or a splitter
  // only the input pin is named, so the expected text has no bar, as in "Input" for the QuickTime
  // parser.
  if constexpr (std::is_base_of_v<CProcessingFilter, Wrapper>)
    return std::string(wrapper.GetInputPin()->GetName()) + "|" + std::string(wrapper.GetOutputPin()->GetName());
  else if constexpr (std::is_base_of_v<COutputFilter, Wrapper> || std::is_base_of_v<CSplitterFilter, Wrapper>)
    return std::string(wrapper.GetInputPin()->GetName());
  else if constexpr (std::is_base_of_v<CMultiplexerFilter, Wrapper>)
    return std::string(wrapper.GetAudioInPin()->GetName()) + "|" + std::string(wrapper.GetOutputPin()->GetName());
  else
    return std::string(wrapper.GetOutputPin()->GetName());
}

// A row turns a wrapper type into plain values, so that one loop can check wrappers that share
// only CDirectShowFilter.
struct SRow {
  const char* label;
  Maker make;
  // A bare function pointer is enough because PinNames is a template function without state. It
  // may only be given what this row's own maker built.
  std::string (*pins)(CDirectShowFilter&);
  CLSID classId;
  const char* prompt;
  std::string pinNames;
};
// The wrapper type is named once per row and feeds both the maker and the pin reader, so the two
// cannot drift apart. The values are listed in the order of SRow's fields; a change of that order
// has to be repeated here.
template <typename Wrapper>
SRow Row(const char* label, REFCLSID classId, const char* prompt, std::string pinNames) {
  return {label, Make<Wrapper>(), PinNames<Wrapper>, classId, prompt, std::move(pinNames)};
}

class WrapperTableTest : public RuntimeTest {
 protected:
  // The base fixture is set up first, then the graph. A failed assertion in SetUp makes the test
  // framework skip the test body, so no wrapper is given a graph that was not created.
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
  }
  // The wrappers take a pointer to this graph. As a fixture member it outlives those a test body
  // holds in local variables.
  CDirectShowGraph mGraph;
};

TEST_F(WrapperTableTest, WrappersOutsideTheFactory) {
  const SRow table[] = {
      Row<CQuickTimeSplitter>("QuickTime parser", CLSID_QuickTimeParser, "DirectX", "Input"),
      Row<CWMVideoDecoder>("WM video decoder", CLSID_WMVideoDecoder, "DirectX", "Video In|Video Out"),
      Row<CWMVideoDecoder8>("WM video 8 decoder", CLSID_WMVideoDecoder8, "DirectX", "Video In|Video Out"),
      Row<CWMAudioDecoder>("WM audio decoder", CLSID_WMAudioDecoder, "DirectX", "Audio In|Audio Out"),
      Row<CIcmHandler>("ICM handler", CLSID_IcmHandler, "DirectX", "In|Out"),
      Row<CAcmHandler>("ACM handler", CLSID_AcmHandler, "DirectX", "In|Out"),
      Row<CMp3Mux>("MP3 mux", CLSID_Mp3Mux, "reinstall", "Audio In|Output"),
      Row<CFileSinkFilter>("file sink", CLSID_FileSink, "reinstall", "Input"),
      Row<CFileWriter>("file writer", CLSID_FileWriter, "DirectX", "Input"),
      Row<CWmAsfWriter>("Windows Media writer", CLSID_WMAsfWriter, "Install WMF9", "Input"),
      Row<CDirectSoundRenderer>("audio renderer", CLSID_DSoundRender, "DirectX", "Input"),
      Row<CVideoRenderer>("video renderer", CLSID_VideoRenderer, "DirectX", "Input"),
      Row<CDefaultVideoRenderer>("default video renderer", CLSID_VideoRendererDefault, "DirectX", "Input"),
      Row<CRgbConverter>("colour space converter", CLSID_ColorSpaceConverter, "DirectX", "Video In|Video Out"),
      Row<CColorConverterWrapper>("own colour converter", CLSID_ColorConverterFilter, "reinstall",
                                  "Video In|Video Out"),
      Row<CPulseRegulatorWrapper>("pulse regulator", CLSID_PulseRegulatorFilter, "reinstall", "Video In|Video Out"),
      Row<CAudioIndicatorWrapper>("audio indicator", CLSID_AudioIndicatorFilter, "reinstall", "Audio In|Video Out"),
      Row<CDoubleBufferWrapper>("double buffer", CLSID_DoubleBufferFilter, "reinstall", "Input|Output"),
      Row<CWmvFileSourceFilter>("Windows Media source", CLSID_WMSourceFilter, "DirectX", "Output"),
      Row<CAsfReader>("ASF reader", CLSID_WMAsfReader, "none", "Output"),
      Row<CQuickTimeDecoder>("own QuickTime source", CLSID_QuickTimeSource, "reinstall", "Output"),
      Row<CAudioCdTrackFilter>("CD track", CLSID_AudioCdTrackSource, "reinstall", "Output"),
      Row<CCaptureScreenFilter>("screen capture", CLSID_ScreenCaptureSource, "reinstall", "Output"),
      Row<CSlideShowFilter>("slide show", CLSID_StillPicturesSource, "reinstall", "Output"),
      Row<CAudioTestFilter>("audio test source", CLSID_AudioTestSource, "none", "Output"),
      Row<CVideoTestFilter>("video test source", CLSID_VideoTestSource, "none", "Output"),
  };
  // The loop never calls Create, so a row can check a wrapper whose filter is not installed. The
  // QuickTime parser passes here, while the last test below expects its Create to fail.
  for (const SRow& row : table) {
    SCOPED_TRACE(row.label);
    std::unique_ptr<CDirectShowFilter> wrapper = row.make(&mGraph);
    EXPECT_EQ(wrapper->GetClassId(), row.classId);
    // A null category marks a wrapper that names a filter by class id and not a DMO. The
    // installed-filter test relies on the same distinction to pick the class it expects.
    EXPECT_EQ(wrapper->GetDmoCategory(), GUID_NULL);
    EXPECT_EQ(row.pins(*wrapper), row.pinNames);
    EXPECT_EQ(PromptOf(*wrapper), row.prompt);
  }
}

TEST_F(WrapperTableTest, WindowsMediaWriterHasAMessageOfItsOwn) {
  // The recorder has to exist before the prompt is raised, since the chosen button opens an
  // address that is read back at the end.
  ShellRecorder opener;
  CWmAsfWriter writer(&mGraph, "WMV Writer");
  mPrompter.choose = true;
  EXPECT_EQ(PromptOf(writer), "Install WMF9");
  // The name given to the constructor, "WMV Writer", appears inside the text. The comparison is
  // exact, including the line breaks.
  EXPECT_EQ(mPrompter.prompts[0].text,
            "Failed to create WMV Writer component.\n"
            "This is usually caused by absent or outdated Windows Media Format installation."
            "Would you like to install the Windows Media Format 9 runtime?");
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(UWebAddresses::GetWmfDownloadAddress())});
}

// Every wrapper over the filters this platform installs, by class id or as a DMO.
class InstalledFiltersTest : public WrapperTableTest {
 protected:
  // Creation by class id needs the modules registered, so all four must report 0 before a test
  // body runs. The streamed module name tells which one failed.
  void SetUp() override {
    WrapperTableTest::SetUp();
    for (const char* module : {LX_CODECS, LX_FILE_SOURCE, LX_VIDEO_FILTERS, LX_PULSE_FILTERS})
      ASSERT_EQ(Regsvr(module), 0) << module;
  }
};

TEST_F(InstalledFiltersTest, EachWrapperCreatesTheFilterItNames) {
  std::vector<std::unique_ptr<CDirectShowFilter>> wrappers;
  // The numbers are ESplitterType values, for example 1 for AVI, 5 for WAV and 14 for the MPEG-2
  // demultiplexer. 6, QuickTime, is left out because that parser is not installed here.
  for (LONG type : {1, 2, 3, 5, 8, 14, 1000, 1001})
    wrappers.emplace_back(UFilterUtils::CreateSplitter(&mGraph, static_cast<ESplitterType>(type), 0));
  for (LONG type : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 1020, 1021, 1022, 1023})
    wrappers.emplace_back(UFilterUtils::CreateVideoDecoder(&mGraph, static_cast<EVideoType>(type), 0));
  for (LONG type : {3, 4, 5, 6, 7, 16, 1000, 1001, 1020})
    wrappers.emplace_back(UFilterUtils::CreateAudioDecoder(&mGraph, static_cast<EAudioType>(type), 0));
  for (LONG type : {1, 5})
    wrappers.emplace_back(UFilterUtils::CreateMultiplexer(&mGraph, static_cast<ESplitterType>(type), 0));
  // Each lambda has a type of its own, but Make wraps it in a Maker, so the braces form a list of
  // one element type that the loop can walk.
  for (const Maker& make :
       {Make<CWMVideoDecoder>(), Make<CWMVideoDecoder8>(), Make<CWMAudioDecoder>(), Make<CIcmHandler>(),
        Make<CAcmHandler>(), Make<CRgbConverter>(), Make<CColorConverterWrapper>(), Make<CPulseRegulatorWrapper>(),
        Make<CDoubleBufferWrapper>(), Make<CMp3Mux>(), Make<CDirectSoundRenderer>(), Make<CVideoRenderer>(),
        Make<CDefaultVideoRenderer>(), Make<CAudioTestFilter>(), Make<CVideoTestFilter>(),
        Make<CAudioIndicatorWrapper>()})
    wrappers.push_back(make(&mGraph));
  for (const auto& wrapper : wrappers) {
    // The wrappers built by Make all share the name "Tested", so the type name is added to tell
    // them apart in a failure.
    SCOPED_TRACE(std::string(wrapper->GetName()) + " " + typeid(*wrapper).name());
    // A failure here ends the whole test, so the wrappers after the failing one stay unchecked in
    // that run.
    ASSERT_TRUE(wrapper->Create());
    // A DMO runs inside the DMO wrapper filter, which takes only the DMOs of its category.
    EXPECT_EQ(ClassOf(*wrapper), wrapper->GetDmoCategory() == GUID_NULL ? wrapper->GetClassId()
                                                                         : CLSID_DMOWrapperFilter);
    // Each wrapper is released before the next one is created, since they all work on the same
    // graph.
    wrapper->Release();
  }
  // The two Indeo wrappers make one decoder; the WAV and QuickTime parsers, one digit apart,
  // are two filters, and the second is not installed here.
  std::unique_ptr<CVideoDecoderFilter> indeo32(UFilterUtils::CreateVideoDecoder(&mGraph, kVideoIndeo32, 0));
  std::unique_ptr<CVideoDecoderFilter> indeo44(UFilterUtils::CreateVideoDecoder(&mGraph, kVideoIndeo4, 0));
  // Both decoders are held at once while their classes are compared. The second is created only if
  // the first succeeded.
  ASSERT_TRUE(indeo32->Create() && indeo44->Create());
  EXPECT_EQ(ClassOf(*indeo32), ClassOf(*indeo44));
  CWavParser wav(&mGraph, "WAV");
  CQuickTimeSplitter quickTime(&mGraph, "QuickTime");
  EXPECT_TRUE(wav.Create());
  EXPECT_FALSE(quickTime.Create());
}

}  // namespace
