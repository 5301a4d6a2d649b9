// The filter factory's tables: for each type the wrapper class, its name, the filter it makes
// (class id, DMO category) and what a failed creation shows.
#include <typeinfo>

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

using Made = bool (*)(const CDirectShowFilter*);
template <typename Wrapper>
bool Is(const CDirectShowFilter* filter) {
  return filter && typeid(*filter) == typeid(Wrapper);
}

struct SRow {
  LONG type;
  Made made;
  const char* name;
  CLSID classId;
  GUID dmoCategory;
  const char* prompt;
};

class FactoryTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
  }

  // The rows' wrappers, and none for the types of `none`.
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
      EXPECT_TRUE(row.made(wrapper.get()));
      EXPECT_EQ(wrapper->GetName(), row.name);
      EXPECT_EQ(wrapper->GetClassId(), row.classId);
      EXPECT_EQ(wrapper->GetDmoCategory(), row.dmoCategory);
      EXPECT_EQ(wrapper->GetGraph(), &mGraph);
      EXPECT_EQ(PromptOf(*wrapper), row.prompt);  // nothing of these is registered here
      // Every table refuses a reserved value other than 0.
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
          {1, Is<CAviSplitter>, "AVI Splitter", CLSID_AviSplitter, kNoDmo, "DirectX"},
          {2, Is<CMpeg1Splitter>, "MPEG-1 Splitter", CLSID_Mpeg1Splitter, kNoDmo, "DirectX"},
          {3, Is<CMpeg2Splitter>, "MPEG-2 Splitter", CLSID_Mpeg2Splitter, kNoDmo, "none"},
          {5, Is<CWavParser>, "WAV Parser", CLSID_WavParser, kNoDmo, "DirectX"},
          {8, Is<CDvLiveSplitter>, "DV Splitter", CLSID_DvSplitter, kNoDmo, "DirectX"},
          {14, Is<CMpeg2Demuxer>, "MPEG-2 Demux", CLSID_Mpeg2Demultiplexer, kNoDmo, "none"},
          {1000, Is<COggVorbisSplitter>, "OGG Vorbis Splitter", CLSID_OggSplitter, kNoDmo, "none"},
          {1001, Is<CAc3Splitter>, "AC3 Splitter", CLSID_Ac3Splitter, kNoDmo, "none"},
          {1002, Is<COpenMgSplitter>, "OpenMG Splitter", CLSID_OpenMgSplitter, kNoDmo, "none"},
          {1003, Is<CMpeg2PixelaSplitter>, "Pixela MPEG-2 Splitter", CLSID_PixelaMpeg2Splitter, kNoDmo, "none"},
      },
      // Windows Media and QuickTime files are read by sources that need no splitter.
      {0, 4, 6, 7, 9, 12, 13, -1, 2000},
      UFilterUtils::CreateSplitter);
}

TEST_F(FactoryTest, MultiplexersByContainer) {
  Check<CMultiplexerFilter, ESplitterType>(
      {
          {1, Is<CAviMux>, "AVI Mux", CLSID_AviMux, kNoDmo, "DirectX"},
          {5, Is<CWavMux>, "WAV Muax", CLSID_WavMux, kNoDmo, "reinstall"},
          {8, Is<CDvMux>, "DV Mux", CLSID_DvMux, kNoDmo, "DirectX"},
          {1000, Is<COggVorbisMux>, "OGG Vorbis Mux", CLSID_OggMux, kNoDmo, "none"},
      },
      // The MP3 file's multiplexer is made by its writer set alone.
      {0, 2, 3, 4, 14, 1001},
      UFilterUtils::CreateMultiplexer);
}

TEST_F(FactoryTest, VideoDecodersByCompression) {
  Check<CVideoDecoderFilter, EVideoType>(
      {
          {3, Is<CAviDecoder>, "Avi Decoder", CLSID_AviDecompressor, kNoDmo, "DirectX"},
          {4, Is<CDivxDecoder>, "Divx Decoder", CLSID_DivxDecoder, kNoDmo, "none"},
          {5, Is<CDvDecoder>, "DV Decoder", CLSID_DvVideoDecoder, kNoDmo, "DirectX"},
          // Indeo 3.2 and 4.4 are two wrappers of one decoder.
          {6, Is<CIndeo32Decoder>, "Indeo 32 Decoder", CLSID_IndeoDecoder, kNoDmo, "none"},
          {7, Is<CIndeo44Decoder>, "Indeo 44 Decoder", CLSID_IndeoDecoder, kNoDmo, "none"},
          {8, Is<CIndeo51Decoder>, "Indeo 51 Decoder", CLSID_Indeo5Decoder, kNoDmo, "none"},
          {9, Is<CMjpegDecoder>, "Mjpeg Decoder", CLSID_MjpegDecompressor, kNoDmo, "DirectX"},
          {10, Is<CMpeg1Decoder>, "MPEG-1 Decoder", CLSID_Mpeg1VideoDecoder, kNoDmo, "DirectX"},
          {11, Is<CMpeg2Decoder>, "MPEG-2 Decoder", CLSID_Mpeg2VideoDecoder, kNoDmo, "none"},
          {12, Is<CMpeg4Decoder>, "MPEG-4 Decoder", CLSID_Mpeg4Decoder, kNoDmo, "none"},
          {13, Is<CWMVideoDecoderDmo>, "WM Video Decoder DMO", CLSID_WMVideoDecoderDmo, kVideoDmo, "DirectX"},
          {17, Is<CMpeg4DecoderDmo>, "MPEG-4 Decoder DMO", CLSID_Mpeg4DecoderDmo, kVideoDmo, "DirectX"},
          {18, Is<CMpeg43DecoderDmo>, "MPEG-43 Decoder DMO", CLSID_Mpeg43DecoderDmo, kVideoDmo, "DirectX"},
          {19, Is<CMpeg4sDecoderDmo>, "MPEG-4s Decoder DMO", CLSID_Mpeg4sDecoderDmo, kVideoDmo, "DirectX"},
          {1020, Is<CInterVideoVideoDecoder>, "InterVideo Video Decoder", CLSID_InterVideoVideoDecoder, kNoDmo,
           "none"},
          {1021, Is<CffdMpeg4Decoder>, "ffd MPEG-4 Decoder", CLSID_FfdMpeg4Decoder, kNoDmo, "none"},
          {1022, Is<CDivxMpeg4Decoder>, "Divx MPEG-4 Decoder", CLSID_DivxMpeg4Decoder, kNoDmo, "none"},
          {1023, Is<CXvidMpeg4Decoder>, "Xvid MPEG-4 Decoder", CLSID_XvidDecoder, kNoDmo, "none"},
      },
      // Not set, none wanted, and the types only compressors write.
      {0, 1, 2, 14, 15, 16, 1010, 20},
      UFilterUtils::CreateVideoDecoder);
}

TEST_F(FactoryTest, AudioDecodersByCompression) {
  Check<CAudioDecoderFilter, EAudioType>(
      {
          {3, Is<CAcmConverter>, "ACM Converter", CLSID_AcmWrapper, kNoDmo, "DirectX"},
          {4, Is<CMp3AudioDecoder>, "MP3 Decoder", CLSID_Mp3Decoder, kNoDmo, "DirectX"},
          {5, Is<CMpegAudioDecoder>, "MPEG Audio Decoder", CLSID_MpegAudioDecoder, kNoDmo, "DirectX"},
          {6, Is<CWMAudioDecoderDmo>, "WM Audio Decoder DMO", CLSID_WMAudioDecoderDmo, kAudioDmo, "DirectX"},
          {7, Is<CWMSpeechDecoderDmo>, "WM Speech Decoder DMO", CLSID_WMSpeechDecoderDmo, kAudioDmo, "DirectX"},
          // Both compression-manager types go through the ACM converter.
          {8, Is<CAcmConverter>, "ACM Converter", CLSID_AcmWrapper, kNoDmo, "DirectX"},
          {16, Is<CAceLpNetAudioDecoder>, "ACELP.Net Decoder", CLSID_AceLpNetDecoder, kNoDmo, "DirectX"},
          {1000, Is<COggVorbisDecoder>, "OGG Vorbis Decoder", CLSID_VorbisDecoder, kNoDmo, "none"},
          {1001, Is<CAc3Decoder>, "AC3 Decoder", CLSID_Ac3Decoder, kNoDmo, "none"},
          {1020, Is<CInterVideoAudioDecoder>, "InterVideo Audio Decoder", CLSID_InterVideoAudioDecoder, kNoDmo,
           "none"},
      },
      {0, 1, 2, 9, 10, 11, 12, 13, 14, 15, 17},
      UFilterUtils::CreateAudioDecoder);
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
