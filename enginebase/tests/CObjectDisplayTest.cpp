/*
 * Checks a tree of display nodes that mirrors a persistent list and its sub-lists, using a fake
 * host view in place of a real tree control. SHost hands out handles and logs requests, while
 * TFakeDisplay turns the hooks of the root and of the nodes into entries in that log. A test binds
 * the root to a list, changes the list, and compares the log, the node order and the count of
 * living nodes with what it expects. Selection broadcasts are heard by a listener on the root. The
 * last test covers a controller that refreshes when an object it listens to is loaded.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PersistFixtures.h"
#include "enginebase/CObjectController.h"
#include "enginebase/CObjectDisplay.h"
#include "enginebase/CPersistList.h"
#include "enginebase/CTopObjectDisplay.h"

namespace {

// One request of a node to the host view: the depth of the node asked (0 for the root) and the
// item whose node gets or loses its handle.
struct SHostCall {
  std::string what;
  int depth;
  const CPersistObject* item;
  // Position asked for on a creation. A disposal hook receives no position, so its record holds
  // -1.
  int index;
  bool operator==(const SHostCall&) const = default;
};

// GoogleTest finds this overload by argument lookup and prints a mismatching call in readable form
// instead of as raw bytes.
void PrintTo(const SHostCall& c, std::ostream* os) {
  *os << c.what << "(depth " << c.depth << ", item " << c.item << ", index " << c.index << ")";
}

// One change notice as it reaches the root: the object of the display that changed, and whether
// the root was busy at that moment.
struct SChange {
  const CPersistObject* under;
  bool busy;
  bool operator==(const SChange&) const = default;
};

// The host view's side of the tree: hands out handles 1, 2, ... and records every request.
struct SHost {
  std::vector<SHostCall> calls;
  std::vector<SChange> changes;
  // Keyed by node and erased on disposal, so its size is the number of nodes that hold a handle
  // now.
  std::map<const CObjectDisplay*, CObjectDisplay::DisplayHandle> handles;
  // Starts at 1 because 0 stands for "no handle" in GetChildDisplayHandle.
  CObjectDisplay::DisplayHandle nextHandle = 1;
  // At each change of the root, how many of its children have a handle, found by asking each
  // child, as a redraw does.
  std::vector<int> childrenShown;
  // Which list supplies the children of an object (GetList); none when absent.
  std::map<const CPersistObject*, CPersistList*> lists;
  // Fake displays constructed minus those destroyed, root included. A root over three plain items
  // gives 4, and a leaked node keeps the count above its expected value.
  int living = 0;
};

// A node or root of the host view: its children are nodes of the same kind, and its handle
// hooks go to the host, as a tree view's nodes pass them to their control.
template <class TDisplay>
class TFakeDisplay : public TDisplay {
 public:
  using Handle = CObjectDisplay::DisplayHandle;

  // The remaining arguments go to the base constructor: none for a root, the parent for a child
  // node.
  template <class... TArgs>
  explicit TFakeDisplay(SHost& host, TArgs... args) : TDisplay(args...), mHost(host) {
    ++mHost.living;
  }
  // Unbinding has to happen here and not be left to the base destructor: once this body has ended,
  // virtual calls no longer reach the overrides below, and the host would miss the disposals.
  ~TFakeDisplay() override {
    this->SetObject(nullptr);
    --mHost.living;
  }

  // Depth() is that of the node being asked, not of the child, so the log shows which parent made
  // the request.
  Handle CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* item, int index) override {
    mHost.calls.push_back({"create", Depth(), item, index});
    return mHost.handles[child] = mHost.nextHandle++;
  }
  // The child's object is read here, so the record names the right item only if the node is still
  // bound when its handle is disposed of.
  void DisposeChildDisplayHandle(CObjectDisplay* child) override {
    mHost.calls.push_back({"dispose", Depth(), child->GetObject(), -1});
    mHost.handles.erase(child);
  }
  Handle GetChildDisplayHandle(CObjectDisplay* child) override {
    auto found = mHost.handles.find(child);
    return found == mHost.handles.end() ? 0 : found->second;
  }
  // Only the display without a parent records, so a change deep in the tree is logged once, when
  // it has travelled up to the root. The base call comes afterwards in either case.
  void DisplayChanged(CObjectDisplay* display) override {
    if (!this->GetParentDisplay()) Redraw(display);
    TDisplay::DisplayChanged(display);
  }
  // A null result means the host names no separate child list. A bound list then supplies its own
  // items, as the binding test shows.
  CPersistList* GetList(CPersistObject* o) override {
    auto found = mHost.lists.find(o);
    return found == mHost.lists.end() ? nullptr : found->second;
  }
  // Children are built on CObjectDisplay even below a CTopObjectDisplay root. They are allocated
  // with new and deleted by the tree, which the tests check through the living count.
  CObjectDisplay* CreateChildDisplay(CPersistObject*) override {
    return new TFakeDisplay<CObjectDisplay>(mHost, this);
  }

 private:
  // Calls into every child still listed, so a child deleted before being taken off the list would
  // be touched here.
  void Redraw(CObjectDisplay* display) {
    mHost.changes.push_back({display->GetObject(), this->IsBusy()});
    int shown = 0;
    for (int i = 0; i < this->GetChildDisplayCount(); ++i)
      shown += this->GetChildDisplay(i)->GetDisplayHandle() != 0;
    mHost.childrenShown.push_back(shown);
  }
  // Counts the steps up to the display without a parent: 0 for the root, 1 for its direct
  // children.
  int Depth() const {
    int depth = 0;
    for (const CObjectDisplay* d = this; d->GetParentDisplay(); d = d->GetParentDisplay()) ++depth;
    return depth;
  }

  SHost& mHost;
};

using CFakeRoot = TFakeDisplay<CTopObjectDisplay>;

SHostCall Created(int depth, const CPersistObject* item, int index) {
  return {"create", depth, item, index};
}
// Uses the same -1 that DisposeChildDisplayHandle records.
SHostCall Disposed(int depth, const CPersistObject* item) { return {"dispose", depth, item, -1}; }

std::vector<const CPersistObject*> ChildObjects(const CObjectDisplay& display) {
  std::vector<const CPersistObject*> objects;
  for (int i = 0; i < display.GetChildDisplayCount(); ++i)
    objects.push_back(display.GetChildDisplay(i)->GetObject());
  return objects;
}

std::vector<const CPersistObject*> ListItems(const CPersistList& list) {
  std::vector<const CPersistObject*> objects;
  for (int i = 0; i < list.GetItemCount(); ++i) objects.push_back(list.GetAt(i));
  return objects;
}

// A root bound to a list of three items.
class CObjectDisplayTest : public ::testing::Test {
 protected:
  // The list is filled before anything is bound to it, so these additions leave no trace in the
  // host.
  void SetUp() override {
    for (CTestItem& item : items) list.Add(&item);
  }
  // Forgets the calls and changes of the initial build, so that a test sees only what its own
  // steps cause. The childrenShown record is kept.
  void Bind() {
    ASSERT_TRUE(root.SetObject(&list));
    host.calls.clear();
    host.changes.clear();
  }
  CObjectDisplay* Node(int index) const { return root.GetChildDisplay(index); }

  CTestItem items[3];
  CTestItem extra;
  CPersistList list{false};
  SHost host;
  // Declared last and so destroyed first: the root lets go of its list and reports its disposals
  // while the list, the items and the host still exist.
  CFakeRoot root{host};
};

TEST_F(CObjectDisplayTest, BindingBuildsOneNodePerItemInListOrder) {
  ASSERT_TRUE(root.SetObject(&list));
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Created(0, &items[0], 0), Created(0, &items[1], 1),
                                                Created(0, &items[2], 2)}));
  // One notice per node, each sent while SetObject is still at work. The busy state has to be over
  // once it returns.
  EXPECT_EQ(host.changes, std::vector<SChange>(3, SChange{&list, true}));
  EXPECT_FALSE(root.IsBusy());
  ASSERT_EQ(ChildObjects(root),
            (std::vector<const CPersistObject*>{&items[0], &items[1], &items[2]}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Node(i)->GetParentDisplay(), &root);
    EXPECT_EQ(Node(i)->GetTopDisplay(), &root);
    EXPECT_EQ(root.FindChildDisplay(&items[i]), Node(i));
    EXPECT_EQ(root.FindDisplayFromHandle(Node(i)->GetDisplayHandle()), Node(i));
  }
  // The root has no parent to ask for a handle, so its own stays 0.
  EXPECT_EQ(root.GetDisplayHandle(), 0);
  EXPECT_EQ(root.FindDisplayFromHandle(0), nullptr);  // the root is never found
  EXPECT_EQ(root.FindChildDisplay(&extra), nullptr);
  EXPECT_EQ(host.living, 4);
}

struct SAddCase {
  const char* name;
  int index;  // passed to AddAt; -1 adds with Add
  // Index the host must be given, which is the resulting place and not the requested one: asking
  // for 7 in a list of three gives 3.
  int hostIndex;
  int position;
};

void PrintTo(const SAddCase& c, std::ostream* os) { *os << c.name; }

// Combines the bound-list fixture with a parameter, so each case starts from a fresh root and
// three items.
class CObjectDisplayAddTest : public CObjectDisplayTest,
                              public ::testing::WithParamInterface<SAddCase> {};

// The host is asked for the item at the position the node really takes, even when the list was
// given an index out of its range.
TEST_P(CObjectDisplayAddTest, AddedItemGetsANodeWhereTheListPutIt) {
  const SAddCase& c = GetParam();
  Bind();
  if (c.index == -1)
    list.Add(&extra);
  else
    list.AddAt(&extra, c.index);
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Created(0, &extra, c.hostIndex)}));
  // A single addition after binding is announced with the root not busy, unlike those made during
  // SetObject.
  EXPECT_EQ(host.changes, (std::vector<SChange>{{&list, false}}));
  EXPECT_EQ(list.GetAt(c.position), &extra);
  EXPECT_EQ(ChildObjects(root), ListItems(list));
}

// Both 7 and -5 are out of range and end up at position 3. The negative case avoids -1, which
// selects Add in the test body. The names become test name suffixes, so they contain only letters.
INSTANTIATE_TEST_SUITE_P(Cases, CObjectDisplayAddTest,
                         ::testing::Values(SAddCase{"Add", -1, 3, 3}, SAddCase{"AtFront", 0, 0, 0},
                                           SAddCase{"InTheMiddle", 2, 2, 2},
                                           SAddCase{"AtTheEnd", 3, 3, 3},
                                           SAddCase{"BeyondTheEnd", 7, 3, 3},
                                           SAddCase{"Negative", -5, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CObjectDisplayTest, RemovedItemDropsItsNodeOnly) {
  Bind();
  list.Remove(&items[1]);
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Disposed(0, &items[1])}));
  EXPECT_EQ(ChildObjects(root), (std::vector<const CPersistObject*>{&items[0], &items[2]}));
  // The root and the two remaining nodes.
  EXPECT_EQ(host.living, 3);
  EXPECT_EQ(host.handles.size(), 2u);

  host.calls.clear();
  list.Remove(&extra);  // announced, but it has no node
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(root.GetChildDisplayCount(), 2);
}

// A host redrawing while the children go meets only the children still alive.
TEST_F(CObjectDisplayTest, HostSeesOnlyLiveChildrenWhileTheyAreRemoved) {
  Bind();
  // Bind leaves the entries of the three creations here, and they would precede the ones expected
  // below.
  host.childrenShown.clear();
  ASSERT_TRUE(root.SetObject(nullptr));
  // By the time of each notice the departing child is already off the list, so the counts run 2,
  // 1, 0 and not 3, 2, 1.
  EXPECT_EQ(host.childrenShown, (std::vector<int>{2, 1, 0}));
}

TEST_F(CObjectDisplayTest, RebindingReplacesTheNodesAndStopsFollowingTheOldList) {
  Bind();
  // Binding the object already bound returns false and leaves the nodes and their handles alone.
  EXPECT_FALSE(root.SetObject(&list));
  EXPECT_TRUE(host.calls.empty());

  CPersistList other(false);
  other.Add(&extra);
  ASSERT_TRUE(root.SetObject(&other));
  // The old nodes go from last to first, and only then is the new one created.
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Disposed(0, &items[2]), Disposed(0, &items[1]),
                                                Disposed(0, &items[0]), Created(0, &extra, 0)}));
  EXPECT_EQ(list.GetListenerCount(), 0);
  host.calls.clear();
  list.Remove(&items[0]);
  EXPECT_TRUE(host.calls.empty());

  // The local list dies before the fixture's root, so the root is unbound from it here.
  ASSERT_TRUE(root.SetObject(nullptr));
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Disposed(0, &extra)}));
  EXPECT_EQ(root.GetChildDisplayCount(), 0);
  EXPECT_EQ(host.living, 1);
  EXPECT_EQ(other.GetListenerCount(), 0);
}

TEST_F(CObjectDisplayTest, OnlyTheChildListIsFollowed) {
  CPersistList children(false);
  children.Add(&items[0]);
  host.lists[&list] = &children;  // the bound list is then not the source of the children
  ASSERT_TRUE(root.SetObject(&list));
  EXPECT_EQ(ChildObjects(root), (std::vector<const CPersistObject*>{&items[0]}));

  CPersistList foreign(false);
  // Makes the root hear a list that supplies none of its children; its messages must not create
  // nodes.
  foreign.AddListener(&root);
  host.calls.clear();
  list.Add(&extra);
  foreign.Add(&extra);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(root.GetChildDisplayCount(), 1);

  children.Add(&items[1]);
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Created(0, &items[1], 1)}));
  ASSERT_TRUE(root.SetObject(nullptr));
  EXPECT_EQ(children.GetListenerCount(), 0);
}

// items[0], a sub-list of items[1] and items[2]; the sub-list's node follows the sub-list itself.
class CObjectDisplayTreeTest : public CObjectDisplayTest {
 protected:
  // Does not call the base SetUp, so the inherited list stays empty and the items go into the two
  // lists here. The log is not cleared either, which lets the first test check the initial build.
  void SetUp() override {
    top.Add(&items[0]);
    top.Add(&sub);
    sub.Add(&items[1]);
    sub.Add(&items[2]);
    ASSERT_TRUE(root.SetObject(&top));
  }
  // The lists die before the base fixture's root.
  void TearDown() override { root.SetObject(nullptr); }
  CObjectDisplay* SubNode() const { return Node(1); }

  CPersistList top{false};
  CPersistList sub{false};
};

TEST_F(CObjectDisplayTreeTest, NodesOfASubListAskTheirOwnParentForHandles) {
  // The sub-list's node gets its handle before its own children ask for theirs. Depth 1 shows that
  // they were requested through that node and not through the root.
  EXPECT_EQ(host.calls,
            (std::vector<SHostCall>{Created(0, &items[0], 0), Created(0, &sub, 1),
                                    Created(1, &items[1], 0), Created(1, &items[2], 1)}));
  CObjectDisplay* deepest = SubNode()->GetChildDisplay(1);
  EXPECT_EQ(deepest->GetTopDisplay(), &root);
  EXPECT_EQ(root.FindDisplayFromHandle(deepest->GetDisplayHandle()), deepest);
  EXPECT_EQ(root.FindChildDisplay(&items[2]), nullptr);  // not a direct child

  host.calls.clear();
  host.changes.clear();
  sub.AddAt(&extra, 0);
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Created(1, &extra, 0)}));
  EXPECT_EQ(host.changes, (std::vector<SChange>{{&sub, false}}));  // reported at the root
  EXPECT_EQ(ChildObjects(*SubNode()),
            (std::vector<const CPersistObject*>{&extra, &items[1], &items[2]}));
}

TEST_F(CObjectDisplayTreeTest, RemovingASubListDropsItsWholeBranch) {
  host.calls.clear();
  top.Remove(&sub);
  // The branch's own handle goes first, then those below it from last to first. Depth 1 in the
  // later calls shows that the sub-list's node still had its parent at that point.
  EXPECT_EQ(host.calls, (std::vector<SHostCall>{Disposed(0, &sub), Disposed(1, &items[2]),
                                                Disposed(1, &items[1])}));
  // Of the five displays, the root and the node of items[0] remain.
  EXPECT_EQ(host.living, 2);
  EXPECT_EQ(sub.GetListenerCount(), 0);
}

TEST_F(CObjectDisplayTreeTest, DestroyingTheRootDeletesEveryNode) {
  SHost other;
  {
    CFakeRoot second(other);
    second.SetObject(&top);
    // The root, two nodes for the top list and two for the sub-list.
    EXPECT_EQ(other.living, 5);
  }
  EXPECT_EQ(other.living, 0);
  EXPECT_EQ(top.GetListenerCount(), 1);  // only the fixture's root is left
  EXPECT_EQ(sub.GetListenerCount(), 1);
}

TEST(CObjectDisplay, ChildrenBuiltFromAChildListAloneAreDeletedWithTheNode) {
  CTestItem item;
  CPersistList children(false);
  children.Add(&item);
  SHost host;
  {
    CFakeRoot root(host);
    // No object is bound here, so cleaning up must not depend on there being one.
    root.SetChildList(&children);
    root.Refresh();
    EXPECT_EQ(root.GetChildDisplayCount(), 1);
  }
  EXPECT_EQ(host.living, 0);
  EXPECT_EQ(children.GetListenerCount(), 0);
}

// Records the selection broadcasts by the object of the child concerned.
class CSelectionRecorder : public CListener {
 public:
  struct SHeardSelection {
    const CPersistObject* object;
    bool selected;
    bool operator==(const SHeardSelection&) const = default;
  };

  // The first pointer is the child and the second points to its new state. Both are read during
  // the call and stored as plain values, so the records stay usable after the nodes are gone.
  // Other messages go to the base class.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message != kChildSelectionMessage) return CListener::ListenToMessage(message, p1, p2);
    heard.push_back(
        {static_cast<const CObjectDisplay*>(p1)->GetObject(), *static_cast<const bool*>(p2)});
    return true;
  }

  std::vector<SHeardSelection> heard;
};

class CObjectDisplaySelectionTest : public CObjectDisplayTest {
 protected:
  void SetUp() override {
    CObjectDisplayTest::SetUp();
    Bind();
    root.AddListener(&recorder);
  }
  // Translates the selected nodes into their objects, in the order GetSelection delivers them.
  std::vector<const CPersistObject*> Selected() {
    CPointerList out;
    out.Add(&extra);  // emptied first
    root.GetSelection(out);
    std::vector<const CPersistObject*> objects;
    for (int i = 0; i < out.GetItemCount(); ++i)
      objects.push_back(static_cast<CObjectDisplay*>(out.GetAt(i))->GetObject());
    return objects;
  }

  CSelectionRecorder recorder;
};

TEST_F(CObjectDisplaySelectionTest, SingleSelectionLeavesOnlyTheChosenChild) {
  root.SetSingleSelection(true);
  root.MakeSelected(Node(0));
  recorder.heard.clear();
  root.MakeSelected(Node(1));
  // Every child gets a broadcast in list order, even items[2], which was not selected before.
  EXPECT_EQ(recorder.heard, (std::vector<CSelectionRecorder::SHeardSelection>{
                                {&items[0], false}, {&items[1], true}, {&items[2], false}}));
  EXPECT_EQ(Selected(), (std::vector<const CPersistObject*>{&items[1]}));
  EXPECT_EQ(root.GetSelectionCount(), 1);
  EXPECT_EQ(root.GetSelection(), Node(1));
}

TEST_F(CObjectDisplaySelectionTest, WithoutSingleSelectionEarlierSelectionsStay) {
  root.MakeSelected(Node(0));
  root.MakeSelected(Node(2));
  EXPECT_EQ(recorder.heard, (std::vector<CSelectionRecorder::SHeardSelection>{{&items[0], true},
                                                                              {&items[2], true}}));
  EXPECT_EQ(Selected(), (std::vector<const CPersistObject*>{&items[0], &items[2]}));
  // With several children selected, the first in child order is returned.
  EXPECT_EQ(root.GetSelection(), Node(0));

  recorder.heard.clear();
  Node(1)->SetSelected(true);  // silently
  EXPECT_TRUE(recorder.heard.empty());
  EXPECT_EQ(root.GetSelectionCount(), 3);

  root.SelectAll(false);
  EXPECT_EQ(recorder.heard.size(), 3u);
  EXPECT_EQ(root.GetSelectionCount(), 0);
  EXPECT_EQ(root.GetSelection(), nullptr);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(CObjectDisplaySelectionTest, RebindingDeselectsTheOldChildrenFirst) {
  root.MakeSelected(Node(1));
  recorder.heard.clear();
  root.SetObject(nullptr);
  // The records still name the old items, so the broadcasts came while the nodes were bound to
  // them. Unselected children are included.
  EXPECT_EQ(recorder.heard, (std::vector<CSelectionRecorder::SHeardSelection>{
                                {&items[0], false}, {&items[1], false}, {&items[2], false}}));
}

class CCountingController : public CObjectController {
 public:
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

// Loads an object from what it has just saved, which triggers a load without separately prepared
// data.
void Reload(CPersistObject& object) {
  CPersistStorage storage;
  object.Save(storage);
  storage.ResetLoad(true);
  object.Load(storage);
}

TEST(CObjectController, RefreshesOncePerLoadOfAnObjectItListensTo) {
  CTestItem item(5, "five");
  CPersistList list(true);
  list.Add(new CTestItem(1));
  list.Add(new CTestItem(2));
  CCountingController controller;
  item.AddListener(&controller);
  list.AddListener(&controller);

  Reload(item);
  EXPECT_EQ(controller.refreshes, 1);
  // The count rises from 1 to 2 although the list holds two items: only the load of the list
  // itself counts.
  Reload(list);  // its items leave and come back first, announced by other codes
  EXPECT_EQ(controller.refreshes, 2);
  // Passes the item-added code in directly: it is refused and causes no refresh.
  EXPECT_FALSE(controller.Respond(kListItemAddedCode, &list, 0, -1));
  EXPECT_EQ(controller.refreshes, 2);
  EXPECT_STREQ(controller.GetText(), "");
}

}  // namespace
