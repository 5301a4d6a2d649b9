/*
 * Ties CWnd objects to window handles and carries window messages to them. AfxWndProc looks up the
 * object and calls WindowProc, which tries OnWndMsg (commands, notifications, reflection to the
 * child control, then the message map) and falls back to DefWindowProc. The handle map is shared
 * by all threads under sMapLock, while the object being created, the temporary objects and the
 * current message are kept per thread. A binding starts in Bind or Attach and ends in Unbind,
 * which OnNcDestroy reaches after the window's final default processing.
 */
#include "mfc/CWnd.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "mfc/CDataExchange.h"
#include "mfc/CGdiObject.h"
#include "mfc/CWinApp.h"
#include "mfc/CWinThread.h"
#include "win32/Shell.h"
#include "win32/SystemMetrics.h"
#include "win32/Hook.h"
#include "win32/Thread.h"

namespace {

std::mutex sMapLock;
// Callers must hold sMapLock. The map is never freed, so objects with static lifetime can still
// unbind while the program exits.
std::unordered_map<HWND, CWnd*>& HandleMap() {
  static auto* map = new std::unordered_map<HWND, CWnd*>;
  return *map;
}

// Binds the window to the object unless another object has it: the look and the entry under one
// take of the lock, so two threads binding one window cannot both succeed.
bool ClaimHandle(HWND window, CWnd* object) {
  std::lock_guard lock(sMapLock);
  return HandleMap().try_emplace(window, object).second;
}

// The object whose window is being created on this thread, until the creation hook binds it.
thread_local CWnd* sCreating = nullptr;
// Objects FromHandle made for windows without one; unbound, deleted at idle.
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>>* sTemporaries = nullptr;
// The message each nested WindowProc is handling, for Default().
thread_local const MSG* sCurrentMessage = nullptr;

}  // namespace

// Runs inside CreateWindowEx before WM_NCCREATE and WM_CREATE are sent, so the object already
// receives both. Clearing sCreating before binding keeps child windows made by those handlers from
// being bound to the same object. Returning 0 lets the creation go on.
LRESULT CbtCreateHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && sCreating) {
    CWnd* window = sCreating;
    sCreating = nullptr;
    window->Bind(reinterpret_cast<HWND>(wParam));
  }
  return 0;
}

// Windows without a bound object get the system's default handling. The saved outer pointer makes
// nesting work: when a handler sends another message, that one becomes current, and the first is
// current again once it returns.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (!object) return ::DefWindowProc(window, message, wParam, lParam);
  const MSG current{window, message, wParam, lParam, 0, {0, 0}};
  const MSG* outer = sCurrentMessage;
  sCurrentMessage = &current;
  // The object may be gone after WM_NCDESTROY: nothing of it is touched afterwards.
  const LRESULT result = object->WindowProc(message, wParam, lParam);
  sCurrentMessage = outer;
  return result;
}

// Builds the class name from the attributes, so equal attributes share one registered class. The
// set is never freed and its nodes do not move, so the returned pointer stays valid for the life
// of the process.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::mutex lock;
  static auto* names = new std::set<std::string>;
  char name[96];
  std::snprintf(name, sizeof name, "Lx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
  // Held across both the insertion and RegisterClass, so a second thread asking for the same class
  // cannot receive the name before the first has finished registering it.
  std::lock_guard guard(lock);
  auto [entry, added] = names->insert(name);
  if (added) {
    WNDCLASS windowClass{};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &AfxWndProc;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = entry->c_str();
    RegisterClass(&windowClass);
  }
  return entry->c_str();
}

CWnd::~CWnd() {
  if (!m_hWnd) return;
  HWND window = m_hWnd;
  Unbind();  // a half-destroyed object must not hear the window's last messages
  ::DestroyWindow(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  std::lock_guard lock(sMapLock);
  auto found = HandleMap().find(window);
  return found == HandleMap().end() ? nullptr : found->second;
}

// Prefers the bound object and otherwise makes one temporary per handle and thread, reused until
// DeleteTempMap. Callers must not keep the result past idle, since it may be such a temporary.
CWnd* CWnd::FromHandle(HWND window) {
  if (!window) return nullptr;
  if (CWnd* bound = FromHandlePermanent(window)) return bound;
  if (!sTemporaries) sTemporaries = new std::unordered_map<HWND, std::unique_ptr<CWnd>>;
  auto& temporary = (*sTemporaries)[window];
  if (!temporary) {
    temporary = std::make_unique<CWnd>();
    temporary->m_hWnd = window;
  }
  return temporary.get();
}

void CWnd::DeleteTempMap() {
  if (!sTemporaries) return;
  // A temporary object stands for a window it does not own: it must not destroy it.
  for (auto& [window, object] : *sTemporaries) object->m_hWnd = nullptr;
  delete sTemporaries;
  sTemporaries = nullptr;
}

// Records the handle without replacing the window procedure, so messages do not start flowing to
// this object; SubclassWindow does both. The claim is tested last because it adds the map entry,
// and an earlier refusal must leave no entry behind.
BOOL CWnd::Attach(HWND window) {
  if (m_hWnd || !::IsWindow(window) || !ClaimHandle(window, this)) return FALSE;
  m_hWnd = window;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (window) Unbind();
  return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
  // Claiming before Bind means that a window owned by another object is refused while its
  // procedure is still untouched.
  if (m_hWnd || !::IsWindow(window) || !ClaimHandle(window, this)) return FALSE;
  Bind(window);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

// Puts the earlier procedure back before the object lets go of the handle. With no earlier
// procedure stored, AfxWndProc stays in place and gives the window default handling once it is
// unbound.
HWND CWnd::UnsubclassWindow() {
  HWND window = m_hWnd;
  if (!window) return nullptr;
  if (m_pfnSuper)
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Unbind();
  return window;
}

void CWnd::Bind(HWND window) {
  m_hWnd = window;
  {
    std::lock_guard lock(sMapLock);
    HandleMap()[window] = this;
  }
  if (sTemporaries) sTemporaries->erase(window);
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window whose class already uses AfxWndProc has nothing to chain to. Storing it would make
  // DefWindowProc call AfxWndProc again for the same message without end.
  m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
}

void CWnd::Unbind() {
  {
    std::lock_guard lock(sMapLock);
    HandleMap().erase(m_hWnd);
  }
  m_hWnd = nullptr;
}

// Gives a window without a class name a default registered class. An override can change the
// structure, since CreateEx builds the window from its fields afterwards, or return FALSE to stop
// the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& create) {
  if (!create.lpszClass) create.lpszClass = AfxRegisterWndClass(0);
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd) return FALSE;
  // Filled by position in the order of the Windows structure, which puts height before width and y
  // before x.
  CREATESTRUCT create{param, nullptr,  idOrMenu,   parent,    height,
                      width, y,        x,          static_cast<LONG>(style), windowName,
                      className, exStyle};
  if (!PreCreateWindow(create)) return FALSE;
  return CreateBound([&create] {
           return ::CreateWindowEx(create.dwExStyle, create.lpszClass, create.lpszName,
                                   static_cast<DWORD>(create.style), create.x, create.y, create.cx,
                                   create.cy, create.hwndParent, create.hMenu, create.hInstance,
                                   create.lpCreateParams);
         })
             ? TRUE
             : FALSE;
}

BOOL CWnd::CreateControl(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id, DWORD exStyle) {
  if (!parent) return FALSE;
  // The rectangle's edges become a position and a size: left 10 and right 90 give x 10 and width
  // 80.
  return CreateEx(exStyle, className, text, style | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent->m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

// Runs make with a creation hook on this thread only, so the first window it creates is bound to
// this object. The previous sCreating is put back afterwards, even when make returns null, so that
// a creation nested in another one does not disturb it.
HWND CWnd::CreateBound(const std::function<HWND()>& make) {
  HHOOK hook = SetWindowsHookEx(WH_CBT, &CbtCreateHook, nullptr, GetCurrentThreadId());
  CWnd* const outer = sCreating;
  sCreating = this;
  HWND window = make();
  sCreating = outer;
  UnhookWindowsHookEx(hook);
  return window;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

// The check matters because Windows treats a post to a null handle as a message to the thread, not
// to a window.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::PostMessage(m_hWnd, message, wParam, lParam) : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  // With a null handle, Windows would start a timer that belongs to no window, so 0 is returned
  // instead.
  return m_hWnd ? ::SetTimer(m_hWnd, id, elapse, procedure) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return m_hWnd ? ::KillTimer(m_hWnd, id) : FALSE; }

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

// A handler that sets no result leaves 0 as the answer. Default processing runs only when OnWndMsg
// reports the message as unhandled.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

namespace {

// The control a parent's message is about, for the messages reflected to it; null otherwise.
HWND ReflectedControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      // Null for a menu command or a window's own scroll bar, and then nothing is reflected.
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
      // A zero wParam means that a menu item sent the message, so there is no control to reflect
      // it to.
      return wParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:  // names its control by id only
      return wParam ? ::GetDlgItem(parent, static_cast<int>(wParam)) : nullptr;
    case WM_COMPAREITEM:
      return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
      return reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    default:
      return nullptr;
  }
}

}  // namespace

bool CWnd::ReflectToChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* result) {
  HWND control = ReflectedControl(parent, message, wParam, lParam);
  // Looks for bound objects only, since a temporary has no handlers of its own to offer.
  CWnd* child = control ? FromHandlePermanent(control) : nullptr;
  return child && child->OnChildNotify(message, wParam, lParam, result);
}

// Offers the parent's message to the control's own map under a shifted number, so it cannot be
// mistaken for a message sent to the control itself. For WM_NOTIFY the result travels inside the
// AFX_NOTIFY structure, and the separate result pointer is therefore null.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT code = 0;
  void* extra = nullptr;
  AFX_NOTIFY notify{result, nullptr};
  if (message == WM_COMMAND) {
    code = HIWORD(wParam);
  } else if (message == WM_NOTIFY) {
    notify.pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    code = notify.pNMHDR->code;
    extra = &notify;
  }
  return Dispatch(WM_REFLECT_BASE + message, code, 0, wParam, lParam, extra, nullptr,
                  message == WM_NOTIFY ? nullptr : result)
             ? TRUE
             : FALSE;
}

// The control gets the first chance at its own command. If it declines, the command is routed by
// id and code through OnCmdMsg.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  LRESULT ignored = 0;
  if (lParam && ReflectToChild(m_hWnd, WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
  // A menu or accelerator command (no control) is CN_COMMAND, whatever its high word says.
  const int code = lParam ? HIWORD(wParam) : CN_COMMAND;
  return OnCmdMsg(LOWORD(wParam), code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  if (ReflectToChild(m_hWnd, WM_NOTIFY, 0, lParam, result)) return TRUE;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  AFX_NOTIFY notify{result, header};
  // The notification code goes in the low word and WM_NOTIFY in the high word, which keeps it
  // apart from command codes: 0xFFFFFFFE becomes 0x004EFFFE.
  const int code = static_cast<int>(MAKELONG(LOWORD(header->code), WM_NOTIFY));
  return OnCmdMsg(static_cast<UINT>(header->idFrom), code, &notify, nullptr);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  // Commands and notifications have left by now because OnCommand and OnNotify do their own
  // reflecting. For the rest, the child control is asked before this window's map.
  if (ReflectToChild(m_hWnd, message, wParam, lParam, result)) return true;
  return Dispatch(message, 0, 0, wParam, lParam, nullptr, nullptr, result);
}

namespace {

// Goes depth first: a child gets the message before its own children, and they get it before the
// child's next sibling. Without deep, only direct children are reached.
void SendToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool deep) {
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessage(child, message, wParam, lParam);
    if (deep) SendToDescendants(child, message, wParam, lParam, deep);
  }
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  SendToDescendants(m_hWnd, message, wParam, lParam, deep);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Climbs while the window has WS_CHILD, so it stops at a popup and does not go on to the popup's
// owner.
CWnd* CWnd::GetTopLevelParent() const {
  HWND window = m_hWnd;
  while (window && (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD)) window = ::GetParent(window);
  return FromHandle(window);
}

void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
  else text.Empty();
  return text.GetLength();
}

CString CWnd::GetItemTextOf(UINT lengthMessage, UINT textMessage, int index) const {
  CString text;
  const auto length = static_cast<int>(::SendMessage(m_hWnd, lengthMessage, static_cast<WPARAM>(index), 0));
  // List controls answer a bad index with a negative length, which gives an empty string here.
  if (length < 0) return text;
  ::SendMessage(m_hWnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length)));
  text.ReleaseBuffer(length);
  return text;
}

// Treats the rectangle as two points, relying on left and top, and right and bottom, being
// neighbours in memory.
void CWnd::ClientToScreen(LPRECT rect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ScreenToClient(LPRECT rect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::CenterWindow(CWnd* alternate) {
  HWND around = alternate ? alternate->m_hWnd : ::GetParent(m_hWnd);
  RECT area{};
  if (around) {
    ::GetWindowRect(around, &area);
  } else {
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  RECT own;
  ::GetWindowRect(m_hWnd, &own);
  // Takes the midpoint of the area less half the window's size: an area from 100 to 500 and a
  // width of 200 give (600 - 200) / 2 = 200.
  POINT place{(area.left + area.right - (own.right - own.left)) / 2,
              (area.top + area.bottom - (own.bottom - own.top)) / 2};
  // SetWindowPos expects a child's position in its parent's client coordinates, whereas the place
  // was worked out in screen coordinates.
  if (HWND parent = ::GetParent(m_hWnd); parent && (GetStyle() & WS_CHILD))
    ::ScreenToClient(parent, &place);
  ::SetWindowPos(m_hWnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

namespace {

// Bits are added after the removal, so a bit named in both ends up set. FALSE means that nothing
// changed, and the window is then not written to.
BOOL ChangeLong(HWND window, int index, DWORD remove, DWORD add) {
  const auto before = static_cast<DWORD>(GetWindowLongPtr(window, index));
  const DWORD after = (before & ~remove) | add;
  if (after == before) return FALSE;
  SetWindowLongPtr(window, index, static_cast<LONG_PTR>(after));
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  return ChangeLong(m_hWnd, GWL_STYLE, remove, add);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  return ChangeLong(m_hWnd, GWL_EXSTYLE, remove, add);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr),
              redraw);
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  const CWinApp* app = AfxGetApp();
  return MessageBoxA(m_hWnd, text, caption ? caption : app ? app->m_pszAppName : nullptr, type);
}

// Runs the same DoDataExchange in both directions; the flag held by the exchange object tells it
// which way to move the data.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return exchange.Failed() ? FALSE : TRUE;
}

// Offers the message to the target window first and then up the parent chain, including the stop
// window. A null stop lets the walk run to the top, and the first object that returns TRUE ends
// it.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* message) {
  for (HWND window = message->hwnd; window; window = ::GetParent(window)) {
    if (CWnd* object = FromHandlePermanent(window); object && object->PreTranslateMessage(message))
      return TRUE;
    if (window == stop) break;
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_pfnSuper ? ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam)
                    : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the default processing with the parameters as they arrived, so changes a handler made to
// its own arguments have no effect. Outside message handling it returns 0.
LRESULT CWnd::Default() {
  return sCurrentMessage ? DefWindowProc(sCurrentMessage->message, sCurrentMessage->wParam,
                                         sCurrentMessage->lParam)
                         : 0;
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

// Both ends of the range count. The lowest checked id wins, and 0 means that none is checked.
int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR) { return static_cast<BOOL>(Default()); }

void CWnd::OnNcDestroy() {
  if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
    thread->m_pMainWnd = nullptr;
    if (thread == AfxGetApp()) PostQuitMessage(0);  // the program ends with its main window
  }
  // Default processing still needs the handle, so it comes before Unbind. PostNcDestroy comes last
  // because an override may delete the object, after which no member may be touched.
  Default();
  Unbind();
  PostNcDestroy();
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  using ThisClass = CWnd;
  // The all-zero entry marks the end of the table, so new entries belong above it.
  static const AFX_MSGMAP_ENTRY entries[] = {
      ON_WM_NCDESTROY()                                                   //
      ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFFFFFF, &CWnd::OnToolTipText)  // a tool that is a child names it by handle
      {0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, entries};
  return &map;
}
