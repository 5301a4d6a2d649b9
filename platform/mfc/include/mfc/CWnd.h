#pragma once
// A C++ object bound to one window of the window core. The object receives the window's
// messages through its message map from the first message on (WM_NCCREATE included), and
// whatever it does not handle gets the window's default processing. WM_COMMAND and WM_NOTIFY
// from a control go to the control's object first (reflected), then through OnCmdMsg.
#include "mfc/CCmdTarget.h"
#include <functional>

#include "mfc/CString.h"
#include "win32/CommonDialogs.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/ToolTip.h"
#include "win32/Window.h"

class CDataExchange;
class CDC;
class CFont;

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // Destroys a window still bound; the window's last messages then get default processing only.
  virtual ~CWnd();

  // The object bound to a window, or null.
  static CWnd* FromHandlePermanent(HWND window);
  // The bound object, or a temporary one of the calling thread standing for the window (not
  // subclassed; deleted at idle, so callers do not keep it). Null for null.
  static CWnd* FromHandle(HWND window);
  // Deletes the calling thread's temporary objects (CWinThread::OnIdle does).
  static void DeleteTempMap();
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Binds an existing window to this object without taking its messages; FALSE when either is
  // already bound.
  BOOL Attach(HWND window);
  HWND Detach();
  // Binds an existing window and takes its messages, its own procedure as default processing.
  BOOL SubclassWindow(HWND window);
  // SubclassWindow on the parent's control with that id.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  // Gives the window its own procedure back and unbinds it.
  HWND UnsubclassWindow();

  // A null class name takes the library's default window class. When the creation fails after
  // the window existed, the object has had its PostNcDestroy (a frame has deleted itself).
  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                        int y, int width, int height, HWND parent, HMENU idOrMenu,
                        LPVOID param = nullptr);
  // A child window of `parent` with the control id `id`, at `rect` in its client coordinates.
  BOOL CreateControl(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent,
                     UINT id, DWORD exStyle = 0);
  virtual BOOL DestroyWindow();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure);
  BOOL KillTimer(UINT_PTR id);
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

  // Children and parents, as permanent or temporary objects (FromHandle).
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }
  CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
  // The top-level window above this one (itself when it is one).
  CWnd* GetTopLevelParent() const;

  void SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
  void SetDlgItemText(int id, LPCSTR text) { ::SetWindowText(::GetDlgItem(m_hWnd, id), text); }
  int GetDlgItemText(int id, CString& text) const;
  // The number in a child's text (`translated` says whether there was one) and a number written
  // into it.
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const {
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
  }
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
  // Child buttons: BST_ states; of the radio buttons first to last, `check` alone is checked.
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
  void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
  // The id of the checked one of the radio buttons first to last, 0 when none is.
  int GetCheckedRadioButton(int first, int last) const;
  // An item's text of a list-like control: its length by `lengthMessage`, then the text by
  // `textMessage` (CB_GETLBTEXT, LB_GETTEXT); empty for an item that does not exist.
  CString GetItemTextOf(UINT lengthMessage, UINT textMessage, int index) const;

  // Sizes and places: client rectangles in the window's own coordinates, window rectangles on
  // the screen.
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
  }
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width,
                          height, flags);
  }
  void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
  void ScreenToClient(LPRECT rect) const;
  // Centres the window on `alternate` (its owner or parent when null).
  void CenterWindow(CWnd* alternate = nullptr);

  DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
  // Clears `remove` and sets `add`; TRUE when the style changed.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
  void ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  // Suspends this window's drawing until UnlockWindowUpdate; FALSE while another is locked.
  BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
  // Ends the process's one window-update lock, whichever window holds it.
  void UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
  // The window takes the region and deletes it when it goes (null: none).
  int SetWindowRgn(HRGN region, BOOL redraw) { return ::SetWindowRgn(m_hWnd, region, redraw); }
  int GetWindowRgn(HRGN region) const { return ::GetWindowRgn(m_hWnd, region); }

  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

  void SetFont(CFont* font, BOOL redraw = TRUE);
  // The control's font, as a temporary object; null when it uses the system font.
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL big);
  void DragAcceptFiles(BOOL accept = TRUE);

  // Tooltips for the parts of this window: while enabled, the thread's tooltip control shows the
  // tool OnToolHitTest finds under the pointer (the thread's PreTranslateMessage feeds it).
  BOOL EnableToolTips(BOOL enable = TRUE);
  // The tool at a client point: its id, with `tool` filled (window, id, rectangle, text;
  // LPSTR_TEXTCALLBACK has the text asked with TTN_NEEDTEXT when it shows), -1 for none. The
  // base's tool is the child window under the point, its tip the string of the child's id
  // after the '\n'.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* tool) const;
  // Shows the tool under a mouse message's pointer in the first window of its chain with
  // tooltips enabled, and relays the message to the thread's tooltip control.
  static void FilterToolTipMessage(MSG* message);

  // A message box owned by this window, captioned with the application's name when `caption`
  // is null.
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  // Runs DoDataExchange: FALSE fills the controls (binding the DDX_Control ones), TRUE reads
  // them back. FALSE when an exchange failed (a control missing).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // Sends the message to every descendant (children only unless `deep`), parents first.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                BOOL deep = TRUE);

  // Called for each message a pump takes for this window or its descendants, this window after
  // the descendant it is for; TRUE keeps the message from being dispatched.
  virtual BOOL PreTranslateMessage(MSG* message);
  // The first of the window and its ancestors, up to `stop`, whose PreTranslateMessage took it.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* message);

  HWND m_hWnd = nullptr;

 protected:
  // May change the creation parameters; false stops the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& create);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's processing before this object was bound (its class procedure).
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled.
  LRESULT Default();
  // Called after the window is gone and the object unbound; frames delete themselves here.
  virtual void PostNcDestroy() {}
  // The controls this window exchanges with (DDX_Control ...); empty in the base.
  virtual void DoDataExchange(CDataExchange* exchange) {}
  // Runs `make` with the creation hook set, so the first window it creates is bound to this
  // object from its first message on. The window made, or null.
  HWND CreateBound(const std::function<HWND()>& make);

  // WM_COMMAND: the reflection to the control, then OnCmdMsg; TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: the same, with the notification's code and id.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A parent's message about this control, offered back to it (ON_CONTROL_REFLECT,
  // ON_NOTIFY_REFLECT and WM_REFLECT_BASE + message entries); TRUE when it took it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // Handlers the maps of derived classes call as their base processing.
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnClose();
  void OnNcDestroy();
  void OnTimer(UINT_PTR id);
  BOOL OnDeviceChange(UINT eventType, DWORD_PTR data);
  void OnLButtonDblClk(UINT keys, CPoint point);
  void OnRButtonDown(UINT keys, CPoint point);
  void OnRButtonUp(UINT keys, CPoint point);
  void OnRButtonDblClk(UINT keys, CPoint point);
  BOOL OnMouseWheel(UINT keys, short delta, CPoint point);
  void OnContextMenu(CWnd* window, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnCaptureChanged(CWnd* window);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT character, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);
  void OnHScroll(UINT code, UINT position, CWnd* bar);
  void OnVScroll(UINT code, UINT position, CWnd* bar);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  // TTN_NEEDTEXT of a tool that is a child window: the tip part of the string of its id.
  BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 private:
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CbtCreateHook(int, WPARAM, LPARAM);
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers a parent's message to the object of the control it names; TRUE when it took it.
  static bool ReflectToChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* result);
  void Bind(HWND window);
  void Unbind();

  WNDPROC m_pfnSuper = nullptr;
  bool mToolTips = false;
};

// The procedure of every window bound to a CWnd.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class of the library with these attributes and returns its name,
// which stays valid for the life of the process.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);
