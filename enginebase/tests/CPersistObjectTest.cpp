/*
 * Checks what persistent objects have in common: type codes, ids, the layout of a record and
 * loading it back. Save and Load handle a record without a type code, for an object that already
 * exists, while SaveComplete and LoadComplete put the code in front so that the loader can create
 * the object. The id counter is shared by all objects, so ids are compared with one another and
 * not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PersistFixtures.h"
#include "enginebase/CPersistObject.h"
#include "enginebase/CPersistStorage.h"

namespace {

TEST(CPersistObject, FourCharCodesPutTheFirstCharacterHighest) {
  EXPECT_EQ(MakeFourCharCode("list"), 0x6C697374);
  EXPECT_EQ(MakeFourCharCode("list"), 1818850164);
  // The code is signed, so a first character of 0x80 or above makes it negative: 0xFFFFFFFE is -2.
  EXPECT_EQ(MakeFourCharCode("\xFF\xFF\xFF\xFE"), -2);
}

TEST(CPersistObject, BaseAnswersNoTypeAndClonesAnEmptyObject) {
  CPersistObject object;
  EXPECT_EQ(object.GetObjectType(), 0);
  // Type 0 means no class, so it does not match even an object that answers 0.
  EXPECT_FALSE(object.IsInstanceOf(0));
  EXPECT_FALSE(object.IsList());
  EXPECT_EQ(object.Accept(&object), kDropRefused);
  EXPECT_EQ(object.GetVersion(), 2000u);
  std::unique_ptr<CPersistObject> clone(object.Clone());
  EXPECT_EQ(clone->GetObjectType(), 0);
  EXPECT_NE(clone->GetObjectId(), object.GetObjectId());
}

TEST(CPersistObject, EveryConstructionTakesTheNextIdAndAssignmentKeepsIt) {
  CTestItem a(1);
  CTestItem b(a);
  // The copy takes a new id instead of a's. Another object constructed between the two would break
  // the + 1.
  EXPECT_EQ(b.GetObjectId(), a.GetObjectId() + 1);
  CTestItem c;
  const ULONG id = c.GetObjectId();
  c = a;
  EXPECT_EQ(c.GetObjectId(), id);
}

TEST(CPersistObject, RecordIsSerialIdVersionThenOwnFields) {
  CTestItem item(7, "ab");
  CPersistStorage storage;
  item.Save(storage);
  EXPECT_EQ(PlainBytes(storage),
            Join({Be32(0), Be32(item.GetObjectId()), Be32(2000), Be32(7), Be32(3), {'a', 'b', 0}}));
}

TEST(CPersistObject, LoadFillsInPlaceRaisesTheIdCounterAndAnnouncesTheChange) {
  // The temporary uses up the next id, so 30 more is surely above the counter.
  const ULONG stored = CTestItem().GetObjectId() + 30;
  CPersistStorage storage;
  // Version 1234 differs from the current 2000, which shows that the stored version is visible
  // during the load alone.
  FillPlain(storage, Join({Be32(0), Be32(stored), Be32(1234), Be32(5), Be32(2), {'x', 0}}));

  CTestItem item(99, "old");
  CRecordingListener listener;
  item.AddListener(&listener);
  item.Load(storage);

  EXPECT_EQ(item.mValue, 5);
  EXPECT_EQ(item.mText, "x");
  EXPECT_EQ(item.GetObjectId(), stored);
  EXPECT_EQ(item.versionDuringLoad, 1234u);
  EXPECT_EQ(item.GetVersion(), 2000u);
  EXPECT_EQ(listener.heard, (std::vector<SHeard>{{kObjectChangedCode, 0, 0}}));
  // The counter moved up to the loaded id, so later objects cannot receive an id that is already
  // taken.
  EXPECT_EQ(CTestItem().GetObjectId(), stored + 1);
}

TEST(CPersistObject, LoadingALowerIdLeavesTheCounter) {
  CPersistStorage storage;
  FillPlain(storage, Join({Be32(0), Be32(0), Be32(2000), Be32(0), Be32(1), {0}}));
  const ULONG before = CTestItem().GetObjectId();
  CTestItem item;
  item.Load(storage);
  // The item took before + 1 when constructed and this temporary takes before + 2; loading id 0
  // did not set the counter back.
  EXPECT_EQ(CTestItem().GetObjectId(), before + 2);
}

TEST(CPersistObject, CompleteRecordCarriesTheTypeCode) {
  CTestItem item(-3, "typed");
  CPersistStorage written;
  item.SaveComplete(written);
  CPersistStorage read;
  CopyStream(written, read);
  std::unique_ptr<CPersistObject> loaded(CPersistObject::LoadComplete(read));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GetObjectType(), kTestItemType);
  EXPECT_EQ(static_cast<CTestItem&>(*loaded).mValue, -3);
  EXPECT_EQ(static_cast<CTestItem&>(*loaded).mText, "typed");
  EXPECT_FALSE(read.HasFailed());
}

TEST(CPersistObject, CompleteRecordOfAnUnknownCodeGivesNullAndAFailedStorage) {
  CPersistStorage storage;
  // The header after the code is complete, so the failure comes from the unknown code and not from
  // missing bytes.
  FillPlain(storage, Join({Be32(MakeFourCharCode("none")), Be32(0), Be32(0), Be32(2000)}));
  EXPECT_EQ(CPersistObject::LoadComplete(storage), nullptr);
  EXPECT_TRUE(storage.HasFailed());
}

TEST(CPersistObject, ObjectLoadedFromAShortStreamReportsIt) {
  CPersistStorage storage;
  FillPlain(storage, Join({Be32(0), Be32(0), Be32(2000), Be32(5)}));  // the text is missing
  CTestItem item;
  item.Load(storage);
  EXPECT_TRUE(storage.HasFailed());
  EXPECT_EQ(item.mText, "");
}

}  // namespace
