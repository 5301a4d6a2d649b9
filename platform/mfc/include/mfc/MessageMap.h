#pragma once
// Message maps: each class lists the messages, commands and notifications it handles. A window
// message goes to the first entry for it, searching the class's own map and then its bases' maps;
// commands and notifications are routed (CCmdTarget::OnCmdMsg) and match by code and id range.
#include "mfc/CCmdUI.h"
#include "mfc/CDC.h"
#include "mfc/CRect.h"
#include "win32/Button.h"
#include "win32/ComboBox.h"
#include "win32/CommonControls.h"
#include "win32/Edit.h"
#include "win32/Menu.h"

class CCmdTarget;

// Codes of OnCmdMsg besides a control's notification code (the high word of WM_COMMAND).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// WM_NOTIFY is routed with the code MAKELONG(notify code, WM_NOTIFY) and an AFX_NOTIFY.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};
// A parent offers these messages of a child to the child first, as WM_REFLECT_BASE + message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// Sent to the main window and its descendants at idle: wParam TRUE disables what has no handler.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// A handler: window messages use wParam and lParam; commands the id and `extra` (a CCmdUI* for
// updates, an AFX_NOTIFY* for notifications). Command handlers answer TRUE when they took it.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, UINT id, WPARAM wParam, LPARAM lParam,
                             void* extra);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // a window message, WM_COMMAND or WM_NOTIFY (reflected: + WM_REFLECT_BASE); 0 ends
  UINT nCode;     // notification code or CN_ value of a command or notification
  UINT nID;       // first and last id of a command or notification
  UINT nLastID;
  AFX_PMSG pfnHandler;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass = theClass;                                                     \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                     \
  {0, 0, 0, 0, nullptr}                                                       \
  }                                                                           \
  ;                                                                           \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                \
  }

// One entry: `call` runs with `self` (the class's own pointer), `id`, `w`, `l` and `extra` in
// scope and returns the handler's answer.
#define LX_MAP_ENTRY(message, code, first, last, call)                                       \
  {message, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last),      \
   [](CCmdTarget* target, [[maybe_unused]] UINT id, [[maybe_unused]] WPARAM w,               \
      [[maybe_unused]] LPARAM l, [[maybe_unused]] void* extra) -> LRESULT {                  \
     [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target);                     \
     call;                                                                                    \
   }},
#define LX_MESSAGE_ENTRY(message, call) LX_MAP_ENTRY(message, 0, 0, 0, call)

// Window messages. memberFxn of ON_MESSAGE: LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) LX_MESSAGE_ENTRY(message, return (self->*(memberFxn))(w, l))
#define ON_WM_CREATE() \
  LX_MESSAGE_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l)))
#define ON_WM_DESTROY() LX_MESSAGE_ENTRY(WM_DESTROY, self->OnDestroy(); return 0)
#define ON_WM_CLOSE() LX_MESSAGE_ENTRY(WM_CLOSE, self->OnClose(); return 0)
#define ON_WM_NCDESTROY() LX_MESSAGE_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return 0)
#define ON_WM_TIMER() \
  LX_MESSAGE_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(w)); return 0)
#define ON_WM_DEVICECHANGE()                                                  \
  LX_MESSAGE_ENTRY(WM_DEVICECHANGE,                                           \
                   return self->OnDeviceChange(static_cast<UINT>(w), static_cast<DWORD_PTR>(l)))
#define ON_WM_INITMENUPOPUP()                                                            \
  LX_MESSAGE_ENTRY(WM_INITMENUPOPUP,                                                     \
                   self->OnInitMenuPopup(reinterpret_cast<HMENU>(w), LOWORD(l), HIWORD(l)); \
                   return 0)
// The point of a mouse message's lParam (signed 16-bit coordinates).
inline POINT AfxPointOf(LPARAM l) {
  return POINT{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))};
}
// memberFxn of ON_WM_SIZE: void (UINT type, int width, int height); of ON_WM_MOVE: void (int x,
// int y); of ON_WM_PAINT: void (); of ON_WM_DROPFILES: void (HDROP); of ON_WM_SETFOCUS:
// void (CWnd* previous).
#define ON_WM_SIZE()                                                                 \
  LX_MESSAGE_ENTRY(WM_SIZE, self->OnSize(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); \
                   return 0)
#define ON_WM_MOVE() \
  LX_MESSAGE_ENTRY(WM_MOVE, self->OnMove(static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))); return 0)
#define ON_WM_PAINT() LX_MESSAGE_ENTRY(WM_PAINT, self->OnPaint(); return 0)
// memberFxn: BOOL (HDC); TRUE when the background was erased.
#define ON_WM_ERASEBKGND() \
  LX_MESSAGE_ENTRY(WM_ERASEBKGND, return self->OnEraseBkgnd(reinterpret_cast<HDC>(w)))
// Mouse messages. memberFxn: void (UINT keys, POINT point), the point in client coordinates.
#define LX_MOUSE_ENTRY(message, memberFxn) \
  LX_MESSAGE_ENTRY(message, self->memberFxn(static_cast<UINT>(w), AfxPointOf(l)); return 0)
#define ON_WM_LBUTTONDOWN() LX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() LX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() LX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() LX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() LX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() LX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() LX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// memberFxn: BOOL (UINT keys, short delta, CPoint point), the point on the screen.
#define ON_WM_MOUSEWHEEL()                                                                          \
  LX_MESSAGE_ENTRY(WM_MOUSEWHEEL, return self->OnMouseWheel(LOWORD(w), static_cast<short>(HIWORD(w)), \
                                                            CPoint(AfxPointOf(l))))
// memberFxn: void (CWnd* window, CPoint point): the window clicked and the point on the screen
// (-1, -1 from the keyboard).
#define ON_WM_CONTEXTMENU()                                                                   \
  LX_MESSAGE_ENTRY(WM_CONTEXTMENU,                                                            \
                   self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(w)), CPoint(AfxPointOf(l))); \
                   return 0)
// memberFxn: BOOL (CWnd* window, UINT hitTest, UINT message); TRUE when it set the cursor.
#define ON_WM_SETCURSOR()                                                                     \
  LX_MESSAGE_ENTRY(WM_SETCURSOR, return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(w)), \
                                                          LOWORD(l), HIWORD(l)))
// memberFxn: void (CWnd* window), the window that takes the mouse (null: none).
#define ON_WM_CAPTURECHANGED() \
  LX_MESSAGE_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(l))); return 0)
// Keys. memberFxn: void (UINT key, UINT repeat, UINT flags), the flags the lParam's high word.
#define LX_KEY_ENTRY(message, memberFxn) \
  LX_MESSAGE_ENTRY(message, self->memberFxn(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0)
#define ON_WM_KEYDOWN() LX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() LX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() LX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_DROPFILES() \
  LX_MESSAGE_ENTRY(WM_DROPFILES, self->OnDropFiles(reinterpret_cast<HDROP>(w)); return 0)
#define ON_WM_SETFOCUS() \
  LX_MESSAGE_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); return 0)
// memberFxn: void (CWnd* next), the window that takes the focus.
#define ON_WM_KILLFOCUS() \
  LX_MESSAGE_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); return 0)
// memberFxn: void (UINT code, UINT position, CWnd* bar).
#define ON_WM_HSCROLL()                                                                     \
  LX_MESSAGE_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(w), HIWORD(w),                       \
                                               CWnd::FromHandle(reinterpret_cast<HWND>(l))); \
                   return 0)
#define ON_WM_VSCROLL()                                                                     \
  LX_MESSAGE_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(w), HIWORD(w),                       \
                                               CWnd::FromHandle(reinterpret_cast<HWND>(l))); \
                   return 0)

// Owner drawing the window's controls ask of it. memberFxn of ON_WM_DRAWITEM: void (int id,
// LPDRAWITEMSTRUCT); of ON_WM_MEASUREITEM: void (int id, LPMEASUREITEMSTRUCT).
#define ON_WM_DRAWITEM() \
  LX_MESSAGE_ENTRY(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l)); return TRUE)
#define ON_WM_MEASUREITEM() \
  LX_MESSAGE_ENTRY(WM_MEASUREITEM, self->OnMeasureItem(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l)); return TRUE)

// The colours of the window's controls: one handler for every WM_CTLCOLOR* message. memberFxn:
// HBRUSH (CDC* dc, CWnd* control, UINT kind) with the CTLCOLOR_ kind.
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_STATIC = 6;
#define LX_CTLCOLOR_ENTRY(message, kind)                                                          \
  LX_MESSAGE_ENTRY(message, CDC dc; dc.Attach(reinterpret_cast<HDC>(w));                          \
                   const HBRUSH brush = self->OnCtlColor(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(l)), kind); \
                   dc.Detach(); return reinterpret_cast<LRESULT>(brush))
#define ON_WM_CTLCOLOR()                                        \
  LX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)             \
  LX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)       \
  LX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN)               \
  LX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG, CTLCOLOR_DLG)               \
  LX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
// A control's own colours, reflected to it by its parent. memberFxn: HBRUSH (CDC* dc, UINT kind);
// a null brush leaves the colours to the parent.
#define LX_CTLCOLOR_REFLECT_ENTRY(message, kind)                                                 \
  LX_MAP_ENTRY(WM_REFLECT_BASE + message, 0, 0, 0, CDC dc; dc.Attach(reinterpret_cast<HDC>(w)); \
               const HBRUSH brush = self->CtlColor(&dc, kind); dc.Detach();                     \
               return reinterpret_cast<LRESULT>(brush))
#define ON_WM_CTLCOLOR_REFLECT()                                        \
  LX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)             \
  LX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)       \
  LX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN)               \
  LX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
#define ON_MESSAGE_VOID(message, memberFxn) \
  LX_MESSAGE_ENTRY(message, (self->*(memberFxn))(); return 0)

// Commands (menus, accelerators, toolbar buttons, push buttons). memberFxn: void (); of a range:
// void (UINT id); of ON_COMMAND_EX: BOOL (UINT id), FALSE passing the command on.
#define ON_COMMAND(id, memberFxn) \
  LX_MAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (self->*(memberFxn))(); return TRUE)
#define ON_COMMAND_RANGE(first, last, memberFxn) \
  LX_MAP_ENTRY(WM_COMMAND, CN_COMMAND, first, last, (self->*(memberFxn))(id); return TRUE)
#define ON_COMMAND_EX(id, memberFxn) \
  LX_MAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return (self->*(memberFxn))(id))
// memberFxn: void (CCmdUI*); of a range the same, the id being the CCmdUI's.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, memberFxn)                       \
  LX_MAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last,                    \
               auto* ui = static_cast<CCmdUI*>(extra); (self->*(memberFxn))(ui);  \
               return ui->m_bContinueRouting ? FALSE : TRUE)

// Control notifications through WM_COMMAND. memberFxn: void (); of a range: void (UINT id).
#define ON_CONTROL(code, id, memberFxn) \
  LX_MAP_ENTRY(WM_COMMAND, code, id, id, (self->*(memberFxn))(); return TRUE)
#define ON_CONTROL_RANGE(code, first, last, memberFxn) \
  LX_MAP_ENTRY(WM_COMMAND, code, first, last, (self->*(memberFxn))(id); return TRUE)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// A control's own notification, reflected to it before its parent hears it. memberFxn: BOOL ();
// FALSE lets the parent handle it too.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  LX_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return (self->*(memberFxn))())

// WM_NOTIFY. memberFxn: void (NMHDR*, LRESULT*); of a range: void (UINT id, NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                     \
  LX_MAP_ENTRY(WM_NOTIFY, code, id, id, auto* n = static_cast<AFX_NOTIFY*>(extra); \
               (self->*(memberFxn))(n->pNMHDR, n->pResult); return TRUE)
#define ON_NOTIFY_RANGE(code, first, last, memberFxn)                          \
  LX_MAP_ENTRY(WM_NOTIFY, code, first, last, auto* n = static_cast<AFX_NOTIFY*>(extra); \
               (self->*(memberFxn))(id, n->pNMHDR, n->pResult); return TRUE)
// memberFxn: BOOL (UINT id, NMHDR*, LRESULT*); FALSE passes the notification on along the route.
#define ON_NOTIFY_EX(code, id, memberFxn) ON_NOTIFY_EX_RANGE(code, id, id, memberFxn)
#define ON_NOTIFY_EX_RANGE(code, first, last, memberFxn)                       \
  LX_MAP_ENTRY(WM_NOTIFY, code, first, last, auto* n = static_cast<AFX_NOTIFY*>(extra); \
               return (self->*(memberFxn))(id, n->pNMHDR, n->pResult))

// A control's own notifications, reflected back to it by its parent. memberFxn as above.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  LX_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (self->*(memberFxn))(); return TRUE)
#define ON_NOTIFY_REFLECT(code, memberFxn)                                               \
  LX_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                                  \
               auto* n = static_cast<AFX_NOTIFY*>(extra);                                \
               (self->*(memberFxn))(n->pNMHDR, n->pResult); return TRUE)
// memberFxn: BOOL (NMHDR*, LRESULT*); FALSE lets the parent handle the notification too.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                            \
  LX_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                                  \
               auto* n = static_cast<AFX_NOTIFY*>(extra);                                \
               return (self->*(memberFxn))(n->pNMHDR, n->pResult))
