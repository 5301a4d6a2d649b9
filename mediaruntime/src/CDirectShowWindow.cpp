/*
 * Shows a DirectShow graph's video in a window and turns files dropped on it into import requests.
 * SetGraph ties window and graph together; after that WindowProc hands graph notifications to the
 * graph's HandleEvent and size or move messages to its Resize. Dropped paths run through the
 * ImportPath overloads, which walk directories down to single files and broadcast them one by one
 * until a receiver accepts.
 */
#include "mediaruntime/CDirectShowWindow.h"

#include <utility>

#include "dshow/Events.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "uikit/CDirectoryPath.h"
#include "uikit/CDropFileList.h"
#include "uikit/CFilePath.h"
#include "win32/Paint.h"
#include "win32/Shell.h"
#include "win32/Text.h"

CDirectShowWindow::~CDirectShowWindow() { SetGraph(nullptr); }

void CDirectShowWindow::SetGraph(CDirectShowGraph* graph) {
  if (graph == mGraph) return;
  // The member is switched before the old graph is detached, so code that reaches this window
  // during the detach already finds the new graph.
  CDirectShowGraph* old = std::exchange(mGraph, graph);
  if (old) {
    old->SetDisplayWindow(nullptr);
    old->SetNotifyWindow(nullptr);
    // The old graph may have been given another video window in the meantime, and that one has to
    // stay.
    if (old->GetVideoWindow() == this) old->SetVideoWindow(nullptr);
  }
  if (graph) {
    graph->SetDisplayWindow(m_hWnd);
    graph->SetNotifyWindow(m_hWnd);
    graph->SetVideoWindow(this);
  }
}

bool CDirectShowWindow::ImportPath(CPath* path) {
  if (!path) return false;
  // IsDir decides which cast is valid, so its answer must match the real type of the path object.
  if (path->IsDir()) return ImportPath(static_cast<CDirectoryPath*>(path));
  return ImportPath(static_cast<CFilePath*>(path));
}

bool CDirectShowWindow::ImportPath(CDirectoryPath* folder) {
  if (!folder) return false;
  // Stops at the first accepted file, so one directory yields at most one import. A directory
  // inside it goes back through the CPath overload and is searched depth first.
  for (int i = 0; i < folder->GetPathCount(); ++i)
    if (ImportPath(folder->GetPath(i))) return true;
  return false;
}

bool CDirectShowWindow::ImportPath(CFilePath* file) {
  if (!file) return false;
  // Stays false when no receiver writes to it, so an unclaimed file counts as refused.
  bool accepted = false;
  Broadcast(kImportPathMessage, static_cast<LPCSTR>(file->GetFilePath()), &accepted);
  return accepted;
}

void CDirectShowWindow::DrawEmpty(CDC& dc, RECT client) const {
  dc.FillSolidRect(&client, RGB(0, 0, 0));
  if (mDrawText.IsEmpty()) return;
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkColor(RGB(0, 0, 0));
  HGDIOBJ oldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
  dc.DrawText(mDrawText, &client, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  dc.SelectObject(oldFont);
}

void CDirectShowWindow::OnPaint() {
  PAINTSTRUCT paint{};
  HDC painted = BeginPaint(m_hWnd, &paint);
  CDC dc;
  dc.Attach(painted);
  RECT client{};
  GetClientRect(&client);
  DrawEmpty(dc, client);
  // The handle belongs to BeginPaint and EndPaint; still attached, it would be deleted by the CDC
  // destructor.
  dc.Detach();
  EndPaint(m_hWnd, &paint);
}

void CDirectShowWindow::OnDropFiles(HDROP drop) {
  {
    CDropFileList paths(drop);
    for (int i = 0; i < paths.GetPathCount(); ++i)
      if (ImportPath(paths.GetPath(i))) break;
  }
  Default();
  // Nothing below takes the drop: the window that handled it releases it.
  DragFinish(drop);
}

void CDirectShowWindow::OnSizeOrMove() {
  Default();
  if (mGraph) mGraph->Resize();
}

LRESULT CDirectShowWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GRAPH_NOTIFY:
      if (mGraph) mGraph->HandleEvent(wParam, lParam);
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_SIZE:
    case WM_MOVE:
      OnSizeOrMove();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
