/*
 * Checks undo and redo through actions that write each do, undo and deletion into a log the test
 * owns, so one comparison proves what ran, in which order and who deleted what. An action is never
 * handed to a list by name: Do(true) records it in the list that CActionList::GetActionList()
 * returns, which is the one constructed last. A list must therefore exist before an action is
 * recorded, and from then on it owns that action. The log has to outlive both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "enginebase/CAction.h"
#include "enginebase/CActionList.h"

namespace {

using Log = std::vector<std::string>;

// Logs what is done to it, its deletion included; DoSelf and UndoSelf succeed unless told not to.
class CLoggedAction : public CAction {
 public:
  CLoggedAction(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}
  // Writes through mLog, so the log must still exist when the action is deleted, whether by a list
  // or at the end of a scope.
  ~CLoggedAction() override { mLog.push_back("delete " + mName); }

  bool doSucceeds = true;
  bool undoSucceeds = true;

 protected:
  bool DoSelf() override {
    mLog.push_back("do " + mName);
    return doSucceeds;
  }
  bool UndoSelf() override {
    mLog.push_back("undo " + mName);
    return undoSucceeds;
  }

 private:
  std::string mName;
  Log& mLog;
};

class CActionListTest : public ::testing::Test {
 protected:
  // The list owns the new action once Do(true) succeeds. The returned pointer is only for setting
  // flags or asking its state, and it dangles as soon as the list discards the action.
  CLoggedAction* Record(const std::string& name) {
    auto* action = new CLoggedAction(name, log);
    EXPECT_TRUE(action->Do(true));
    return action;
  }
  // What the list did from here on.
  Log Since(std::size_t mark) const { return Log(log.begin() + mark, log.end()); }

  // Declared before the list so that it is destroyed after it: the list deletes its remaining
  // actions on destruction, and each of them still logs that.
  Log log;
  CActionList list;
};

TEST_F(CActionListTest, UndoRedoWalksTheRecordedActions) {
  Record("A");
  Record("B");
  Record("C");
  // Taken after the three recordings, so their "do" entries stay out of the comparisons.
  const std::size_t mark = log.size();
  list.Undo();
  list.Undo();
  EXPECT_EQ(Since(mark), (Log{"undo C", "undo B"}));
  EXPECT_TRUE(list.CanUndo());
  EXPECT_TRUE(list.CanDo());

  list.Do();
  list.Do();
  EXPECT_EQ(Since(mark), (Log{"undo C", "undo B", "do B", "do C"}));
  EXPECT_FALSE(list.CanDo());

  list.Do();  // the current action is the last: nothing to redo
  EXPECT_EQ(log.size(), mark + 4);
}

TEST_F(CActionListTest, RecordingAfterUndoDiscardsTheUndoneActions) {
  Record("A");
  Record("B");
  Record("C");
  list.Undo();
  list.Undo();
  std::size_t mark = log.size();
  // D is done first and only then are the undone actions deleted, newest first. A, still done,
  // stays, which the two undos below confirm.
  Record("D");
  EXPECT_EQ(Since(mark), (Log{"do D", "delete C", "delete B"}));
  EXPECT_FALSE(list.CanDo());

  mark = log.size();
  list.Undo();
  list.Undo();
  EXPECT_EQ(Since(mark), (Log{"undo D", "undo A"}));
  EXPECT_FALSE(list.CanUndo());
  EXPECT_TRUE(list.CanDo());

  mark = log.size();
  Record("E");  // everything undone: every earlier action goes
  EXPECT_EQ(Since(mark), (Log{"do E", "delete D", "delete A"}));
  EXPECT_FALSE(list.CanDo());
  EXPECT_TRUE(list.CanUndo());
}

TEST_F(CActionListTest, FailingChangesLeaveThePositionWhereItWas) {
  CLoggedAction* a = Record("A");
  CLoggedAction* b = Record("B");
  // A refused undo leaves B done and current, so there is still something to undo and nothing to
  // redo.
  b->undoSucceeds = false;
  list.Undo();
  EXPECT_TRUE(b->IsDone());
  EXPECT_FALSE(list.CanDo());  // B is still current
  EXPECT_TRUE(list.CanUndo());

  b->undoSucceeds = true;
  // These two calls undo B and then A, which puts the position before the first action. The
  // refused redo of A must leave it there.
  list.Undo();
  list.Undo();
  a->doSucceeds = false;
  const std::size_t mark = log.size();
  list.Do();
  EXPECT_EQ(Since(mark), (Log{"do A"}));
  EXPECT_FALSE(list.CanUndo());  // A did not become current
  EXPECT_TRUE(list.CanDo());
}

TEST_F(CActionListTest, ClearAfterDeletesOnlyWhatFollowsAndNeverTheCurrentPositionLeftDangling) {
  CLoggedAction* a = Record("A");
  Record("B");
  Record("C");
  // Never done, so never recorded: ClearAfter has to ignore an action it does not hold. It lives
  // on the stack, and the list must not delete it.
  CLoggedAction stranger("S", log);
  std::size_t mark = log.size();
  list.ClearAfter(&stranger);
  EXPECT_TRUE(Since(mark).empty());

  // Deleting the current action moves the position back to A, as the next Undo shows by reaching A
  // and not a deleted action.
  list.ClearAfter(a);  // C was current
  EXPECT_EQ(Since(mark), (Log{"delete C", "delete B"}));
  mark = log.size();
  list.Undo();
  EXPECT_EQ(Since(mark), (Log{"undo A"}));

  mark = log.size();
  // Null stands for the place before the first action, so the whole list is emptied.
  list.ClearAfter(nullptr);
  EXPECT_EQ(Since(mark), (Log{"delete A"}));
  EXPECT_FALSE(list.CanUndo());
  EXPECT_FALSE(list.CanDo());
}

struct SDoCase {
  const char* name;
  bool doneBefore;
  bool doSucceeds;
  bool expectedResult;
  bool expectedRecorded;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const SDoCase& c, std::ostream* os) { *os << c.name; }

class CActionDoTest : public ::testing::TestWithParam<SDoCase> {};

TEST_P(CActionDoTest, DoReportsWhetherTheActionIsDoneAndRecordsOnlySuccess) {
  const SDoCase& c = GetParam();
  Log log;
  CActionList list;
  auto action = std::make_unique<CLoggedAction>("X", log);
  // Runs while doSucceeds is still true, so the action is done but not recorded. In FailsWhenDone
  // the second Do then fails, yet returns true because the action is still done, and the list
  // stays empty.
  if (c.doneBefore) action->Do(false);
  action->doSucceeds = c.doSucceeds;
  EXPECT_EQ(action->Do(true), c.expectedResult);
  EXPECT_EQ(action->IsDone(), c.expectedResult);
  EXPECT_EQ(list.CanUndo(), c.expectedRecorded);
  // Without the release both the unique_ptr and the list would delete the action.
  if (c.expectedRecorded) action.release();  // the list owns it now
}

INSTANTIATE_TEST_SUITE_P(Cases, CActionDoTest,
                         ::testing::Values(SDoCase{"Succeeds", false, true, true, true},
                                           SDoCase{"Fails", false, false, false, false},
                                           SDoCase{"FailsWhenDone", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CAction, UndoReportsWhetherTheActionIsUndone) {
  Log log;
  CLoggedAction action("X", log);
  action.Do(false);
  action.undoSucceeds = false;
  EXPECT_FALSE(action.Undo());
  EXPECT_TRUE(action.IsDone());
  action.undoSucceeds = true;
  EXPECT_TRUE(action.Undo());
  EXPECT_FALSE(action.IsDone());

  CAction plain;  // the base changes nothing, so it never becomes done
  EXPECT_FALSE(plain.Do(false));
  EXPECT_TRUE(plain.Undo());
}

TEST(CActionListLifetime, NewestListRecordsAndAnyDestroyedListLeavesNone) {
  Log log;
  auto older = std::make_unique<CActionList>();
  EXPECT_EQ(CActionList::GetActionList(), older.get());
  auto newer = std::make_unique<CActionList>();
  EXPECT_EQ(CActionList::GetActionList(), newer.get());

  (new CLoggedAction("A", log))->Do(true);
  EXPECT_TRUE(newer->CanUndo());
  EXPECT_FALSE(older->CanUndo());

  // Destroying the older list clears the current list even though the newer one still exists, so B
  // below is done without being recorded.
  older.reset();
  EXPECT_EQ(CActionList::GetActionList(), nullptr);
  CLoggedAction unrecorded("B", log);
  EXPECT_TRUE(unrecorded.Do(true));  // done, but there is no list to record it

  newer.reset();
  // A is deleted by the list that recorded it. B has no "delete" entry yet because it lives until
  // the end of this scope.
  EXPECT_EQ(log, (Log{"do A", "do B", "delete A"}));
}

}  // namespace
