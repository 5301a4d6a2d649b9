/*
 * Wraps the common-controls toolbar: creates it, fills it from a resource, and refreshes its
 * button states from command handlers. LoadToolBar adds the image strip and then passes the
 * command ids to SetButtons, which replaces the buttons. OnUpdateCmdUI later reads the buttons
 * back and uses one CToolCmdUI to carry the enable and check results to the control by command id.
 */
#include "mfc/CToolBar.h"

#include <vector>

#include "mfc/CFrameWnd.h"

namespace {

// The update state of one button: enabling and checking go to the toolbar control.
class CToolCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
  }
  // The control receives only on or off, so a check value of 2 shows as checked, just like 1.
  void SetCheck(int check) override {
    m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? TRUE : FALSE, 0));
  }
};

}  // namespace

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  return CreateEx(parent, TBSTYLE_FLAT, style, id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
  // These bits describe the bar, not the window, so they are remembered here and masked out of the
  // window style, then translated into the control's own alignment and tooltip styles.
  m_dwStyle = style & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  const DWORD windowStyle = (style & ~m_dwStyle) | ctrlStyle |
                            ((style & CBRS_ALIGN_BOTTOM) ? CCS_BOTTOM : CCS_TOP) |
                            ((style & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, windowStyle, 0, 0, 0, 0,
                      parent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return FALSE;
  // The control must know the structure size before any button is added.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCE(static_cast<int>(resourceId)),
                              MAKEINTRESOURCE(RT_TOOLBAR));
  if (!found) return FALSE;
  const auto* resource = static_cast<const SToolBarResource*>(
      LockResource(LoadResource(GetResourceModule(found), found)));
  if (!resource) return FALSE;
  HBITMAP bitmap = LoadBitmapA(GetResourceModule(found),
                               MAKEINTRESOURCE(static_cast<int>(resourceId)));
  if (!bitmap) return FALSE;
  std::vector<UINT> ids(resource->commands.begin(), resource->commands.end());
  int images = 0;
  // Separators have no picture in the strip: a button, a separator and a button give 2 images.
  for (UINT id : ids) images += id != ID_SEPARATOR;
  // The image size has to be set before the strip is added, because the control uses it to cut the
  // strip up.
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(resource->buttonWidth, resource->buttonHeight));
  // With a null instance, the second field is taken as a bitmap handle instead of a resource id.
  TBADDBITMAP strip{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
  const LRESULT added =
      SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&strip));
  DeleteObject(bitmap);  // the control keeps a copy in its image list
  if (added < 0) return FALSE;
  return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  while (SendMessage(TB_BUTTONCOUNT) > 0) SendMessage(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons;
  // Advances for real buttons only, so for a button, a separator and a button the pictures are 0
  // and 1.
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    button.idCommand = static_cast<int>(ids[i]);
    button.fsState = TBSTATE_ENABLED;
    if (ids[i] == ID_SEPARATOR) {
      button.fsStyle = TBSTYLE_SEP;
    } else {
      button.fsStyle = TBSTYLE_BUTTON;
      button.iBitmap = image++;
    }
    buttons.push_back(button);
  }
  const auto added = static_cast<BOOL>(
      SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
  FitToParent();
  return added;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(SendMessage(TB_BUTTONCOUNT));
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    TBBUTTON button{};
    SendMessage(TB_GETBUTTON, state.m_nIndex, reinterpret_cast<LPARAM>(&button));
    if (button.fsStyle & TBSTYLE_SEP) continue;
    state.m_nID = static_cast<UINT>(button.idCommand);
    state.DoUpdate(target, disableIfNoHandler);
  }
}
