// The profile manager: the runtime found by its Windows name, the system profile lists of the
// four versions, and profile text in and out.
#include <gtest/gtest.h>

#include <map>
#include "dshow/Formats.h"
#include <set>

#include "WmTestSupport.h"
#include "testsupport/TestFolders.h"
#include "win32/Module.h"

namespace {

constexpr WMT_VERSION kVersions[] = {WMT_VER_4_0, WMT_VER_7_0, WMT_VER_8_0, WMT_VER_9_0};

TEST(WmRuntime, IsFoundByItsWindowsNameBesideTheProgramOnly) {
  {
    // The variable holds only for this block, so the second lookup below starts from a different
    // folder.
    ScopedEnvironment app("LX_APP_DIR", LX_WMFORMAT_FOLDER);
    HMODULE module = LoadLibraryA("wmvcore.dll");
    ASSERT_NE(module, nullptr);
    // The detour through void (*)() keeps GCC from warning about a cast between unrelated function
    // types.
    auto create = reinterpret_cast<PFN_WMCreateProfileManager>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "WMCreateProfileManager")));
    ASSERT_NE(create, nullptr);
    TRef<IWMProfileManager> manager;
    ASSERT_EQ(create(&manager), S_OK);
    DWORD count = 0;
    EXPECT_EQ(manager->GetSystemProfileCount(&count), S_OK);
    EXPECT_GT(count, 0u);
  }
  TempFolder empty;
  // The same name must now fail: with an empty folder set, no other place may supply the library.
  ScopedEnvironment app("LX_APP_DIR", empty.Path().c_str());
  EXPECT_EQ(LoadLibraryA("wmvcore.dll"), nullptr);
}

// Holds the manager through its second interface, since choosing the system profile version is not
// part of the first one.
class WmProfileManager : public testing::Test {
 protected:
  void SetUp() override {
    TRef<IWMProfileManager> manager;
    ASSERT_EQ(WMCreateProfileManager(&manager), S_OK);
    ASSERT_EQ(manager->QueryInterface(IID_IWMProfileManager2, reinterpret_cast<void**>(&mManager)), S_OK);
  }

  // Every system profile of a version, loaded.
  std::vector<IWMProfile*> LoadAll(WMT_VERSION version) {
    // The chosen version stays set on the manager after the call. Failures are recorded with
    // EXPECT because the ASSERT macros work only in functions that return void.
    EXPECT_EQ(mManager->SetSystemProfileVersion(version), S_OK);
    DWORD count = 0;
    EXPECT_EQ(mManager->GetSystemProfileCount(&count), S_OK);
    // Each raw pointer carries one reference, which the caller has to release.
    std::vector<IWMProfile*> profiles;
    for (DWORD i = 0; i < count; ++i) {
      IWMProfile* profile = nullptr;
      EXPECT_EQ(mManager->LoadSystemProfile(i, &profile), S_OK);
      // A profile that failed to load is left out, so callers can use the pointers without a null
      // check.
      if (profile) profiles.push_back(profile);
    }
    return profiles;
  }

  TRef<IWMProfileManager2> mManager;
};

// The bitrate is the sum over all streams; size and codec come from the last video stream and stay
// 0 when there is none.
struct SStreamFacts {
  bool audio = false;
  bool video = false;
  DWORD bitrate = 0;
  LONG width = 0;
  LONG height = 0;
  DWORD videoFourCC = 0;
};

SStreamFacts FactsOf(IWMProfile* profile) {
  SStreamFacts facts;
  DWORD count = 0;
  profile->GetStreamCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    TRef<IWMStreamConfig> config;
    profile->GetStream(i, &config);
    GUID type{};
    DWORD bitrate = 0;
    config->GetStreamType(&type);
    config->GetBitrate(&bitrate);
    facts.bitrate += bitrate;
    if (type == MEDIATYPE_Audio) facts.audio = true;
    if (type != MEDIATYPE_Video) continue;
    facts.video = true;
    TRef<IWMMediaProps> props;
    config->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props));
    DWORD size = 0;
    // With a null buffer the call only reports the size; the second call fills a buffer of that
    // size. The figures are copied into the facts while the buffer is still alive.
    props->GetMediaType(nullptr, &size);
    std::vector<BYTE> buffer(size);
    auto* mediaType = reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data());
    props->GetMediaType(mediaType, &size);
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(mediaType->pbFormat);
    facts.width = info->bmiHeader.biWidth;
    facts.height = info->bmiHeader.biHeight;
    facts.videoFourCC = info->bmiHeader.biCompression;
  }
  return facts;
}

TEST_F(WmProfileManager, EachVersionListsAudioVideoAndBothFromModemToBroadband) {
  const std::map<WMT_VERSION, DWORD> kVideoCodec = {{WMT_VER_4_0, FourCC("WMV1")},
                                                   {WMT_VER_7_0, FourCC("WMV1")},
                                                   {WMT_VER_8_0, FourCC("WMV2")},
                                                   {WMT_VER_9_0, FourCC("WMV3")}};
  // Declared outside the version loop, so a name may not recur in another version either. "Version
  // 7: ..." and "Version 8: ..." keep the same use apart.
  std::set<std::string> names;
  for (WMT_VERSION version : kVersions) {
    bool audioOnly = false, videoOnly = false, both = false;
    // The extremes start at the wrong ends, so the first profile replaces them.
    DWORD lowest = ~0u, highest = 0;
    LONG smallest = 1 << 20, largest = 0;
    for (IWMProfile* profile : LoadAll(version)) {
      WMT_VERSION read{};
      EXPECT_EQ(profile->GetVersion(&read), S_OK);
      EXPECT_EQ(read, version);
      const std::string name = ReadText<DWORD>([&](WCHAR* t, DWORD* n) { return profile->GetName(t, n); });
      EXPECT_TRUE(names.insert(name).second) << "name repeated: " << name;
      const SStreamFacts facts = FactsOf(profile);
      audioOnly |= facts.audio && !facts.video;
      videoOnly |= facts.video && !facts.audio;
      both |= facts.audio && facts.video;
      lowest = std::min(lowest, facts.bitrate);
      highest = std::max(highest, facts.bitrate);
      // Audio-only profiles have width 0 and no codec; without this test they would pull the
      // smallest width down to 0 and fail the codec check.
      if (facts.video) {
        smallest = std::min(smallest, facts.width);
        largest = std::max(largest, facts.width);
        EXPECT_EQ(facts.videoFourCC, kVideoCodec.at(version)) << name;
      }
      // The name says the bitrate the streams add up to.
      const std::string kbps = "(" + std::to_string((facts.bitrate + 500) / 1000) + " Kbps)";
      EXPECT_NE(name.find(kbps), std::string::npos) << name << " vs " << kbps;
      // Gives back the reference that LoadAll handed over.
      profile->Release();
    }
    EXPECT_TRUE(audioOnly && videoOnly && both) << std::hex << version;
    // The limits are looser than the tables: the lowest total is 22,000, the highest is 768,000
    // for versions 4 and 7 and 5,000,000 for the newer two.
    EXPECT_LE(lowest, 28800u);
    EXPECT_GE(highest, 256000u);
    EXPECT_EQ(smallest, 160);
    EXPECT_GE(largest, 640);
  }
}

TEST_F(WmProfileManager, TheSystemVersionIsOneOfTheFour) {
  WMT_VERSION version{};
  ASSERT_EQ(mManager->SetSystemProfileVersion(WMT_VER_7_0), S_OK);
  // A refused version must leave the earlier choice in place, which the next two lines check.
  EXPECT_EQ(mManager->SetSystemProfileVersion(static_cast<WMT_VERSION>(0x50000)), E_INVALIDARG);
  EXPECT_EQ(mManager->GetSystemProfileVersion(&version), S_OK);
  EXPECT_EQ(version, WMT_VER_7_0);
  DWORD count = 0;
  mManager->GetSystemProfileCount(&count);
  TRef<IWMProfile> past;
  // Indexes run from 0 to count - 1, so count itself is the first one out of range.
  EXPECT_EQ(mManager->LoadSystemProfile(count, &past), E_INVALIDARG);
  EXPECT_FALSE(past);
}

TEST_F(WmProfileManager, SavedTextFollowsTheLengthProtocolAndLoadsBackEqual) {
  TRef<IWMProfile> profile;
  ASSERT_EQ(mManager->LoadSystemProfile(0, &profile), S_OK);
  DWORD length = 0;
  ASSERT_EQ(mManager->SaveProfile(profile.get(), nullptr, &length), S_OK);
  // Four marked units beyond the reported length reveal a write past the end.
  std::u16string text(length + 4, u'#');
  // One unit short is the tightest case: the text would fit, its terminating zero would not.
  DWORD shortLength = length - 1;
  EXPECT_EQ(mManager->SaveProfile(profile.get(), text.data(), &shortLength), ASF_E_BUFFERTOOSMALL);
  EXPECT_EQ(shortLength, length);
  // A call refused for lack of room must not have written part of the text.
  EXPECT_EQ(text[0], u'#');
  ASSERT_EQ(mManager->SaveProfile(profile.get(), text.data(), &length), S_OK);
  // The length includes the zero, so the zero sits at length - 1 and the first untouched mark at
  // length.
  EXPECT_EQ(text[length - 1], u'\0');
  EXPECT_EQ(text[length], u'#');

  TRef<IWMProfile> loaded;
  ASSERT_EQ(mManager->LoadProfileByData(text.c_str(), &loaded), S_OK);
  // Profiles are compared through their saved text, as the interfaces offer no comparison.
  EXPECT_EQ(SavedText(mManager.get(), loaded.get()), SavedText(mManager.get(), profile.get()));
}

TEST_F(WmProfileManager, TextThatIsNoProfileIsRefused) {
  TRef<IWMProfile> profile;
  // The root element is never closed, so this is not well-formed XML although its version is a
  // valid number.
  EXPECT_EQ(mManager->LoadProfileByData(u"<profile version=\"589824\">", &profile), E_INVALIDARG);
  EXPECT_FALSE(profile);
  // A missing text is told apart from a bad one by its own error code.
  EXPECT_EQ(mManager->LoadProfileByData(nullptr, &profile), E_POINTER);
}

// A profile some other runtime made: this one cannot save it.
struct CForeignProfile : IUnknown {
  // Turning down every interface leaves the manager no way to recognise the object as one of its
  // own.
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are fixed because the object lives on the test's stack and must not delete itself.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
};

TEST_F(WmProfileManager, AForeignProfileIsNotSaved) {
  CForeignProfile foreign;
  DWORD length = 0;
  // Only the three IUnknown methods exist behind this pointer, so the manager must refuse the
  // object before it calls any method of IWMProfile.
  EXPECT_EQ(mManager->SaveProfile(reinterpret_cast<IWMProfile*>(&foreign), nullptr, &length), E_INVALIDARG);
  EXPECT_EQ(mManager->SaveProfile(nullptr, nullptr, &length), E_INVALIDARG);
}

}  // namespace
