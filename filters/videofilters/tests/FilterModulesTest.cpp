// The system's filter modules as plug-ins: registered by lx-regsvr, every row made by class id,
// unregistered again, a module that went missing, and creation from two threads at once.
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <latch>
#include <thread>

#include "com/InprocServer.h"
#include "dshow/PropertyPages.h"
#include "dshow/UFilterRegistration.h"
#include "filters/PictureFilters.h"
#include "filters/PulseFilters.h"
#include "filters/VideoFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "win32/CodePage.h"

namespace {

// Checks the filter modules from a client's side. One table lists the classes with the module,
// interface and name expected of them, and the fixture registers the modules before each test. The
// tests then create objects by class id and compare the results, error codes and filter category
// contents with the table. One test skips registration data and asks a module directly for a class
// factory, and another creates from two threads together.
struct SRow {
  const char* name;
  CLSID clsid;
  const char* module;
  // Queried on an object first created as plain IUnknown, so a row fails if its class id leads to
  // the wrong class. IID_IBaseFilter stands in rows that name no interface of their own.
  IID settings;  // an interface the object answers
  bool filter;   // registered with the filter mapper too
};

const SRow kRows[] = {
    {"Zelkin Pulse Regulator", CLSID_PulseRegulatorFilter, LX_PULSE_FILTERS, IID_IPulseRegulator, true},
    {"Zelkin Double Buffer", CLSID_DoubleBufferFilter, LX_PULSE_FILTERS, IID_IBaseFilter, true},
    {"Zelkin Noice Reducer", CLSID_NoiceReducerFilter, LX_PULSE_FILTERS, IID_IBaseFilter, true},
    {"Pulse Regulator Property Page", CLSID_PulseRegulatorPage, LX_PULSE_FILTERS, IID_IPropertyPage, false},
    {"Zelkin Video Scaler", CLSID_VideoScalerFilter, LX_VIDEO_FILTERS, IID_IVideoScalerFilter, true},
    {"Zelkin Color Converter", CLSID_ColorConverterFilter, LX_VIDEO_FILTERS, IID_IColorConverterFilter, true},
    {"Zelkin Motion Detector", CLSID_MotionDetectorFilter, LX_VIDEO_FILTERS, IID_IMotionDetectorFilter, true},
    {"Zelkin Video Effect", CLSID_VideoEffectFilter, LX_VIDEO_FILTERS, IID_IVideoEffectFilter, true},
    {"Zelkin Audio Indicator", CLSID_AudioIndicatorFilter, LX_VIDEO_FILTERS, IID_IBaseFilter, true},
    // The filter record's name, not the factory's ("Zelkin ColorTint").
    {"Zelkin Color Tint", CLSID_ColorTintFilter, LX_VIDEO_FILTERS, IID_IBaseFilter, true},
    {"Zelkin Still Pictures", CLSID_StillPicturesSource, LX_PICTURE_FILTER, IID_IStillPictures, true},
};

class FilterModulesTest : public FilterGraphTest {
 protected:
  // Registration is repeated for each test, so tests may unregister modules or register a copy in
  // their place.
  void SetUp() override { Register({LX_PULSE_FILTERS, LX_VIDEO_FILTERS, LX_PICTURE_FILTER}); }
};

TEST_F(FilterModulesTest, EveryRowIsMadeByClassIdAndRegisteredNotToBeUsed) {
  const std::vector<SRegisteredFilter> filters = UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory);
  for (const SRow& row : kRows) {
    SCOPED_TRACE(row.name);
    HRESULT result = E_FAIL;
    const TComPtr<IUnknown> object = CreateByClassId<IUnknown>(row.clsid, IID_IUnknown, &result);
    ASSERT_EQ(result, S_OK);
    EXPECT_TRUE(QueryAs<IUnknown>(object.Get(), row.settings)) << "answers its settings interface";
    const auto registered = std::find_if(filters.begin(), filters.end(),
                                         [&](const SRegisteredFilter& filter) { return filter.clsid == row.clsid; });
    // Checks both directions: a filter row must be in the category and the page must not be. Being
    // fatal, it also keeps the lines below from dereferencing the end iterator.
    ASSERT_EQ(registered != filters.end(), row.filter);
    if (!row.filter) continue;
    EXPECT_EQ(registered->data.merit, MERIT_DO_NOT_USE) << "graphs get it by class id only";
    EXPECT_EQ(registered->friendlyName, Utf8ToWide(row.name));
  }
  // Catches registrations the table does not know: 11 rows less the one page leave 10 filters.
  EXPECT_EQ(filters.size(), std::size(kRows) - 1) << "the page is no filter";
}

TEST_F(FilterModulesTest, UnregisteredRowsAreNoLongerMade) {
  // The -u switch is given before the module here and after it in the next call; both orders must
  // unregister.
  ASSERT_EQ(Regsvr({"-u", LX_PULSE_FILTERS}), 0);
  ASSERT_EQ(Regsvr({LX_VIDEO_FILTERS, "-u"}), 0);
  ASSERT_EQ(Regsvr({"-u", LX_PICTURE_FILTER}), 0);
  for (const SRow& row : kRows) {
    // Starts as success so that the error code checked below can only come from the call.
    HRESULT result = S_OK;
    EXPECT_FALSE(CreateByClassId<IUnknown>(row.clsid, IID_IUnknown, &result)) << row.name;
    EXPECT_EQ(result, REGDB_E_CLASSNOTREG) << row.name;
  }
  EXPECT_TRUE(UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory).empty());
}

TEST_F(FilterModulesTest, AModuleThatWentMissingIsAnErrorNotACrash) {
  // A copy in the test's own directory is registered and deleted, which leaves the built module in
  // place for other tests.
  const std::string moved = mEnvironment.App().File("videofilters.so");
  std::filesystem::copy_file(LX_VIDEO_FILTERS, moved);
  ASSERT_EQ(Regsvr({moved}), 0);
  std::filesystem::remove(moved);
  HRESULT result = S_OK;
  EXPECT_FALSE(CreateByClassId<IBaseFilter>(CLSID_ColorConverterFilter, IID_IBaseFilter, &result));
  // The class id is still registered, so the error names the absent library rather than
  // REGDB_E_CLASSNOTREG.
  EXPECT_EQ(result, CO_E_DLLNOTFOUND);
}

TEST_F(FilterModulesTest, AModuleServesOnlyItsOwnClasses) {
  void* module = dlopen(LX_VIDEO_FILTERS, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(module) << dlerror();
  const auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(module, "DllGetClassObject"));
  ASSERT_TRUE(getClassObject);
  IClassFactory* factory = nullptr;
  // The class belongs to the pulse module, so this module must refuse it although it is registered
  // on the system.
  EXPECT_EQ(getClassObject(CLSID_PulseRegulatorFilter, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
}

TEST_F(FilterModulesTest, TwoThreadsMakeFiltersAtOnce) {
  constexpr int kEach = 20;
  // Holds both threads until the second arrives, so that their first creations overlap as far as
  // possible.
  std::latch start(2);
  std::atomic<int> made{0};
  // Both threads load both modules at their first creation, and make the same classes.
  const auto makeAll = [&] {
    start.arrive_and_wait();
    for (int i = 0; i < kEach; ++i)
      for (REFCLSID clsid : {CLSID_ColorConverterFilter, CLSID_PulseRegulatorFilter})
        if (CreateByClassId<IBaseFilter>(clsid, IID_IBaseFilter)) ++made;
  };
  std::thread first(makeAll);
  std::thread second(makeAll);
  first.join();
  second.join();
  // Read after both joins: 2 threads times 2 classes times 20 rounds is 80, and a single failed
  // creation lowers it.
  EXPECT_EQ(made, 2 * 2 * kEach);
}

}  // namespace
