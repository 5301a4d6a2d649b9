#pragma once
// A window that is the root display of a persistent object and draws each child node itself:
// the background first, then every node with the window's scales and origins (the origins are
// the subclass's to set). A node's change is passed up to the window, whose subclass decides
// what to repaint. Nodes do not drag here: a subclass that moves something (the timeline's
// thumb) handles its own pointer input. UI thread only.
#include "enginebase/CTopObjectDisplay.h"
#include "mfc/CWnd.h"
#include "mfc/MessageMap.h"

class CDC;
class CObjectNode;

class CObjectNodeWindow : public CWnd, public CTopObjectDisplay {
 public:
  CObjectNodeWindow() = default;
  // Unbinds while the nodes' hooks still exist.
  ~CObjectNodeWindow() override;

  // The background, then the nodes.
  virtual void Draw(CDC* dc);
  virtual void DrawBackground(CDC* dc) {}
  virtual void DrawDisplays(CDC* dc);
  virtual void DrawDisplay(CDC* dc, CObjectNode* node);
  virtual double GetXScale() { return 1; }
  virtual double GetYScale() { return 1; }
  virtual int GetXOrigin() { return mXOrigin; }
  virtual int GetYOrigin() { return mYOrigin; }

 protected:
  void SetXOrigin(int origin) { mXOrigin = origin; }
  void SetYOrigin(int origin) { mYOrigin = origin; }

  void OnPaint();
  void OnLButtonUp(UINT flags, POINT point) { Default(); }
  // The nodes go with the window.
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int mXOrigin = 0;
  int mYOrigin = 0;
};
