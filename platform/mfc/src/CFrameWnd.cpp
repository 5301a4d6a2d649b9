/*
 * Implements the frame window: it loads its menu, accelerators and icon by one resource id, lays
 * out its bars and view, and keeps menu items up to date. A size change leads to RecalcLayout, an
 * opening menu to one CCmdUI update per item, and commands the frame doesn't handle go to the
 * application. The frame deletes itself when its window is gone.
 */
#include "mfc/CFrameWnd.h"

#include <algorithm>

#include "mfc/CControlBar.h"
#include "mfc/CStatusBar.h"
#include "mfc/CWinApp.h"
#include "win32/Keyboard.h"

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
ON_WM_SIZE()
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                       CWnd* parent, LPCSTR menuName, DWORD exStyle) {
  HMENU menu = menuName ? LoadMenuA(nullptr, menuName) : nullptr;
  // A menu that was asked for and can't be loaded fails the creation before there is a window.
  if (menuName && !menu) return FALSE;
  // rectDefault has CW_USEDEFAULT as its left edge, from which no width can be worked out, so the
  // size is then left to the system as well.
  const bool placed = rect.left != CW_USEDEFAULT;
  // The window owns its menu bar from here on, and destroys it with itself.
  if (CreateEx(exStyle, className, windowName, style & ~FWS_ADDTOTITLE, rect.left, rect.top,
               placed ? rect.right - rect.left : CW_USEDEFAULT,
               placed ? rect.bottom - rect.top : CW_USEDEFAULT,
               parent ? parent->GetSafeHwnd() : nullptr, menu))
    return TRUE;
  // A window that got as far as taking the menu has destroyed it already, hence the IsMenu test.
  if (menu && IsMenu(menu)) DestroyMenu(menu);
  return FALSE;
}

CFrameWnd::~CFrameWnd() {
  if (mOwnsAccelerators) DestroyAcceleratorTable(m_hAccelTable);
  if (mIcon) DestroyIcon(mIcon);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void*) {
  m_nIDHelp = resourceId;
  const LPCSTR name = MAKEINTRESOURCE(static_cast<int>(resourceId));
  char title[256] = "";
  LoadStringA(nullptr, resourceId, title, sizeof title);
  // A frame without a menu resource is allowed, whereas Create would fail on a name it can't load;
  // so the resource is looked up first.
  const bool hasMenu = FindResourceA(nullptr, name, MAKEINTRESOURCE(RT_MENU)) != nullptr;
  // The accelerators are in place before the window's first messages.
  if (!m_hAccelTable) {
    // A table set before this call stays in use, and the ownership flag is left as it was.
    m_hAccelTable = LoadAcceleratorsA(nullptr, name);
    mOwnsAccelerators = m_hAccelTable != nullptr;
  }
  if (!Create(nullptr, title, style, rectDefault, parent, hasMenu ? name : nullptr)) return FALSE;
  if ((mIcon = LoadIconA(nullptr, name))) {
    SetIcon(mIcon, TRUE);
    SetIcon(mIcon, FALSE);
  }
  return TRUE;
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::RecalcLayout() {
  RECT client{};
  GetClientRect(&client);
  // What remains for the view. In a client area 300 high, a top bar ending at 28 and a status bar
  // starting at 280 leave 28 to 280, a height of 252.
  RECT free = client;
  // Bars place themselves on their parent's WM_SIZE; the view takes what they leave.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(child));
    if (!bar) continue;
    // Hidden bars are fitted too, but the test below keeps them from taking room.
    bar->FitToParent();
    // The bar's own style: a frame not shown yet lays out what it will show.
    if (!(GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT place{};
    ::GetWindowRect(child, &place);
    // The bar's rectangle is in screen coordinates, while free is in the frame's client
    // coordinates.
    ScreenToClient(&place);
    if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) free.bottom = std::min(free.bottom, place.top);
    else free.top = std::max(free.top, place.bottom);
  }
  if (HWND view = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
    ::MoveWindow(view, free.left, free.top, free.right - free.left,
                 std::max<LONG>(0, free.bottom - free.top), TRUE);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui) {
  const int key = ui->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL
                  : ui->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                  : VK_SCROLL;
  // The low bit of the key state is the lock's toggle, so the indicator follows the lock and not
  // whether the key is held down.
  ui->Enable((GetKeyState(key) & 1) != 0);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The frame's own handlers come before the application's, so a frame can take over a command
  // that both handle.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
  // The table is tried on key presses alone; other messages go on untranslated.
  if (m_hAccelTable && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN))
    return TranslateAcceleratorA(m_hWnd, m_hAccelTable, message);
  return FALSE;
}

CFrameWnd* CFrameWnd::FrameOf(HWND window) {
  // The window itself counts: given a frame, the search answers that frame.
  for (; window; window = ::GetParent(window))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window))) return frame;
  return nullptr;
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT, BOOL sysMenu) {
  // The system menu's items are not the program's commands.
  if (sysMenu) return;
  CCmdUI state;
  state.m_pMenu = popup;
  state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(popup));
  // One state serves all the items; DoUpdate resets its flags at the start of each.
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = GetMenuItemID(popup, static_cast<int>(state.m_nIndex));
    // Separators and popups have no command of their own.
    if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
    state.DoUpdate(this, m_bAutoMenuEnable);
  }
}

// The frame must come from new, and nobody may use the pointer once the window has been destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnClose() { DestroyWindow(); }
