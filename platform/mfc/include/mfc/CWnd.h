#pragma once
// A C++ object bound to one window of the window core. The object receives the window's
// messages through its message map from the first message on (WM_NCCREATE included), and
// whatever it does not handle gets the window's default processing. WM_COMMAND and WM_NOTIFY
// from a control go to the control's object first (reflected), then through OnCmdMsg.
#include "mfc/CCmdTarget.h"
#include "win32/Window.h"

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // Destroys a window still bound; the window's last messages then get default processing only.
  virtual ~CWnd();

  // The object bound to a window, or null.
  static CWnd* FromHandlePermanent(HWND window);
  HWND GetSafeHwnd() const { return m_hWnd; }

  // A null class name takes the library's default window class. When the creation fails after
  // the window existed, the object has had its PostNcDestroy (a frame has deleted itself).
  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                        int y, int width, int height, HWND parent, HMENU idOrMenu,
                        LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure);
  BOOL KillTimer(UINT_PTR id);
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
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

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 private:
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CbtCreateHook(int, WPARAM, LPARAM);
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers a parent's message to the object of the control it names; TRUE when it took it.
  static bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  void Bind(HWND window);
  void Unbind();

  WNDPROC m_pfnSuper = nullptr;
};

// The procedure of every window bound to a CWnd.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class of the library with these attributes and returns its name,
// which stays valid for the life of the process.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);
