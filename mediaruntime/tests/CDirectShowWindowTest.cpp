// The video window and the graph-state listener: dropped files offered until one is taken, the
// picture without video, the video following the window, the listener's seeker tick.
#include <filesystem>
#include <string>
#include <vector>

#include "GraphEvents.h"
#include "RuntimeFixture.h"
#include "mediaruntime/CDirectShowInterface.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"
#include "win32/Shell.h"
#include "win32/Time.h"

namespace {

// Takes the offered file whose name ends with `take`; records every offer.
class CImporter final : public CListener {
 public:
  explicit CImporter(std::string take) : mTake(std::move(take)) {}
  // For an import offer p1 is read as a C string holding the path, and p2 as the bool the answer
  // is written to, although it arrives as const. Other messages go on to the base.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message != kImportPathMessage) return CListener::ListenToMessage(message, p1, p2);
    const std::string path = static_cast<const char*>(p1);
    // The folder is cut off so that the expected lists need no temporary path: Clips/1.mpg is
    // recorded as 1.mpg.
    offered.push_back(std::filesystem::path(path).filename().string());
    auto* accepted = static_cast<bool*>(const_cast<void*>(p2));
    // The flag has to arrive false, since an offer made after a file was taken would show true
    // here.
    EXPECT_FALSE(*accepted);
    *accepted = !mTake.empty() && path.size() >= mTake.size() && path.compare(path.size() - mTake.size(), mTake.size(), mTake) == 0;
    return true;
  }
  std::vector<std::string> offered;

 private:
  // Compared as a suffix of the path. An empty suffix would match any path, so ListenToMessage
  // treats empty as taking nothing.
  std::string mTake;
};

TEST(DirectShowWindow, DroppedPathsAreOfferedInOrderUntilOneIsTaken) {
  TempFolder folder;
  // The parent folder has to exist before Write puts a file in it, which matters for the three
  // names under Clips.
  for (const char* name : {"a.avi", "b.avi", "c.avi", "Clips/1.mpg", "Clips/2.mpg", "Clips/3.mpg"}) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
    folder.Write(name, "x");
  }
  const struct {
    const char* name;
    std::vector<std::string> dropped;
    const char* take;
    std::vector<std::string> offered;
  } table[] = {
      {"the second of three files", {"a.avi", "b.avi", "c.avi"}, "b.avi", {"a.avi", "b.avi"}},
      {"a folder's second file, then a file", {"Clips", "a.avi"}, "2.mpg", {"1.mpg", "2.mpg"}},
      {"a folder nobody takes from, then a file", {"Clips", "c.avi"}, "c.avi", {"1.mpg", "2.mpg", "3.mpg", "c.avi"}},
      {"nothing taken", {"a.avi", "b.avi"}, "", {"a.avi", "b.avi"}},
  };
  // One window serves all the rows, so a row also shows that the drop before it left nothing
  // behind.
  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    CImporter importer(c.take);
    window.AddListener(&importer);
    std::vector<std::string> paths;
    // A dropped folder is passed as its own path, without its files. The window has to look inside
    // it, and offers them as 1.mpg, 2.mpg, 3.mpg.
    for (const std::string& name : c.dropped) paths.push_back(folder.File(name));
    HDROP drop = CreateDropFiles(paths);
    window.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ(importer.offered, c.offered);
    // The index 0xFFFFFFFF asks for the number of files. The handler frees the handle, so the
    // count is 0 afterwards and the test must not free it again.
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "the drop is released";
    // The importer dies at the end of this pass, so the window must drop its pointer first.
    window.RemoveListener(&importer);
  }
  // The cast picks the overload that takes a CPath pointer; null is answered with false.
  EXPECT_FALSE(window.ImportPath(static_cast<CPath*>(nullptr)));
}

// The picture of a window of 160 x 60 without video, as rows of '#' (white) and '.' (black);
// anything else is '?'.
struct SPicture {
  int width = 160;
  int height = 60;
  // Indexed as rows[y][x], top row first, with one character for a pixel.
  std::vector<std::string> rows;
  // The box around the white pixels: left, top, right, bottom (exclusive); all -1 without any.
  RECT White() const {
    // The -1 doubles as the mark for "not set yet". White pixels at (3,5) and (7,6) give left 3,
    // top 5, right 8, bottom 7.
    RECT box{-1, -1, -1, -1};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '#') continue;
        if (box.left < 0 || x < box.left) box.left = x;
        // Rows are walked downwards, so the first white pixel settles the top and the last one the
        // bottom. Left and right need comparing, because a lower row may reach further out on
        // either side.
        if (box.top < 0) box.top = y;
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = y + 1;
      }
    return box;
  }
  // True when no pixel falls outside the given characters. A single '?' makes Only(".") fail.
  bool Only(const char* inks) const {
    for (const std::string& row : rows)
      if (row.find_first_not_of(inks) != std::string::npos) return false;
    return true;
  }
};

// Draws into a bitmap in memory, so the window object is used without CreateEx.
SPicture Paint(const char* text) {
  SPicture picture;
  CDC dc;
  CBitmap bitmap;
  EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
  EXPECT_TRUE(bitmap.CreateBitmap(picture.width, picture.height, 1, 32, nullptr));
  HGDIOBJ old = dc.SelectObject(&bitmap);
  // Red is neither of the two expected colours, so a pixel DrawEmpty leaves untouched comes out as
  // '?' and is noticed.
  dc.FillSolidRect(0, 0, picture.width, picture.height, RGB(255, 0, 0));
  CDirectShowWindow window;
  window.SetDrawText(text);
  window.DrawEmpty(dc, RECT{0, 0, picture.width, picture.height});
  for (int y = 0; y < picture.height; ++y) {
    std::string row;
    for (int x = 0; x < picture.width; ++x) {
      const COLORREF pixel = dc.GetPixel(x, y);
      // The comparison is exact: a grey pixel at the edge of a letter also becomes '?', and
      // White() does not count it.
      row += pixel == RGB(255, 255, 255) ? '#' : pixel == RGB(0, 0, 0) ? '.' : '?';
    }
    picture.rows.push_back(row);
  }
  // GDI does not delete a bitmap that is still selected, and the bitmap is destroyed before the
  // DC, so the old one goes back first.
  dc.SelectObject(old);
  return picture;
}

TEST(DirectShowWindow, WithoutVideoItIsBlackWithItsTextInWhiteAtTheBottomCentre) {
  const SPicture empty = Paint("");
  EXPECT_TRUE(empty.Only("."));
  EXPECT_EQ(empty.White().left, -1);

  const SPicture text = Paint("No video");
  const RECT white = text.White();
  ASSERT_GE(white.left, 0) << "some text was drawn";
  // The bottom is exclusive. With a height of 60 it must exceed 52, so the lowest white pixel is
  // in row 52 or below.
  EXPECT_GT(white.bottom, text.height - 8) << "on the bottom edge (the font's descent below)";
  EXPECT_GT(white.top, text.height / 2) << "one line";
  // The sum of both edges equals the width when centred, so the difference is twice the offset.
  // Edges 50 and 112 give 162 - 160 = 2, one pixel off; the limit of 4 allows two.
  EXPECT_LE(std::abs((white.left + white.right) - text.width), 4) << "centred";
}

using DirectShowWindowGraphTest = RuntimeTest;

TEST_F(DirectShowWindowGraphTest, TheVideoFollowsTheWindowAndAnotherGraphTakesIt) {
  Preset(CLSID_LxFakeFilterB, {InputPin(u"In")}, kLxFakeVideoWindow);
  CDirectShowGraph first;
  CDirectShowGraph second;
  ASSERT_TRUE(first.Create());
  ASSERT_TRUE(second.Create());
  CTestFilter firstVideo(&first, "Video", CLSID_LxFakeFilterB);
  CTestFilter secondVideo(&second, "Video", CLSID_LxFakeFilterB);
  ASSERT_TRUE(firstVideo.Create());
  ASSERT_TRUE(secondVideo.Create());
  // Reads back what the fake filter recorded of its video window: the owner and the size it was
  // given.
  const auto shown = [](CTestFilter& video) {
    SLxVideoWindowRecord record{};
    Fake(video)->GetVideoWindow(&record);
    return record;
  };

  CDirectShowWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  window.SetGraph(&first);
  EXPECT_EQ(first.GetVideoWindow(), &window);
  EXPECT_EQ(shown(firstVideo).owner, reinterpret_cast<OAHWND>(window.m_hWnd));
  // The window is moved directly, without a call on the graph; the new size has to reach the
  // renderer through the window itself.
  MoveWindow(window.m_hWnd, 10, 10, 640, 360, FALSE);
  EXPECT_EQ(shown(firstVideo).width, 640);
  EXPECT_EQ(shown(firstVideo).height, 360);

  // The graph's own attachment takes the window from the first graph.
  second.SetVideoWindow(&window);
  EXPECT_EQ(window.GetGraph(), &second);
  EXPECT_EQ(first.GetVideoWindow(), nullptr);
  EXPECT_EQ(shown(firstVideo).owner, 0);
  EXPECT_EQ(shown(secondVideo).owner, reinterpret_cast<OAHWND>(window.m_hWnd));
  // The second video gets the window's present width, not the 320 it was created with.
  EXPECT_EQ(shown(secondVideo).width, 640);
  // The first graph's events no longer come to the window.
  QueryRef<IMediaEventSink>(first.GetGraph(), IID_IMediaEventSink)->Notify(EC_COMPLETE, 0, 0);
  // Added after the event is sent but before messages are pumped. If the window still served the
  // first graph, the completion would reach this listener during the pump.
  CGraphListener firstListener;
  first.AddListener(&firstListener);
  DispatchPendingMessages();
  EXPECT_EQ(firstListener.Count(kGraphCompleteMessage), 0);
  // The listener is destroyed before the graph, so it has to be taken off the list here.
  first.RemoveListener(&firstListener);
  window.DestroyWindow();
}

// The hooks of a panel, counted.
class CPanel final : public CDirectShowInterface {
 public:
  // Records the call and still runs the base, which starts and stops the timer that Ticking reads.
  void EnableSeeker(bool enable) override {
    seeker.push_back(enable);
    CDirectShowInterface::EnableSeeker(enable);
  }
  void ReflectState() override {
    ++states;
    CDirectShowInterface::ReflectState();
  }
  void ReflectSeeker() override { ++ticks; }
  bool Ticking() const { return GetTimer().IsActive(); }

  std::vector<bool> seeker;
  int states = 0;
  int ticks = 0;
};

// Gives the panel a thread with a main window and a fake clock, so that timer ticks depend on the
// test and not on real time.
class DirectShowInterfaceTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_POPUP, RECT{0, 0, 20, 20}));
    mThread.m_pMainWnd = frame;
  }
  void TearDown() override {
    // The pointer is still null if SetUp stopped early. The frame deletes itself when its window
    // is destroyed, so no delete follows.
    if (mThread.m_pMainWnd) mThread.m_pMainWnd->DestroyWindow();
    RuntimeTest::TearDown();
  }
  // Returns the ticks gained. Advancing the clock makes the timer due without waiting, and
  // dispatching the messages delivers the ticks.
  int TicksAfter(DWORD milliseconds) {
    const int before = mPanel.ticks;
    mClock.Advance(milliseconds);
    DispatchPendingMessages();
    return mPanel.ticks - before;
  }

  StFakeTickCount mClock;
  CWinThread mThread;
  CPanel mPanel;
};

TEST_F(DirectShowInterfaceTest, TheSeekerTicksWhileTheGraphHasOne) {
  CDirectShowGraph graph;
  ASSERT_TRUE(graph.Create());
  mPanel.SetGraph(&graph);
  EXPECT_EQ(mPanel.states, 1);
  EXPECT_TRUE(mPanel.Ticking());  // the base's state: a graph, so a seeker
  EXPECT_GT(TicksAfter(10), 0);

  graph.ConnectSeeker();
  graph.DisconnectSeeker();
  // The first true comes from SetGraph, the second from ConnectSeeker, and the false from
  // DisconnectSeeker.
  EXPECT_EQ(mPanel.seeker, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(mPanel.Ticking());
  EXPECT_EQ(TicksAfter(50), 0);

  EXPECT_TRUE(graph.Pause());  // 1003
  EXPECT_EQ(mPanel.states, 2);
  // The pause reflects the state again, and that brings the ticks back although the seeker was
  // disconnected before.
  EXPECT_TRUE(mPanel.Ticking());

  LONG handled = 0;
  graph.Broadcast(kGraphCompleteMessage, &handled, nullptr);
  EXPECT_EQ(handled, 0) << "a panel leaves the completion to the administrator";

  mPanel.SetGraph(&graph);  // the same graph: nothing
  EXPECT_EQ(mPanel.states, 2);
  mPanel.SetGraph(nullptr);
  // The count runs 1 for attaching, 2 for the pause, still 2 for the same graph again, and 3 for
  // letting go.
  EXPECT_EQ(mPanel.states, 3);
  EXPECT_FALSE(mPanel.Ticking());
  EXPECT_EQ(graph.GetListenerCount(), 0);
}

TEST_F(DirectShowInterfaceTest, AGraphDeletedWhileFollowedIsLetGo) {
  // On the heap, so that it can be deleted while the panel still listens to it.
  auto* graph = new CDirectShowGraph;
  ASSERT_TRUE(graph->Create());
  mPanel.SetGraph(graph);
  ASSERT_TRUE(mPanel.Ticking());
  delete graph;
  // The panel has to clear its pointer while the graph is going away; otherwise the SetGraph below
  // would reach into freed memory.
  EXPECT_EQ(mPanel.GetGraph(), nullptr);
  EXPECT_FALSE(mPanel.Ticking());
  mPanel.SetGraph(nullptr);  // nothing left to stop listening to
}

}  // namespace
