#pragma once
// A status bar control bar: a "msctls_statusbar32" along the bottom of its frame with one pane
// per indicator. A separator pane holds texts the program writes; the other panes show the
// string of their id while its update handler enables them (the frame enables the keyboard
// indicators while their key is locked). The pane with SBPS_STRETCH, else the first separator,
// takes the width the others leave; other separators are as wide as SetPaneInfo makes them.
#include <vector>

#include "mfc/CControlBar.h"
#include "mfc/CString.h"
#include "win32/StatusBar.h"

constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;  // the pane shows no text
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT id = AFX_IDW_STATUS_BAR);
  // Replaces the panes; FALSE when an indicator other than ID_SEPARATOR has no string.
  BOOL SetIndicators(const UINT* ids, int count);
  // FALSE for an index outside the panes.
  BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  // The pane's indicator id (ID_SEPARATOR for a program's pane).
  UINT GetItemID(int index) const;
  // The first pane of that indicator, -1 when none.
  int CommandToIndex(UINT id) const;
  int GetCount() const { return static_cast<int>(mPanes.size()); }
  // The pane's id, style and width (for a stretching pane, the least it keeps); FALSE for an
  // index outside the panes.
  BOOL SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  BOOL SetPaneStyle(int index, UINT style);
  UINT GetPaneStyle(int index) const;

  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  // The status bar control places itself by its parent's size (WM_SIZE).
  void FitToParent() override;

 protected:
  // Parts again for the new width: the stretching pane takes what the others leave.
  LRESULT OnSizeParts(WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()

 private:
  struct SPane {
    UINT id;
    CString indicator;  // the string of the id
    int width;
    UINT style = SBPS_NORMAL;
    CString text;  // as the program set it; a disabled pane shows none
  };
  void SetParts();
  // Writes the pane's text with the borders its style asks for.
  BOOL ShowPane(int index);

  std::vector<SPane> mPanes;
};
