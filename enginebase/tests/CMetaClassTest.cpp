/*
 * Checks how a four-character code leads to a new object: a CMetaClass ties a code to a factory
 * while it lives, and the controller looks the code up and calls that factory. The cases build
 * metaclasses as locals, so their lifetimes decide which claims are in force, and the dynamic type
 * of the created object shows which factory ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "PersistFixtures.h"
#include "enginebase/CMetaClass.h"
#include "enginebase/CMetaClassController.h"
#include "enginebase/CPersistList.h"

namespace {

constexpr LONG kSharedType = MakeFourCharCode("dupe");

class COtherItem : public CTestItem {
 public:
  static CPersistObject* Create() { return new COtherItem; }
};

// Owns the created object and frees it on return; a null result gives false before the predicate
// is called.
bool CreatesA(LONG type, bool (*is)(CPersistObject*)) {
  std::unique_ptr<CPersistObject> object(CMetaClassController::CreateOne(type));
  return object && is(object.get());
}

bool IsOther(CPersistObject* object) { return dynamic_cast<COtherItem*>(object) != nullptr; }
// COtherItem derives from CTestItem, so the cast alone would accept both.
bool IsPlainItem(CPersistObject* object) {
  return dynamic_cast<CTestItem*>(object) && !IsOther(object);
}
bool IsList(CPersistObject* object) { return dynamic_cast<CPersistList*>(object) != nullptr; }

TEST(CMetaClass, ClassRegisteredAtStaticInitialisationOfAnotherModuleIsFound) {
  ASSERT_NE(CMetaClassController::GetMetaClass(kTestItemType), nullptr);
  EXPECT_TRUE(CreatesA(kTestItemType, IsPlainItem));
}

TEST(CMetaClass, FirstRegistrationOfACodeWinsUntilItIsGone) {
  // The optional lets the earlier claim end while the later one lives on; plain locals would go in
  // the opposite order.
  std::optional<CMetaClass> first(std::in_place, kSharedType, &CTestItem::Create);
  const CMetaClass second(kSharedType, &COtherItem::Create);
  EXPECT_EQ(CMetaClassController::GetMetaClass(kSharedType), &*first);
  EXPECT_TRUE(CreatesA(kSharedType, IsPlainItem));
  first.reset();
  EXPECT_TRUE(CreatesA(kSharedType, IsOther));
}

TEST(CMetaClass, PersistListKeepsItsCodeAgainstLaterClaims) {
  const CMetaClass claim(kPersistListType, &CTestItem::Create);
  EXPECT_TRUE(CreatesA(kPersistListType, IsList));
}

TEST(CMetaClass, UnregisteredCodesAndMissingFactoriesCreateNothing) {
  {
    // The inner scope ends this registration before the lookups below.
    const CMetaClass temporary(MakeFourCharCode("temp"), &CTestItem::Create);
    EXPECT_TRUE(CreatesA(MakeFourCharCode("temp"), IsPlainItem));
  }
  EXPECT_EQ(CMetaClassController::GetMetaClass(MakeFourCharCode("temp")), nullptr);
  EXPECT_EQ(CMetaClassController::CreateOne(MakeFourCharCode("temp")), nullptr);

  const CMetaClass empty(MakeFourCharCode("nofn"), nullptr);
  // A null factory still leaves the code registered: the lookup finds the entry, but creating
  // yields null.
  EXPECT_EQ(CMetaClassController::GetMetaClass(MakeFourCharCode("nofn")), &empty);
  EXPECT_EQ(empty.CreateOne(), nullptr);
  EXPECT_EQ(CMetaClassController::CreateOne(MakeFourCharCode("nofn")), nullptr);
}

// A metaclass left at no type must not keep the next class out of the registry.
TEST(CMetaClass, ClassWithoutACodeDoesNotBlockTheNext) {
  const CMetaClass untyped(0, &CTestItem::Create);
  const CMetaClass next(MakeFourCharCode("next"), &COtherItem::Create);
  EXPECT_TRUE(CreatesA(MakeFourCharCode("next"), IsOther));
}

}  // namespace
