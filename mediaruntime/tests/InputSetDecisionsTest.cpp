// The input sets' decisions on fake filters that stand in for the file source, the splitters,
// the handlers and the decoders: the candidate lists of each container and AVI code, the pins
// that need no decoder, the order candidates are tried in, the audio decoder that gives no
// PCM, frame times without a rate, the DV splitter behind an AVI stream, the Windows Media
// source's pins in either order, the position and the disconnection.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "MediaOffers.h"
#include "RuntimeFixture.h"
#include "com/BuiltInClass.h"
#include "dshow/ClassIds.h"
#include "mediaruntime/CAsfFileInputFilters.h"
#include "mediaruntime/FileInputSets.h"
#include "mediaruntime/UFiltersUtils.h"

namespace {

// A type offered on pin `pin` of every filter made of the class `clsid`, once it is created.
struct SOffer {
  CLSID clsid;
  LONG pin;
  COffer offer;
};

// A set that records the decoder types it tries and adds the test's offered types to each of
// its filters once created (the fakes' presets name types without format blocks).
template <typename Set>
class TScriptedSet : public Set {
 public:
  TScriptedSet(CDirectShowGraph* graph, const std::vector<SOffer>& offers) : Set(graph), mOffers(offers) {}

  bool CreateFilters() override {
    if (!Set::CreateFilters()) return false;
    Offer(this->mSource.get());
    Offer(this->mSplitter.get());
    if constexpr (std::is_base_of_v<CWmvFileInputFilters, Set>) {
      Offer(this->GetIcmHandler());
      Offer(this->GetAcmHandler());
    }
    return true;
  }
  CFilterPin* GetSplitterVideoPin() override { return Offered(Set::GetSplitterVideoPin()); }
  CFilterPin* GetSplitterAudioPin() override { return Offered(Set::GetSplitterAudioPin()); }
  bool TryVideoDecoder(CFilterPin* pin, EVideoType type) override {
    triedVideo.push_back(type);
    return Set::TryVideoDecoder(pin, type);
  }
  bool TryAudioDecoder(CFilterPin* pin, EAudioType type) override {
    triedAudio.push_back(type);
    return Set::TryAudioDecoder(pin, type);
  }
  bool AttachVideoDecoder(CFilterPin* pin, CVideoDecoderFilter* decoder) override {
    if (decoder && decoder->Create()) Offer(decoder);
    return Set::AttachVideoDecoder(pin, decoder);
  }
  bool AttachAudioDecoder(CFilterPin* pin, CAudioDecoderFilter* decoder) override {
    if (decoder && decoder->Create()) Offer(decoder);
    return Set::AttachAudioDecoder(pin, decoder);
  }

  std::vector<LONG> triedVideo;
  std::vector<LONG> triedAudio;

 private:
  // The second splitter is made on demand, by the splitter pin lookups.
  CFilterPin* Offered(CFilterPin* pin) {
    if (!mSecondOffered && this->mSecondSplitter) mSecondOffered = Offer(this->mSecondSplitter.get());
    return pin;
  }
  bool Offer(CDirectShowFilter* filter) {
    if (!filter || !filter->GetFilter()) return false;
    for (const SOffer& offer : mOffers)
      if (offer.clsid == filter->GetClassId())
        QueryRef<ILxFakeFilter>(filter->GetFilter(), IID_ILxFakeFilter)->AddType(offer.pin, offer.offer.Type());
    return true;
  }

  const std::vector<SOffer>& mOffers;
  bool mSecondOffered = false;
};

// Pins of the fakes. Outputs whose types carry format blocks get them from the set's offers
// only, so that those come first.
SLxFakePin Source() { return OutputPin(u"Output", MEDIATYPE_Stream); }
SLxFakePin Input() { return InputPin(u"Input"); }
SLxFakePin Taking(const WCHAR* name, GUID major) { return InputPin(name, major); }

class InputDecisionsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The file source reads an existing file; the fake's loader only checks that it is there.
    Preset(CLSID_LxFakeFilterA, {Source()}, kLxFakeFileSource);
    mFile = mEnvironment.Config().File("input.bin");
    std::fclose(std::fopen(mFile.c_str(), "wb"));
    ASSERT_TRUE(mGraph.Create());
  }
  void TearDown() override {
    if (mSet) {
      mSet->Disconnect();
      mSet->Release();
      EXPECT_EQ(FilterCount(mGraph), 0) << "a released set leaves its filters in the graph";
    }
    mSet.reset();
    RuntimeTest::TearDown();
  }

  // A scripted set of the class, created on the file with the hints.
  template <typename Set>
  TScriptedSet<Set>* Make(EVideoType video = kVideoAuto, EAudioType audio = kAudioAuto) {
    auto* set = new TScriptedSet<Set>(&mGraph, mOffers);
    mSet.reset(set);
    set->SetFilePath(mFile.c_str());
    set->SetVideoType(video);
    set->SetAudioType(audio);
    set->SetWantVideo(video != kVideoNone);
    set->SetWantAudio(audio != kAudioNone);
    return set;
  }
  static bool Same(CFilterPin* a, CFilterPin* b) { return a && b && a->GetPin() == b->GetPin(); }

  CDirectShowGraph mGraph;
  std::string mFile;
  std::vector<SOffer> mOffers;
  std::unique_ptr<CFileInputFilters> mSet;
  StBuiltInClass mSource{CLSID_AsyncReader, MakeFake<CLSID_LxFakeFilterA>};
};

// Candidate lists as plain values, for comparing.
using CVideoList = std::vector<LONG>;

CVideoList VideoList(CDecodingInputFilters& set, const GUID& subType) {
  CVideoCandidates list;
  set.FillVideoCandidates(list, MEDIATYPE_Video, subType, FORMAT_VideoInfo);
  return {list.begin(), list.end()};
}

CVideoList AudioList(CDecodingInputFilters& set) {
  CAudioCandidates list;
  set.FillAudioCandidates(list, MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx);
  return {list.begin(), list.end()};
}

TEST_F(InputDecisionsTest, EachContainerHasItsCandidateLists) {
  const CVideoList mpeg2Video{11, 10, 1020};
  const CVideoList mpeg2Audio{5, 4, 1020, 1001};
  const CVideoList wmVideo{13, 12, 17, 18, 19, 4};
  const CVideoList wmAudio{6, 7, 4, 16};
  struct SCase {
    ESplitterType container;
    CVideoList video;  // for a stream of no four-character code
    CVideoList audio;
  };
  const SCase cases[] = {
      {kSplitterAvi, {3, 5, 7, 8, 9, 10, 11, 12, 13, 1022, 1023, 1021}, {4, 5, 6, 7, 8, 1020, 1001}},
      {kSplitterMpeg1, {10}, {5, 4}},
      {kSplitterMpeg2, mpeg2Video, mpeg2Audio},
      {kSplitterMpeg2Demux, mpeg2Video, mpeg2Audio},
      {kSplitterPixela, mpeg2Video, mpeg2Audio},
      {kSplitterWindowsMedia, wmVideo, wmAudio},
      {kSplitterWindowsMediaAcm, wmVideo, wmAudio},
      {kSplitterWav, {}, {8, 4, 5, 6, 7, 1020, 1001}},
      {kSplitterQuickTime, {}, {}},
      {kSplitterOgg, {}, {1000}},
      {kSplitterAc3, {}, {1020, 1001}},
  };
  for (const SCase& c : cases) {
    std::unique_ptr<CFileInputFilters> set = UFiltersUtils::CreateFileInputFilters(&mGraph, c.container);
    ASSERT_NE(set, nullptr) << c.container;
    EXPECT_EQ(VideoList(*set, MEDIASUBTYPE_RGB24), c.video) << c.container;
    EXPECT_EQ(AudioList(*set), c.audio) << c.container;
  }
}

TEST_F(InputDecisionsTest, AnAviStreamsCodeChoosesItsRow) {
  struct SCase {
    GUID subType;
    CVideoList video;
  };
  const CVideoList defaults{3, 5, 7, 8, 9, 10, 11, 12, 13, 1022, 1023, 1021};
  const SCase cases[] = {
      {FourCCGuid("DX50"), {1021, 4, 1022, 1023, 12, 3, 5, 7, 8, 9, 10, 11, 13}},
      {FourCCGuid("DIV3"), {1021, 4, 1023, 1022, 12, 3, 5, 7, 8, 9, 10, 11, 13}},
      {FourCCGuid("dvsd"), {5, 3, 8, 7, 1022, 1021, 1023, 4, 9, 10, 11, 12, 13}},
      {FourCCGuid("IV50"), {8, 7, 1022, 1021, 1023, 4, 3, 5, 9, 10, 11, 12, 13}},
      {FourCCGuid("IV41"), {7, 8, 1022, 1021, 1023, 4, 3, 5, 9, 10, 11, 12, 13}},
      {FourCCGuid("MJPG"), {9, 3, 7, 8, 1022, 1021, 1023, 4, 5, 10, 11, 12, 13}},
      {FourCCGuid("XVID"), {1021, 1023, 1022, 12, 4, 9, 3, 7, 8, 5, 10, 11, 13}},
      // Codes are case-sensitive; the listed codes of the default row and unknown ones.
      {FourCCGuid("xvid"), defaults},
      {FourCCGuid("cvid"), defaults},
      {FourCCGuid("HFYU"), defaults},
      {FourCCGuid(1), defaults},
      {FourCCGuid("FMP4"), defaults},
      // A subtype of another form is no code, even when its first field holds one.
      {{FourCC("XVID"), 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}}, defaults},
  };
  CAviFileInputFilters set(&mGraph);
  for (const SCase& c : cases) EXPECT_EQ(VideoList(set, c.subType), c.video) << GuidToString(c.subType);
}

TEST_F(InputDecisionsTest, UncompressedVideoAndPcmPassStraightThrough) {
  StBuiltInClass splitter(CLSID_Mpeg1Splitter, MakeFake<CLSID_LxFakeFilterB>);
  Preset(CLSID_LxFakeFilterB, {Input(), OutputPin(u"Video"), OutputPin(u"Audio")});
  mOffers = {{CLSID_Mpeg1Splitter, 1, Video(BI_RGB, 320, 240, 400000)},
             {CLSID_Mpeg1Splitter, 2, Audio(MEDIASUBTYPE_PCM, 8000, 1, 8)},
             {CLSID_Mpeg1Splitter, 2, Audio(MEDIASUBTYPE_PCM, 44100, 2, 16)}};
  auto* set = Make<CMpeg1FileInputFilters>();
  ASSERT_TRUE(set->Create());
  EXPECT_TRUE(set->triedVideo.empty());
  EXPECT_TRUE(set->triedAudio.empty());
  EXPECT_EQ(set->GetVideoType(), kVideoAuto);
  EXPECT_EQ(set->GetAudioType(), kAudioAuto);
  EXPECT_TRUE(Same(set->GetVideoOutPin(), set->GetSplitter()->GetVideoOutPin()));
  EXPECT_TRUE(Same(set->GetAudioOutPin(), set->GetSplitter()->GetAudioOutPin()));
  EXPECT_EQ(set->GetWidth(), 320);
  EXPECT_EQ(set->GetHeight(), 240);
  EXPECT_DOUBLE_EQ(set->GetFrameRate(), 25);
  EXPECT_DOUBLE_EQ(set->GetAspectRatio(), 4.0 / 3.0);
  // Of the undecoded formats, the one with the most bits.
  EXPECT_EQ(set->GetSampleRate(), 44100u);
  EXPECT_EQ(set->GetChannelCount(), 2);
  EXPECT_EQ(set->GetBitsPerSample(), 16);
}

// The position comes from the splitter, else from the decoders, else from the source; a
// disconnected set has its inner links undone.
TEST_F(InputDecisionsTest, PositionAndDisconnection) {
  StBuiltInClass splitter(CLSID_Mpeg1Splitter, MakeFake<CLSID_LxFakeFilterB>);
  Preset(CLSID_LxFakeFilterA, {Source()}, kLxFakeFileSource | kLxFakeSeeking);
  mOffers = {{CLSID_Mpeg1Splitter, 1, Video(BI_RGB, 320, 240, 400000)}};
  for (const bool splitterSeeks : {true, false}) {
    Preset(CLSID_LxFakeFilterB, {Input(), OutputPin(u"Video")}, splitterSeeks ? kLxFakeSeeking : 0);
    auto* set = Make<CMpeg1FileInputFilters>(kVideoAuto, kAudioNone);
    ASSERT_TRUE(set->Create());
    ASSERT_EQ(Fake(*set->GetSourceFilter())->SetSeeking(-1, 100000000, 70000000, 0), S_OK);
    if (splitterSeeks) {
      ASSERT_EQ(Fake(*set->GetSplitter())->SetSeeking(-1, 100000000, 30000000, 0), S_OK);
    }
    double seconds = 0;
    ASSERT_TRUE(set->GetPosition(seconds));
    EXPECT_DOUBLE_EQ(seconds, splitterSeeks ? 3.0 : 7.0);
    ASSERT_NE(set->GetSplitter()->GetInputPin()->GetConnectedPin(), nullptr);
    set->Disconnect();
    EXPECT_EQ(set->GetSplitter()->GetInputPin()->GetConnectedPin(), nullptr);
    set->Release();
  }
}

TEST_F(InputDecisionsTest, FrameTimesGiveTheRateOrNone) {
  StBuiltInClass splitter(CLSID_Mpeg1Splitter, MakeFake<CLSID_LxFakeFilterB>);
  Preset(CLSID_LxFakeFilterB, {Input(), OutputPin(u"Video")});
  const std::pair<REFERENCE_TIME, double> cases[] = {{333667, 29.97}, {400000, 25}, {0, 0}, {-1, 0}};
  for (const auto& [frameTime, rate] : cases) {
    mOffers = {{CLSID_Mpeg1Splitter, 1, Video(FourCC("YUY2"), 720, 480, frameTime)}};
    auto* set = Make<CMpeg1FileInputFilters>(kVideoAuto, kAudioNone);
    ASSERT_TRUE(set->Create()) << frameTime;
    EXPECT_EQ(set->GetFrameRate(), rate) << frameTime;
    // The size is read whatever the frame time.
    EXPECT_EQ(set->GetWidth(), 720);
    EXPECT_EQ(set->GetHeight(), 480);
    EXPECT_EQ(set->GetAudioType(), kAudioNone);
    set->Release();
  }
}

TEST_F(InputDecisionsTest, VideoCandidatesAreTriedInOrderUntilOneTakesTheStream) {
  StBuiltInClass splitter(CLSID_AviSplitter, MakeFake<CLSID_LxFakeFilterB>);
  StBuiltInClass mjpeg(CLSID_MjpegDecompressor, MakeFake<CLSID_LxFakeFilterC>);
  Preset(CLSID_LxFakeFilterB, {Input(), OutputPin(u"Stream 00", MEDIATYPE_Video, FourCCGuid("XVID"))});
  Preset(CLSID_LxFakeFilterC, {Taking(u"In", MEDIATYPE_Video), OutputPin(u"Out")});
  mOffers = {{CLSID_MjpegDecompressor, 1, Video(BI_RGB, 176, 144, 400000)}};
  auto* set = Make<CAviFileInputFilters>();
  ASSERT_TRUE(set->Create());
  // The first five are not installed here.
  EXPECT_EQ(set->triedVideo, (CVideoList{1021, 1023, 1022, 12, 4, 9}));
  EXPECT_EQ(set->GetVideoType(), kVideoMjpeg);
  EXPECT_TRUE(Same(set->GetVideoOutPin(), set->GetVideoDecoder()->GetOutputPin()));
  EXPECT_EQ(set->GetWidth(), 176);
  EXPECT_DOUBLE_EQ(set->GetFrameRate(), 25);
  EXPECT_EQ(set->GetAudioType(), kAudioNone);
}

TEST_F(InputDecisionsTest, APresetDecoderIsTheOnlyOneTried) {
  StBuiltInClass splitter(CLSID_AviSplitter, MakeFake<CLSID_LxFakeFilterB>);
  StBuiltInClass mjpeg(CLSID_MjpegDecompressor, MakeFake<CLSID_LxFakeFilterC>);
  Preset(CLSID_LxFakeFilterB, {Input(), OutputPin(u"Stream 00", MEDIATYPE_Video, FourCCGuid("MJPG")),
                               OutputPin(u"Stream 01", MEDIATYPE_Audio)});
  Preset(CLSID_LxFakeFilterC, {Taking(u"In", MEDIATYPE_Video), OutputPin(u"Out")});
  mOffers = {{CLSID_MjpegDecompressor, 1, Video(BI_RGB, 176, 144, 666667)},
             {CLSID_AviSplitter, 2, Audio(MEDIASUBTYPE_PCM, 22050, 1, 16)}};
  // The MPEG-1 decoder is not installed: no other is tried, and the picture is left out.
  auto* set = Make<CAviFileInputFilters>(kVideoMpeg1);
  ASSERT_TRUE(set->Create());
  EXPECT_EQ(set->triedVideo, (CVideoList{kVideoMpeg1}));
  EXPECT_EQ(set->GetVideoType(), kVideoNone);
  EXPECT_EQ(set->GetAudioType(), kAudioAuto);
  EXPECT_EQ(set->GetSampleRate(), 22050u);
  set->Release();
  // Video type 2 takes the pin as it is.
  set = Make<CAviFileInputFilters>(kVideoUncompressed, kAudioNone);
  EXPECT_FALSE(set->Create()) << "a compressed pin yields no figures";
  EXPECT_TRUE(set->triedVideo.empty());
  EXPECT_EQ(set->GetVideoType(), kVideoNone);
}

TEST_F(InputDecisionsTest, AnAudioDecoderThatGivesNoPcmMakesWayForTheNext) {
  StBuiltInClass splitter(CLSID_Mpeg1Splitter, MakeFake<CLSID_LxFakeFilterB>);
  StBuiltInClass mpegAudio(CLSID_MpegAudioDecoder, MakeFake<CLSID_LxFakeFilterC>);
  Preset(CLSID_LxFakeFilterB, {Input(), OutputPin(u"Video"), OutputPin(u"Audio", MEDIATYPE_Audio, FourCCGuid(0x55))});
  Preset(CLSID_LxFakeFilterC, {Taking(u"In", MEDIATYPE_Audio), OutputPin(u"Out")});
  Preset(CLSID_LxFakeFilterD, {Taking(u"In", MEDIATYPE_Audio), OutputPin(u"Out")});
  // The first candidate takes the stream and gives it on as it came; the second decodes it.
  mOffers = {{CLSID_Mpeg1Splitter, 1, Video(BI_RGB, 320, 240, 400000)},
             {CLSID_MpegAudioDecoder, 1, Audio(FourCCGuid(0x55), 44100, 2, 0, 16000)},
             {CLSID_Mp3Decoder, 1, Audio(MEDIASUBTYPE_PCM, 22050, 1, 16)}};
  const LONG made = Created(CLSID_LxFakeFilterC);
  {
    StBuiltInClass mp3(CLSID_Mp3Decoder, MakeFake<CLSID_LxFakeFilterD>);
    auto* set = Make<CMpeg1FileInputFilters>();
    ASSERT_TRUE(set->Create());
    EXPECT_EQ(set->triedAudio, (CVideoList{kAudioMpeg, kAudioMp3}));
    EXPECT_EQ(set->GetAudioType(), kAudioMp3);
    EXPECT_TRUE(Same(set->GetAudioOutPin(), set->GetAudioDecoder()->GetOutputPin()));
    EXPECT_EQ(set->GetSampleRate(), 22050u);
    EXPECT_EQ(set->GetChannelCount(), 1);
    EXPECT_EQ(Created(CLSID_LxFakeFilterC), made + 1);
    EXPECT_EQ(FilterCount(mGraph), 3) << "the decoder that gave no PCM is still in the graph";
    set->Release();
  }
  // Without another candidate the set has no audio, rather than audio of 0 Hz and 0 channels.
  auto* set = Make<CMpeg1FileInputFilters>();
  ASSERT_TRUE(set->Create());
  EXPECT_EQ(set->triedAudio, (CVideoList{kAudioMpeg, kAudioMp3}));
  EXPECT_EQ(set->GetAudioDecoder(), nullptr);
  EXPECT_EQ(set->GetAudioType(), kAudioNone);
  EXPECT_EQ(set->GetSampleRate(), 0u);
  EXPECT_EQ(set->GetVideoType(), kVideoAuto);
  EXPECT_EQ(FilterCount(mGraph), 2);
}

TEST_F(InputDecisionsTest, AnAviOfInterleavedDvGetsADvSplitterBehindItsStream) {
  StBuiltInClass splitter(CLSID_AviSplitter, MakeFake<CLSID_LxFakeFilterB>);
  StBuiltInClass dvSplitter(CLSID_DvSplitter, MakeFake<CLSID_LxFakeFilterC>);
  StBuiltInClass dvDecoder(CLSID_DvVideoDecoder, MakeFake<CLSID_LxFakeFilterD>);
  Preset(CLSID_LxFakeFilterB, {Input(), OutputPin(u"Stream 00", MEDIATYPE_Interleaved, FourCCGuid("dvsd"))});
  Preset(CLSID_LxFakeFilterC, {Taking(u"Input", MEDIATYPE_Interleaved),
                               OutputPin(u"DVVidOut0", MEDIATYPE_Video, FourCCGuid("dvsd")),
                               OutputPin(u"AudOut00", MEDIATYPE_Audio, MEDIASUBTYPE_PCM)});
  Preset(CLSID_LxFakeFilterD, {Taking(u"In", MEDIATYPE_Video), OutputPin(u"Out")});
  mOffers = {{CLSID_DvSplitter, 2, Audio(MEDIASUBTYPE_PCM, 48000, 2, 16)},
             {CLSID_DvVideoDecoder, 1, Video(BI_RGB, 720, 480, 333667)}};
  const LONG made = Created(CLSID_LxFakeFilterC);
  auto* set = Make<CAviFileInputFilters>();
  ASSERT_TRUE(set->Create());
  ASSERT_NE(set->GetSecondSplitter(), nullptr);
  EXPECT_EQ(set->GetSecondSplitter()->GetName(), "DV Splitter");
  EXPECT_EQ(Created(CLSID_LxFakeFilterC), made + 1);
  EXPECT_EQ(set->triedVideo, (CVideoList{kVideoDv}));
  EXPECT_EQ(set->GetVideoType(), kVideoDv);
  EXPECT_DOUBLE_EQ(set->GetFrameRate(), 29.97);
  EXPECT_TRUE(set->triedAudio.empty());
  EXPECT_TRUE(Same(set->GetAudioOutPin(), set->GetSecondSplitter()->GetAudioOutPin()));
  EXPECT_EQ(set->GetSampleRate(), 48000u);
}

// The Windows Media source's two pins with the sound on the first: the video handler takes the
// second, the audio handler the first.
TEST_F(InputDecisionsTest, TheWindowsMediaSourcesPinsMayComeInEitherOrder) {
  StBuiltInClass source(CLSID_WMSourceFilter, MakeFake<CLSID_LxFakeFilterB>);
  StBuiltInClass icm(CLSID_IcmHandler, MakeFake<CLSID_LxFakeFilterC>);
  StBuiltInClass acm(CLSID_AcmHandler, MakeFake<CLSID_LxFakeFilterD>);
  Preset(CLSID_LxFakeFilterB, {OutputPin(u"Raw Audio 0", MEDIATYPE_Audio, FourCCGuid(0x161)),
                               OutputPin(u"Raw Video 1", MEDIATYPE_Video, FourCCGuid("WMV2"))},
         kLxFakeFileSource);
  Preset(CLSID_LxFakeFilterC, {Taking(u"In", MEDIATYPE_Video), OutputPin(u"Out")});
  Preset(CLSID_LxFakeFilterD, {Taking(u"In", MEDIATYPE_Audio), OutputPin(u"Out")});
  mOffers = {{CLSID_IcmHandler, 1, Video(BI_RGB, 352, 288, 400000)},
             {CLSID_AcmHandler, 1, Audio(MEDIASUBTYPE_PCM, 32000, 2, 16)}};
  auto* set = Make<CWmvFileInputFilters>();
  ASSERT_TRUE(set->Create());
  EXPECT_TRUE(set->triedVideo.empty());
  EXPECT_TRUE(set->triedAudio.empty());
  EXPECT_TRUE(Same(set->GetVideoOutPin(), set->GetIcmHandler()->GetOutputPin()));
  EXPECT_TRUE(Same(set->GetAudioOutPin(), set->GetAcmHandler()->GetOutputPin()));
  // The figures come from the handlers, whichever pin carried the stream.
  EXPECT_EQ(set->GetWidth(), 352);
  EXPECT_EQ(set->GetHeight(), 288);
  EXPECT_EQ(set->GetSampleRate(), 32000u);
  EXPECT_EQ(set->GetChannelCount(), 2);
}

TEST_F(InputDecisionsTest, AWindowsMediaFileWithSoundOnlyIsAccepted) {
  StBuiltInClass reader(CLSID_WMAsfReader, MakeFake<CLSID_LxFakeFilterB>);
  Preset(CLSID_LxFakeFilterB, {OutputPin(u"Raw Audio 0", MEDIATYPE_Audio, MEDIASUBTYPE_PCM)}, kLxFakeFileSource);
  mOffers = {{CLSID_WMAsfReader, 0, Audio(MEDIASUBTYPE_PCM, 16000, 1, 16)}};
  auto* set = Make<CAsfFileInputFilters>();
  ASSERT_TRUE(set->Create());
  EXPECT_EQ(set->GetVideoOutPin(), nullptr);
  EXPECT_EQ(set->GetVideoType(), kVideoAuto);
  EXPECT_EQ(set->GetAudioType(), kAudioAuto);
  EXPECT_EQ(set->GetSampleRate(), 16000u);
}

// A reader without sound gives a set without audio, not audio of 0 Hz and 0 channels.
TEST_F(InputDecisionsTest, AWindowsMediaFileWithPicturesOnlyHasNoAudio) {
  StBuiltInClass reader(CLSID_WMAsfReader, MakeFake<CLSID_LxFakeFilterB>);
  Preset(CLSID_LxFakeFilterB, {OutputPin(u"Raw Video 0")}, kLxFakeFileSource);
  mOffers = {{CLSID_WMAsfReader, 0, Video(BI_RGB, 160, 120, 666667)}};
  auto* set = Make<CAsfFileInputFilters>();
  ASSERT_TRUE(set->Create());
  EXPECT_EQ(set->GetAudioOutPin(), nullptr);
  EXPECT_EQ(set->GetAudioType(), kAudioNone);
  EXPECT_EQ(set->GetVideoType(), kVideoAuto);
  EXPECT_EQ(set->GetWidth(), 160);
}

}  // namespace
