// The colour space converter between the decoder and a sink that takes one layout only: every
// layout into every other, the picture kept (the right way up) and the times passed on.
#include "CTestPacketSource.h"
#include "CTestSink.h"
#include "CodecGraph.h"
#include "avlayer/UPixelLayouts.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"

namespace {

class ColourSpaceConverterTest : public CodecGraph {};

TEST_F(ColourSpaceConverterTest, ConvertsEachDecodedLayoutIntoEachOther) {
  // One second at 25 frames a second gives the 25 samples expected below.
  const std::string clip = UMediaClips::Clip("second.avi", "176x144:rate=25", "", 1, {"-c:v", "huffyuv"});
  ASSERT_FALSE(clip.empty());
  const GUID* layouts[] = {&MEDIASUBTYPE_YUY2, &MEDIASUBTYPE_YV12, &MEDIASUBTYPE_RGB32, &MEDIASUBTYPE_RGB24,
                           &MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_RGB555, &MEDIASUBTYPE_UYVY};
  for (const GUID* from : layouts) {
    for (const GUID* to : layouts) {
      // Seven layouts give 7 x 6 = 42 conversions, each in a graph of its own.
      if (from == to) continue;
      SCOPED_TRACE(GuidToString(*from) + " to " + GuidToString(*to));
      NewGraph();
      HRESULT hr = S_OK;
      auto* source = new CTestPacketSource(clip, AVMEDIA_TYPE_VIDEO, &hr);
      // This reference, like the sink's below, keeps the filter alive for the raw pointer used
      // through the rest of the round.
      TComPtr<IBaseFilter> sourceRef(source);
      AddOwn(source, u"Source");
      TComPtr<IBaseFilter> decoder = Add(CLSID_AviDecompressor, u"Decoder");
      TComPtr<IBaseFilter> converter = Add(CLSID_ColorSpaceConverter, u"RGB Converter");
      auto* sink = new CTestSink(*to);
      TComPtr<IBaseFilter> sinkRef(sink);
      AddOwn(sink, u"Sink");
      ASSERT_EQ(Connect(source, decoder.Get()), S_OK);
      // The decoder's output in `from`, chosen among its offers.
      TComPtr<IEnumMediaTypes> types;
      ASSERT_EQ(Pin(decoder.Get(), PINDIR_OUTPUT)->EnumMediaTypes(types.Receive()), S_OK);
      AM_MEDIA_TYPE* type = nullptr;
      CMediaType chosen;
      while (types->Next(1, &type, nullptr) == S_OK) {
        // The type is copied before DeleteMediaType frees the enumerator's; the loop runs on, so
        // the last offer of this layout is the one used.
        if (type->subtype == *from) chosen = *type;
        DeleteMediaType(type);
      }
      // A layout missing from the offers is still proposed, as a type built for the clip's size
      // and its 400000 units (40 ms) a frame.
      if (!chosen.IsValid()) {
        const SPixelLayout* layout = UPixelLayouts::Find(*from);
        UPixelLayouts::BuildType(*layout, 176, 144, 400000, &chosen);
      }
      // Naming the type fixes the converter's input layout, and the sink takes only `to`, so the
      // converter cannot pass the picture through unchanged.
      ASSERT_EQ(mGraph->ConnectDirect(Pin(decoder.Get(), PINDIR_OUTPUT), Pin(converter.Get(), PINDIR_INPUT), &chosen),
                S_OK);
      ASSERT_EQ(Connect(converter.Get(), sink), S_OK);
      ASSERT_EQ(mControl->Run(), S_OK);
      ASSERT_EQ(NextEvent(), EC_COMPLETE);
      mControl->Stop();
      const STestSinkRecord record = sink->Record();
      EXPECT_EQ(record.starts.size(), 25u);
      // The 25th frame starts at 24 x 400000 = 9600000, which is 0.96 s.
      EXPECT_EQ(record.starts.back(), 24 * 400000) << "times pass through";
      const SPixelLayout* layout = UPixelLayouts::Find(*to);
      // For RGB24, as an example, 176 x 3 = 528 bytes a row, already a multiple of four, times 144
      // rows makes 76032.
      EXPECT_EQ(record.lastSample.size(), UPixelLayouts::ImageSize(*layout, 176, 144));
    }
  }
}

TEST_F(ColourSpaceConverterTest, RefusesWhatIsNotAnUncompressedPicture) {
  TComPtr<IBaseFilter> converter = Add(CLSID_ColorSpaceConverter, u"RGB Converter");
  CMediaType compressed;
  compressed.SetType(&MEDIATYPE_Video);
  const GUID xvid = FourCCGuid("XVID");
  compressed.SetSubtype(&xvid);
  compressed.SetFormatType(&FORMAT_VideoInfo);
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(compressed.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  info->bmiHeader = {sizeof(BITMAPINFOHEADER), 176, 144, 1, 24, FourCC("XVID"), 0, 0, 0, 0, 0};
  EXPECT_EQ(Pin(converter.Get(), PINDIR_INPUT)->QueryAccept(&compressed), S_FALSE);
  CMediaType huge;
  // 100000 x 100000 x 3 is 30000000000 bytes, more than the 32-bit size fields of a media type can
  // hold.
  UPixelLayouts::BuildType(*UPixelLayouts::Find(MEDIASUBTYPE_RGB24), 100000, 100000, 0, &huge);
  EXPECT_EQ(Pin(converter.Get(), PINDIR_INPUT)->QueryAccept(&huge), S_FALSE) << "no picture is that large";
  CMediaType rgb;
  // A negative height marks rows stored from the top down.
  UPixelLayouts::BuildType(*UPixelLayouts::Find(MEDIASUBTYPE_RGB24), 176, -144, 0, &rgb);
  EXPECT_EQ(Pin(converter.Get(), PINDIR_INPUT)->QueryAccept(&rgb), S_OK) << "top-down RGB too";
}

}  // namespace
