// Finding pins by tag, index and media type, and connecting pin wrappers.
#include "RuntimeFixture.h"
#include "dshow/Errors.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/PinSearch.h"

namespace {

// Gives "(none)" for a null pin, so a search that finds nothing can be checked with the same
// comparison as one that succeeds. The pin itself is only borrowed here: pins from
// CFilterPin::GetPin() go straight in, while a pin the caller owns goes through Found.
std::string NameOf(IPin* pin) {
  if (!pin) return "(none)";
  PIN_INFO info{};
  pin->QueryPinInfo(&info);
  // QueryPinInfo hands out the owning filter with a reference added. Without this release the
  // filter would stay alive after its wrapper lets go of it.
  if (info.pFilter) info.pFilter->Release();
  return UStringBuffer::ToMultiByte(info.achName);
}

// The name of the pin a search found, releasing it.
std::string Found(IPin* pin) {
  // Takes over the reference the search returned. The name is built before `held` is destroyed, so
  // the pin is still alive while it is read, and a null pin passes through to "(none)".
  TComRef<IPin> held(pin);
  return NameOf(pin);
}

// Asks the DirectShow pin itself rather than the wrapper's record of its partner. Any result other
// than VFW_E_NOT_CONNECTED counts as not free, and `peer` releases the partner that ConnectedTo
// returns.
bool IsFree(IPin* pin) {
  TComRef<IPin> peer;
  return pin->ConnectedTo(peer.Receive()) == VFW_E_NOT_CONNECTED;
}

// The fields not set here stay zero, so the type has no format block and can live on the stack
// with nothing to free.
AM_MEDIA_TYPE Type(REFGUID major, REFGUID sub, REFGUID format = GUID_NULL) {
  AM_MEDIA_TYPE type{};
  type.majortype = major;
  type.subtype = sub;
  type.formattype = format;
  return type;
}

// Every test gets a fresh graph that its filters are created in. The filters are locals of the
// test body, so they are destroyed before mGraph, which is a member of the fixture.
class PinTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
  }
  // A created wrapper of the class with these pins.
  std::unique_ptr<CTestFilter> Make(REFCLSID clsid, const char* name, std::vector<SLxFakePin> pins) {
    // The pins have to be preset for the class id before Create, because Create makes the filter
    // that carries them.
    Preset(clsid, std::move(pins));
    auto filter = std::make_unique<CTestFilter>(&mGraph, name, clsid);
    // EXPECT and not ASSERT, since the fatal form returns without a value and this method has to
    // return the filter.
    EXPECT_TRUE(filter->Create());
    return filter;
  }

  CDirectShowGraph mGraph;
};

// The filter lists Out1, In, Out2. Output index 1 is therefore Out2, the third pin overall, and
// input index 0 is In, the second. An index past the last pin of its direction, or a negative one,
// finds nothing.
TEST_F(PinTest, IndexCountsOnlyThePinsOfItsDirection) {
  auto filter = Make(CLSID_LxFakeFilterA, "Split", {OutputPin(u"Out1"), InputPin(u"In"), OutputPin(u"Out2")});
  IBaseFilter* f = filter->GetFilter();
  EXPECT_EQ(Found(FindPinByIndex(f, false, 1)), "Out2");
  EXPECT_EQ(Found(FindPinByIndex(f, false, 0)), "Out1");
  EXPECT_EQ(Found(FindPinByIndex(f, true, 0)), "In");
  EXPECT_EQ(Found(FindPinByIndex(f, true, 1)), "(none)");
  EXPECT_EQ(Found(FindPinByIndex(f, false, -1)), "(none)");
}

TEST_F(PinTest, NameSearchMatchesNamesThenIdsOfTheWantedDirectionOnly) {
  // Both ids hold "Video", and the input comes first: a search for the output must still find the
  // output.
  auto decoder = Make(CLSID_LxFakeFilterA, "Decoder",
                      {{u"In", u"Video", FALSE, 0, {}, {}, {}, {}, FALSE}, {u"Out", u"Video", TRUE, 0, {}, {}, {}, {}, FALSE}});
  auto tee = Make(CLSID_LxFakeFilterB, "Tee", {InputPin(u"Input"), OutputPin(u"Output1"), OutputPin(u"Output2")});
  struct SCase {
    CTestFilter* filter;
    bool input;
    const char* tag;
    const char* found;
  };
  // "Video" is in neither pin's name, so those two rows are found through the id. "video" finds
  // nothing because case counts. "Output" fits two pins of the tee and takes the first, while
  // "Input" does exist there but not as an output.
  const SCase table[] = {
      {decoder.get(), false, "Video", "Out"}, {decoder.get(), true, "Video", "In"},
      {decoder.get(), false, "Out", "Out"},   {decoder.get(), false, "video", "(none)"},
      {tee.get(), false, "Output", "Output1"}, {tee.get(), false, "Output2", "Output2"},
      {tee.get(), true, "Output", "(none)"},   {tee.get(), false, "Input", "(none)"},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(Found(FindPinByName(c.filter->GetFilter(), c.input, c.tag)), c.found);
  }
}

TEST_F(PinTest, AcceptedTypesAreOfferedTypesThePinTakesWhileFree) {
  // Offers YUY2 and RGB24 but takes YUY2 only.
  auto source = Make(CLSID_LxFakeFilterA, "Source",
                     {{u"Out", nullptr, TRUE, 0, MEDIATYPE_Video, MEDIASUBTYPE_RGB24, MEDIATYPE_Video, MEDIASUBTYPE_YUY2, FALSE}});
  const AM_MEDIA_TYPE yuy2 = Type(MEDIATYPE_Video, MEDIASUBTYPE_YUY2, FORMAT_VideoInfo);
  // Added behind the preset RGB24, so a search for any video type must pass over an offered type
  // the pin refuses before it reaches this one.
  Fake(*source)->AddType(0, &yuy2);
  auto sink = Make(CLSID_LxFakeFilterB, "Sink", {InputPin(u"In")});
  CFilterPin out(source.get(), "Out", false), in(sink.get(), "In", true);
  IPin* pin = out.GetPin();
  ASSERT_TRUE(pin);

  struct SCase {
    GUID major, sub;
    bool free, connected;  // the answers before and after connecting
  };
  // GUID_NULL stands for any major type or subtype. RGB24 fails although it is offered, because
  // the pin does not take it, and audio fails because no audio type is offered.
  const SCase table[] = {
      {MEDIATYPE_Video, MEDIASUBTYPE_YUY2, true, false}, {MEDIATYPE_Video, MEDIASUBTYPE_RGB24, false, false},
      {MEDIATYPE_Video, GUID_NULL, true, false},         {GUID_NULL, MEDIASUBTYPE_YUY2, true, false},
      {MEDIATYPE_Audio, GUID_NULL, false, false},        {GUID_NULL, GUID_NULL, true, false},
  };
  for (const SCase& c : table) EXPECT_EQ(PinAcceptsMediaType(pin, c.major, c.sub), c.free) << GuidToString(c.sub);

  AM_MEDIA_TYPE* found = nullptr;
  // With the last argument the search also hands out the matching type. The caller owns it and has
  // to free it with DeleteMediaType. FORMAT_VideoInfo shows that it is the offered type, format
  // included, and not one made up from the two GUIDs asked for.
  ASSERT_TRUE(PinAcceptsMediaType(pin, MEDIATYPE_Video, GUID_NULL, &found));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->subtype, MEDIASUBTYPE_YUY2);
  EXPECT_EQ(found->formattype, FORMAT_VideoInfo);
  DeleteMediaType(found);

  ASSERT_TRUE(out.Connect(&in));
  // Once the pin is connected every row turns false, even the one that asks for any type at all.
  for (const SCase& c : table) EXPECT_EQ(PinAcceptsMediaType(pin, c.major, c.sub), c.connected) << GuidToString(c.sub);
  EXPECT_FALSE(PinAcceptsMediaType(nullptr, GUID_NULL, GUID_NULL));
}

TEST_F(PinTest, MediaTypeSearchTakesTheFirstFreePinOfTheDirection) {
  auto splitter = Make(CLSID_LxFakeFilterA, "Splitter",
                       {InputPin(u"Input", MEDIATYPE_Video), OutputPin(u"Audio", MEDIATYPE_Audio, MEDIASUBTYPE_PCM),
                        OutputPin(u"Video", MEDIATYPE_Video, MEDIASUBTYPE_YUY2), OutputPin(u"Video 2", MEDIATYPE_Video, MEDIASUBTYPE_YUY2)});
  auto sink = Make(CLSID_LxFakeFilterB, "Sink", {InputPin(u"In")});
  IBaseFilter* f = splitter->GetFilter();
  EXPECT_EQ(Found(FindPinByMediaType(f, false, MEDIATYPE_Video, GUID_NULL)), "Video");
  EXPECT_EQ(Found(FindPinByMediaType(f, false, GUID_NULL, MEDIASUBTYPE_PCM)), "Audio");
  // With both GUIDs open the first output in pin order wins. Input comes earlier in the filter but
  // has the wrong direction.
  EXPECT_EQ(Found(FindPinByMediaType(f, false, GUID_NULL, GUID_NULL)), "Audio");
  EXPECT_EQ(Found(FindPinByMediaType(f, true, MEDIATYPE_Video, GUID_NULL)), "Input");
  EXPECT_EQ(Found(FindPinByMediaType(f, true, MEDIATYPE_Audio, GUID_NULL)), "(none)");

  CFilterPin video(splitter.get(), "Video", false), in(sink.get(), "In", true);
  video.SetMediaType(MEDIATYPE_Video, GUID_NULL);
  ASSERT_TRUE(video.Connect(&in));
  // The wrapper keeps the pin it connected, while the search on the filter below skips that pin as
  // taken and moves on to "Video 2".
  EXPECT_EQ(NameOf(video.GetPin()), "Video");
  EXPECT_EQ(Found(FindPinByMediaType(f, false, MEDIATYPE_Video, GUID_NULL)), "Video 2");
}

TEST_F(PinTest, WrapperFindsItsPinByTagIndexOrTypeAndSearchesAgainWhileNoneIsThere) {
  auto filter = Make(CLSID_LxFakeFilterA, "Filter", {InputPin(u"In"), OutputPin(u"Stream Out", MEDIATYPE_Stream)});
  // No pin is called "Any", so the second and third wrapper can find theirs only through the index
  // or the media type set below.
  CFilterPin byTag(filter.get(), "", false), byIndex(filter.get(), "Any", true), byType(filter.get(), "Any", false);
  byTag.SearchTag("Late", true);
  byIndex.SetIndex(0);
  byType.SetMediaType(MEDIATYPE_Stream, GUID_NULL);
  EXPECT_EQ(byTag.GetPin(), nullptr);
  EXPECT_EQ(NameOf(byIndex.GetPin()), "In");
  EXPECT_EQ(NameOf(byType.GetPin()), "Stream Out");
  EXPECT_EQ(byTag.GetName(), "Late");

  const SLxFakePin late = OutputPin(u"Late Out");
  // The earlier GetPin found nothing for "Late". That failure is not remembered: the same wrapper
  // searches again and finds the pin as soon as the filter has it.
  Fake(*filter)->AddPin(&late, nullptr);
  EXPECT_EQ(NameOf(byTag.GetPin()), "Late Out");

  CFilterPin orphan(nullptr, "Orphan", true);
  EXPECT_EQ(orphan.GetPin(), nullptr);
  EXPECT_EQ(orphan.GetGraph(), nullptr);
}

TEST_F(PinTest, DynamicPinIsLookedUpAgainOnceItsPartnerIsGone) {
  auto source = Make(CLSID_LxFakeFilterA, "Source", {OutputPin(u"Out", MEDIATYPE_Video, MEDIASUBTYPE_YUY2)});
  auto mux = Make(CLSID_LxFakeFilterB, "Mux", {InputPin(u"In1")});
  CFilterPin out(source.get(), "Out", false), dynamic(mux.get(), "In", true), fixed(mux.get(), "In", true);
  dynamic.SetIndex(0);
  dynamic.MakeDynamic(true);
  fixed.SetIndex(0);
  // Both lookups must come before the mux replaces its pin. They make each wrapper hold In1, and
  // the rest of the test compares how long each keeps it.
  ASSERT_EQ(NameOf(dynamic.GetPin()), "In1");
  ASSERT_EQ(NameOf(fixed.GetPin()), "In1");
  ASSERT_TRUE(out.Connect(&dynamic));
  // The mux replaces its pins while connecting; a connected dynamic pin keeps its own.
  Fake(*mux)->RemovePin(0);
  const SLxFakePin next = InputPin(u"In2");
  Fake(*mux)->AddPin(&next, nullptr);
  EXPECT_EQ(NameOf(dynamic.GetPin()), "In1");
  out.Disconnect();
  // Free again, the dynamic wrapper drops In1 and repeats its search, where index 0 now means In2.
  // The fixed wrapper stays with In1 although the mux no longer lists it.
  EXPECT_EQ(NameOf(dynamic.GetPin()), "In2");
  EXPECT_EQ(NameOf(fixed.GetPin()), "In1");
}

TEST_F(PinTest, ConnectingBreaksBothOldConnectionsAndEitherSideUndoesOne) {
  const auto video = [](const WCHAR* name) { return OutputPin(name, MEDIATYPE_Video, MEDIASUBTYPE_YUY2); };
  auto a = Make(CLSID_LxFakeFilterA, "A", {video(u"Out")});
  auto b = Make(CLSID_LxFakeFilterB, "B", {InputPin(u"In")});
  auto c = Make(CLSID_LxFakeFilterC, "C", {video(u"Out")});
  auto d = Make(CLSID_LxFakeFilterD, "D", {InputPin(u"In")});
  CFilterPin aOut(a.get(), "Out", false), bIn(b.get(), "In", true), cOut(c.get(), "Out", false), dIn(d.get(), "In", true);
  ASSERT_TRUE(aOut.Connect(&bIn));
  ASSERT_TRUE(dIn.Connect(&cOut));  // the input side first works as well
  EXPECT_EQ(cOut.GetConnectedPin(), &dIn);

  // Before this call a is connected to b and c to d. Joining a to d has to undo both, in the
  // wrappers and on the pins themselves, which leaves bIn and cOut free.
  ASSERT_TRUE(aOut.Connect(&dIn));
  EXPECT_EQ(aOut.GetConnectedPin(), &dIn);
  EXPECT_EQ(dIn.GetConnectedPin(), &aOut);
  EXPECT_EQ(bIn.GetConnectedPin(), nullptr);
  EXPECT_EQ(cOut.GetConnectedPin(), nullptr);
  EXPECT_TRUE(IsFree(bIn.GetPin()));
  EXPECT_TRUE(IsFree(cOut.GetPin()));
  EXPECT_FALSE(IsFree(aOut.GetPin()));

  dIn.Disconnect();
  EXPECT_EQ(aOut.GetConnectedPin(), nullptr);
  EXPECT_EQ(dIn.GetConnectedPin(), nullptr);
  EXPECT_TRUE(IsFree(aOut.GetPin()));
  EXPECT_TRUE(IsFree(dIn.GetPin()));

  EXPECT_FALSE(aOut.Connect(nullptr));
  // This filter has no graph and is never created. dIn is free again by now, so the refusal comes
  // from the loose side.
  CTestFilter loose(nullptr, "Loose", CLSID_LxFakeFilterA);
  CFilterPin looseOut(&loose, "Out", false);
  EXPECT_FALSE(looseOut.Connect(&dIn));
}

TEST_F(PinTest, TypeQueriesReadTheConnectionOnceThereIsOne) {
  auto source = Make(CLSID_LxFakeFilterA, "Source",
                     {{u"Out", nullptr, TRUE, 0, MEDIATYPE_Video, MEDIASUBTYPE_YUY2, MEDIATYPE_Video, GUID_NULL, FALSE}});
  const AM_MEDIA_TYPE rgb = Type(MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo);
  Fake(*source)->AddType(0, &rgb);
  Preset(CLSID_LxFakeFilterB, {InputPin(u"In")});
  CTestFilter sinkFilter(&mGraph, "Sink", CLSID_LxFakeFilterB);
  ASSERT_TRUE(sinkFilter.Create());
  CFilterPin out(source.get(), "Out", false), in(&sinkFilter, "In", true);

  GUID major{}, sub{}, format{};
  // HasSubType looks through all the offered types and so finds RGB24, the second one. GetTypes
  // below reports the first, YUY2, which has no format type.
  EXPECT_TRUE(out.HasSubType(MEDIASUBTYPE_RGB24));
  EXPECT_TRUE(out.HasFormatType(FORMAT_VideoInfo));
  EXPECT_FALSE(out.HasSubType(MEDIASUBTYPE_UYVY));
  ASSERT_TRUE(out.GetTypes(major, sub, format));
  EXPECT_EQ(sub, MEDIASUBTYPE_YUY2);
  EXPECT_EQ(format, GUID_NULL);
  EXPECT_FALSE(in.GetTypes(major, sub, format));  // offers nothing

  // Connecting with an explicit type fixes RGB24. From here both queries answer from the
  // connection, so YUY2 is denied although the pin still offers it.
  ASSERT_TRUE(out.Connect(&in, &rgb));
  EXPECT_FALSE(out.HasSubType(MEDIASUBTYPE_YUY2));
  EXPECT_TRUE(in.HasSubType(MEDIASUBTYPE_RGB24));
  ASSERT_TRUE(in.GetTypes(major, sub, format));
  EXPECT_EQ(major, MEDIATYPE_Video);
  EXPECT_EQ(sub, MEDIASUBTYPE_RGB24);
  EXPECT_EQ(format, FORMAT_VideoInfo);

  // A released filter leaves its pins to be found again in the next one.
  sinkFilter.Release();
  in.Release();
  EXPECT_EQ(in.GetPin(), nullptr);
  // The preset pins still apply to this second Create, so the wrapper finds an "In" again without
  // being set up anew.
  ASSERT_TRUE(sinkFilter.Create());
  EXPECT_EQ(NameOf(in.GetPin()), "In");
}

}  // namespace
