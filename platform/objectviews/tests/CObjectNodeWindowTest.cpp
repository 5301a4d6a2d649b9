// The node window without a display: a paint draws the background and then each node of the
// bound list in order, with the window's scales and origins; nodes follow the list's items and
// go with the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enginebase/CPersistList.h"
#include "mfc/CDC.h"
#include "objectviews/CObjectNode.h"
#include "objectviews/CObjectNodeWindow.h"

namespace {

class CNumbered final : public CPersistObject {
 public:
  explicit CNumbered(int number) : number(number) {}
  const int number;
};

using Log = std::vector<std::string>;

// Writes to the window's own log, so background and nodes share one sequence and their drawing
// order can be compared.
class CLoggingNode final : public CObjectNode {
 public:
  CLoggingNode(CObjectDisplay* parent, Log& log) : CObjectNode(parent), mLog(log) {}

 protected:
  void DrawSelf(CDC* dc, double xScale, double yScale, int xOrigin, int yOrigin) override {
    // std::to_string prints a double with six decimals, so a scale of 2.5 is logged as 2.500000. A
    // missing device context adds a suffix that makes the comparison fail.
    mLog.push_back("node " + std::to_string(static_cast<CNumbered*>(GetObject())->number) + " " +
                   std::to_string(xScale) + " " + std::to_string(yScale) + " " + std::to_string(xOrigin) + " " +
                   std::to_string(yOrigin) + (dc && dc->GetSafeHdc() ? "" : " without a DC"));
  }

 private:
  Log& mLog;
};

class CLoggingWindow final : public CObjectNodeWindow {
 public:
  // Two different origins, and an x scale unlike the inherited y scale of 1, reveal swapped
  // arguments.
  CLoggingWindow() {
    SetXOrigin(4);
    SetYOrigin(12);
  }
  void DrawBackground(CDC*) override { log.push_back("background"); }
  double GetXScale() override { return 2.5; }
  CObjectDisplay* CreateChildDisplay(CPersistObject* item) override {
    return item ? new CLoggingNode(this, log) : nullptr;
  }
  Log log;
};

class ObjectNodeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "nodes", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr));
    for (int i = 1; i <= 2; ++i) mItems.Add(new CNumbered(i));
    mWindow.SetObject(&mItems);
  }
  void TearDown() override {
    mWindow.SetObject(nullptr);
    mWindow.DestroyWindow();
  }
  Log Paint() {
    mWindow.log.clear();
    // Invalidating first gives UpdateWindow something to paint; it sends WM_PAINT at once, so the
    // log is complete when it is returned.
    mWindow.InvalidateRect(nullptr);
    mWindow.UpdateWindow();
    return mWindow.log;
  }

  // Members are destroyed in reverse order, the list before the window, which is why TearDown
  // unbinds the window while the list still exists.
  CLoggingWindow mWindow;
  CPersistList mItems{true};
};

TEST_F(ObjectNodeWindowTest, APaintDrawsTheBackgroundThenEachNodeWithTheWindowsScalesAndOrigins) {
  EXPECT_EQ(Paint(), (Log{"background", "node 1 2.500000 1.000000 4 12", "node 2 2.500000 1.000000 4 12"}));
  // The items go from 1, 2 to 3, 1, 2; index 2 is then number 2, and removing it leaves 3, 1.
  // Remove does not delete the object, so the test does.
  mItems.AddAt(new CNumbered(3), 0);
  CPersistObject* second = mItems.GetAt(2);
  mItems.Remove(second);
  delete second;
  EXPECT_EQ(Paint(), (Log{"background", "node 3 2.500000 1.000000 4 12", "node 1 2.500000 1.000000 4 12"}));
}

TEST_F(ObjectNodeWindowTest, TheNodesGoWithTheWindow) {
  ASSERT_EQ(mWindow.GetChildDisplayCount(), 2);
  // Destroying the window alone must unbind it: SetObject(nullptr) is not called before the
  // checks.
  mWindow.DestroyWindow();
  EXPECT_EQ(mWindow.GetChildDisplayCount(), 0);
  EXPECT_EQ(mWindow.GetObject(), nullptr);
}

}  // namespace
