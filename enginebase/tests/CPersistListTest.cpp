/*
 * Exercises a list of persistent objects from adding and removing through saving, loading,
 * assignment and cloning. The fixture notes how many test items live before each test, so the
 * tests can tell what an owning list deleted and what a non-owning one left alone. Most storage
 * tests save a list, copy the bytes into a second storage and load from there, while a recording
 * listener collects the notifications. The later tests load records of unknown or unwanted
 * classes, shortened data and very deep nesting, and check both what the list keeps and that the
 * storage reports failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PersistFixtures.h"
#include "enginebase/CMetaClassController.h"
#include "enginebase/CPersistList.h"

namespace {

// Notifications carry the item as an integer, so expected addresses are compared in that form.
LONG_PTR Ptr(const CPersistObject* object) { return reinterpret_cast<LONG_PTR>(object); }

// Counts the test items alive, so that a test sees what an owning list deletes.
class CPersistListTest : public ::testing::Test {
 protected:
  // The counter is static and outlives a single test, so each test measures from the value it
  // finds instead of from zero.
  void SetUp() override { mLivingBefore = CTestItem::sLiving; }
  // Counts items still alive, not items ever made: each deletion lowers it, and items on the stack
  // count too.
  int Created() const { return CTestItem::sLiving - mLivingBefore; }

  int mLivingBefore = 0;
};

TEST_F(CPersistListTest, ListAnswersItsTypeCode) {
  CPersistList list(false);
  EXPECT_EQ(list.GetObjectType(), kPersistListType);
  // The number is pinned because it is written into stored records: the letters are 0x6C, 0x69,
  // 0x73 and 0x74, the first one highest.
  EXPECT_EQ(kPersistListType, 0x6C697374);
  EXPECT_TRUE(list.IsList());
  EXPECT_TRUE(list.IsInstanceOf(kPersistListType));
  EXPECT_FALSE(list.IsInstanceOf(kTestItemType));
  // 0 is what an object without a type answers, so it must not match as a class.
  EXPECT_FALSE(list.IsInstanceOf(0));
}

TEST_F(CPersistListTest, RegistryCreatesOwningListsAndNothingForUnknownCodes) {
  std::unique_ptr<CPersistObject> created(CMetaClassController::CreateOne(kPersistListType));
  ASSERT_NE(created, nullptr);
  ASSERT_TRUE(created->IsList());
  auto& list = static_cast<CPersistList&>(*created);
  EXPECT_EQ(list.GetItemCount(), 0);
  // No other pointer to this item is kept, so the count returns to 0 only if the list deletes it.
  list.Add(new CTestItem);
  created.reset();
  EXPECT_EQ(Created(), 0);  // the list deleted its item
  EXPECT_EQ(CMetaClassController::CreateOne(MakeFourCharCode("none")), nullptr);
}

TEST_F(CPersistListTest, AddingAndRemovingAnnounceTheItemAndTheIndexAsPassed) {
  CTestItem a, b, c, d, absent;
  // The items live on the stack, so the list must not own them.
  CPersistList list(false);
  CRecordingListener listener;
  list.AddListener(&listener);
  list.Add(&a);
  list.AddAt(&b, 5);  // beyond the count: appended, announced as 5
  list.AddAt(&c, 0);
  // A negative index appends as well, and is announced unchanged. The list is now c, a, b, d.
  list.AddAt(&d, -3);
  // Removing an item the list does not hold is still announced, though nothing leaves the list.
  list.Remove(&absent);
  list.Remove(&a);

  // The last field is the index the caller passed, not the resulting position; a plain Add gives
  // -1 and a removal gives 0.
  EXPECT_EQ(listener.heard, (std::vector<SHeard>{{kListItemAddedCode, Ptr(&a), -1},
                                                 {kListItemAddedCode, Ptr(&b), 5},
                                                 {kListItemAddedCode, Ptr(&c), 0},
                                                 {kListItemAddedCode, Ptr(&d), -3},
                                                 {kListItemRemovedCode, Ptr(&absent), 0},
                                                 {kListItemRemovedCode, Ptr(&a), 0}}));
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetAt(0), &c);
  EXPECT_EQ(list.GetAt(1), &b);
  EXPECT_EQ(list.GetAt(2), &d);
  // An index outside the list on either side gives null instead of the nearest item.
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetIndex(&a), -1);
}

TEST_F(CPersistListTest, CleanOfAnOwningListDeletesFromTheLastItem) {
  CPersistList list(true);
  // The array keeps the addresses for the comparison after Clean, when the items are gone and must
  // not be dereferenced.
  CPersistObject* items[] = {new CTestItem(1), new CTestItem(2), new CTestItem(3)};
  for (CPersistObject* item : items) list.Add(item);
  // Attached after the adds, so that it hears the removals alone.
  CRecordingListener listener;
  list.AddListener(&listener);
  list.Clean();
  EXPECT_EQ(listener.heard, (std::vector<SHeard>{{kListItemRemovedCode, Ptr(items[2]), 0},
                                                 {kListItemRemovedCode, Ptr(items[1]), 0},
                                                 {kListItemRemovedCode, Ptr(items[0]), 0}}));
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(Created(), 0);
}

TEST_F(CPersistListTest, NonOwningListLeavesItsItemsAlive) {
  CTestItem item;
  {
    // The inner scope destroys the list before the item, so the count of 1 shows that the list's
    // destructor left the item alone.
    CPersistList list(false);
    list.Add(&item);
  }
  EXPECT_EQ(Created(), 1);
}

TEST_F(CPersistListTest, EmptyListRecordIsHeaderAndCountZero) {
  CPersistList list(true);
  CPersistStorage storage;
  list.Save(storage);
  // Serial, id, version and count take four bytes each, so an empty list takes 16.
  EXPECT_EQ(PlainBytes(storage), Join({Be32(0), Be32(list.GetObjectId()), Be32(2000), Be32(0)}));

  CPersistList loaded(true);
  // The item put in beforehand shows that a load replaces the contents instead of adding to them.
  loaded.Add(new CTestItem);
  loaded.Load(storage);
  EXPECT_EQ(loaded.GetItemCount(), 0);
  EXPECT_FALSE(storage.HasFailed());
}

TEST_F(CPersistListTest, ItemsAreStoredWithTheirTypeCodeAndLoadAsOwningLists) {
  CPersistList outer(true);
  // The outer list owns this one, which owns its item, so destroying the outer list frees the
  // whole tree.
  auto* first = new CPersistList(true);
  first->Add(new CTestItem(4, "in"));
  outer.Add(first);
  // Ownership is not part of the record: this list is stored in the same form as an owning one.
  outer.Add(new CPersistList(false));

  CPersistStorage written;
  outer.Save(written);
  const ULONG firstId = first->GetObjectId();
  const ULONG secondId = outer.GetAt(1)->GetObjectId();
  const ULONG itemId = first->GetAt(0)->GetObjectId();
  // Save writes no type code for the outer list itself, but puts one before each item, since the
  // loader must know what to create. Records nest depth first, so the first list's item comes
  // before the second list's code. The text "in" has length 3 because its closing zero counts.
  EXPECT_EQ(PlainBytes(written), Join({Be32(0),
                                       Be32(outer.GetObjectId()),
                                       Be32(2000),
                                       Be32(2),
                                       Be32(kPersistListType),
                                       Be32(0),
                                       Be32(firstId),
                                       Be32(2000),
                                       Be32(1),
                                       Be32(kTestItemType),
                                       Be32(0),
                                       Be32(itemId),
                                       Be32(2000),
                                       Be32(4),
                                       Be32(3),
                                       {'i', 'n', 0},
                                       Be32(kPersistListType),
                                       Be32(0),
                                       Be32(secondId),
                                       Be32(2000),
                                       Be32(0)}));

  CPersistStorage read;
  CopyStream(written, read);
  CRecordingListener listener;
  {
    CPersistList loaded(true);
    // It listens to the outer list alone, so the item added to the inner list is not among the
    // three notifications.
    loaded.AddListener(&listener);
    loaded.Load(read);
    ASSERT_EQ(loaded.GetItemCount(), 2);
    auto* inner = static_cast<CPersistList*>(loaded.GetAt(0));
    ASSERT_TRUE(inner->IsList());
    ASSERT_EQ(inner->GetItemCount(), 1);
    EXPECT_EQ(static_cast<CTestItem*>(inner->GetAt(0))->mText, "in");
    EXPECT_EQ(Created(), 2);               // the original and the loaded copy
    EXPECT_EQ(listener.heard.size(), 3u);  // two items added, then the load's end
    EXPECT_EQ(listener.heard.back(), (SHeard{kObjectChangedCode, 0, 0}));
  }
  EXPECT_EQ(Created(), 1);  // the loaded lists owned what they created
  EXPECT_FALSE(read.HasFailed());
}

TEST_F(CPersistListTest, AssignmentFillsWithClonesAndKeepsTheOwnershipFlag) {
  CPersistList source(true);
  for (LONG v : {1, 2, 3}) source.Add(new CTestItem(v));
  CPersistList target(true);
  CRecordingListener listener;
  target.AddListener(&listener);
  target = source;
  ASSERT_EQ(target.GetItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // Both lists own their items, so a shared pointer would be deleted twice; the addresses must
    // differ.
    EXPECT_NE(target.GetAt(i), source.GetAt(i));
    EXPECT_EQ(static_cast<CTestItem*>(target.GetAt(i))->mValue, i + 1);
    EXPECT_EQ(listener.heard[i], (SHeard{kListItemAddedCode, Ptr(target.GetAt(i)), -1}));
  }
  // Unlike a load, an assignment does not end with a change notification.
  EXPECT_EQ(listener.heard.size(), 3u);
  EXPECT_EQ(Created(), 6);

  // The clone holds three items of its own, which raises the count from 6 to 9.
  std::unique_ptr<CPersistObject> clone(source.Clone());
  EXPECT_EQ(static_cast<CPersistList&>(*clone).GetItemCount(), 3);
  EXPECT_EQ(Created(), 9);
}

// An item of a class this program does not know, as in a file from a newer version.
class CUnknownItem : public CTestItem {
 public:
  // Just the code differs: the inherited Save still writes a test item's fields after it.
  LONG GetObjectType() const override { return MakeFourCharCode("gone"); }
};

TEST_F(CPersistListTest, UnknownTypeCodeStopsTheLoadAndFailsTheStorage) {
  CPersistStorage written;
  {
    CPersistList list(true);
    list.Add(new CTestItem(1));
    list.Add(new CUnknownItem);
    // A record stores no length of its own, so the loader cannot skip the unknown one to reach
    // this item, and it is lost too.
    list.Add(new CTestItem(3));
    list.Save(written);
  }
  CPersistStorage read;
  CopyStream(written, read);
  CPersistList loaded(true);
  loaded.Load(read);
  ASSERT_EQ(loaded.GetItemCount(), 1);
  EXPECT_EQ(static_cast<CTestItem*>(loaded.GetAt(0))->mValue, 1);
  EXPECT_TRUE(read.HasFailed());
}

TEST_F(CPersistListTest, TypedListStopsAtAnItemOfAnotherClass) {
  CPersistStorage written;
  {
    CPersistList list(true);
    list.Add(new CTestItem(1));
    list.Add(new CPersistList(true));  // registered, but not a test item
    list.Add(new CTestItem(3));
    list.Save(written);
  }
  CPersistStorage read;
  CopyStream(written, read);
  // The second argument is the class the list accepts. With none given, the stored inner list
  // would load as an ordinary item.
  CPersistList loaded(true, kTestItemType);
  CRecordingListener listener;
  loaded.AddListener(&listener);
  loaded.Load(read);
  ASSERT_EQ(loaded.GetItemCount(), 1);
  EXPECT_EQ(static_cast<CTestItem*>(loaded.GetAt(0))->mValue, 1);
  EXPECT_EQ(listener.heard.size(), 2u);  // the one item added, then the load's end
  EXPECT_TRUE(read.HasFailed());

  // A clone takes over the accepted class, while the assignment below leaves the target's own,
  // here 0 for no restriction.
  std::unique_ptr<CPersistObject> clone(loaded.Clone());
  EXPECT_EQ(static_cast<CPersistList&>(*clone).GetItemType(), kTestItemType);
  CPersistList assigned(true);
  assigned = loaded;
  EXPECT_EQ(assigned.GetItemType(), 0);  // assignment copies items, not the target's kind
}

TEST_F(CPersistListTest, ListCutShortKeepsWhatWasReadAndFailsTheStorage) {
  CPersistList list(true);
  for (LONG v : {1, 2, 3}) list.Add(new CTestItem(v));
  CPersistStorage written;
  list.Save(written);
  ULONG count = 0;
  const unsigned char* data = written.GetData(count);
  CPersistStorage read;
  // The last item takes at least 25 bytes: six fields of four bytes, type code included, and the
  // text's closing zero. Cutting 20 therefore leaves its type code readable and ends inside its
  // record.
  read.SetData(data, count - 20);  // into the last item's record

  CPersistList loaded(true);
  loaded.Load(read);
  EXPECT_TRUE(read.HasFailed());
  // Whether the half-read third item stays in the list is left open; the two whole ones before it
  // must be there.
  EXPECT_GE(loaded.GetItemCount(), 2);
  EXPECT_EQ(static_cast<CTestItem*>(loaded.GetAt(1))->mValue, 2);
}

// Lists in lists, each holding the next (type code, serial, id, version, count: 20 bytes), the
// innermost holding a test item.
void SetNestedLists(CPersistStorage& storage, int levels) {
  // One level is written by hand and then repeated, so deep nesting needs no list objects.
  CPersistStorage level, item;
  level.Save(kPersistListType);
  for (ULONG header : {0u, 0u, CPersistObject::kVersion}) level.Save(header);
  // The count of 1 makes whatever follows, the next level or the item, this list's only item.
  level.Save(LONG{1});
  item.Save(kTestItemType);
  CTestItem(7).Save(item);
  ULONG levelSize = 0, itemSize = 0;
  const auto* levelBytes = reinterpret_cast<const char*>(level.GetData(levelSize));
  const auto* itemBytes = reinterpret_cast<const char*>(item.GetData(itemSize));
  std::string bytes;
  // Stored bytes can be repeated as they are because the substitution depends on a byte's value
  // and not on its position.
  for (int i = 0; i < levels; ++i) bytes.append(levelBytes, levelSize);
  bytes.append(itemBytes, itemSize);
  storage.SetData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<ULONG>(bytes.size()));
}

// Follows the first item of each list. An empty list still counts as a level: a list holding a
// list that holds a test item gives 2, and null gives 0.
int Depth(const CPersistObject* object) {
  int depth = 0;
  for (; object && object->IsList(); ++depth) {
    const auto* list = static_cast<const CPersistList*>(object);
    object = list->GetItemCount() ? list->GetAt(0) : nullptr;
  }
  return depth;
}

TEST_F(CPersistListTest, NestingIsBoundedSoACraftedFileCannotExhaustTheStack) {
  constexpr int kMax = CPersistStorage::kMaxNesting;
  // The innermost list holds the item only within the bound; past it, no record is kept, so the
  // list that was loaded saves as one that loads.
  const struct {
    int levels;
    bool loads;
    int depth;
    LONG innermost;  // -1: the innermost list is empty
  } cases[] = {
      {kMax - 1, true, kMax - 1, 7},  // the item is record kMax
      {kMax, false, kMax, -1},
      {100000, false, kMax, -1},  // 2 MB of nesting overflowed the stack
  };
  // With kMax lists, the item would be record kMax + 1 and is refused, which leaves the innermost
  // list empty. With more lists, the list at that place is refused instead, with the same result.
  for (const auto& c : cases) {
    CPersistStorage storage;
    SetNestedLists(storage, c.levels);
    // Even when the storage fails, the outermost list comes back with the levels read so far, not
    // null.
    const std::unique_ptr<CPersistObject> loaded(CPersistObject::LoadComplete(storage));
    EXPECT_EQ(storage.HasFailed(), !c.loads) << c.levels;
    EXPECT_EQ(Depth(loaded.get()), c.depth) << c.levels;
    // The walk ends at the test item, or at null once an empty list is asked for its first item;
    // null is compared as -1.
    const CPersistObject* inner = loaded.get();
    while (inner && inner->IsList()) inner = static_cast<const CPersistList*>(inner)->GetAt(0);
    EXPECT_EQ(inner ? static_cast<const CTestItem*>(inner)->mValue : -1, c.innermost) << c.levels;

    // Failure belongs to the storage and not to the list, so the kept part can be saved into a new
    // one. Its stored counts must match the items really held, or the reload would fail.
    CPersistStorage saved;
    loaded->SaveComplete(saved);
    const std::unique_ptr<CPersistObject> reloaded(CPersistObject::LoadComplete(saved));
    EXPECT_FALSE(saved.HasFailed()) << c.levels;
    EXPECT_EQ(Depth(reloaded.get()), c.depth) << c.levels;
  }
}

}  // namespace
