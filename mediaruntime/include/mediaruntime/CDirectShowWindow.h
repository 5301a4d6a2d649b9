#pragma once
// The window a graph's video is shown in. Attached to a graph it owns the graph's video and
// receives the graph's event notifications, which it hands back to the graph's HandleEvent; the
// video follows its client area when it is sized or moved. Either side may start the attachment:
// CDirectShowGraph::SetVideoWindow and SetGraph call each other once.
//
// Without video covering it the window is black, with its text in white at the bottom centre.
// Files dropped on it are offered to its listeners one after another (kImportPathMessage) until
// one takes one. UI thread only.
#include "enginebase/CBroadcaster.h"
#include "mfc/CDC.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/Shell.h"

class CDirectShowGraph;
class CDirectoryPath;
class CFilePath;
class CPath;

// A dropped file offered: the path (const char*), a bool* accepted flag (false) that the
// listener taking the file sets to true. The text lives for the broadcast only: copy it.
constexpr LONG kImportPathMessage = 21773488;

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

  // A folder's paths in order, else the file; true when one was taken. False for null.
  bool ImportPath(CPath* path);
  // Each path of the folder in order (folders within through ImportPath) until one is taken.
  bool ImportPath(CDirectoryPath* folder);
  // Broadcasts kImportPathMessage; true when a listener took the file. False for null.
  bool ImportPath(CFilePath* file);

  // What the window shows without video, into the DC over the client rectangle: black, and the
  // text (when there is one) in white, one line centred on the bottom edge.
  void DrawEmpty(CDC& dc, RECT client) const;

 protected:
  // WM_GRAPH_NOTIFY goes to the attached graph's HandleEvent; WM_PAINT, WM_DROPFILES, WM_SIZE and
  // WM_MOVE to the handlers below.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint();
  // Offers the dropped paths in drop order until one is taken, then releases the drop.
  void OnDropFiles(HDROP drop);
  // The video follows the client area.
  void OnSizeOrMove();

 private:
  CString mDrawText;
  CDirectShowGraph* mGraph = nullptr;  // not owned
};
