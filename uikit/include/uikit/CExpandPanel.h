#pragma once
// A section with an expander button: expanded, it shows a column of child panels below its
// caption; collapsed, the caption sums up the children's settings on one line (in red when one
// of them is not sound). The button only asks for a change (kPanelExpandMessage,
// kPanelCollapseMessage): the panel manager that listens makes it, so that one section at most is
// expanded.
#include <vector>

#include "mfc/CStatic.h"
#include "uikit/CBitmapCheckBox.h"
#include "uikit/CColorStatic.h"
#include "uikit/CPanel.h"

constexpr LONG kPanelExpandMessage = 775340;    // first pointer: the section
constexpr LONG kPanelCollapseMessage = 775341;  // first pointer: the section

class CExpandPanel : public CPanel, public CListener {
 public:
  explicit CExpandPanel(CWnd* parent = nullptr);

  void SetText(const char* text) { mText = text; }
  void SetIndentX(int indent) { mIndentX = indent; }
  void SetIndentY(int indent) { mIndentY = indent; }
  // The lines a collapsed caption has: 1 (the default) keeps it on one line at its template's
  // width; more wrap it at the panel's width, and the collapsed panel is as much taller. Before
  // the panel is made.
  void SetSummaryLines(int lines) { mSummaryLines = lines; }

  // Appends a child made inside this panel's window (CPanelManager::AttachChildPanel), listens
  // to it and stacks the children again; null is ignored.
  void AddChildPanel(CPanel* child);
  // Stacks the enabled children 3 pixels apart below the caption, hides the others, and makes
  // the expanded rectangle end indent y below the lowest one.
  void Arrange();
  // The caption: the text alone when expanded, else the text and the children's summaries.
  void ShowText();

  void Expand() { Broadcast(kPanelExpandMessage, this, nullptr); }
  void Collaps() { Broadcast(kPanelCollapseMessage, this, nullptr); }
  void ExpandSelf();
  void CollapsSelf();
  bool IsExpanded() const { return mExpanded; }
  // The expanded rectangle, or when collapsed its top down to the caption's end (its summary
  // lines below the first included).
  CRect GetExpanderRect(bool expanded);

  // In use while one child is.
  bool IsEnabled() override;
  // A child's enable change stacks the children again and is passed on.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnExpander();
  void OnPaint();
  void OnSize(UINT type, int width, int height);

  DECLARE_MESSAGE_MAP()

 private:
  void ColourCaption(COLORREF colour);
  // The caption's place: a summary of several lines across the panel's width, else the template's.
  void PlaceCaption();
  int CollapsedHeight() const { return mHeaderHeight + (mSummaryLines - 1) * mCaption1Line.Height(); }

  CString mText;
  int mIndentX = 4;
  int mIndentY = 4;
  std::vector<CPanel*> mChildren;
  int mHeaderHeight = 0;
  int mSummaryLines = 1;
  CRect mCaption1Line;  // the caption as its template places it
  bool mExpanded = false;
  CBitmapCheckBox mExpander;
  CStatic mPlaceholder;
  CColorStatic mCaption;
};
