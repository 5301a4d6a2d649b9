// The family bases: their pins, the video encoder's settings and dialogs, and the tees.
#include "RuntimeFixture.h"
#include "testsupport/StSwitch.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/CAudioDecoderFilter.h"
#include "mediaruntime/CAudioEncoderFilter.h"
#include "mediaruntime/CInfinitePinTeeFilter.h"
#include "mediaruntime/CInputFilter.h"
#include "mediaruntime/CMultiplexerFilter.h"
#include "mediaruntime/COutputFilter.h"
#include "mediaruntime/CSmartTeeFilter.h"
#include "mediaruntime/CSplitterFilter.h"
#include "mediaruntime/CVideoDecoderFilter.h"
#include "mediaruntime/CVideoEncoderFilter.h"

namespace {

// The name of the pin the wrapper found, and whether it belongs to the wrapper's filter now.
std::string Resolved(CFilterPin* pin) {
  IPin* found = pin->GetPin();
  if (!found) return "(none)";
  PIN_INFO info{};
  found->QueryPinInfo(&info);
  const bool own = info.pFilter == pin->GetFilter()->GetFilter();
  // QueryPinInfo returns pFilter with a reference added. It is given back here, after the
  // comparison; without this the filter would outlive its wrapper's Release.
  if (info.pFilter) info.pFilter->Release();
  return std::string(UStringBuffer::ToMultiByte(info.achName)) + (own ? "" : " (of another filter)");
}

class FamilyTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
  }
  // The tests' wrappers are locals that are given this graph's address, so as a member of the
  // fixture it outlives them.
  CDirectShowGraph mGraph;
};

TEST_F(FamilyTest, SplitterFindsEachOutputByItsTypeAgainInANewFilter) {
  // The outputs stand in the order stream, audio, video, so a lookup that went by position or took
  // the first output would return a wrong name for at least two of them.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"In"), OutputPin(u"Raw", MEDIATYPE_Stream), OutputPin(u"Sound", MEDIATYPE_Audio),
                               OutputPin(u"Picture", MEDIATYPE_Video)});
  TWrapper<CSplitterFilter> splitter(&mGraph, "Tested", CLSID_LxFakeFilterA);
  // The second round calls Create on the same wrapper after its Release. A pin kept from the first
  // round would come back marked as belonging to another filter, so the plain names show that each
  // pin was looked up anew.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(splitter.Create());
    EXPECT_EQ(Resolved(splitter.GetInputPin()), "In");
    EXPECT_EQ(Resolved(splitter.GetVideoOutPin()), "Picture");
    EXPECT_EQ(Resolved(splitter.GetAudioOutPin()), "Sound");
    EXPECT_EQ(Resolved(splitter.GetStreamOutPin()), "Raw");
    splitter.Release();
    EXPECT_EQ(splitter.GetFilter(), nullptr);
  }
}

TEST_F(FamilyTest, EachBaseFindsItsPins) {
  Preset(CLSID_LxFakeFilterA, {InputPin(u"Audio"), InputPin(u"Video", MEDIATYPE_Video), OutputPin(u"Muxed"),
                               OutputPin(u"Spare")});
  // Three wrappers share this preset. The interleaved output stands first, so the input filter,
  // which wants no particular type, gets "Text", while the audio and video classes have to look
  // past it to their own type.
  Preset(CLSID_LxFakeFilterB, {InputPin(u"Compressed"), OutputPin(u"Text", MEDIATYPE_Interleaved),
                               OutputPin(u"Sound", MEDIATYPE_Audio), OutputPin(u"Picture", MEDIATYPE_Video)});
  Preset(CLSID_LxFakeFilterC, {InputPin(u"Sink")});
  TWrapper<CMultiplexerFilter> mux(&mGraph, "Tested", CLSID_LxFakeFilterA);
  TWrapper<CInputFilter> source(&mGraph, "Tested", CLSID_LxFakeFilterB);
  TWrapper<CAudioDecoderFilter> audioDecoder(&mGraph, "Tested", CLSID_LxFakeFilterB);
  TWrapper<CVideoDecoderFilter> videoDecoder(&mGraph, "Tested", CLSID_LxFakeFilterB);
  TWrapper<CAudioEncoderFilter> audioEncoder(&mGraph, "Tested", CLSID_LxFakeFilterB);
  TWrapper<COutputFilter> sink(&mGraph, "Tested", CLSID_LxFakeFilterC);
  for (CDirectShowFilter* filter : std::initializer_list<CDirectShowFilter*>{&mux, &source, &audioDecoder, &videoDecoder, &audioEncoder, &sink})
    ASSERT_TRUE(filter->Create());

  // The input pins offer nothing: any free one takes "any type", and only the video pin
  // offers a video type.
  EXPECT_EQ(Resolved(mux.GetVideoInPin()), "Video");
  EXPECT_EQ(Resolved(mux.GetAudioInPin()), "(none)");
  // Both outputs are untyped, so the first one listed is expected and "Spare" stays unused.
  EXPECT_EQ(Resolved(mux.GetOutputPin()), "Muxed");
  EXPECT_EQ(Resolved(source.GetOutputPin()), "Text");
  EXPECT_EQ(Resolved(audioDecoder.GetInputPin()), "Compressed");
  EXPECT_EQ(Resolved(audioDecoder.GetOutputPin()), "Sound");
  EXPECT_EQ(Resolved(videoDecoder.GetOutputPin()), "Picture");
  EXPECT_EQ(Resolved(audioEncoder.GetOutputPin()), "Sound");
  EXPECT_EQ(Resolved(sink.GetInputPin()), "Sink");
  // GetName gives the wrapper's own label for the pin, not the name the filter reports: the same
  // pin resolves to "Video" above.
  EXPECT_EQ(mux.GetVideoInPin()->GetName(), "Video In");
  EXPECT_EQ(audioDecoder.GetOutputPin()->GetName(), "Audio Out");
}

TEST_F(FamilyTest, EncoderRunsWithoutAClockAndPassesItsQualityAsAFraction) {
  // The compression interface sits on the output pin, not on the filter. The two null GUIDs only
  // fill the type arguments that come before the parts.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"In"), OutputPin(u"Out", GUID_NULL, GUID_NULL, kLxFakeCompression)});
  Preset(CLSID_LxFakeFilterB, {InputPin(u"In"), OutputPin(u"Out")});
  struct SCase {
    REFCLSID clsid;
    int quality;  // -1: the default
    double passed;
  };
  const SCase table[] = {
      {CLSID_LxFakeFilterA, -1, 0.5},
      {CLSID_LxFakeFilterA, 75, 0.75},
      {CLSID_LxFakeFilterA, 0, 0.0},
      {CLSID_LxFakeFilterA, 100, 1.0},
      {CLSID_LxFakeFilterA, 200, 1.0},  // never past the interface's range
      {CLSID_LxFakeFilterB, 75, -1},    // no IAMVideoCompression: nothing passed, still created
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.quality);
    TWrapper<CVideoEncoderFilter> encoder(&mGraph, "Tested", c.clsid);
    // The quality goes in before Create, and the fake is read right after Create with no further
    // call, so creation itself must pass it on. Skipping the call for -1 keeps the default apart
    // from an explicit 0; the cast would also turn -1 into 255.
    if (c.quality >= 0) encoder.SetQuality(static_cast<unsigned char>(c.quality));
    ASSERT_TRUE(encoder.Create());
    // The table uses -1 for "nothing passed", so the start value is a different one: a GetQuality
    // that wrote nothing would leave -2 and match no row.
    double quality = -2;
    // Pins count from 0 in the order of the preset, so 1 is "Out".
    Fake(encoder)->GetQuality(1, &quality);
    EXPECT_DOUBLE_EQ(quality, c.passed);
    BOOL cleared = FALSE;
    Fake(encoder)->GetSyncSourceCleared(&cleared);
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(encoder.IsDv());
    EXPECT_EQ(encoder.GetFrameRate(), 30.0);
  }
  // No filter class has the null id, so this Create has nothing to make and must report failure.
  TWrapper<CVideoEncoderFilter> missing(&mGraph, "Tested", GUID_NULL);
  EXPECT_FALSE(missing.Create());
}

TEST_F(FamilyTest, EncoderDialogsAndStateGoThroughTheCodecsDialogInterface) {
  // Here the extra part belongs to the filter as a whole, unlike the compression interface, which
  // is given to a pin.
  Preset(CLSID_LxFakeFilterA, {InputPin(u"In"), OutputPin(u"Out")}, kLxFakeDialogs);
  TWrapper<CVideoEncoderFilter> encoder(&mGraph, "Tested", CLSID_LxFakeFilterA);
  CHandle state;
  // Before Create there is no filter to ask, and the wrapper must answer false.
  EXPECT_FALSE(encoder.HasAboutDialog());
  EXPECT_FALSE(encoder.GetData(&state));
  ASSERT_TRUE(encoder.Create());
  // The first answer is for the about dialog, the second for the settings dialog. S_FALSE is a
  // success code, so HasSettingDialog has to compare with S_OK; a SUCCEEDED test would wrongly
  // report a dialog.
  Fake(encoder)->SetDialogAnswers(S_OK, S_FALSE);
  EXPECT_TRUE(encoder.HasAboutDialog());
  EXPECT_FALSE(encoder.HasSettingDialog());

  // A made-up handle, used only to compare with what the fake recorded.
  const HWND parent = reinterpret_cast<HWND>(0x1234);
  int dialog = 0;
  HWND shownOver = nullptr;
  // The prompt goes through although HasSettingDialog has just said no: it does not depend on that
  // answer.
  EXPECT_TRUE(encoder.PromptSettingDialog(parent));
  Fake(encoder)->GetLastDialog(&dialog, &shownOver);
  EXPECT_EQ(dialog, VfwCompressDialog_Config);
  EXPECT_EQ(shownOver, parent);
  EXPECT_TRUE(encoder.PromptAboutDialog(parent));
  Fake(encoder)->GetLastDialog(&dialog, &shownOver);
  EXPECT_EQ(dialog, VfwCompressDialog_About);

  ASSERT_TRUE(encoder.GetData(&state));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.GetBuffer())), "fake codec state");
  CHandle changed;
  const unsigned char bytes[] = "user's settings";
  // sizeof counts the closing zero, so 16 bytes are stored for 15 characters, and the buffer can
  // be read back as a C string below.
  changed.Append(bytes, sizeof bytes);
  EXPECT_TRUE(encoder.SetData(&changed));
  // The handle still holds the first state; the size check shows that GetData replaces the
  // contents and does not append to them.
  ASSERT_TRUE(encoder.GetData(&state));
  EXPECT_EQ(state.GetSize(), sizeof bytes);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.GetBuffer())), "user's settings");

  // Without the dialog interface the encoder is still created, but each call that needs it fails
  // and the caller's handle stays empty.
  Preset(CLSID_LxFakeFilterB, {InputPin(u"In"), OutputPin(u"Out")});
  TWrapper<CVideoEncoderFilter> plain(&mGraph, "Tested", CLSID_LxFakeFilterB);
  ASSERT_TRUE(plain.Create());
  CHandle untouched;
  EXPECT_FALSE(plain.GetData(&untouched));
  EXPECT_EQ(untouched.GetSize(), 0u);
  EXPECT_FALSE(plain.SetData(&changed));
  EXPECT_FALSE(plain.PromptAboutDialog(nullptr));
}

TEST_F(FamilyTest, TeesFindTheirBranchesAndTheCapturePinsStreamControl) {
  // Builds a tee of one input and two outputs; the extra parts go to the first output only.
  const auto tee = [](const WCHAR* first, DWORD firstParts, const WCHAR* second) {
    return std::vector<SLxFakePin>{InputPin(u"Input"), OutputPin(first, GUID_NULL, GUID_NULL, firstParts), OutputPin(second)};
  };
  Preset(CLSID_LxFakeFilterA, tee(u"Capture", kLxFakeStreamControl, u"Preview"));
  Preset(CLSID_LxFakeFilterB, tee(u"Capture", 0, u"Preview"));
  Preset(CLSID_LxFakeFilterC, tee(u"Output1", 0, u"Output2"));

  TWrapper<CSmartTeeFilter> smart(&mGraph, "Tested", CLSID_LxFakeFilterA);
  ASSERT_TRUE(smart.Create());
  EXPECT_NE(smart.GetStreamControl(), nullptr);
  EXPECT_EQ(Resolved(smart.GetPreviewPin()), "Preview");
  EXPECT_EQ(Resolved(smart.GetCapturePin()), "Capture");
  smart.Release();
  // Release must drop the stream control along with the filter it came from.
  EXPECT_EQ(smart.GetStreamControl(), nullptr);

  // A capture pin without stream control makes the Smart Tee useless.
  TWrapper<CSmartTeeFilter> smartWithout(&mGraph, "Tested", CLSID_LxFakeFilterB);
  EXPECT_FALSE(smartWithout.Create());
  // The failed Create must also leave no half-made filter in the wrapper.
  EXPECT_EQ(smartWithout.GetFilter(), nullptr);

  TWrapper<CInfinitePinTeeFilter> infinite(&mGraph, "Tested", CLSID_LxFakeFilterC);
  ASSERT_TRUE(infinite.Create());
  EXPECT_EQ(infinite.GetStreamControl(), nullptr);
  // The first output is the preview here and the second the capture, the reverse of the Smart
  // Tee's preset above. Missing stream control is no failure for this tee.
  EXPECT_EQ(Resolved(infinite.GetPreviewPin()), "Output1");
  EXPECT_EQ(Resolved(infinite.GetCapturePin()), "Output2");
  EXPECT_EQ(infinite.GetPreviewPin()->GetName(), "Output1");
}

TEST_F(FamilyTest, TeesThatAreNotInstalledBlameTheMediaPlatform) {
  // The prompts are switched on because the test reads their texts.
  const StSwitch<bool> prompting(CDirectShowFilter::sPromptError, true);
  // The plain classes take no class id, so Create uses the tees' own ids; the test relies on
  // neither being registered.
  CSmartTeeFilter smart(&mGraph, "Smart Tee");
  CInfinitePinTeeFilter infinite(&mGraph, "Infinite Tee");
  EXPECT_FALSE(smart.Create());
  EXPECT_FALSE(infinite.Create());
  ASSERT_EQ(mPrompter.prompts.size(), 2u);
  EXPECT_EQ(mPrompter.prompts[0].action, "Install DX");
  // rfind from position 0 can match only at the start, so this checks the beginning of the text
  // and leaves the rest open.
  EXPECT_EQ(mPrompter.prompts[1].text.rfind("Failed to create Infinite Tee component.\nThis is a standard", 0), 0u);
}

}  // namespace
