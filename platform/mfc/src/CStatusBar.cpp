/*
 * Drives the system status bar control as a row of panes. mPanes holds each pane's id, style,
 * width and text, and the control is brought into line with it: SetParts sends the edges, ShowPane
 * one pane's text. SetIndicators builds the list, a size change works out the edges again, and the
 * idle update lets command handlers show or blank the indicators.
 */
#include "mfc/CStatusBar.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "mfc/CFrameWnd.h"
#include "mfc/CToolBar.h"
#include "win32/Gdi.h"
#include "win32/Resource.h"
#include "win32/Text.h"

namespace {

constexpr int kPanePadding = 8;
constexpr int kStretchMinimum = 20;

// The update state of one indicator pane: enabled shows its string, disabled leaves it blank.
class CPaneCmdUI : public CCmdUI {
 public:
  CStatusBar* bar = nullptr;
  CString indicator;
  // Reached through the base class from handlers such as CFrameWnd::OnUpdateKeyIndicator; m_nIndex
  // says which pane is meant.
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    bar->SetPaneText(static_cast<int>(m_nIndex), on ? static_cast<LPCSTR>(indicator) : "");
  }
  void SetCheck(int) override {}  // panes have no check mark
};

int TextWidth(LPCSTR text) {
  // Measures with the screen's context, so the status bar need not have a window yet.
  HDC dc = GetDC(nullptr);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(WM_SIZE, &CStatusBar::OnSizeParts)
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  return CWnd::CreateEx(0, STATUSCLASSNAME, nullptr, style & ~m_dwStyle, 0, 0, 0, 0,
                        parent ? parent->GetSafeHwnd() : nullptr,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  // Built aside so that a missing string leaves the old panes in place.
  std::vector<SPane> panes;
  for (int i = 0; i < count; ++i) {
    SPane pane{ids[i], CString(), 0, SBPS_NORMAL, CString()};
    // Separators have no string and start with width 0; SetParts gives the stretching one its
    // room.
    if (ids[i] != ID_SEPARATOR) {
      char text[256];
      if (LoadStringA(nullptr, ids[i], text, sizeof text) == 0) return FALSE;
      pane.indicator = text;
      pane.width = TextWidth(text) + kPanePadding;
    }
    panes.push_back(pane);
  }
  mPanes = std::move(panes);
  SetParts();
  // Indicators start blank, and their strings appear when an update handler enables them.
  for (int i = 0; i < GetCount(); ++i) SetPaneText(i, "");
  return TRUE;
}

void CStatusBar::SetParts() {
  // Without panes there is no last edge to set below.
  if (!m_hWnd || mPanes.empty()) return;
  RECT client{};
  GetClientRect(&client);
  // The sum includes the stretching pane's own width, which is why that width is added back below.
  const int fixed = std::accumulate(mPanes.begin(), mPanes.end(), 0,
                                    [](int sum, const SPane& pane) { return sum + pane.width; });
  // The stretching pane (the first separator unless a pane says so) takes what the others leave.
  auto stretching = std::find_if(mPanes.begin(), mPanes.end(), [](const SPane& pane) { return (pane.style & SBPS_STRETCH) != 0; });
  if (stretching == mPanes.end())
    stretching = std::find_if(mPanes.begin(), mPanes.end(), [](const SPane& pane) { return pane.id == ID_SEPARATOR; });
  std::vector<int> edges;
  int edge = 0;
  for (auto pane = mPanes.begin(); pane != mPanes.end(); ++pane) {
    // In a client area 400 wide with panes of 0, 40 and 40, the first stretches to 400 - 80 + 0 =
    // 320, which puts the edges at 320, 360 and 400. In a narrow window it keeps at least
    // kStretchMinimum or its own width, whichever is larger.
    const int width = pane == stretching ? std::max<int>(std::max(kStretchMinimum, pane->width), client.right - fixed + pane->width)
                                         : pane->width;
    edge += width;
    edges.push_back(edge);
  }
  // -1 makes the last pane reach the right border of the control, whatever the sum came to.
  edges.back() = -1;
  SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::FitToParent() {
  RECT parent{};
  ::GetClientRect(::GetParent(m_hWnd), &parent);
  // The control places itself when it gets WM_SIZE, so no position is worked out here; the message
  // also comes through OnSizeParts, which renews the edges.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(parent.right, parent.bottom));
}

LRESULT CStatusBar::OnSizeParts(WPARAM, LPARAM) {
  // The control resizes itself first, because SetParts reads the new client width.
  const LRESULT result = Default();
  SetParts();
  return result;
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL) {
  if (index < 0 || index >= GetCount()) return FALSE;
  // The text is kept even if the pane's style hides it, so GetPaneText still answers it.
  mPanes[static_cast<std::size_t>(index)].text = text ? text : "";
  return ShowPane(index);
}

BOOL CStatusBar::ShowPane(int index) {
  // The callers have checked the index.
  const SPane& pane = mPanes[static_cast<std::size_t>(index)];
  UINT borders = 0;
  if (pane.style & SBPS_NOBORDERS) borders |= SBT_NOBORDERS;
  if (pane.style & SBPS_POPOUT) borders |= SBT_POPOUT;
  // A disabled pane is blank on the screen but keeps its text, which comes back when the style is
  // cleared.
  const LPCSTR shown = (pane.style & SBPS_DISABLED) ? "" : static_cast<LPCSTR>(pane.text);
  // The index takes the low byte of the parameter and the border flags lie above it, so the two
  // can be combined.
  return static_cast<BOOL>(SendMessage(SB_SETTEXT, static_cast<WPARAM>(index) | borders, reinterpret_cast<LPARAM>(shown)));
}

CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? mPanes[static_cast<std::size_t>(index)].text : CString();
}

// The pane's text and indicator string stay as they were, even under a new id.
BOOL CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return FALSE;
  SPane& pane = mPanes[static_cast<std::size_t>(index)];
  pane.id = id;
  pane.style = style;
  pane.width = std::max(width, 0);
  SetParts();
  return ShowPane(index);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  // A wrong index leaves the caller's variables untouched.
  if (index < 0 || index >= GetCount()) return;
  const SPane& pane = mPanes[static_cast<std::size_t>(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

BOOL CStatusBar::SetPaneStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount()) return FALSE;
  mPanes[static_cast<std::size_t>(index)].style = style;
  // The style may have moved SBPS_STRETCH to or from this pane, so the edges are worked out again
  // before the text is redrawn.
  SetParts();
  return ShowPane(index);
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return index >= 0 && index < GetCount() ? mPanes[static_cast<std::size_t>(index)].style : 0;
}

UINT CStatusBar::GetItemID(int index) const {
  // A wrong index answers ID_SEPARATOR, the same as a real separator pane.
  return index >= 0 && index < GetCount() ? mPanes[static_cast<std::size_t>(index)].id : ID_SEPARATOR;
}

// Of several panes with the same id, such as separators, the first is answered; -1 means none.
int CStatusBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (mPanes[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  CPaneCmdUI state;
  state.bar = this;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(GetCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    const SPane& pane = mPanes[state.m_nIndex];
    // Separators have no command to ask about, and their text is left to SetPaneText.
    if (pane.id == ID_SEPARATOR) continue;
    state.m_nID = pane.id;
    // Copied before the update, because Enable shows this string when the handler turns the pane
    // on.
    state.indicator = pane.indicator;
    // A pane no handler updates stays as it is, not blanked.
    state.DoUpdate(target, FALSE);
  }
}
