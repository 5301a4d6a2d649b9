// The filter mapper writes registrations; the device enumerator lists them as monikers.
#include <gtest/gtest.h>

#include <tuple>

#include "FakeFilter.h"
#include "com/BuiltInClass.h"
#include "com/PropertyBag.h"
#include "com/Runtime.h"
#include "comtestsupport/GuidPrinter.h"
#include "dshow/Devices.h"
#include "dshow/FilterMapper.h"
#include "dshow/UFilterRegistration.h"
#include "testsupport/TestFolders.h"
#include "win32/CodePage.h"
#include "win32/Error.h"
#include "win32/Registry.h"

namespace {

constexpr CLSID kCodec = MakeGuid("{3B0C7E14-8A2D-4F6B-B1C9-0D5E7A3F2C01}");
// Layout version 1 with no pins: these tests look at names, properties and binding, so the pin
// records don't matter.
const REGFILTER2 kNoPins = {1, MERIT_DO_NOT_USE, 0, nullptr};

// The mapper and the enumerator are separate objects made by class id. What one writes reaches the
// other only through the registry of mEnvironment, so the tests register with mMapper and then
// look through mDevices.
class SystemDeviceEnumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                               mMapper.ReceiveVoid()),
              S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                               mDevices.ReceiveVoid()),
              S_OK);
  }

  // Lists a category that must have at least one instance: an empty one answers S_FALSE, which
  // fails the expectation here and gives an empty vector. Callers that index the result rely on an
  // entry being there.
  std::vector<TComPtr<IMoniker>> Monikers(REFCLSID category) {
    std::vector<TComPtr<IMoniker>> monikers;
    TComPtr<IEnumMoniker> enumerator;
    EXPECT_EQ(mDevices->CreateClassEnumerator(category, enumerator.Receive(), 0), S_OK);
    if (!enumerator) return monikers;
    // One variable receives each moniker in turn; the copy pushed into the vector keeps its own
    // reference.
    TComPtr<IMoniker> moniker;
    while (enumerator->Next(1, moniker.Receive(), nullptr) == S_OK) monikers.push_back(moniker);
    return monikers;
  }

  static std::u16string DisplayName(IMoniker* moniker) {
    // Null beforehand, so a failed call gives an empty text, and CoTaskMemFree accepts null. The
    // caller owns the returned string, which is why it is copied before it is freed.
    LPOLESTR name = nullptr;
    EXPECT_EQ(moniker->GetDisplayName(nullptr, nullptr, &name), S_OK);
    std::u16string text = name ? name : u"";
    CoTaskMemFree(name);
    return text;
  }

  // Null when the binding fails, so a caller that goes on to use the bag depends on that
  // expectation.
  static TComPtr<IPropertyBag> Bag(IMoniker* moniker) {
    TComPtr<IPropertyBag> bag;
    EXPECT_EQ(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.ReceiveVoid()), S_OK);
    return bag;
  }

  // The value read as the variant type asked for (VT_EMPTY: its own); the result and the text.
  static HRESULT ReadText(IPropertyBag* bag, LPCOLESTR name, VARTYPE asked, std::u16string& text) {
    VARIANT value;
    VariantInit(&value);
    // Read takes vt on entry as the type wanted, so it is set after VariantInit, which resets it
    // to VT_EMPTY.
    value.vt = asked;
    const HRESULT result = bag->Read(name, &value, nullptr);
    // Text comes only from a string variant; a number or a failed read of another type leaves it
    // empty. It is copied before VariantClear frees the string.
    text = value.vt == VT_BSTR ? value.bstrVal : u"";
    VariantClear(&value);
    return result;
  }

  TestEnvironment mEnvironment;
  TComPtr<IFilterMapper2> mMapper;
  TComPtr<ICreateDevEnum> mDevices;
};

TEST_F(SystemDeviceEnumTest, AnEmptyCategoryHasNoEnumerator) {
  // A pointer that is not null beforehand, so that the null afterwards proves the call cleared it
  // and did not just leave it alone.
  IEnumMoniker* enumerator = reinterpret_cast<IEnumMoniker*>(0x1);
  EXPECT_EQ(mDevices->CreateClassEnumerator(CLSID_AudioInputDeviceCategory, &enumerator, 0), S_FALSE);
  EXPECT_EQ(enumerator, nullptr);
  // Adds and removes one instance, so that a category emptied again is checked as well as one
  // never used. Both must answer S_FALSE, without an enumerator.
  ASSERT_EQ(mMapper->RegisterFilter(kCodec, u"Codec", nullptr, &CLSID_VideoCompressorCategory, u"XVID", &kNoPins), S_OK);
  ASSERT_EQ(mMapper->UnregisterFilter(&CLSID_VideoCompressorCategory, u"XVID", kCodec), S_OK);
  EXPECT_EQ(mDevices->CreateClassEnumerator(CLSID_VideoCompressorCategory, &enumerator, 0), S_FALSE)
      << "its last instance was removed";
}

TEST_F(SystemDeviceEnumTest, RegisteredInstancesAreListedWithTheirNamesAndProperties) {
  // "85MPEG Layer-3" is registered before "1PCM" but listed after it, so the test would notice an
  // enumerator that kept the order of registration.
  ASSERT_EQ(mMapper->RegisterFilter(kCodec, u"MPEG Layer-3", nullptr, &CLSID_AudioCompressorCategory,
                                    u"85MPEG Layer-3", &kNoPins),
            S_OK);
  TComPtr<IMoniker> returned;
  ASSERT_EQ(mMapper->RegisterFilter(kCodec, u"PCM", returned.Receive(), &CLSID_AudioCompressorCategory, u"1PCM",
                                    &kNoPins),
            S_OK);
  ASSERT_TRUE(returned) << "the registration's own moniker";
  const std::u16string category = Utf8ToWide(GuidToString(CLSID_AudioCompressorCategory).c_str());
  // The display name is a prefix, the category's id in braces, a backslash and the instance name.
  // The friendly name "PCM" has no part in it.
  EXPECT_EQ(DisplayName(returned.Get()), u"@device:cm:" + category + u"\\1PCM");

  const std::vector<TComPtr<IMoniker>> monikers = Monikers(CLSID_AudioCompressorCategory);
  ASSERT_EQ(monikers.size(), 2u);
  EXPECT_EQ(DisplayName(monikers[0].Get()), u"@device:cm:" + category + u"\\1PCM") << "in the registry's order";
  EXPECT_EQ(DisplayName(monikers[1].Get()), u"@device:cm:" + category + u"\\85MPEG Layer-3");

  const TComPtr<IPropertyBag> bag = Bag(monikers[1].Get());
  std::u16string text;
  // VT_EMPTY asks for no conversion; FriendlyName is a string value and comes back as a BSTR.
  EXPECT_EQ(ReadText(bag.Get(), u"FriendlyName", VT_EMPTY, text), S_OK);
  EXPECT_EQ(text, u"MPEG Layer-3");
  // The class id is kept as text, in the same form GuidToString writes.
  EXPECT_EQ(ReadText(bag.Get(), u"CLSID", VT_BSTR, text), S_OK);
  EXPECT_EQ(text, Utf8ToWide(GuidToString(kCodec).c_str()));
  // Three failures to tell apart: a value that won't convert to the type asked and one that no
  // variant can carry both answer E_FAIL, while a name that isn't there answers the registry's own
  // error as an HRESULT.
  EXPECT_EQ(ReadText(bag.Get(), u"FriendlyName", VT_I4, text), E_FAIL) << "not a number";
  EXPECT_EQ(ReadText(bag.Get(), u"FilterData", VT_EMPTY, text), E_FAIL) << "no variant holds it";
  EXPECT_EQ(ReadText(bag.Get(), u"Missing", VT_EMPTY, text), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(SystemDeviceEnumTest, CompressorsAreCompressionManagerDevicesAndOtherFiltersSoftware) {
  // A category that is neither of the two compressor ones, to show that "sw" is the general case
  // and "cm" the exception.
  const CLSID kOtherCategory = MakeGuid("{0A4252A0-7E70-11D0-A5D6-28DB04C10000}");
  const std::vector<std::tuple<CLSID, LPCOLESTR, std::u16string>> cases = {
      {CLSID_VideoCompressorCategory, u"XVID", u"@device:cm:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\XVID"},
      {CLSID_AudioCompressorCategory, u"85MPEG Layer-3",
       u"@device:cm:{33D9A761-90C8-11D0-BD43-00A0C911CE86}\\85MPEG Layer-3"},
      {CLSID_LegacyAmFilterCategory, u"Splitter", u"@device:sw:{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Splitter"},
      {kOtherCategory, u"Other", u"@device:sw:{0A4252A0-7E70-11D0-A5D6-28DB04C10000}\\Other"},
  };
  // The registrations of earlier cases stay in the environment, but each case has its own
  // category, so a listing of one holds exactly one moniker.
  for (const auto& [category, instance, displayName] : cases) {
    TComPtr<IMoniker> moniker;
    ASSERT_EQ(mMapper->RegisterFilter(kCodec, u"Codec", moniker.Receive(), &category, instance, &kNoPins), S_OK);
    EXPECT_EQ(DisplayName(moniker.Get()), displayName);
    const std::vector<TComPtr<IMoniker>> listed = Monikers(category);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(DisplayName(listed[0].Get()), displayName) << "the enumerator's moniker names it alike";
  }
}

TEST_F(SystemDeviceEnumTest, NumbersReadAsIntegers) {
  ASSERT_EQ(mMapper->RegisterFilter(kCodec, u"Codec", nullptr, &CLSID_VideoCompressorCategory, u"MJPG", &kNoPins), S_OK);
  HKEY key = nullptr;
  // The value is written straight into the instance's key, since RegisterFilter has no parameter
  // for further properties. InstanceKey gives the path below HKEY_CLASSES_ROOT, and the key must
  // exist already, as RegOpenKeyExA doesn't create it.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, UFilterRegistration::InstanceKey(CLSID_VideoCompressorCategory, "MJPG").c_str(),
                          0, KEY_WRITE, &key),
            ERROR_SUCCESS);
  const DWORD block = 16;
  RegSetValueExA(key, "Block", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&block), sizeof block);
  RegCloseKey(key);
  VARIANT value;
  // Leaves vt at VT_EMPTY, so the bag picks the type itself: the REG_DWORD 16 comes back as VT_I4
  // with lVal 16. An integer variant owns nothing, so no VariantClear follows.
  VariantInit(&value);
  ASSERT_EQ(Bag(Monikers(CLSID_VideoCompressorCategory)[0].Get())->Read(u"Block", &value, nullptr), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 16);
}

TEST_F(SystemDeviceEnumTest, BindingMakesTheRegisteredClass) {
  // Stands in for an installed codec: the class id kCodec is served by this function instead of a
  // module. Adopt takes over the new object's first reference and QueryInterface adds the
  // caller's, so the filter outlives the function only when the interface was found.
  const StBuiltInClass codec(kCodec, [](IUnknown*, REFIID iid, void** object) {
    auto filter = TComPtr<CFakeFilter>::Adopt(new CFakeFilter("codec", nullptr));
    return filter->QueryInterface(iid, object);
  });
  TComPtr<IMoniker> moniker;
  ASSERT_EQ(mMapper->RegisterFilter(kCodec, u"Codec", moniker.Receive(), &CLSID_VideoCompressorCategory, u"XVID",
                                    &kNoPins),
            S_OK);
  TComPtr<IBaseFilter> filter;
  EXPECT_EQ(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.ReceiveVoid()), S_OK);
  EXPECT_TRUE(filter);
  // Storage here means the property bag, so a filter interface is refused even though BindToObject
  // has just given it.
  EXPECT_EQ(moniker->BindToStorage(nullptr, nullptr, IID_IBaseFilter, filter.ReceiveVoid()), E_NOINTERFACE);

  ASSERT_EQ(mMapper->UnregisterFilter(&CLSID_VideoCompressorCategory, u"XVID", kCodec), S_OK);
  // The moniker was made before the removal and the class itself is still provided by codec, so
  // the failure shows that the moniker looks its registration up when it binds, not when it is
  // made.
  EXPECT_EQ(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.ReceiveVoid()), REGDB_E_CLASSNOTREG)
      << "the registration is gone";
  // A failed binding leaves null in the pointer, not the filter of an earlier success.
  EXPECT_FALSE(filter);
}

}  // namespace
