/*
 * Stacks expandable panels down a host window, with an etched line below each enabled one.
 * SetParent has to come before AddPanel, which does nothing without a host. The panels then report
 * to ListenToMessage: expanding one collapses the others, and the stack is laid out again. The
 * manager holds plain pointers and deletes no panel.
 */
#include "uikit/CPanelManager.h"

#include <vector>

#include "mfc/CDC.h"
#include "uikit/CExpandPanel.h"
#include "uikit/StWindowUpdate.h"
#include "uikit/UWindowsUtils.h"

namespace {

// Two rows, because Draw3dRect fills them with one dark line above one light line.
constexpr int kPanelSpacing = 2;
constexpr COLORREF kLineShadow = 0x404040;
constexpr COLORREF kLineLight = 0xE0E0E0;

}  // namespace

void CPanelManager::SetParent(CWnd* host) {
  mParent = host;
  if (!host) return;
  CRect client;
  host->GetClientRect(&client);
  // Sections start below what the host shows when it is set: a client area 200 pixels high puts
  // the first section at y = 200.
  mTopLine = client.bottom;
}

void CPanelManager::AddPanel(CExpandPanel* expander, CPanel* child) {
  if (!mParent || !expander || !child || !expander->CreateInWindow(mParent)) return;
  AttachChildPanel(expander, child);
  expander->CollapsSelf();
  expander->AddListener(this);
  expander->ShowWindow(SW_SHOW);
  mPanels.push_back(expander);
}

void CPanelManager::AttachChildPanel(CExpandPanel* expander, CPanel* child) {
  if (mParent && expander && child && child->CreateInWindow(expander)) expander->AddChildPanel(child);
}

void CPanelManager::Arrange() {
  if (!mParent) return;
  const StWindowUpdate locked(mParent);
  CRect client;
  mParent->GetClientRect(&client);
  int y = mTopLine;
  for (CExpandPanel* panel : mPanels) {
    // A disabled panel is hidden and takes no height, so the next one moves up into its place.
    if (!panel->IsEnabled()) {
      panel->ShowWindow(SW_HIDE);
      continue;
    }
    panel->Arrange();
    const int height = panel->GetExpanderRect(panel->IsExpanded()).Height();
    panel->MoveWindow(0, y, client.Width(), height, TRUE);
    panel->ShowWindow(SW_SHOW);
    y += height + kPanelSpacing;
  }
  if (mParent->GetStyle() & WS_CHILD) return;
  // A top-level host's client area ends at the bottom of the last section shown.
  CRect window;
  mParent->GetWindowRect(&window);
  // SetWindowPos takes the outer height, so title bar and borders are added back. With a top line
  // of 200 and sections of 50 and 30, y ends at 284; less the trailing spacing of 2, the client
  // area becomes 282 high.
  const int frame = window.Height() - client.Height();
  mParent->SetWindowPos(nullptr, 0, 0, window.Width(), y - kPanelSpacing + frame,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPanelManager::Paint(CDC* dc) {
  if (!mParent || !dc) return;
  CRect client;
  mParent->GetClientRect(&client);
  for (CExpandPanel* panel : mPanels) {
    CRect rect;
    if (!panel->IsEnabled() || !UWindowsUtils::GetInParentRect(panel, &rect)) continue;
    // In the spacing below the section: a section spans the host, and would cover its last rows.
    const CRect line(0, rect.bottom, client.Width(), rect.bottom + kPanelSpacing);
    dc->Draw3dRect(&line, kLineShadow, kLineLight);
  }
}

void CPanelManager::UpdateText() {
  for (CExpandPanel* panel : mPanels) panel->ShowText();
}

void CPanelManager::Reset() {
  for (CExpandPanel* panel : mPanels) panel->RemoveListener(this);
  mPanels.clear();
}

bool CPanelManager::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kPanelExpandMessage || message == kPanelCollapseMessage) {
    {
      // The inner scope ends this lock before Arrange takes its own on the same window.
      const StWindowUpdate locked(mParent);
      for (CExpandPanel* panel : mPanels) {
        if (panel == p1 && message == kPanelExpandMessage)
          panel->ExpandSelf();
        else if (panel == p1 || message == kPanelExpandMessage)
          panel->CollapsSelf();
      }
    }
    Arrange();
  } else if (message == kPanelEnableMessage) {
    Arrange();
  } else if (message == kBroadcasterGoneMessage) {
    // Here p1 is the address of the CBroadcaster part, which can differ from that of the
    // CExpandPanel, so the cast must come before the comparison.
    std::erase_if(mPanels, [p1](CExpandPanel* panel) { return static_cast<CBroadcaster*>(panel) == p1; });
  }
  return CListener::ListenToMessage(message, p1, p2);
}
