/*
 * Checks that CoCreateInstance follows the lifetimes of StBuiltInClass guards. The guards register
 * recording factories, which note each request in sFirst or sSecond and make CFakeObject
 * instances. With the registry empty, a class without a live guard can only end in
 * REGDB_E_CLASSNOTREG.
 */
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "com/BuiltInClass.h"
#include "com/Runtime.h"
#include "comtestsupport/GuidPrinter.h"
#include "testsupport/TestFolders.h"

namespace {

constexpr CLSID kClass = MakeGuid("{7C1F7214-6C84-4287-BEC5-1B6501940A2E}");

// What each factory was last asked.
struct FactoryCalls {
  int count = 0;
  IUnknown* outer = nullptr;
  IID iid = IID_NULL;
};
FactoryCalls sFirst;
FactoryCalls sSecond;

// The record is a template argument, so each one gets a plain function of its own and tests can
// tell which guard served.
template <FactoryCalls& calls>
HRESULT RecordingFactory(IUnknown* outer, REFIID iid, void** object) {
  ++calls.count;
  calls.outer = outer;
  calls.iid = iid;
  return outer ? CLASS_E_NOAGGREGATION : CFakeObject::Make(iid, object);
}

class BuiltInClassTest : public ::testing::Test {
 protected:
  void SetUp() override { sFirst = sSecond = {}; }

  static HRESULT Create(IUnknown* outer = nullptr, REFIID iid = IID_IUnknown) {
    void* object = reinterpret_cast<void*>(0x1);  // garbage that a failure must clear
    const HRESULT result = CoCreateInstance(kClass, outer, CLSCTX_INPROC_SERVER, iid, &object);
    // The pointer must be set exactly when the call succeeds, so each use of this helper also
    // checks the clearing on failure.
    EXPECT_EQ(object != nullptr, SUCCEEDED(result));
    if (object) static_cast<IUnknown*>(object)->Release();
    return result;
  }

  TestEnvironment mEnvironment;  // an empty registry
};

TEST_F(BuiltInClassTest, IsCreatedOnlyWhileItsGuardLives) {
  {
    const StBuiltInClass guard(kClass, &RecordingFactory<sFirst>);
    EXPECT_EQ(Create(), S_OK);
    EXPECT_EQ(sFirst.count, 1);
    EXPECT_EQ(sFirst.iid, IID_IUnknown);
  }
  EXPECT_EQ(Create(), REGDB_E_CLASSNOTREG);
  // An unchanged count shows that the factory of the dead guard was not asked again.
  EXPECT_EQ(sFirst.count, 1);
  EXPECT_EQ(CFakeObject::sAlive, 0);
}

TEST_F(BuiltInClassTest, TheLatestGuardServesAndItsEndGivesTheClassBack) {
  const StBuiltInClass first(kClass, &RecordingFactory<sFirst>);
  {
    const StBuiltInClass second(kClass, &RecordingFactory<sSecond>);
    EXPECT_EQ(Create(), S_OK);
    EXPECT_EQ(sSecond.count, 1);
    EXPECT_EQ(sFirst.count, 0);
  }
  // The second guard has removed its entry, so the search from the newest entry finds the first
  // guard's factory, whose count goes from 0 to 1.
  EXPECT_EQ(Create(), S_OK);
  EXPECT_EQ(sFirst.count, 1);
}

TEST_F(BuiltInClassTest, TheFactoryGetsTheRequestAndItsFailureStands) {
  const StBuiltInClass guard(kClass, &RecordingFactory<sFirst>);
  // Lives on the stack, which works because the factory refuses aggregation without releasing it;
  // a count of zero would run delete on it.
  CFakeObject outer;
  EXPECT_EQ(Create(&outer), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(sFirst.outer, &outer);
  EXPECT_EQ(Create(nullptr, IID_IClassFactory), E_NOINTERFACE);
  EXPECT_EQ(sFirst.iid, IID_IClassFactory);
  EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
  // Two calls, not three: the null out pointer is refused before a factory is looked up.
  EXPECT_EQ(sFirst.count, 2);
}

}  // namespace
