/*
 * Checks the entry points of a filter module: class factories, aggregation, the counts that keep a
 * module loaded, and registration. Most tests call the entry points linked into this binary, which
 * work on its own class table. Registration writes class keys to a temporary registry; filter
 * setup goes to Instance keys there or, if a filter mapper class is available, to the mapper. The
 * last test loads a separate module and follows it from registration through creation by COM to
 * removal.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "ModuleTable.h"
#include "TestFilters.h"
#include "com/BuiltInClass.h"
#include "com/InprocServer.h"
#include "com/Runtime.h"
#include "comtestsupport/GuidPrinter.h"
#include "testsupport/TestFolders.h"
#include "win32/Registry.h"

namespace {

// A failure code for the tests to inject. Getting exactly this one back shows that it was passed
// on and not replaced by a general error.
constexpr HRESULT kRefused = static_cast<HRESULT>(0x80070005u);
// Belongs to no row of the class table.
constexpr CLSID kForeignClass = MakeGuid("{3D0A7F4E-9B12-4C8A-A6E1-2F5B7C9D0E11}");

// Returns a reference that the caller must release. It uses EXPECT because a gtest ASSERT cannot
// be used in a function that returns a value, so on failure the caller gets null.
IClassFactory* Factory(REFCLSID clsid) {
  IClassFactory* factory = nullptr;
  EXPECT_EQ(DllGetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  return factory;
}

TEST(ModuleEntryTest, HandsOutFactoriesForTheClassesOfItsTable) {
  // Starts as a non-null dummy, so the null check below proves that the failed call cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(DllGetClassObject(kForeignClass, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  // The class is known, but the interface asked for here is the factory's own, and a factory is no
  // IBaseFilter.
  EXPECT_EQ(DllGetClassObject(CLSID_TestInvert, IID_IBaseFilter, &object), E_NOINTERFACE);

  IClassFactory* factory = Factory(CLSID_TestInvert);
  IBaseFilter* filter = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)), S_OK);
  CLSID clsid{};
  filter->GetClassID(&clsid);
  EXPECT_EQ(clsid, CLSID_TestInvert);
  filter->Release();
  IPropertyPage* page = nullptr;
  IClassFactory* pages = Factory(CLSID_TestPage);
  ASSERT_EQ(pages->CreateInstance(nullptr, IID_IPropertyPage, reinterpret_cast<void**>(&page)), S_OK);
  page->Release();
  // `filter` still holds the old pointer from above, so finding null afterwards shows that a
  // failed creation clears its output.
  EXPECT_EQ(pages->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)), E_NOINTERFACE);
  EXPECT_EQ(filter, nullptr);
  pages->Release();
  factory->Release();
}

// An object made for an aggregating outer gives that outer its own IUnknown only.
TEST(ModuleEntryTest, AggregationHandsOutTheInnerUnknownOnly) {
  IClassFactory* factory = Factory(CLSID_TestCounting);
  Held<CSinkFilter> outer(new CSinkFilter);
  IUnknown* inner = nullptr;
  // With an outer object COM allows a request for IUnknown alone. Another interface would delegate
  // its counting to the outer, and nobody would hold the inner object's own reference.
  EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IBaseFilter, reinterpret_cast<void**>(&inner)), E_NOINTERFACE);
  ASSERT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  IBaseFilter* filter = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)), S_OK);
  // The aggregated filter's interface delegates to the outer object.
  IUnknown* identity = nullptr;
  IUnknown* outerIdentity = nullptr;
  filter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  outer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&outerIdentity));
  // COM identity is decided by comparing IUnknown pointers: seen through its filter interface, the
  // inner object is the outer one.
  EXPECT_EQ(identity, outerIdentity);
  EXPECT_NE(identity, inner);
  identity->Release();
  outerIdentity->Release();
  // References taken through this interface count on the outer object. The inner object's own
  // reference is released after it, since that is what keeps the filter alive.
  filter->Release();
  inner->Release();
  factory->Release();
}

TEST(ModuleEntryTest, ACreationThatFailsHandsOutNothingAndKeepsNothingAlive) {
  // A creation function can fail in three ways: null alone, null with a code, or an object
  // together with a failure code. Null alone has to be reported as E_OUTOFMEMORY.
  struct Case {
    const char* name;
    LPFNNewCOMObject make;
    HRESULT result;
  };
  const Case cases[] = {
      {"no object, no reason", [](LPUNKNOWN, HRESULT*) -> CUnknown* { return nullptr; }, E_OUTOFMEMORY},
      {"no object, a reason",
       [](LPUNKNOWN, HRESULT* hr) -> CUnknown* {
         *hr = kRefused;
         return nullptr;
       },
       kRefused},
      {"an object with a failure",
       [](LPUNKNOWN, HRESULT* hr) -> CUnknown* {
         *hr = E_OUTOFMEMORY;
         // The factory has to destroy this filter itself, or the object count checked below would
         // stay one too high.
         return new CInvertFilter;
       },
       E_OUTOFMEMORY},
  };
  const LONG before = CBaseObject::ObjectsActive();
  for (const Case& c : cases) {
    const CFactoryTemplate row{u"Failing", &kForeignClass, c.make, nullptr, nullptr};
    auto* factory = new CClassFactory(&row);
    // Gives the test the one reference that Release drops below, which destroys the factory and
    // brings the count back to `before`.
    factory->AddRef();
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &object), c.result) << c.name;
    EXPECT_EQ(object, nullptr) << c.name;
    factory->Release();
    EXPECT_EQ(CBaseObject::ObjectsActive(), before) << c.name;
  }
}

TEST(ModuleEntryTest, TheModuleCanUnloadOnlyWithNoObjectFactoryOrLock) {
  // Relies on earlier tests in this process having released everything they made, as the count
  // covers the whole module.
  ASSERT_EQ(DllCanUnloadNow(), S_OK);
  IClassFactory* factory = Factory(CLSID_TestInvert);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  IUnknown* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  // The lock is taken through a factory that is released right after, so it has to be counted by
  // the module and not by that factory.
  factory->LockServer(TRUE);
  factory->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  object->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);  // still locked
  // A different factory undoes the lock. Only when this one is released too are objects, factories
  // and locks all at zero.
  factory = Factory(CLSID_TestInvert);
  factory->LockServer(FALSE);
  factory->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

// Registration into a temporary registry.
class RegistrationTest : public ::testing::Test {
 protected:
  static std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + GuidToString(clsid); }
  // The key in a category's Instance list where registration puts a filter's FriendlyName, CLSID
  // and FilterData.
  static std::string InstanceKey(REFCLSID clsid) {
    return "CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\" + GuidToString(clsid);
  }

  // Reads a value's raw bytes in two calls, the first for the size and the second for the data. A
  // missing key or value gives nullopt, which tests use to prove absence. An empty name reads the
  // key's default value, and `type`, if given, receives the registry type.
  static std::optional<std::string> Value(const std::string& key, const char* name, DWORD* type = nullptr) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
    DWORD size = 0;
    RegQueryValueExA(opened, name, nullptr, type, nullptr, &size);
    std::string bytes(size, '\0');
    const LONG error = RegQueryValueExA(opened, name, nullptr, type, reinterpret_cast<BYTE*>(bytes.data()), &size);
    RegCloseKey(opened);
    if (error != ERROR_SUCCESS) return std::nullopt;
    return bytes;
  }
  static std::optional<std::string> Text(const std::string& key, const char* name) {
    std::optional<std::string> bytes = Value(key, name);
    // Registry strings are stored with their terminator: "Both" comes back as 5 bytes. Cutting at
    // the first null makes it compare equal to plain text.
    if (bytes) bytes = std::string(bytes->c_str());
    return bytes;
  }

  // gtest builds a new fixture object for each test, so the keys of one test do not reach the
  // next.
  TestEnvironment mEnvironment;
};

// Reads the "FilterData" layout of docs/dshow.md.
class CFilterDataReader {
 public:
  explicit CFilterDataReader(std::string bytes) : mBytes(std::move(bytes)) {}
  // Assembles the value low byte first whatever the host's byte order: the bytes 01 02 00 00 give
  // 0x0201, or 513. at() throws when the data is too short.
  DWORD Get32() {
    DWORD value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<DWORD>(static_cast<BYTE>(mBytes.at(mAt++))) << (8 * i);
    return value;
  }
  GUID GetGuid() {
    GUID guid{};
    guid.Data1 = Get32();
    // Data2 and Data3 share one 32-bit read, with Data2 in the low half: 0x4E1177A0 gives 77A0 and
    // 4E11.
    const DWORD words = Get32();
    guid.Data2 = static_cast<WORD>(words & 0xFFFF);
    guid.Data3 = static_cast<WORD>(words >> 16);
    for (BYTE& byte : guid.Data4) byte = static_cast<BYTE>(mBytes.at(mAt++));
    return guid;
  }
  // Text is a 32-bit length followed by that many bytes, with no terminator. If the length runs
  // past the end, substr shortens the text but mAt still moves the full length, so AtEnd() turns
  // false.
  std::string GetText() {
    const DWORD length = Get32();
    std::string text = mBytes.substr(mAt, length);
    mAt += length;
    return text;
  }
  bool AtEnd() const { return mAt == mBytes.size(); }

 private:
  std::string mBytes;
  std::size_t mAt = 0;
};

TEST_F(RegistrationTest, WritesTheClassesAndTheFiltersSetupIntoTheRegistry) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  // The class table is linked into the test program, so the server path registered for its classes
  // is the executable itself.
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  struct Row {
    CLSID clsid;
    const char* name;
    bool filter;
  };
  const Row rows[] = {{CLSID_TestInvert, "Lustrex Test Invert", true},
                      {CLSID_TestCounting, "Lustrex Test Counting", true},
                      {CLSID_TestPage, "Lustrex Test Page", false}};
  for (const Row& row : rows) {
    EXPECT_EQ(Text(ClassKey(row.clsid), ""), row.name);
    EXPECT_EQ(Text(ClassKey(row.clsid) + "\\InprocServer32", ""), self);
    EXPECT_EQ(Text(ClassKey(row.clsid) + "\\InprocServer32", "ThreadingModel"), "Both");
    EXPECT_EQ(Text(InstanceKey(row.clsid), "FriendlyName").has_value(), row.filter) << row.name;
    // The property page has no setup record: it gets a class key but no Instance key.
    if (!row.filter) continue;
    EXPECT_EQ(Text(InstanceKey(row.clsid), "FriendlyName"), row.name);
    EXPECT_EQ(Text(InstanceKey(row.clsid), "CLSID"), GuidToString(row.clsid));
  }

  DWORD type = REG_NONE;
  // From here the order of the reads is the layout itself, as each read moves the position on.
  // Swapping or skipping one would misread everything after it.
  CFilterDataReader data(Value(InstanceKey(CLSID_TestCounting), "FilterData", &type).value());
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(data.Get32(), 1u);  // layout version
  EXPECT_EQ(data.Get32(), MERIT_NORMAL);
  ASSERT_EQ(data.Get32(), 1u);  // pins
  EXPECT_EQ(data.Get32(), 0x1u | 0x2u | 0x4u);  // rendered, output, zero
  EXPECT_EQ(data.GetText(), "Output");
  EXPECT_EQ(data.GetGuid(), CLSID_NULL);
  // The source pin names no pin to connect to, and the null in its setup record is stored as empty
  // text.
  EXPECT_EQ(data.GetText(), "");
  ASSERT_EQ(data.Get32(), 2u);  // types
  EXPECT_EQ(data.GetGuid(), MEDIATYPE_Video);
  EXPECT_EQ(data.GetGuid(), MEDIASUBTYPE_RGB8);
  EXPECT_EQ(data.GetGuid(), MEDIATYPE_Video);
  EXPECT_EQ(data.GetGuid(), MEDIASUBTYPE_NULL);
  EXPECT_TRUE(data.AtEnd());

  CFilterDataReader transform(Value(InstanceKey(CLSID_TestInvert), "FilterData").value());
  // Skips the layout version, which was checked above.
  transform.Get32();
  EXPECT_EQ(transform.Get32(), MERIT_DO_NOT_USE);
  ASSERT_EQ(transform.Get32(), 2u);
  EXPECT_EQ(transform.Get32(), 0u);
  EXPECT_EQ(transform.GetText(), "Input");
  transform.GetGuid();
  EXPECT_EQ(transform.GetText(), "Output");
  // These three reads step over the input's type count and its single major and subtype pair, to
  // reach the second pin's flags.
  transform.Get32();
  transform.GetGuid();
  transform.GetGuid();
  EXPECT_EQ(transform.Get32(), 0x2u | 0x8u);  // output, many
  EXPECT_EQ(transform.GetText(), "Output");
  transform.GetGuid();
  EXPECT_EQ(transform.GetText(), "Input");
}

TEST_F(RegistrationTest, UnregisteringRemovesEverythingAndRepeatingIsNoError) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  ASSERT_EQ(DllUnregisterServer(), S_OK);
  for (const CLSID& clsid : {CLSID_TestInvert, CLSID_TestCounting, CLSID_TestPage}) {
    EXPECT_FALSE(Text(ClassKey(clsid), "").has_value());
    EXPECT_FALSE(Text(ClassKey(clsid) + "\\InprocServer32", "").has_value());
    EXPECT_FALSE(Text(InstanceKey(clsid), "CLSID").has_value());
  }
  // Nothing is registered any more at this point, and that still counts as success.
  EXPECT_EQ(DllUnregisterServer(), S_OK);
}

// A filter mapper built into the process: what it was asked to record.
class CFakeMapper final : public IFilterMapper2 {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown || iid == IID_IFilterMapper2 ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // The fixture owns the mapper as a member, so the counts are constants and Release must not
  // delete it.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  // Registration is expected to pass neither category nor instance name, leaving both to the
  // mapper.
  HRESULT UnregisterFilter(const CLSID* category, LPCOLESTR instance, REFCLSID filter) override {
    EXPECT_EQ(category, nullptr);
    EXPECT_EQ(instance, nullptr);
    unregistered.push_back(filter);
    return unregisterResult;
  }
  HRESULT RegisterFilter(REFCLSID filter, LPCWSTR name, IMoniker** moniker, const CLSID* category, LPCOLESTR instance,
                         const REGFILTER2* data) override {
    EXPECT_EQ(moniker, nullptr);
    EXPECT_EQ(category, nullptr);
    EXPECT_EQ(instance, nullptr);
    // Copies the REGFILTER2 struct, but its rgPins still points at the caller's pin array, which
    // lets a test compare the address.
    registered.push_back({filter, name, *data});
    return registerResult;
  }

  struct Registration {
    CLSID filter;
    std::u16string name;
    REGFILTER2 data;
  };
  std::vector<Registration> registered;
  std::vector<CLSID> unregistered;
  HRESULT registerResult = S_OK;
  HRESULT unregisterResult = S_OK;

  // Make is a plain function without a context argument, so it finds the current fixture's mapper
  // through this pointer.
  static inline CFakeMapper* sMapper = nullptr;
  static HRESULT Make(IUnknown*, REFIID iid, void** object) { return sMapper->QueryInterface(iid, object); }
};

class MapperRegistrationTest : public RegistrationTest {
 protected:
  // Sets the pointer before a test body can ask for the mapper; the destructor clears it while
  // mMapper still exists.
  MapperRegistrationTest() { CFakeMapper::sMapper = &mMapper; }
  ~MapperRegistrationTest() override { CFakeMapper::sMapper = nullptr; }

  CFakeMapper mMapper;
  // Declared after mMapper, and so destroyed before the object that its creation function hands
  // out.
  StBuiltInClass mMapperClass{CLSID_FilterMapper2, &CFakeMapper::Make};
};

TEST_F(MapperRegistrationTest, TheFiltersGoToTheMapperWhenThereIsOne) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  // Three classes are registered but two reach the mapper: the page has no setup record and gets
  // just its class key, checked below.
  ASSERT_EQ(mMapper.registered.size(), 2u);
  const CFakeMapper::Registration& invert = mMapper.registered[0];
  EXPECT_EQ(invert.filter, CLSID_TestInvert);
  EXPECT_EQ(invert.name, u"Lustrex Test Invert");
  EXPECT_EQ(invert.data.dwVersion, 1u);
  EXPECT_EQ(invert.data.dwMerit, MERIT_DO_NOT_USE);
  EXPECT_EQ(invert.data.cPins, 2u);
  // The same address shows that the table's pin array is passed on as it is, not rebuilt.
  EXPECT_EQ(invert.data.rgPins, kInvertSetup.lpPin);
  EXPECT_EQ(mMapper.registered[1].filter, CLSID_TestCounting);
  // With a mapper present, registration leaves the Instance keys to it and writes none itself.
  EXPECT_FALSE(Text(InstanceKey(CLSID_TestInvert), "CLSID").has_value());
  EXPECT_EQ(Text(ClassKey(CLSID_TestPage), ""), "Lustrex Test Page");

  // A filter the mapper does not know is no failure of unregistering.
  mMapper.unregisterResult = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(mMapper.unregistered, (std::vector<CLSID>{CLSID_TestInvert, CLSID_TestCounting}));
  EXPECT_FALSE(Text(ClassKey(CLSID_TestInvert), "").has_value());
}

TEST_F(MapperRegistrationTest, TheMappersFailureIsTheResult) {
  mMapper.registerResult = kRefused;
  EXPECT_EQ(DllRegisterServer(), kRefused);
  // The first refusal ends the loop over the filters: the counting source is never offered.
  EXPECT_EQ(mMapper.registered.size(), 1u);
  mMapper.unregisterResult = kRefused;
  EXPECT_EQ(DllUnregisterServer(), kRefused);
  // A failed attempt must not block a later one: once the mapper agrees, unregistering succeeds.
  mMapper.unregisterResult = S_OK;
  EXPECT_EQ(DllUnregisterServer(), S_OK);
}

}  // namespace

namespace {

// A class served by the separately loaded module, not by this binary's table.
constexpr CLSID kPassThrough = MakeGuid("{5B1E8C2D-3F47-4A90-8E6B-1C2D3E4F5A60}");

// A filter module built on the base classes, loaded as CoCreateInstance loads it.
TEST_F(RegistrationTest, AFilterModuleExportsItsEntryPointsAndServesItsFiltersThroughCom) {
  // RTLD_LOCAL keeps the module's symbols out of the global scope. This binary defines entry
  // points with the same names, so the module's are fetched through its handle.
  void* module = dlopen(LX_BASE_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char* entry : {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
    EXPECT_NE(dlsym(module, entry), nullptr) << entry;
  // The table must stay private to the module: this binary has a g_Templates of its own, and with
  // an exported one the loader could bind one side to the other's table.
  for (const char* hidden : {"g_Templates", "g_cTemplates", "AMovieDllRegisterServer2"})
    EXPECT_EQ(dlsym(module, hidden), nullptr) << hidden;

  const auto registerServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(module, "DllRegisterServer"));
  ASSERT_EQ(registerServer(), S_OK);
  // The path must be that of the module and not of the running program, although both contain the
  // same registration code.
  EXPECT_EQ(Text(ClassKey(kPassThrough) + "\\InprocServer32", ""), std::filesystem::canonical(LX_BASE_TEST_MODULE).string());
  EXPECT_EQ(Text(InstanceKey(kPassThrough), "FriendlyName"), "Lustrex Base Test Pass-Through");

  IBaseFilter* filter = nullptr;
  // Works through the registration just made, which leads COM from the class id to the module's
  // file.
  ASSERT_EQ(CoCreateInstance(kPassThrough, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                             reinterpret_cast<void**>(&filter)),
            S_OK);
  const auto canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllCanUnloadNow"));
  EXPECT_EQ(canUnload(), S_FALSE);
  IPin* input = nullptr;
  ASSERT_EQ(filter->FindPin(u"In", &input), S_OK);
  PIN_INFO info{};
  input->QueryPinInfo(&info);
  EXPECT_EQ(std::u16string(info.achName), u"Input");
  // This reference, the pin's and the filter's own all have to go before the module can report
  // that it may unload.
  info.pFilter->Release();
  input->Release();
  filter->Release();
  EXPECT_EQ(canUnload(), S_OK);

  const auto unregisterServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(module, "DllUnregisterServer"));
  ASSERT_EQ(unregisterServer(), S_OK);
  // The module is still loaded, yet creation fails: COM goes by the registry entry, which is gone.
  EXPECT_EQ(CoCreateInstance(kPassThrough, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                             reinterpret_cast<void**>(&filter)),
            REGDB_E_CLASSNOTREG);
}

}  // namespace
