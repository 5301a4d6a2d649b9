// The players' output sets on fake renderers: the scaler between the video and its renderer only
// when the renderer refuses the picture, or always for the preview at a size; either stream alone
// is enough.
#include <string>

#include "RuntimeFixture.h"
#include "com/BuiltInClass.h"
#include "dshow/ClassIds.h"
#include "filters/VideoFilters.h"
#include "mediaruntime/CPreviewOutputFilters.h"

namespace {

HRESULT NotInstalled(IUnknown*, REFIID, void**) { return REGDB_E_CLASSNOTREG; }

class PlaybackSetsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
    Preset(CLSID_LxFakeFilterA, {OutputPin(u"Picture", MEDIATYPE_Video, MEDIASUBTYPE_YUY2),
                                 OutputPin(u"Sound", MEDIATYPE_Audio, MEDIASUBTYPE_PCM)});
    Preset(CLSID_LxFakeFilterC, {InputPin(u"In", MEDIATYPE_Video, MEDIASUBTYPE_YUY2),
                                 OutputPin(u"Out", MEDIATYPE_Video, MEDIASUBTYPE_RGB32)},
           kLxFakeColorConverter);
    Preset(CLSID_LxFakeFilterD, {InputPin(u"In", MEDIATYPE_Audio)});
    mSound.SetMediaType(MEDIATYPE_Audio, GUID_NULL);
    ASSERT_TRUE(mDecoder.Create());
  }
  // The video renderer takes this subtype only.
  void RendererTakes(const GUID& subtype) { Preset(CLSID_LxFakeFilterB, {InputPin(u"In", MEDIATYPE_Video, subtype)}); }
  TComRef<IBaseFilter> Named(const char16_t* name) {
    TComRef<IBaseFilter> filter;
    mGraph.GetGraph()->FindFilterByName(name, filter.Receive());
    return filter;
  }
  // The fake scaler's settings calls, "" without a scaler in the graph.
  std::string ScalerLog() {
    char text[2048] = "";
    if (TComRef<ILxFakeFilter> fake = QueryRef<ILxFakeFilter>(Named(u"Video Scaler").Get(), IID_ILxFakeFilter))
      fake->GetCallLog(-1, text, sizeof text);
    return text;
  }
  // The name of the filter the pin is connected to, "" when it is not.
  static std::string PeerOf(CFilterPin& pin) {
    CFilterPin* peer = pin.GetConnectedPin();
    return peer ? static_cast<const char*>(peer->GetFilter()->GetName()) : "";
  }

  StBuiltInClass mRenderer{CLSID_VideoRendererDefault, MakeFake<CLSID_LxFakeFilterB>};
  StBuiltInClass mScaler{CLSID_ColorConverterFilter, MakeFake<CLSID_LxFakeFilterC>};
  StBuiltInClass mSoundRenderer{CLSID_DSoundRender, MakeFake<CLSID_LxFakeFilterD>};
  CDirectShowGraph mGraph;
  CTestFilter mDecoder{&mGraph, "Decoder", CLSID_LxFakeFilterA};
  CFilterPin mPicture{&mDecoder, "Picture", false};
  CFilterPin mSound{&mDecoder, "Sound", false};
};

TEST_F(PlaybackSetsTest, ScalerOnlyWhenTheRendererRefusesThePictureOrForAPreviewSize) {
  const GUID UYVY = MEDIASUBTYPE_UYVY;  // what neither the decoder nor the scaler gives
  const struct {
    const char* what;
    GUID rendererTakes;
    USHORT width, height;  // of the preview; 0 x 0 plays
    bool video, audio;     // the pins given
    bool connected;
    const char* pictureTo;  // the filter the picture goes into
    const char* scalerLog;  // "" without a scaler
  } table[] = {
      {"taken as it comes", MEDIASUBTYPE_YUY2, 0, 0, true, true, true, "Video", ""},
      {"refused: scaled", MEDIASUBTYPE_RGB32, 0, 0, true, true, true, "Video Scaler",
       "SetAutoSize(1) SetUseStreamAspectRatio(0) SetInputAspectRatio(1.33333) SetUseInputAspectRatio(0) "
       "SetOutputAspectRatio(1.33333) SetVideoScaling(0)"},
      {"refused even scaled: sound alone", UYVY, 0, 0, true, true, true, "Video Scaler", ""},
      {"sound alone", UYVY, 0, 0, false, true, true, "", ""},
      {"picture alone", MEDIASUBTYPE_YUY2, 0, 0, true, false, true, "Video", ""},
      {"nothing connects", UYVY, 0, 0, true, false, false, "Video Scaler", ""},
      {"preview without a height plays", MEDIASUBTYPE_YUY2, 320, 0, true, true, true, "Video", ""},
      // Even a renderer that takes the picture as it comes gets it through the scaler.
      {"preview at a size", GUID_NULL, 320, 240, true, true, true, "Video Scaler",
       // Created following its input, then given the size once it has one.
       "SetAutoSize(1) SetUseStreamAspectRatio(0) SetInputAspectRatio(1.33333) SetUseInputAspectRatio(0) "
       "SetOutputAspectRatio(1.77778) SetVideoScaling(2) SetAutoSize(0) SetUseStreamAspectRatio(0) "
       "SetUseInputAspectRatio(0) SetWidth(320) SetHeight(240) SetInputAspectRatio(1.33333) "
       "SetOutputAspectRatio(1.77778) SetVideoScaling(2)"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    RendererTakes(c.rendererTakes);
    CPreviewOutputFilters set(&mGraph);
    set.SetWidth(c.width);
    set.SetHeight(c.height);
    set.SetScaling(kLetterBox);
    ASSERT_TRUE(set.Create());
    EXPECT_EQ(set.Connect(c.video ? &mPicture : nullptr, c.audio ? &mSound : nullptr), c.connected);
    EXPECT_EQ(PeerOf(mPicture), c.pictureTo);
    EXPECT_EQ(PeerOf(mSound), c.audio ? "Audio" : "");
    if (*c.scalerLog) {
      EXPECT_EQ(ScalerLog(), c.scalerLog);
    }
    double position = 0;
    EXPECT_FALSE(set.GetPosition(position));
    set.Disconnect();
    EXPECT_EQ(PeerOf(mPicture), "");
    EXPECT_EQ(PeerOf(mSound), "");
    set.Release();
    EXPECT_FALSE(Named(u"Video Scaler"));
  }
}

TEST_F(PlaybackSetsTest, EitherRendererIsEnough) {
  RendererTakes(MEDIASUBTYPE_YUY2);
  {
    StBuiltInClass noSound(CLSID_DSoundRender, NotInstalled);
    CPlaybackOutputFilters set(&mGraph);
    ASSERT_TRUE(set.Create());
    EXPECT_TRUE(set.Connect(&mPicture, &mSound));
    EXPECT_EQ(PeerOf(mSound), "");
    set.Disconnect();
  }
  StBuiltInClass noDefault(CLSID_VideoRendererDefault, NotInstalled);
  StBuiltInClass noPlain(CLSID_VideoRenderer, NotInstalled);
  {
    CPlaybackOutputFilters set(&mGraph);
    ASSERT_TRUE(set.Create());
    EXPECT_TRUE(set.Connect(&mPicture, &mSound));
    EXPECT_EQ(PeerOf(mPicture), "");
    EXPECT_FALSE(Named(u"Video Scaler"));  // no renderer, no scaler
    set.Disconnect();
  }
  StBuiltInClass noSound(CLSID_DSoundRender, NotInstalled);
  CPlaybackOutputFilters none(&mGraph);
  EXPECT_FALSE(none.Create());
}

}  // namespace
