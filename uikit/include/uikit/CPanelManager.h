#pragma once
// Stacks expandable sections in a host window, 2 pixels apart from a top line down, keeps at
// most one of them expanded, hides the sections none of whose children is in use, and fits a
// top-level host's height to the stack. The host sets it up as its dialog starts (SetParent,
// SetTopLine, AddPanel per section, Arrange) and calls Paint from its paint handler. It owns no
// panel.
#include <vector>

#include "enginebase/CBroadcaster.h"

class CDC;
class CExpandPanel;
class CPanel;
class CWnd;

class CPanelManager : public CListener {
 public:
  CPanelManager() = default;
  ~CPanelManager() override { Reset(); }

  // The host; the top line becomes the bottom of its client area now.
  void SetParent(CWnd* host);
  void SetTopLine(int y) { mTopLine = y; }

  // Makes the section in the host with its child inside, collapsed and shown, and listens to it;
  // nothing unless host and both panels are there. Arrange follows once the sections are added.
  void AddPanel(CExpandPanel* expander, CPanel* child);
  // Makes the child inside the section and adds it there.
  void AttachChildPanel(CExpandPanel* expander, CPanel* child);

  // Stacks the sections in use at the host's width, under the host's update lock.
  void Arrange();
  // A raised line along the bottom of each section in use, across the host.
  void Paint(CDC* dc);
  void UpdateText();
  // Stops listening to the sections and forgets them.
  void Reset();

  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 private:
  CWnd* mParent = nullptr;
  int mTopLine = 0;
  std::vector<CExpandPanel*> mPanels;
};
