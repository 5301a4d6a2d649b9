#pragma once
// A window that hands the graph's WM_GRAPH_NOTIFY to it, as the video window does, and a
// listener that records what the graph broadcast.
#include <functional>
#include <utility>
#include <vector>

#include "enginebase/CBroadcaster.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "testsupport/Deadlines.h"
#include "win32/Message.h"
#include "win32/Time.h"

class CEventWindow {
 public:
  explicit CEventWindow(int width = 320, int height = 240) {
    static const ATOM registered = [] {
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = Procedure;
      windowClass.lpszClassName = "LxGraphEventWindow";
      return RegisterClass(&windowClass);
    }();
    (void)registered;
    mWindow = CreateWindowEx(0, "LxGraphEventWindow", "", 0, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~CEventWindow() { DestroyWindow(mWindow); }
  CEventWindow(const CEventWindow&) = delete;
  CEventWindow& operator=(const CEventWindow&) = delete;

  HWND Handle() const { return mWindow; }
  // The graph the messages go to; null drops them.
  void Attach(CDirectShowGraph* graph) {
    mGraph = graph;
    if (graph) graph->SetNotifyWindow(mWindow);
  }
  int Notifications() const { return mNotifications; }

  // Handles this thread's messages until the condition holds; false past the suite's deadline.
  static bool PumpUntil(const std::function<bool()>& condition) { return ::PumpUntil(condition); }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CEventWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (message != WM_GRAPH_NOTIFY || !self) return DefWindowProc(window, message, wParam, lParam);
    ++self->mNotifications;
    if (self->mGraph) self->mGraph->HandleEvent(wParam, lParam);
    return 0;
  }

  HWND mWindow = nullptr;
  CDirectShowGraph* mGraph = nullptr;
  int mNotifications = 0;
};

// The graph's broadcasts in order; `react` runs for each, after it is recorded.
class CGraphListener final : public CListener {
 public:
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message >= kSeekerConnectedMessage && message <= kGraphErrorMessage) {
      codes.push_back(message);
      pointers.emplace_back(p1, p2);
      // A graph sends (data, null); an administrator relays (itself, data).
      if (message == kGraphErrorMessage) errors.push_back(*static_cast<const SGraphErrorData*>(p2 ? p2 : p1));
      if (react) react(message, const_cast<void*>(p1));
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  int Count(LONG code) const {
    int count = 0;
    for (LONG c : codes) count += c == code;
    return count;
  }

  std::vector<LONG> codes;
  std::vector<std::pair<const void*, const void*>> pointers;  // of each code
  std::vector<SGraphErrorData> errors;
  std::function<void(LONG, void*)> react;
};

// Runs the connected graph as fast as it goes, to its end (at most ten seconds); whether it
// completed without an error.
inline bool RunToTheEnd(CDirectShowGraph& graph, const CGraphListener& listener) {
  graph.TurnOffReferenceClock();
  if (!graph.Play()) return false;
  if (!CEventWindow::PumpUntil(
          [&] { return listener.Count(kGraphCompleteMessage) + listener.Count(kGraphErrorMessage) > 0; }))
    return false;
  return listener.Count(kGraphCompleteMessage) == 1 && listener.errors.empty();
}
