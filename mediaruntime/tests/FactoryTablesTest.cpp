// The filter factory's tables: for each stored type number the filter its wrapper makes (class
// id, DMO category), and what a failed creation shows.
#include "RuntimeFixture.h"
#include "com/BuiltInClass.h"
#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/AudioDecoderWrappers.h"
#include "mediaruntime/CAviMux.h"
#include "mediaruntime/CMpegAudioDecoder.h"
#include "mediaruntime/MultiplexerWrappers.h"
#include "mediaruntime/SplitterWrappers.h"
#include "mediaruntime/UFilterUtils.h"
#include "mediaruntime/VideoDecoderWrappers.h"

namespace {

// A stored type number and the filter its wrapper makes: the class id it is created by and, for a
// decoder object, the DMO category the DMO wrapper takes it in.
struct SRow {
  LONG type;
  CLSID classId;
  GUID dmoCategory;
};

class FactoryTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
  }

  // A wrapper on the graph for each row's type, and none for the types of `none` or for a reserved
  // value other than 0.
  template <typename Wrapper, typename Type>
  void Check(const std::vector<SRow>& table, const std::vector<LONG>& none,
             Wrapper* (*make)(CDirectShowGraph*, Type, USHORT)) {
    for (LONG type : none) {
      SCOPED_TRACE(type);
      EXPECT_EQ(std::unique_ptr<Wrapper>(make(&mGraph, static_cast<Type>(type), 0)), nullptr);
    }
    for (const SRow& row : table) {
      SCOPED_TRACE(row.type);
      std::unique_ptr<Wrapper> wrapper(make(&mGraph, static_cast<Type>(row.type), 0));
      ASSERT_NE(wrapper, nullptr);
      EXPECT_EQ(wrapper->GetClassId(), row.classId);
      EXPECT_EQ(wrapper->GetDmoCategory(), row.dmoCategory);
      EXPECT_EQ(wrapper->GetGraph(), &mGraph);
      EXPECT_FALSE(wrapper->GetName().IsEmpty());
      EXPECT_EQ(std::unique_ptr<Wrapper>(make(&mGraph, static_cast<Type>(row.type), 1)), nullptr);
    }
  }

  CDirectShowGraph mGraph;
};

const GUID kNoDmo = GUID_NULL;
const GUID kVideoDmo = DMOCATEGORY_VIDEO_DECODER;
const GUID kAudioDmo = DMOCATEGORY_AUDIO_DECODER;

TEST_F(FactoryTest, SplittersByContainer) {
  Check<CSplitterFilter, ESplitterType>(
      {
          {1, CLSID_AviSplitter, kNoDmo},
          {2, CLSID_Mpeg1Splitter, kNoDmo},
          {3, CLSID_Mpeg2Splitter, kNoDmo},
          {5, CLSID_WavParser, kNoDmo},
          {8, CLSID_DvSplitter, kNoDmo},
          {14, CLSID_Mpeg2Demultiplexer, kNoDmo},
          {1000, CLSID_OggSplitter, kNoDmo},
          {1001, CLSID_Ac3Splitter, kNoDmo},
          {1002, CLSID_OpenMgSplitter, kNoDmo},
          {1003, CLSID_PixelaMpeg2Splitter, kNoDmo},
      },
      // Windows Media and QuickTime files are read by sources that need no splitter.
      {0, 4, 6, 7, 9, 12, 13, -1, 2000},
      UFilterUtils::CreateSplitter);
}

TEST_F(FactoryTest, MultiplexersByContainer) {
  Check<CMultiplexerFilter, ESplitterType>(
      {
          {1, CLSID_AviMux, kNoDmo},
          {5, CLSID_WavMux, kNoDmo},
          {8, CLSID_DvMux, kNoDmo},
          {1000, CLSID_OggMux, kNoDmo},
      },
      // The MP3 file's multiplexer is made by its writer set alone.
      {0, 2, 3, 4, 14, 1001},
      UFilterUtils::CreateMultiplexer);
}

TEST_F(FactoryTest, VideoDecodersByCompression) {
  Check<CVideoDecoderFilter, EVideoType>(
      {
          {3, CLSID_AviDecompressor, kNoDmo},
          {4, CLSID_DivxDecoder, kNoDmo},
          {5, CLSID_DvVideoDecoder, kNoDmo},
          // Indeo 3.2 and 4.4 are two wrappers of one decoder.
          {6, CLSID_IndeoDecoder, kNoDmo},
          {7, CLSID_IndeoDecoder, kNoDmo},
          {8, CLSID_Indeo5Decoder, kNoDmo},
          {9, CLSID_MjpegDecompressor, kNoDmo},
          {10, CLSID_Mpeg1VideoDecoder, kNoDmo},
          {11, CLSID_Mpeg2VideoDecoder, kNoDmo},
          {12, CLSID_Mpeg4Decoder, kNoDmo},
          {13, CLSID_WMVideoDecoderDmo, kVideoDmo},
          {17, CLSID_Mpeg4DecoderDmo, kVideoDmo},
          {18, CLSID_Mpeg43DecoderDmo, kVideoDmo},
          {19, CLSID_Mpeg4sDecoderDmo, kVideoDmo},
          {1020, CLSID_InterVideoVideoDecoder, kNoDmo},
          {1021, CLSID_FfdMpeg4Decoder, kNoDmo},
          {1022, CLSID_DivxMpeg4Decoder, kNoDmo},
          {1023, CLSID_XvidDecoder, kNoDmo},
      },
      // Not set, none wanted, and the types only compressors write.
      {0, 1, 2, 14, 15, 16, 1010, 20},
      UFilterUtils::CreateVideoDecoder);
}

TEST_F(FactoryTest, AudioDecodersByCompression) {
  Check<CAudioDecoderFilter, EAudioType>(
      {
          {3, CLSID_AcmWrapper, kNoDmo},
          {4, CLSID_Mp3Decoder, kNoDmo},
          {5, CLSID_MpegAudioDecoder, kNoDmo},
          {6, CLSID_WMAudioDecoderDmo, kAudioDmo},
          {7, CLSID_WMSpeechDecoderDmo, kAudioDmo},
          // Both compression-manager types go through the ACM converter.
          {8, CLSID_AcmWrapper, kNoDmo},
          {16, CLSID_AceLpNetDecoder, kNoDmo},
          {1000, CLSID_VorbisDecoder, kNoDmo},
          {1001, CLSID_Ac3Decoder, kNoDmo},
          {1020, CLSID_InterVideoAudioDecoder, kNoDmo},
      },
      {0, 1, 2, 9, 10, 11, 12, 13, 14, 15, 17},
      UFilterUtils::CreateAudioDecoder);
}

// A filter that cannot be made prompts by where it comes from: the media platform's own filters
// point to its installation, the system's own filters to a reinstall, and a third party's
// decoder says nothing.
TEST_F(FactoryTest, AFilterThatCannotBeMadePromptsByWhereItComesFrom) {
  std::unique_ptr<CDirectShowFilter> platform(UFilterUtils::CreateSplitter(&mGraph, kSplitterAvi, 0));
  std::unique_ptr<CDirectShowFilter> own(UFilterUtils::CreateMultiplexer(&mGraph, kSplitterWav, 0));
  std::unique_ptr<CDirectShowFilter> thirdParty(UFilterUtils::CreateVideoDecoder(&mGraph, kVideoDivx, 0));
  ASSERT_TRUE(platform && own && thirdParty);
  EXPECT_EQ(PromptOf(*platform), "DirectX");
  EXPECT_EQ(PromptOf(*own), "reinstall");
  EXPECT_EQ(PromptOf(*thirdParty), "none");
}

TEST_F(FactoryTest, EncodersLookForTheirNameWhateverTheReservedValue) {
  std::unique_ptr<CVideoCompressorFilter> video(UFilterUtils::CreateVideoEncoder(&mGraph, "MJPEG Compressor", 1));
  std::unique_ptr<CAudioCompressorFilter> audio(UFilterUtils::CreateAudioEncoder(&mGraph, "MPEG Layer-3", 7));
  ASSERT_NE(video, nullptr);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(video->GetName(), "MJPEG Compressor");
  EXPECT_EQ(video->GetFriendlyName(), "MJPEG Compressor");
  EXPECT_EQ(audio->GetName(), "MPEG Layer-3");
  // Neither is installed here, and a missing codec is never prompted for.
  EXPECT_EQ(PromptOf(*video), "none");
  EXPECT_EQ(PromptOf(*audio), "none");
}

// The pins some wrappers find their own way, on fakes standing in for the real filters.
TEST_F(FactoryTest, WrappersWithTheirOwnPinSearches) {
  StBuiltInClass splitter(CLSID_AviSplitter, MakeFake<CLSID_LxFakeFilterA>);
  StBuiltInClass decoder(CLSID_InterVideoVideoDecoder, MakeFake<CLSID_LxFakeFilterB>);
  // The AVI splitter names its outputs by stream; a stream pin of another name offers the
  // stream type. The InterVideo decoder's output comes first and offers what it decodes from.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"input pin"), OutputPin(u"Raw", MEDIATYPE_Stream),
                               OutputPin(u"Stream 00", MEDIATYPE_Video), OutputPin(u"Stream 01", MEDIATYPE_Audio)});
  Preset(CLSID_LxFakeFilterB, {OutputPin(u"Video Output", MEDIATYPE_Video), OutputPin(u"Other", MEDIATYPE_Video),
                               InputPin(u"Other In"), InputPin(u"Video Input")});
  std::unique_ptr<CSplitterFilter> avi(UFilterUtils::CreateSplitter(&mGraph, kSplitterAvi, 0));
  std::unique_ptr<CVideoDecoderFilter> interVideo(UFilterUtils::CreateVideoDecoder(&mGraph, kVideoInterVideo, 0));
  ASSERT_TRUE(avi->Create());
  ASSERT_TRUE(interVideo->Create());
  const auto name = [](CFilterPin* pin) {
    PIN_INFO info{};
    if (!pin->GetPin() || FAILED(pin->GetPin()->QueryPinInfo(&info))) return std::string("(none)");
    if (info.pFilter) info.pFilter->Release();
    return std::string(UStringBuffer::ToMultiByte(info.achName));
  };
  EXPECT_EQ(name(avi->GetStreamOutPin()), "Stream 00");
  EXPECT_EQ(name(avi->GetVideoOutPin()), "Stream 00");
  EXPECT_EQ(name(avi->GetAudioOutPin()), "Stream 01");
  EXPECT_EQ(name(interVideo->GetInputPin()), "Video Input");
  EXPECT_EQ(name(interVideo->GetOutputPin()), "Video Output");
}

}  // namespace
