#pragma once
// The window a graph's video is shown in. Attached to a graph it owns the graph's video and
// receives the graph's event notifications, which it hands back to the graph's HandleEvent.
// Either side may start the attachment: CDirectShowGraph::SetVideoWindow and SetGraph call each
// other once. The painting of the empty window and dropped files are not handled here yet.
#include "enginebase/CBroadcaster.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CDirectShowGraph;

class CDirectShowWindow : public CWnd, public CBroadcaster {
 public:
  CDirectShowWindow() = default;
  // Detaches the graph, which would otherwise keep sending to a window that is gone.
  ~CDirectShowWindow() override;

  // Nothing when it is the attached graph. The old graph loses this window as its display and
  // event window; the new one gets it (its handle must exist by then for the events to come).
  void SetGraph(CDirectShowGraph* graph);
  CDirectShowGraph* GetGraph() const { return mGraph; }
  // The text shown while no video covers the window; the owner repaints when it wants it.
  void SetDrawText(const char* text) { mDrawText = text; }
  const CString& GetDrawText() const { return mDrawText; }

 protected:
  // WM_GRAPH_NOTIFY goes to the attached graph's HandleEvent.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CString mDrawText;
  CDirectShowGraph* mGraph = nullptr;  // not owned
};
