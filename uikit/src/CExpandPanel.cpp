/*
 * Stacks child panels under a header that expands and collapses. Arrange places the enabled
 * children from top to bottom and fits the panel's native rectangle around them, while ShowText
 * writes either the plain title or, when collapsed, a summary joined from the children's texts. A
 * child's enable message arrives in ListenToMessage, which arranges again and passes the message
 * on to this panel's own listeners. The layout relies on the header height and caption rectangle
 * that OnInitDialog measures from the template.
 */
#include "uikit/CExpandPanel.h"

#include <algorithm>
#include <vector>

#include "mfc/CDataExchange.h"
#include "mfc/CPaintDC.h"
#include "uikit/ResourceIds.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_EXPANDER = 10077;
constexpr int IDC_CAPTION = 10027;
constexpr int IDC_DETAILS = 10028;
constexpr int kChildSpacing = 3;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

}  // namespace

BEGIN_MESSAGE_MAP(CExpandPanel, CPanel)
ON_BN_CLICKED(IDC_EXPANDER, &CExpandPanel::OnExpander)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CExpandPanel::CExpandPanel(CWnd* parent) : CPanel(uikit::kExpandPanelDialogId, parent) {}

// The panel keeps a bare pointer and does not own the child. Listening to it serves two ends: its
// enable changes trigger a new layout, and its kBroadcasterGoneMessage takes the pointer off the
// list.
void CExpandPanel::AddChildPanel(CPanel* child) {
  if (!child) return;
  mChildren.push_back(child);
  child->AddListener(this);
  Arrange();
}

void CExpandPanel::Arrange() {
  // Collapsed, the children lie out of sight below the summary's lines.
  int y = mExpanded ? mHeaderHeight : CollapsedHeight();
  // This is a reference, so the panel's own rectangle changes. The bottom is rebuilt from the
  // header each time, but the right edge only grows: disabling a wide child does not narrow the
  // panel.
  CRect& expanded = GetNativeRect();
  expanded.bottom = mHeaderHeight;
  for (CPanel* child : mChildren) {
    if (!child->IsEnabled()) {
      child->ShowWindow(SW_HIDE);
      continue;
    }
    const CRect own = child->GetNativeRect();
    child->MoveWindow(mIndentX, y, own.Width(), own.Height(), TRUE);
    expanded.right = std::max<LONG>(expanded.right, own.Width() + 2 * mIndentX);
    // With a header of 30, mIndentY of 5 and children 40 and 20 high, the expanded panel puts the
    // first at 30 and the second at 30 + 40 + 3 = 73, and the bottom becomes 73 + 20 + 5 = 98.
    expanded.bottom = std::max<LONG>(expanded.bottom, y + own.Height() + mIndentY);
    child->ShowWindow(SW_SHOW);
    y += own.Height() + kChildSpacing;
  }
  ShowText();
}

void CExpandPanel::ShowText() {
  // Arrange can get here before the panel has a window, when there is no caption to write.
  if (!m_hWnd) return;
  if (mExpanded) {
    UWindowsUtils::SetWindowTextA(&mCaption, mText);
    ColourCaption(kBlack);
    return;
  }
  CString caption = mText + " ";
  // The flag goes through every enabled child's GetDetailedText, and if it ends up false the
  // summary turns red. With the title "Mail" and children giving "a" and "b", the caption reads
  // "Mail a, b".
  bool ok = true;
  bool first = true;
  for (CPanel* child : mChildren) {
    if (!child->IsEnabled()) continue;
    caption += (first ? "" : ", ") + child->GetDetailedText(ok);
    first = false;
  }
  UWindowsUtils::SetWindowTextA(&mCaption, caption);
  ColourCaption(ok ? kBlack : kRed);
}

// Only a change repaints, so an unchanged caption does not flicker.
void CExpandPanel::ColourCaption(COLORREF colour) {
  if (mCaption.GetTextColor() != colour) mCaption.SetTextColor(colour);
}

void CExpandPanel::ExpandSelf() {
  mExpanded = true;
  mExpander.SetCheck(1);
  PlaceCaption();
  Arrange();
}

void CExpandPanel::CollapsSelf() {
  mExpanded = false;
  mExpander.SetCheck(0);
  // The children are hidden here and Arrange is not called, since it would show the enabled ones
  // again.
  for (CPanel* child : mChildren) child->ShowWindow(SW_HIDE);
  PlaceCaption();
  ShowText();
}

// Works on a copy of the native rectangle, so asking for the collapsed size leaves the expanded
// one intact.
CRect CExpandPanel::GetExpanderRect(bool expanded) {
  CRect rect = GetNativeRect();
  if (!expanded) rect.bottom = CollapsedHeight();
  return rect;
}

// The desktop wraps a label at its width: a summary of several lines gets the panel's width, up
// to the caption's left margin on the right, and the lines' height.
void CExpandPanel::PlaceCaption() {
  if (!mCaption.GetSafeHwnd() || mSummaryLines <= 1) return;
  CRect client;
  GetClientRect(&client);
  const int lines = mExpanded ? 1 : mSummaryLines;
  // With a client width of 300, a caption starting at 40 and an indent of 10, the caption is 250
  // wide. The lower bound of 1 keeps the width positive in a very narrow panel.
  const int width = std::max<int>(client.Width() - mCaption1Line.left - mIndentX, 1);
  mCaption.MoveWindow(mCaption1Line.left, mCaption1Line.top, width, lines * mCaption1Line.Height(), TRUE);
}

void CExpandPanel::OnSize(UINT, int, int) {
  Default();
  PlaceCaption();
}

bool CExpandPanel::IsEnabled() {
  for (CPanel* child : mChildren)
    if (child->IsEnabled()) return true;
  return false;
}

bool CExpandPanel::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kPanelEnableMessage) {
    Arrange();
    Broadcast(kPanelEnableMessage, nullptr, nullptr);
  } else if (message == kBroadcasterGoneMessage) {
    // The message carries the address of the CBroadcaster part, which can differ from the CPanel
    // address, so the child is cast before the comparison.
    std::erase_if(mChildren, [p1](CPanel* child) { return static_cast<CBroadcaster*>(child) == p1; });
  }
  return CListener::ListenToMessage(message, p1, p2);
}

void CExpandPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_EXPANDER, mExpander);
  DDX_Control(exchange, IDC_DETAILS, mPlaceholder);
  DDX_Control(exchange, IDC_CAPTION, mCaption);
}

BOOL CExpandPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mExpander.LoadBitmaps(uikit::kExpanderBitmapId, uikit::kExpanderPressedBitmapId, uikit::kExpanderFocusedBitmapId,
                        uikit::kExpanderDisabledBitmapId);
  mExpander.LoadCheckedBitmap(uikit::kExpanderCheckedBitmapId);
  mPlaceholder.ShowWindow(SW_HIDE);
  CRect details, button;
  // The hidden placeholder marks where the details begin; its top edge becomes the header height.
  UWindowsUtils::GetInParentRect(&mPlaceholder, &details);
  mHeaderHeight = details.top;
  UWindowsUtils::GetInParentRect(&mCaption, &mCaption1Line);
  mCaption.SetTextColor(kRed);
  UWindowsUtils::GetInParentRect(&mExpander, &button);
  mExpander.MoveWindow(mIndentX, button.top, button.Width(), button.Height(), TRUE);
  return TRUE;
}

void CExpandPanel::OnExpander() {
  if (mExpanded)
    Collaps();
  else
    Expand();
}

// A dotted line across the panel above each enabled child but the first.
void CExpandPanel::OnPaint() {
  CPaintDC dc(this);
  bool first = true;
  for (CPanel* child : mChildren) {
    if (!child->IsEnabled()) continue;
    CRect rect;
    UWindowsUtils::GetInParentRect(child, &rect);
    // Only the top edge of this oversized rectangle falls inside the panel. It lies 2 pixels above
    // the child, within the 3 pixels of kChildSpacing.
    if (!first) dc.DrawFocusRect(CRect(-1, rect.top - 2, 32767, 32767));
    first = false;
  }
}
