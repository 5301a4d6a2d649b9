// The converter filters made by class id in graphs from the test frame source: the "Video
// Scaler" of a conversion changing size and aspect in front of the pulse regulator, and frames
// wider than a 16-bit line size can say.
#include <utility>
#include <vector>

#include "filters/PulseFilters.h"
#include "filters/VideoFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "mediatypes/UDirectShowUtils.h"

namespace {

class ConverterGraphTest : public FilterGraphTest {
 protected:
  // The tests make their filters by class id, so the modules holding them have to be registered
  // before the first Add.
  void SetUp() override { Register({LX_TEST_FILTERS, LX_PULSE_FILTERS, LX_VIDEO_FILTERS}); }
};

TEST_F(ConverterGraphTest, AConversionScalesToANewSizeAndAspectAndRegulatesTheRate) {
  // Sixty frames of 320x240, each lasting 333667 units of 100 ns, which is 29.97 frames a second.
  AddEnds(60, 320, 240, 333667);
  const TComPtr<IBaseFilter> scaler = Add(CLSID_ColorConverterFilter, u"Video Scaler");
  const TComPtr<IBaseFilter> regulator = Add(CLSID_PulseRegulatorFilter, u"Pulse Regulator");
  const auto settings = QueryAs<IColorConverterFilter>(scaler.Get(), IID_IColorConverterFilter);
  ASSERT_TRUE(settings);
  // As the runtime sets a converter up: size, input aspect from the stream, a wide output.
  ASSERT_EQ(settings->SetAutoSize(false), S_OK);
  // Width and height are ignored while the size follows the input, which is why auto size is
  // switched off before them.
  ASSERT_EQ(settings->SetWidth(640), S_OK);
  ASSERT_EQ(settings->SetHeight(360), S_OK);
  ASSERT_EQ(settings->SetUseStreamAspectRatio(true), S_OK);
  ASSERT_EQ(settings->SetUseInputAspectRatio(false), S_OK);
  ASSERT_EQ(settings->SetOutputAspectRatio(16.0 / 9.0), S_OK);
  ASSERT_EQ(settings->SetVideoScaling(kLetterBox), S_OK);
  ASSERT_EQ(QueryAs<IPulseRegulator>(regulator.Get(), IID_IPulseRegulator)->SetFrameRate(25), S_OK);
  // Connecting comes after the settings, because the types agreed on here depend on the size and
  // aspect set above.
  Chain({mSource.Get(), scaler.Get(), regulator.Get(), mSink.Get()});

  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);

  double inputAspect = 0;
  ASSERT_EQ(settings->GetInputAspectRatio(&inputAspect), S_OK);
  EXPECT_DOUBLE_EQ(inputAspect, 4.0 / 3.0) << "square pixels of the source";
  // This is the type at the far end of the chain, so it shows the work of both filters: size and
  // aspect from the scaler, and a frame time of 10,000,000 / 25 = 400000 from the regulator.
  const CMediaType delivered = Connection(mSink.Get(), PINDIR_INPUT);
  USHORT width = 0, height = 0;
  UDirectShowUtils::GetVideoSize(&delivered, width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
  // Must hold before the cast below, since the aspect fields exist only in a VIDEOINFOHEADER2
  // block.
  ASSERT_EQ(*delivered.FormatType(), FORMAT_VideoInfo2);
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(delivered.Format());
  EXPECT_EQ(info->dwPictAspectRatioX, 16u);
  EXPECT_EQ(info->dwPictAspectRatioY, 9u);
  EXPECT_EQ(info->AvgTimePerFrame, 400000);
  const LONG frameBytes = static_cast<LONG>(info->bmiHeader.biSizeImage);
  EXPECT_EQ(*delivered.Subtype(), MEDIASUBTYPE_YUY2) << "the source's own colour comes first";
  EXPECT_EQ(frameBytes, 640 * 360 * 2);

  const std::vector<SLxSinkSample> samples = Samples();
  // The source lasts 60 * 333667 = 20,020,020 units, and divided by 400000 that gives 50 whole
  // slots.
  ASSERT_EQ(samples.size(), 50u) << "60 frames at 29.97 fill 50 slots at 25";
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Times are exact multiples of the slot, so each sample starts where the one before stopped:
    // the last runs from 19,600,000 to 20,000,000.
    EXPECT_EQ(samples[i].start, static_cast<REFERENCE_TIME>(i) * 400000) << i;
    EXPECT_EQ(samples[i].stop, static_cast<REFERENCE_TIME>(i + 1) * 400000) << i;
    EXPECT_EQ(samples[i].length, frameBytes) << i << ": the converted frame's length, copies too";
  }
}

TEST_F(ConverterGraphTest, FramesPastSixteenBitLinesGetWholeBuffersOrAreRefused) {
  AddEnds(2, 10000, 2, 400000);
  const TComPtr<IBaseFilter> scaler = Add(CLSID_ColorConverterFilter, u"Video Scaler");
  Chain({mSource.Get(), scaler.Get(), mSink.Get()});
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  const std::vector<SLxSinkSample> samples = Samples();
  ASSERT_EQ(samples.size(), 2u);
  // At 4 bytes a pixel a line takes 40,000 bytes, above the 32,767 a signed 16-bit number can
  // hold, so the buffer must be sized in wider arithmetic: at least 80,000 bytes for two lines.
  // The YUY2 frame actually sent fills only half of that.
  EXPECT_GE(samples[0].size, 10000 * 4 * 2) << "4 bytes a pixel at full width, not a wrapped 16-bit line";
  EXPECT_EQ(samples[0].length, 10000 * 2 * 2);
  // Pins cannot be disconnected while the graph is running, so the stop has to come before the
  // Disconnect calls.
  mControl->Stop();

  // 40,000-byte lines are more than the converter can step through: refused, not overrun.
  const TComPtr<IPin> output = PinOf(scaler.Get(), PINDIR_OUTPUT);
  // Disconnect on the graph releases only the pin it is given, so the pin at the other end needs a
  // call of its own before either can be connected again.
  ASSERT_EQ(mGraph->Disconnect(output.Get()), S_OK);
  ASSERT_EQ(mGraph->Disconnect(PinOf(mSink.Get(), PINDIR_INPUT).Get()), S_OK);
  // Forcing the colour keeps the pins from settling on YUY2 again, whose 20,000-byte lines were
  // accepted above.
  ASSERT_EQ(QueryAs<IOutputColorFormat>(scaler.Get(), IID_IOutputColorFormat)->SetOutputColor(kRgb32), S_OK);
  EXPECT_NE(mGraph->ConnectDirect(output.Get(), PinOf(mSink.Get(), PINDIR_INPUT).Get(), nullptr), S_OK);
}

// The subtype and block kind of every type the pin offers.
std::vector<std::pair<GUID, GUID>> Offered(IPin* pin) {
  // An empty list is also the answer when the pin refuses to enumerate, so callers cannot tell
  // that from a pin with nothing to offer.
  std::vector<std::pair<GUID, GUID>> offered;
  TComPtr<IEnumMediaTypes> types;
  if (FAILED(pin->EnumMediaTypes(types.Receive()))) return offered;
  AM_MEDIA_TYPE* type = nullptr;
  while (types->Next(1, &type, nullptr) == S_OK) {
    // The two GUIDs are copied out before the type is freed. Next allocates both the structure and
    // its format block, and DeleteMediaType releases the two together.
    offered.emplace_back(type->subtype, type->formattype);
    DeleteMediaType(type);
  }
  return offered;
}

TEST_F(ConverterGraphTest, AForcedColourOffersItsOwnTypesOnly) {
  AddEnds(1, 720, 576, 400000);
  const TComPtr<IBaseFilter> scaler = Add(CLSID_ColorConverterFilter, u"Video Scaler");
  // Only the input side is connected: the offers depend on the input's type, and the output has to
  // stay free for the sink that is joined at the end.
  Chain({mSource.Get(), scaler.Get()});
  const auto colour = QueryAs<IOutputColorFormat>(scaler.Get(), IID_IOutputColorFormat);
  const TComPtr<IPin> output = PinOf(scaler.Get(), PINDIR_OUTPUT);

  const std::vector<std::pair<GUID, GUID>> automatic = Offered(output.Get());
  ASSERT_FALSE(automatic.empty());
  EXPECT_EQ(automatic[0].first, MEDIASUBTYPE_YUY2) << "the input's own colour first";
  ASSERT_EQ(colour->SetOutputColor(kYuy2), S_OK);
  // Comparing whole lists fixes the order as well as the contents: the VIDEOINFOHEADER2 form comes
  // before the VIDEOINFOHEADER one.
  EXPECT_EQ(Offered(output.Get()), (std::vector<std::pair<GUID, GUID>>{{MEDIASUBTYPE_YUY2, FORMAT_VideoInfo2},
                                                                      {MEDIASUBTYPE_YUY2, FORMAT_VideoInfo}}));
  for (const EColorFormat none : {kRgbx32, kXbgr32, kYOnly}) {
    ASSERT_EQ(colour->SetOutputColor(none), S_OK);
    EXPECT_TRUE(Offered(output.Get()).empty()) << none;
  }

  // Automatic, the one buffer fits every colour: 4 bytes a pixel.
  ASSERT_EQ(colour->SetOutputColor(EColorFormat{}), S_OK);
  // The sink is joined only after the colour is back to automatic. With the last colour of the
  // loop still forced, the output would have no type to connect with.
  Chain({scaler.Get(), mSink.Get()});
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  const std::vector<SLxSinkSample> samples = Samples();
  ASSERT_EQ(samples.size(), 1u);
  // The buffer must hold at least 720 * 4 * 576 = 1,658,880 bytes, though the YUY2 frame in it
  // uses just 829,440.
  EXPECT_GE(samples[0].size, 720 * 4 * 576);
  EXPECT_EQ(samples[0].length, 720 * 2 * 576) << "the YUY2 frame";
}

}  // namespace
