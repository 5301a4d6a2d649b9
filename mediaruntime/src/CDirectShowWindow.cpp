#include "mediaruntime/CDirectShowWindow.h"

#include <utility>

#include "dshow/Events.h"
#include "mediaruntime/CDirectShowGraph.h"

CDirectShowWindow::~CDirectShowWindow() { SetGraph(nullptr); }

void CDirectShowWindow::SetGraph(CDirectShowGraph* graph) {
  if (graph == mGraph) return;
  CDirectShowGraph* old = std::exchange(mGraph, graph);
  if (old) {
    old->SetDisplayWindow(nullptr);
    old->SetNotifyWindow(nullptr);
    if (old->GetVideoWindow() == this) old->SetVideoWindow(nullptr);
  }
  if (graph) {
    graph->SetDisplayWindow(m_hWnd);
    graph->SetNotifyWindow(m_hWnd);
    graph->SetVideoWindow(this);
  }
}

LRESULT CDirectShowWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_GRAPH_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
  if (mGraph) mGraph->HandleEvent(wParam, lParam);
  return 0;
}
