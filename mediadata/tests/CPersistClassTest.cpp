/*
 * Tests CPersistClass on two small classes of its own: setters and their notices, the chain of
 * type codes, and cloning. CNamed sends its setters through ChangeProperty, and a new name leads
 * on to a new count. CSpecialNamed adds a type code and nothing else, so what it can do shows what
 * the template and the base supply.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ModelFixtures.h"
#include "mediadata/CPersistClass.h"

namespace {

constexpr LONG kNameCode = MakeFourCharCode("tnam");
constexpr LONG kCountCode = MakeFourCharCode("tcnt");

// A property whose side effect sets another one, as the model's classes do.
class CNamed : public CPersistClass<CNamed, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("tnmd");

  bool SetName(const char* name) {
    // ChangeProperty stores the value, announces the code and then runs the side effect; for an
    // equal or refused value it does none of this and returns false.
    return ChangeProperty(mName, CString(name), kNameCode, &CNamed::SideEffectNameChanged);
  }
  bool SetCount(int count) {
    return ChangeProperty(mCount, count, kCountCode, &CNamed::SideEffectCountChanged);
  }
  const CString& GetName() const { return mName; }
  int GetCount() const { return mCount; }

 private:
  // Goes through the setter so that the count is announced too: "abc" gives the notice for the
  // name, then the one for a count of 3.
  void SideEffectNameChanged() { SetCount(mName.GetLength()); }
  void SideEffectCountChanged() {}

  CString mName;
  int mCount = 0;
};

class CSpecialNamed : public CPersistClass<CSpecialNamed, CNamed> {
 public:
  static constexpr LONG kType = MakeFourCharCode("tspn");
};

TEST(CPersistClassTest, SetterAnnouncesThePropertyBeforeItsSideEffect) {
  CNamed named;
  CNoticeRecorder recorder(named);
  EXPECT_TRUE(named.SetName("abc"));
  EXPECT_EQ(recorder.Codes(), (std::vector<LONG>{kNameCode, kCountCode}));
  EXPECT_EQ(named.GetCount(), 3);

  recorder.heard.clear();
  EXPECT_FALSE(named.SetName("abc"));
  EXPECT_FALSE(named.SetCount(3));
  EXPECT_TRUE(recorder.heard.empty());
}

TEST(CPersistClassTest, TextsWithLineBreaksAreRefused) {
  CNamed named;
  named.SetName("clip");
  CNoticeRecorder recorder(named);
  // A line break is refused wherever it stands, even as the whole text. The text is not shortened,
  // so "clip" remains.
  for (const char* text : {"a\nb", "a\rb", "\n"}) {
    EXPECT_FALSE(named.SetName(text)) << text;
    EXPECT_EQ(named.GetName(), "clip");
  }
  EXPECT_TRUE(recorder.heard.empty());
}

TEST(CPersistClassTest, TypeCodesFollowTheChainOfBases) {
  CSpecialNamed special;
  EXPECT_EQ(special.GetObjectType(), CSpecialNamed::kType);
  EXPECT_TRUE(special.IsInstanceOf(CSpecialNamed::kType));
  EXPECT_TRUE(special.IsInstanceOf(CNamed::kType));
  EXPECT_FALSE(special.IsInstanceOf(MakeFourCharCode("list")));
  // The relation runs one way: a base does not answer to the code of a class derived from it.
  EXPECT_FALSE(CNamed().IsInstanceOf(CSpecialNamed::kType));
}

TEST(CPersistClassTest, CloneIsTheSameClassWithItsValuesAndAFreshObject) {
  CSpecialNamed original;
  original.SetName("four");
  CNoticeRecorder recorder(original);
  std::unique_ptr<CPersistObject> clone(original.Clone());
  ASSERT_EQ(clone->GetObjectType(), CSpecialNamed::kType);
  // The cast relies on the type check just above, which ends the test if the clone is of another
  // class.
  auto& copy = static_cast<CSpecialNamed&>(*clone);
  EXPECT_EQ(copy.GetName(), "four");
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_NE(copy.GetObjectId(), original.GetObjectId());
  EXPECT_EQ(copy.GetListenerCount(), 0);

  std::unique_ptr<CPersistObject> created(CNamed::Create());
  EXPECT_EQ(created->GetObjectType(), CNamed::kType);
}

}  // namespace
