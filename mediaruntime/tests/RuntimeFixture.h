#pragma once
// The wrappers' test bench: a temporary registry with the fake filter module and the test filter
// module registered by lx-regsvr, a prompter that records what the user would have been asked,
// and wrappers whose creation fields the tests set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Runtime.h"
#include "comtestsupport/GuidPrinter.h"
#include "comtestsupport/Regsvr.h"
#include "dshow/FilterMapper.h"
#include "lxfakefilters/FakeFilters.h"
#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/CFilterPin.h"
#include "mediaruntime/TComRef.h"
#include "mediaruntime/UMediaPrompts.h"
#include "testsupport/StSwitch.h"
#include "testsupport/TestFolders.h"

// What the user was asked, in order; PromptError answers `choose`.
class CRecordingPrompter final : public CMediaPrompter {
 public:
  struct SPrompt {
    std::string text;
    std::string action;  // "" for OK only
  };

  CRecordingPrompter() : mPrevious(UMediaPrompts::SetPrompter(this)) {}
  ~CRecordingPrompter() override { UMediaPrompts::SetPrompter(mPrevious); }

  bool PromptError(const char* text, const char* action) override {
    prompts.push_back({text, action ? action : ""});
    return choose;
  }
  void ShowMessage(const char* text) override { messages.emplace_back(text); }

  std::vector<SPrompt> prompts;
  std::vector<std::string> messages;
  bool choose = false;

 private:
  CMediaPrompter* mPrevious;
};

// A wrapper whose creation fields the test sets.
class CTestFilter : public CDirectShowFilter {
 public:
  CTestFilter(CDirectShowGraph* graph, const char* name, REFCLSID classId = GUID_NULL) : CDirectShowFilter(graph, name) {
    mClassId = classId;
  }
  CTestFilter& Alternative(REFCLSID classId) {
    mAlternativeClassId = classId;
    return *this;
  }
  CTestFilter& Dmo(REFCLSID dmo, REFGUID category) {
    mUseDmo = true;
    mClassId = dmo;
    mDmoCategory = category;
    return *this;
  }
  CTestFilter& Compressor(bool video, const char* text1, const char* text2 = "") {
    (video ? mUseVcm : mUseAcm) = true;
    mMatchText1 = text1;
    mMatchText2 = text2;
    return *this;
  }
  CTestFilter& Prompts(bool reinstall, bool directX) {
    mPromptReinstall = reinstall;
    mPromptDirectX = directX;
    return *this;
  }
};

// A family base standing for the concrete wrapper of a class.
template <typename Base>
class TWrapper : public Base {
 public:
  TWrapper(CDirectShowGraph* graph, const char* name, REFCLSID clsid) : Base(graph, name) { this->mClassId = clsid; }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Regsvr(LX_FAKE_FILTERS), 0);
    ASSERT_EQ(Regsvr(LX_TEST_FILTERS), 0);
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_LxFakeControl, nullptr, CLSCTX_INPROC_SERVER, IID_ILxFakeControl,
                                           mControl.ReceiveVoid())));
    mControl->ClearPresets();
  }

  int Regsvr(const char* module) { return RunRegsvr(LX_REGSVR, {module}, mEnvironment.Config().File("regsvr.log")); }

  void Preset(REFCLSID clsid, std::vector<SLxFakePin> pins, DWORD parts = 0) {
    mControl->SetPreset(clsid, static_cast<LONG>(pins.size()), pins.data(), parts);
  }
  // Lists the class in a device category under the friendly name, with the display name
  // "@device:<cm for the compressors, else sw>:{category}\<instance>".
  static void RegisterDevice(REFCLSID category, const WCHAR* friendlyName, const WCHAR* instance, REFCLSID clsid) {
    TComRef<IFilterMapper2> mapper;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                           mapper.ReceiveVoid())));
    const REGFILTER2 record{1, MERIT_DO_NOT_USE, 0, nullptr};
    ASSERT_EQ(mapper->RegisterFilter(clsid, friendlyName, nullptr, &category, instance, &record), S_OK);
  }
  LONG Created(REFCLSID clsid) {
    LONG created = -1;
    mControl->GetCreated(clsid, &created);
    return created;
  }
  static TComRef<ILxFakeFilter> Fake(const CDirectShowFilter& filter) {
    return QueryRef<ILxFakeFilter>(filter.GetFilter(), IID_ILxFakeFilter);
  }
  // The fake's call log of a pin (-1: the filter).
  static std::string CallLog(const CDirectShowFilter& filter, LONG pin = -1) {
    char text[2048] = "";
    if (TComRef<ILxFakeFilter> fake = Fake(filter)) fake->GetCallLog(pin, text, sizeof text);
    return text;
  }
  // What a failed Create shows with prompts on: "none", "DirectX" (the platform's download),
  // "reinstall", the action of another box, or "created" when it did not fail.
  std::string PromptOf(CDirectShowFilter& wrapper) {
    mPrompter.prompts.clear();
    const bool created = [&] {
      const StSwitch<bool> prompting(CDirectShowFilter::sPromptError, true);
      return wrapper.Create();
    }();
    if (created) return "created";
    if (mPrompter.prompts.empty()) return "none";
    const CRecordingPrompter::SPrompt& prompt = mPrompter.prompts[0];
    if (prompt.action == "Install DX") return "DirectX";
    if (!prompt.action.empty()) return prompt.action;
    return prompt.text.find("reinstall") != std::string::npos ? "reinstall" : prompt.text;
  }
  // Filters in the graph.
  static int FilterCount(CDirectShowGraph& graph) {
    TComRef<IEnumFilters> filters;
    if (!graph.GetGraph() || FAILED(graph.GetGraph()->EnumFilters(filters.Receive()))) return -1;
    int count = 0;
    for (IBaseFilter* filter = nullptr; filters->Next(1, &filter, nullptr) == S_OK; ++count) filter->Release();
    return count;
  }
  static CLSID ClassOf(const CDirectShowFilter& filter) {
    CLSID clsid = GUID_NULL;
    if (filter.GetFilter()) filter.GetFilter()->GetClassID(&clsid);
    return clsid;
  }

  TestEnvironment mEnvironment;
  TComRef<ILxFakeControl> mControl;
  CRecordingPrompter mPrompter;
  // No creation prompts until a test asks for them; the catalogue turns them on for good.
  StSwitch<bool> mQuietPrompts{CDirectShowFilter::sPromptError, false};
};

// Makes the fake class in place of another class id (with StBuiltInClass).
template <const CLSID& Fake>
HRESULT MakeFake(IUnknown* outer, REFIID iid, void** object) {
  return CoCreateInstance(Fake, outer, CLSCTX_INPROC_SERVER, iid, object);
}

// Pins of the presets.
inline SLxFakePin InputPin(const WCHAR* name, GUID major = GUID_NULL, GUID sub = GUID_NULL, DWORD parts = 0) {
  return {name, nullptr, FALSE, parts, major, sub, major, sub, FALSE};
}
inline SLxFakePin OutputPin(const WCHAR* name, GUID major = GUID_NULL, GUID sub = GUID_NULL, DWORD parts = 0) {
  return {name, nullptr, TRUE, parts, major, sub, major, sub, FALSE};
}
