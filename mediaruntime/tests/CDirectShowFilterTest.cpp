// Creating, naming, releasing and seeking wrapped filters, and the create-error prompts.
#include <functional>

#include "RuntimeFixture.h"
#include "testsupport/StSwitch.h"
#include "com/BuiltInClass.h"
#include "dshow/Codecs.h"
#include "dshow/Devices.h"
#include "dshow/FilterMapper.h"
#include "testsupport/ShellRecorder.h"
#include "uikit/UWebAddresses.h"

namespace {

// No class is registered under this id, so creating by it fails. That forces the alternative, the
// empty result or the error prompt.
constexpr CLSID kUnregistered = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5BFF}");
const GUID kDmoCategory = DMOCATEGORY_VIDEO_DECODER;

// The DMO wrapper filter of the platform, stood in for by the fake module's.
HRESULT MakeFakeDmoWrapper(IUnknown* outer, REFIID iid, void** object) {
  return CoCreateInstance(CLSID_LxFakeDmoWrapper, outer, CLSCTX_INPROC_SERVER, iid, object);
}

// Registers four compressors and holds one graph for the filters under test. The video codes are
// chosen to overlap: DXVID contains XVID, so a plain substring search would pick the wrong one.
class FilterTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Compressors as the device enumerator lists them: "@device:sw:{category}\<instance>".
    RegisterDevice(CLSID_VideoCompressorCategory, u"DXVID", u"DXVID", CLSID_LxFakeFilterA);
    RegisterDevice(CLSID_VideoCompressorCategory, u"XVID", u"XVID", CLSID_LxFakeFilterB);
    RegisterDevice(CLSID_VideoCompressorCategory, u"MJPG", u"MJPG", CLSID_LxFakeFilterD);
    RegisterDevice(CLSID_AudioCompressorCategory, u"85MPEG Layer-3", u"85MPEG Layer-3", CLSID_LxFakeFilterC);
    // A failed assertion in SetUp keeps the test body from running, so the tests can use the graph
    // without checking it.
    ASSERT_TRUE(mGraph.Create());
  }

  // The filter with that name in the graph, or null.
  TComRef<IBaseFilter> InGraph(const WCHAR* name) {
    TComRef<IBaseFilter> filter;
    mGraph.GetGraph()->FindFilterByName(name, filter.Receive());
    return filter;
  }

  StBuiltInClass mDmoWrapper{CLSID_DMOWrapperFilter, MakeFakeDmoWrapper};
  CDirectShowGraph mGraph;
};

// The rows that set two paths at once show the order: DMO, video compressor, audio compressor,
// then the class id, with the alternative only when the class id fails.
TEST_F(FilterTest, CreationTakesTheFirstPathWhoseFlagIsSet) {
  struct SCase {
    const char* label;
    CLSID classId;
    std::function<void(CTestFilter&)> configure;
    // The class of the filter that must result, or GUID_NULL when creation has to fail.
    CLSID made;
  };
  const SCase table[] = {
      {"class id", CLSID_LxFakeFilterA, [](CTestFilter&) {}, CLSID_LxFakeFilterA},
      {"alternative when the class id fails", kUnregistered, [](CTestFilter& f) { f.Alternative(CLSID_LxFakeFilterB); },
       CLSID_LxFakeFilterB},
      {"no alternative", kUnregistered, [](CTestFilter&) {}, GUID_NULL},
      {"DMO inside the wrapper filter", GUID_NULL,
       [](CTestFilter& f) { f.Dmo(CLSID_LxFakeInstalledDmo, kDmoCategory); }, CLSID_LxFakeDmoWrapper},
      {"DMO that is not installed", GUID_NULL, [](CTestFilter& f) { f.Dmo(CLSID_LxFakeFilterA, kDmoCategory); },
       GUID_NULL},
      {"DMO before a compressor", GUID_NULL,
       [](CTestFilter& f) { f.Dmo(CLSID_LxFakeInstalledDmo, kDmoCategory).Compressor(true, "XVID"); },
       CLSID_LxFakeDmoWrapper},
      {"video compressor before the class id", CLSID_LxFakeFilterA,
       [](CTestFilter& f) { f.Compressor(true, "XVID"); }, CLSID_LxFakeFilterB},
      {"audio compressor", GUID_NULL, [](CTestFilter& f) { f.Compressor(false, "MPEG Layer-3"); }, CLSID_LxFakeFilterC},
      {"video compressor before an audio one", GUID_NULL,
       [](CTestFilter& f) { f.Compressor(true, "XVID", "MPEG Layer-3").Compressor(false, "XVID", "MPEG Layer-3"); },
       CLSID_LxFakeFilterB},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.label);
    // Every row uses the same filter name in the same graph. A failing row can expect no such name
    // only because the wrapper of the row before took its filter out when it was destroyed.
    CTestFilter filter(&mGraph, "Tested", c.classId);
    c.configure(filter);
    EXPECT_EQ(filter.Create(), c.made != GUID_NULL);
    EXPECT_EQ(ClassOf(filter), c.made);
    // A failed creation leaves nothing behind, in the wrapper or in the graph.
    EXPECT_EQ(static_cast<bool>(InGraph(u"Tested")), c.made != GUID_NULL);
  }
}

TEST_F(FilterTest, DmoPathNamesTheDmoAndItsCategory) {
  CTestFilter filter(&mGraph, "Decoder");
  filter.Dmo(CLSID_LxFakeInstalledDmo, kDmoCategory);
  ASSERT_TRUE(filter.Create());
  CLSID dmo = GUID_NULL;
  GUID category = GUID_NULL;
  // The wrapper filter is the same class for every DMO, so its class id alone doesn't tell which
  // DMO it was given. The fake keeps the arguments of its initialisation for that.
  Fake(filter)->GetDmoInit(&dmo, &category);
  EXPECT_EQ(dmo, CLSID_LxFakeInstalledDmo);
  EXPECT_EQ(category, kDmoCategory);
}

// A text matches where it follows a backslash or a digit, not a letter or a blank. Searching for
// "XVID" passes over "\DXVID", where a D comes before it, and takes "\XVID", which is fake filter
// B.
TEST_F(FilterTest, CompressorMatchStartsTheCodecsPartOfTheDisplayName) {
  struct SCase {
    bool video;
    // Tried in order: the second text counts only when the first is empty or finds no compressor.
    const char* text1;
    const char* text2;
    CLSID made;
  };
  const SCase table[] = {
      {true, "XVID", "", CLSID_LxFakeFilterB},           // "\DXVID" has a letter before it
      {true, "VID", "", GUID_NULL},                      // inside both codes
      {true, "xvid", "", GUID_NULL},                     // case counts
      {true, "H264", "MJPG", CLSID_LxFakeFilterD},       // the second text when the first finds nothing
      {true, "", "XVID", CLSID_LxFakeFilterB},           // an empty first text is skipped
      {true, "@device", "", GUID_NULL},                  // at the very start
      {false, "MPEG Layer-3", "", CLSID_LxFakeFilterC},  // after the format tag digits
      {false, "85MPEG", "", CLSID_LxFakeFilterC},        // right after the backslash
      {false, "Layer-3", "", GUID_NULL},                 // after a blank
      {false, "XVID", "", GUID_NULL},                    // another category
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(std::string(c.text1) + "|" + c.text2);
    CTestFilter filter(&mGraph, "Compressor");
    filter.Compressor(c.video, c.text1, c.text2);
    EXPECT_EQ(filter.Create(), c.made != GUID_NULL);
    EXPECT_EQ(ClassOf(filter), c.made);
  }
}

TEST_F(FilterTest, CreateOnAnExistingFilterMakesNoOther) {
  CTestFilter filter(&mGraph, "Once", CLSID_LxFakeFilterA);
  // The count may hold instances from earlier work, so only the difference is checked.
  const LONG before = Created(CLSID_LxFakeFilterA);
  ASSERT_TRUE(filter.Create());
  IBaseFilter* first = filter.GetFilter();
  EXPECT_TRUE(filter.Create());
  EXPECT_EQ(filter.GetFilter(), first);
  EXPECT_EQ(Created(CLSID_LxFakeFilterA), before + 1);
}

TEST_F(FilterTest, ReleaseTakesTheFilterOutOfTheGraphAndRenamingReleases) {
  CTestFilter filter(&mGraph, "First", CLSID_LxFakeFilterA);
  ASSERT_TRUE(filter.Create());
  ASSERT_TRUE(InGraph(u"First"));
  // A new name doesn't rename the existing filter. It releases it, and the next Create enters a
  // new one under the new name.
  filter.SetName("Second");
  EXPECT_EQ(filter.GetFilter(), nullptr);
  EXPECT_FALSE(InGraph(u"First"));
  ASSERT_TRUE(filter.Create());
  EXPECT_TRUE(InGraph(u"Second"));

  CDirectShowGraph other;
  ASSERT_TRUE(other.Create());
  // Changing the graph releases the filter in the same way, and it leaves the old graph. Create
  // must be called again to get it into the new one.
  filter.SetGraph(&other);
  EXPECT_FALSE(InGraph(u"Second"));
  ASSERT_TRUE(filter.Create());
  TComRef<IBaseFilter> moved;
  EXPECT_EQ(other.GetGraph()->FindFilterByName(u"Second", moved.Receive()), S_OK);
  // The second graph is declared after the filter and so destroyed before it. Releasing here takes
  // the filter out while that graph still exists.
  filter.Release();
  EXPECT_EQ(filter.GetFilter(), nullptr);
}

TEST_F(FilterTest, FilterOutsideAnyGraphIsStillCreated) {
  CTestFilter filter(nullptr, "Alone", CLSID_LxFakeFilterA);
  EXPECT_TRUE(filter.Create());
  FILTER_INFO info{};
  ASSERT_EQ(filter.GetFilter()->QueryFilterInfo(&info), S_OK);
  // QueryFilterInfo adds a reference to the graph it reports. With a null graph there is none to
  // release.
  EXPECT_EQ(info.pGraph, nullptr);
}

TEST_F(FilterTest, CreateErrorPromptFollowsTheSwitchAndThePromptKind) {
  const std::string dxText =
      "Failed to create Scaler component.\nThis is a standard Microsoft component. This is usually caused by "
      "outdated DirectX installation.Would you like to install the latest DirectX?";
  const std::string reinstallText =
      "Failed to create Scaler component.\nThis is usually caused by installation problems. Please reinstall the "
      "software.";
  struct SCase {
    bool prompting;
    // The reinstall text wins when both kinds are set, as the fourth row shows. It carries no
    // action, while the DirectX text offers one.
    bool reinstall;
    bool directX;
    std::string text;  // "" for no prompt
    std::string action;
  };
  const SCase table[] = {
      {false, true, true, "", ""},
      {true, false, false, "", ""},
      {true, true, false, reinstallText, ""},
      {true, true, true, reinstallText, ""},
      {true, false, true, dxText, "Install DX"},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.text);
    mPrompter.prompts.clear();
    // The switch is a static member shared by all filters, so it is set for the scope of a single
    // row.
    const StSwitch<bool> prompting(CDirectShowFilter::sPromptError, c.prompting);
    // An unregistered class with no alternative makes Create fail in every row, so only the switch
    // and the prompt kinds decide what is shown.
    CTestFilter filter(&mGraph, "Scaler", kUnregistered);
    filter.Prompts(c.reinstall, c.directX);
    EXPECT_FALSE(filter.Create());
    if (c.text.empty()) {
      EXPECT_TRUE(mPrompter.prompts.empty());
      continue;
    }
    // Must hold before the first prompt is read below, so it ends the test if it fails.
    ASSERT_EQ(mPrompter.prompts.size(), 1u);
    EXPECT_EQ(mPrompter.prompts[0].text, c.text);
    EXPECT_EQ(mPrompter.prompts[0].action, c.action);
  }
}

TEST_F(FilterTest, ChosenDownloadOpensTheMediaPlatformsAddress) {
  // In place before Create, because the address is opened from within the failing call.
  ShellRecorder opener;
  const StSwitch<bool> prompting(CDirectShowFilter::sPromptError, true);
  // The prompter answers by taking the offered action, here the DirectX download.
  mPrompter.choose = true;
  CTestFilter filter(&mGraph, "Tee", kUnregistered);
  filter.Prompts(false, true);
  EXPECT_FALSE(filter.Create());
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{std::string(UWebAddresses::GetDxDownloadAddress())});
}

TEST_F(FilterTest, OwnSeekingTruncatesPositionsAndSeeksToKeyFrames) {
  // Presets shape the fake when it is created, so this comes before Create.
  Preset(CLSID_LxFakeFilterA, {}, kLxFakeSeeking);
  CTestFilter filter(&mGraph, "Reader", CLSID_LxFakeFilterA);
  double seconds = -1;
  // Before Create there is no filter to ask, so seeking calls are refused.
  EXPECT_FALSE(filter.SetPosition(1.0));
  EXPECT_FALSE(filter.GetDuration(seconds));
  ASSERT_TRUE(filter.Create());
  // Times are in units of 100 ns: 600000000 is 60 s and 25000000 is 2.5 s. Index -1 addresses the
  // filter's own seeking, not that of a pin.
  Fake(filter)->SetSeeking(-1, 600000000, 25000000, 0);
  EXPECT_TRUE(filter.GetDuration(seconds));
  EXPECT_DOUBLE_EQ(seconds, 60.0);
  EXPECT_TRUE(filter.GetPosition(seconds));
  EXPECT_DOUBLE_EQ(seconds, 2.5);
  EXPECT_TRUE(filter.SetPosition(1.23456789));
  SLxSeekRecord record{};
  Fake(filter)->GetSeekRecord(-1, &record);
  // 1.23456789 s is 12345678.9 units, and the fraction is dropped, not rounded.
  EXPECT_EQ(record.current, 12345678);
  EXPECT_EQ(record.currentFlags, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame);
  // The stop position is left out of the request, so a seek doesn't shorten or extend the run.
  EXPECT_EQ(record.stopFlags, AM_SEEKING_NoPositioning);

  // This filter has no seeking preset, so every request fails and the -1 remains.
  CTestFilter plain(&mGraph, "Plain", CLSID_LxFakeFilterB);
  ASSERT_TRUE(plain.Create());
  seconds = -1;
  EXPECT_FALSE(plain.SetPosition(1.0));
  EXPECT_FALSE(plain.GetPosition(seconds));
  EXPECT_EQ(seconds, -1);
}

TEST_F(FilterTest, PassTimeComesFromWritersThatAnswerIt) {
  Preset(CLSID_LxFakeFilterA, {}, kLxFakePassTime);
  CTestFilter writer(&mGraph, "Writer", CLSID_LxFakeFilterA);
  CTestFilter other(&mGraph, "Other", CLSID_LxFakeFilterB);
  ASSERT_TRUE(writer.Create() && other.Create());
  double seconds = -1;
  EXPECT_TRUE(writer.GetPassTime(seconds));
  EXPECT_EQ(seconds, kLxFakePassTimeSeconds);
  // The second filter lacks the pass-time preset, and the wrapper reports that as a failure
  // instead of a time of 0.
  EXPECT_FALSE(other.GetPassTime(seconds));
}

}  // namespace
