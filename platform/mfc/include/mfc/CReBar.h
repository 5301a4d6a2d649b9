#pragma once
// A re-bar: a control bar along the top of its frame holding other bars (a toolbar) as bands,
// one row each, as high as they are together. The bands' commands and notifications go on to
// the frame as if the bands were its own children.
#include <vector>

#include "mfc/CControlBar.h"
#include "mfc/CGdiObject.h"

constexpr UINT AFX_IDW_REBAR = 0xE804;
constexpr DWORD RBS_BANDBORDERS = 0x0400;
constexpr DWORD RBBS_FIXEDBMP = 0x0020;
constexpr DWORD RBBS_GRIPPERALWAYS = 0x0080;

class CReBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD ctrlStyle = RBS_BANDBORDERS,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
              UINT id = AFX_IDW_REBAR);
  // Moves `bar` into the re-bar as a new band below the others. Texts, background bitmaps and
  // band styles are not drawn. FALSE for a bar without a window.
  BOOL AddBar(CWnd* bar, LPCSTR text = nullptr, CBitmap* background = nullptr,
              DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
  int GetBandCount() const { return static_cast<int>(mBands.size()); }

  // Full width along the top, the bands stacked inside it.
  void FitToParent() override;
  // The bands are updated as the frame's own bars.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override {}

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  std::vector<CWnd*> mBands;
};
