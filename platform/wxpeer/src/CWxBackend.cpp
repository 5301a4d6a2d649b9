// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "wxpeer/CWxBackend.h"
#include "wxpeer/KeyTranslation.h"
#include "CommonDialogPeers.h"
#include "DesktopWindows.h"
#include "NativeClipboard.h"
#include "NativeControls.h"
#include "NativeMenus.h"
#include "NativeTips.h"
#include "ToolkitCalls.h"
#include "win32/Windows.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/Thread.h"

#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/dnd.h>
#include <wx/settings.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/popupwin.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

class CPeerApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

class CPeerPanel;

struct SPeer {
  wxFrame* frame = nullptr;  // top-level windows only
  wxPopupWindow* popup = nullptr;  // a top-level window that takes no keyboard, instead of a frame
  CPeerPanel* panel = nullptr;  // a drawn window, or a top-level window's client area
  wxWindow* native = nullptr;   // a control shown by a native widget instead of a panel
  wxWindow* inner = nullptr;    // the native widget or the panel
  wxWindow* Inner() const { return inner; }
};

SHORT KeyState(int virtualKey) {
  bool down = false;
  const wxMouseState mouse = wxGetMouseState();
  switch (virtualKey) {
    case VK_LBUTTON:
      down = mouse.LeftIsDown();
      break;
    case VK_RBUTTON:
      down = mouse.RightIsDown();
      break;
    case VK_SHIFT:
      down = wxGetKeyState(WXK_SHIFT);
      break;
    case VK_CONTROL:
      down = wxGetKeyState(WXK_CONTROL);
      break;
    case VK_MENU:
      down = wxGetKeyState(WXK_ALT);
      break;
    case VK_CAPITAL:  // the toolkit answers whether the lock is on
      return wxGetKeyState(WXK_CAPITAL) ? SHORT{1} : SHORT{0};
    case VK_NUMLOCK:
      return wxGetKeyState(WXK_NUMLOCK) ? SHORT{1} : SHORT{0};
    case VK_SCROLL:
      return wxGetKeyState(WXK_SCROLL) ? SHORT{1} : SHORT{0};
    default:
      down = ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) &&
             wxGetKeyState(static_cast<wxKeyCode>(virtualKey));
  }
  return down ? static_cast<SHORT>(0x8000) : SHORT{0};
}

// Where a window's client area starts inside its own rectangle.
wxPoint ClientOffset(HWND window) {
  RECT rect{};
  POINT origin{0, 0};
  GetWindowRect(window, &rect);
  ClientToScreen(window, &origin);
  return {origin.x - rect.left, origin.y - rect.top};
}

// The client area of a child whose rectangle has `size`, inside its border.
wxRect ClientArea(HWND window, const wxSize& size) {
  const wxPoint inset = ClientOffset(window);
  return {inset, wxSize(std::max(0, size.x - 2 * inset.x), std::max(0, size.y - 2 * inset.y))};
}

// The state a key event came with; the key of a modifier itself counts as down while it is and up
// from its release on, as the toolkit reports the state before the event.
SInputState InputOf(const wxKeyEvent& event, int virtualKey, bool down) {
  const wxMouseState mouse = wxGetMouseState();
  SInputState state;
  state.shift = virtualKey == VK_SHIFT ? down : event.ShiftDown();
  state.control = virtualKey == VK_CONTROL ? down : event.ControlDown();
  state.alt = virtualKey == VK_MENU ? down : event.AltDown();
  state.leftButton = mouse.LeftIsDown();
  state.rightButton = mouse.RightIsDown();
  state.middleButton = mouse.MiddleIsDown();
  const wxPoint at = wxGetMousePosition();
  state.cursor = {at.x, at.y};
  return state;
}

SInputState InputOf(const wxMouseEvent& event, const wxPoint& screen) {
  SInputState state;
  state.shift = event.ShiftDown();
  state.control = event.ControlDown();
  state.alt = event.AltDown();
  state.leftButton = event.LeftIsDown();
  state.rightButton = event.RightIsDown();
  state.middleButton = event.MiddleIsDown();
  state.cursor = {screen.x, screen.y};
  return state;
}

}  // namespace

// One running loop: the application's (no `ended`) or a modal one nested in it.
struct SLoop {
  const std::function<bool()>* ended = nullptr;
  wxGUIEventLoop* loop = nullptr;
  bool done = false;
  bool quit = false;
  int exitCode = 0;
};

struct CWxBackend::SState {
  // Read by QueueChanged on any thread; `queueLock` keeps a close from racing a scheduled pump.
  std::atomic<DWORD> thread{0};
  std::atomic<bool> open{false};
  std::mutex queueLock;
  std::atomic<bool> pumpScheduled{false};
  // The rest belongs to the UI thread.
  std::unordered_map<HWND, SPeer> peers;
  wxTimer* timer = nullptr;
  std::vector<SLoop*> loops;  // innermost last
  SLoop outside;              // a quit pumped while no loop runs
  std::unordered_set<int> keysDown;
  // Measured as the backend opens, read on any thread.
  std::string interfaceFamily = "sans-serif";
  SIZE baseUnits{};
  // The desktop's dialog font stands for the templates' one across. Down, a button, an edit or a
  // drop-down list of 14 units (as templates make them, one above the other) holds the toolkit's
  // own, which is taller than its text with a margin.
  SIZE MeasureBaseUnits() {
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxSize extent = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int line = nativepeer::LineHeight(Scratch());
    return {(extent.x / 26 + 1) / 2, std::max(extent.y, (line * 8 + 13) / 14)};
  }
  wxFrame* scratch = nullptr;  // hidden: where controls without a widget yet are measured
  wxFrame* Scratch() {
    if (!scratch) scratch = new wxFrame(nullptr, wxID_ANY, wxString());
    return scratch;
  }
  HWND exposing = nullptr;  // its exposure goes to the core, not back to the toolkit
  HWND painting = nullptr;  // the window whose WM_PAINT runs on `paintDc`
  wxPaintDC* paintDc = nullptr;
  bool paintBegun = false;
  CPeerPanel* captured = nullptr;
  bool syncingFocus = false;
  // By tooltip control: the windows its tools name, with their texts.
  std::unordered_map<HWND, std::vector<std::pair<HWND, std::string>>> tips;

  bool Mine(HWND window) const {
    return open && GetWindowThreadProcessId(window, nullptr) == thread &&
           !IsMessageOnlyWindow(window);
  }
  SPeer* Find(HWND window) {
    auto found = peers.find(window);
    return found == peers.end() ? nullptr : &found->second;
  }
  // The frame of a top-level window, the panel of a child.
  wxWindow* Outer(HWND window);

  void Realise(HWND window);
  void RealiseTree(HWND window);
  void Place(HWND window);
  void Unrealise(HWND window);
  void Pump();
  void Rearm();
  // Runs a wx loop nested in the current one for `frame` until the pump ends it.
  void RunNested(SLoop& frame);
  void BindNative(wxWindow* widget, HWND window);
  // Gives the toolkit's keyboard to the peer of the core's focus.
  void FollowFocus(HWND focus);
  // The peer whose native widget shows the window: its own, or for a part of a native control
  // that has no widget of its own (a combo box's field) the control's; null for a drawn window.
  SPeer* NativeShowing(HWND window);
  // A key pressed while a native widget has the focus (the frame's char hook: before the widget
  // and the toolkit's own mnemonics see it).
  void NativeKeyDown(wxKeyEvent& event);
  // Offers a key of a native widget's control to the core at once, as the pump would take it:
  // the filters first (accelerators, pre-translation, the dialog manager), then the dispatch.
  // True when it was dispatched, so the widget is to have it; false when a filter took it.
  bool OfferKey(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const SInputState& input);
  // The key message's lParam, keeping track of the keys held for bit 30.
  LPARAM KeyLParam(int virtualKey, bool down, const wxKeyEvent& event);
  // A pump soon, for what a message handled outside the pump has left (a dialog that ended).
  void SchedulePump();
  const MSG* keyInFlight = nullptr;
  bool keyDispatched = false;
  void AcceptFiles(HWND window, bool accept);
  // Puts the tips of a tooltip control on the windows it names, or takes them away.
  void ShowTips(HWND tooltips, bool active);
  // The tip a tooltip control gives a window that has just got its peer.
  void ApplyTip(HWND window);
  void ForgetTips(HWND window);
  // Native controls below a window ask their parents for their colours again.
  void Recolour(HWND window);
  void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessage(window, message, wParam, lParam);
  }
};

namespace {

// The client area of one core window (for a top-level window, the frame's whole client area).
class CPeerPanel : public wxWindow {
 public:
  CPeerPanel(wxWindow* parent, HWND window, CWxBackend::SState* state, const wxPoint& position,
             const wxSize& size)
      : wxWindow(parent, wxID_ANY, position, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
        mWindow(window),
        mState(state) {
    Bind(wxEVT_PAINT, &CPeerPanel::OnPaint, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                      wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION})
      Bind(type, &CPeerPanel::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &CPeerPanel::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &CPeerPanel::OnKey, this);
    Bind(wxEVT_KEY_UP, &CPeerPanel::OnKey, this);
    Bind(wxEVT_CHAR, &CPeerPanel::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &CPeerPanel::OnFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
      if (mState->captured == this) mState->captured = nullptr;
    });
  }

  // The core window is going: the panel hears nothing more.
  void Forget() { mWindow = nullptr; }
  // A window that never takes the keyboard (a dropped list) is not given it by a click, nor by
  // the toolkit when it shows or holds the mouse.
  bool TakesNoKeyboard() const {
    return mLabel || (mWindow && (GetWindowLongPtr(mWindow, GWL_EXSTYLE) & WS_EX_NOACTIVATE));
  }
  // The panel draws the border of the label it holds: it shows the label's text, and takes the
  // keyboard no more than the label does.
  void HoldLabel(wxWindow* label) { mLabel = label; }
  wxString GetLabel() const override { return mLabel ? mLabel->GetLabel() : wxWindow::GetLabel(); }
  bool AcceptsFocus() const override { return wxWindow::AcceptsFocus() && !TakesNoKeyboard(); }
  HWND Window() const { return mWindow; }

 private:
  wxPoint Offset() const {
    const SPeer* peer = mState->Find(mWindow);
    return peer && peer->frame ? wxPoint(0, 0) : ClientOffset(mWindow);
  }

  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!mWindow) return;
    const wxRect box = GetUpdateRegion().GetBox();
    const wxPoint offset = Offset();
    RECT area{box.x - offset.x, box.y - offset.y, box.GetRight() + 1 - offset.x,
              box.GetBottom() + 1 - offset.y};
    HWND window = mWindow;
    mState->exposing = window;
    InvalidateRect(window, &area, FALSE);  // the toolkit has cleared it; erase only when asked
    mState->exposing = nullptr;
    mState->painting = window;
    mState->paintDc = &dc;
    mState->paintBegun = false;
    SendMessage(window, WM_PAINT, 0, 0);
    // A procedure that painted nothing is not asked again; what a painting procedure
    // invalidated meanwhile has been handed back to the toolkit for the next paint.
    if (!mState->paintBegun) ValidateRect(window, nullptr);
    mState->painting = nullptr;
    mState->paintDc = nullptr;
    if (mWindow) DrawBorder(dc);
  }

  // A child's border, which lies outside the client area the core draws: a static edge outside
  // in shadow above and left and light below and right, then the outer line of the rest in the
  // shadow colour, inner lines in the colour of what they frame.
  void DrawBorder(wxDC& dc) {
    if (!(GetWindowLongPtr(mWindow, GWL_STYLE) & WS_CHILD)) return;
    const wxPoint inset = ClientOffset(mWindow);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtr(mWindow, GWL_EXSTYLE));
    const bool edge = (exStyle & WS_EX_CLIENTEDGE) != 0;
    const int sunken = (exStyle & WS_EX_STATICEDGE) && inset.x > 0 ? 1 : 0;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxSize size = GetSize();
    if (sunken && std::min(size.x, size.y) >= 2) {
      dc.SetPen(PenOf(COLOR_3DSHADOW));
      dc.DrawLine(0, 0, size.x - 1, 0);
      dc.DrawLine(0, 0, 0, size.y - 1);
      dc.SetPen(PenOf(COLOR_3DHILIGHT));
      dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
      dc.DrawLine(size.x - 1, 0, size.x - 1, size.y - 1);
    }
    for (int ring = sunken; ring < inset.x && 2 * ring < std::min(size.x, size.y); ++ring) {  // the rings that fit
      dc.SetPen(PenOf(ring == sunken ? COLOR_3DSHADOW : edge ? COLOR_WINDOW : COLOR_3DFACE));
      dc.DrawRectangle(ring, ring, size.x - 2 * ring, size.y - 2 * ring);
    }
  }
  static wxPen PenOf(int systemColour) {
    const COLORREF colour = GetSysColor(systemColour);
    return wxPen(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  }

  void OnMouse(wxMouseEvent& event) {
    event.Skip();
    if (!mWindow) return;
    UINT message = WM_MOUSEMOVE;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) message = WM_LBUTTONDOWN;
    if (type == wxEVT_LEFT_UP) message = WM_LBUTTONUP;
    if (type == wxEVT_LEFT_DCLICK) message = WM_LBUTTONDBLCLK;
    if (type == wxEVT_RIGHT_DOWN) message = WM_RBUTTONDOWN;
    if (type == wxEVT_RIGHT_UP) message = WM_RBUTTONUP;
    if (type == wxEVT_RIGHT_DCLICK) message = WM_RBUTTONDBLCLK;
    WPARAM flags = 0;
    if (event.LeftIsDown()) flags |= MK_LBUTTON;
    if (event.RightIsDown()) flags |= MK_RBUTTON;
    if (event.ShiftDown()) flags |= MK_SHIFT;
    if (event.ControlDown()) flags |= MK_CONTROL;
    const wxPoint offset = Offset();
    PostInputMessage(mWindow, message, flags, MAKELPARAM(event.GetX() - offset.x, event.GetY() - offset.y),
                     InputOf(event, ClientToScreen(event.GetPosition())));
  }

  void OnWheel(wxMouseEvent& event) {
    if (!mWindow) return;
    WPARAM keys = 0;
    if (event.ShiftDown()) keys |= MK_SHIFT;
    if (event.ControlDown()) keys |= MK_CONTROL;
    const int turn = event.GetWheelRotation() * WHEEL_DELTA / std::max(event.GetWheelDelta(), 1);
    const wxPoint screen = ClientToScreen(event.GetPosition());
    mState->Post(mWindow, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(keys), turn), MAKELPARAM(screen.x, screen.y));
  }

  // A Tab is handled as it comes, as a native control's keys are: it has moved the toolkit's
  // focus before the toolkit hands on the next key, so what is typed right after it reaches the
  // window it went to. Other keys are posted.
  void OnKey(wxKeyEvent& event) {
    event.Skip();  // so that the character follows
    const int key = VirtualKeyFromToolkit(event.GetKeyCode());
    if (!mWindow || !key) return;
    const bool down = event.GetEventType() == wxEVT_KEY_DOWN;
    const UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    const LPARAM flags = mState->KeyLParam(key, down, event);
    if (down && key == VK_TAB) mState->OfferKey(mWindow, message, static_cast<WPARAM>(key), flags, InputOf(event, key, down));
    else PostInputMessage(mWindow, message, static_cast<WPARAM>(key), flags, InputOf(event, key, down));
  }

  // F10 is the menu bar's key, and Alt with a letter a menu's mnemonic once the dialogs leave it:
  // the toolkit has those. Other characters are the window's.
  void OnChar(wxKeyEvent& event) {
    const wxChar character = event.GetUnicodeKey();
    if (event.GetKeyCode() == WXK_F10 && !event.HasAnyModifiers()) return event.Skip();
    if (mWindow && event.AltDown() && character != WXK_NONE && wxIsalnum(character)) {
      const WPARAM lower = static_cast<WPARAM>(wxTolower(character));
      if (mState->OfferKey(mWindow, WM_SYSCHAR, lower, KeyMessageLParam(true, false, 0) | (LPARAM{1} << 29),
                           InputOf(event, 0, true)) &&
          nativemenu::BarHasMnemonic(this, static_cast<wxChar>(lower)))
        event.Skip();
      return;
    }
    if (mWindow && character != WXK_NONE)
      PostInputMessage(mWindow, WM_CHAR, static_cast<WPARAM>(character), 1, InputOf(event, 0, true));
  }

  void OnFocus(wxFocusEvent& event) {
    event.Skip();
    if (!mWindow || mState->syncingFocus || TakesNoKeyboard()) return;
    mState->syncingFocus = true;
    ::SetFocus(mWindow);
    mState->syncingFocus = false;
  }

  HWND mWindow;
  CWxBackend::SState* mState;
  wxWindow* mLabel = nullptr;
};

long FrameStyle(DWORD style, DWORD exStyle) {
  long wxStyle = 0;
  if ((style & WS_CAPTION) == WS_CAPTION) wxStyle |= wxCAPTION;
  if (style & WS_SYSMENU) wxStyle |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if (style & WS_THICKFRAME) wxStyle |= wxRESIZE_BORDER;
  if ((style & WS_CAPTION) == WS_CAPTION && (style & WS_MINIMIZEBOX)) wxStyle |= wxMINIMIZE_BOX;
  if ((style & WS_CAPTION) == WS_CAPTION && (style & WS_MAXIMIZEBOX)) wxStyle |= wxMAXIMIZE_BOX;
  if ((style & WS_CAPTION) != WS_CAPTION) wxStyle |= wxBORDER_NONE;
  if (exStyle & WS_EX_TOPMOST) wxStyle |= wxSTAY_ON_TOP;
  if (exStyle & WS_EX_TOOLWINDOW) wxStyle |= wxFRAME_TOOL_WINDOW;
  return wxStyle;
}

// Where a frame's client area lies inside the frame: below its menu bar, inside the window
// manager's borders (as wide at the bottom as at the sides).
wxPoint Decoration(const wxFrame& frame) {
  const wxSize outer = frame.GetSize(), client = frame.GetClientSize();
  const int side = (outer.x - client.x) / 2;
  return {side, outer.y - client.y - side};
}

// Puts a frame where its client area lies at the core's rectangle, with the menu bar and borders
// above and beside it; but a client area on the screen keeps them on it too, as a window manager
// keeps a title bar (without one, a frame made at the top would have its menu bar out of reach).
// The core's rectangle then follows the client area down.
void PlaceFrame(wxFrame& frame, HWND window, const RECT& rect) {
  const wxPoint decoration = Decoration(frame);
  wxPoint place = wxPoint(rect.left, rect.top) - decoration;
  if (rect.top >= 0 && place.y < 0) place.y = 0;
  frame.Move(place);
  if (const wxPoint origin = place + decoration; origin.y != rect.top)
    SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

wxRect ToWx(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// A child's rectangle in its parent's peer panel: a top-level parent's panel is its client area,
// a child parent's panel covers its whole rectangle, borders included.
RECT ChildRect(HWND window) {
  HWND parent = GetParent(window);
  RECT rect{};
  GetWindowRect(window, &rect);
  POINT origin{rect.left, rect.top};
  ScreenToClient(parent, &origin);
  if (GetWindowLongPtr(parent, GWL_STYLE) & WS_CHILD) {
    const wxPoint offset = ClientOffset(parent);
    origin.x += offset.x;
    origin.y += offset.y;
  }
  return {origin.x, origin.y, origin.x + rect.right - rect.left, origin.y + rect.bottom - rect.top};
}

std::string TextOf(HWND window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

wxWindow* CWxBackend::SState::Outer(HWND window) {
  SPeer* peer = Find(window);
  if (!peer) return nullptr;
  if (peer->popup) return peer->popup;
  return peer->frame ? static_cast<wxWindow*>(peer->frame) : peer->Inner();
}

void CWxBackend::SState::Realise(HWND window) {
  if (Find(window)) return;
  char className[32] = {};
  GetClassName(window, className, sizeof className);
  if (std::string(className) == TOOLTIPS_CLASS) return;  // tips are not shown as windows yet
  const auto style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
  SPeer peer;
  if (style & WS_CHILD) {
    SPeer* parent = Find(GetParent(window));
    if (!parent || !parent->panel) return;  // the parts of a native control are the widget's
    const wxRect rect = ToWx(ChildRect(window));
    if (nativepeer::HostsChildren(window) || nativepeer::Framed(window)) {
      peer.panel = new CPeerPanel(parent->panel, window, this, rect.GetPosition(), rect.GetSize());
      peer.native = nativepeer::Create(peer.panel, window, ClientArea(window, rect.GetSize()));
      peer.panel->Bind(wxEVT_SIZE, [window, widget = peer.native](wxSizeEvent& event) {
        event.Skip();
        widget->SetSize(ClientArea(window, event.GetSize()));
      });
      if (nativepeer::Framed(window)) peer.panel->HoldLabel(peer.native);
    } else {
      peer.native = nativepeer::Create(parent->panel, window, rect);
      if (!peer.native) peer.panel = new CPeerPanel(parent->panel, window, this, rect.GetPosition(), rect.GetSize());
    }
    if (peer.native) BindNative(peer.native, window);
    peer.inner = peer.panel ? peer.panel : peer.native;
    peer.Inner()->Show((style & WS_VISIBLE) != 0);
    peer.Inner()->Enable(!(style & WS_DISABLED));
  } else if (SPeer* owner = Find(GetWindow(window, GW_OWNER)); (exStyle & WS_EX_NOACTIVATE) && owner && owner->frame) {
    // A dropped list: over its owner, outside the window manager, never taking the keyboard.
    RECT rect{};
    GetWindowRect(window, &rect);
    peer.popup = new wxPopupWindow(owner->frame, wxBORDER_NONE);
    peer.popup->SetSize(ToWx(rect));
    peer.panel = new CPeerPanel(peer.popup, window, this, wxPoint(0, 0), peer.popup->GetClientSize());
    peer.inner = peer.panel;
  } else {
    RECT rect{}, client{};
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    // An owned window stays above its owner and out of the task bar.
    const long ownedStyle = owner ? wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR : 0;
    peer.frame = new wxFrame(owner ? owner->frame : nullptr, wxID_ANY,
                             wxString::FromUTF8(TextOf(window)), wxPoint(rect.left, rect.top),
                             wxDefaultSize, FrameStyle(style, exStyle) | ownedStyle);
    if (HMENU menu = GetMenu(window)) nativemenu::ReplaceMenuBar(peer.frame, menu, window);
    peer.frame->SetClientSize(client.right, client.bottom);
    peer.panel = new CPeerPanel(peer.frame, window, this, wxPoint(0, 0),
                                peer.frame->GetClientSize());
    peer.inner = peer.panel;
    peer.frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { NativeKeyDown(event); });
    peer.frame->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent& event) {
      if (!event.CanVeto()) return event.Skip();
      event.Veto();
      PostMessage(window, WM_CLOSE, 0, 0);  // the window's own procedure decides
    });
    peer.frame->Bind(wxEVT_SIZE, [this, window](wxSizeEvent& event) {
      SPeer* found = Find(window);
      if (!found) return;
      const wxSize size = found->frame->GetClientSize();
      found->panel->SetSize(size);
      SetWindowPos(window, nullptr, 0, 0, size.x, size.y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    peer.frame->Bind(wxEVT_MOVE, [this, window](wxMoveEvent&) {
      SPeer* found = Find(window);
      if (!found) return;
      const wxPoint origin = found->frame->GetPosition() + Decoration(*found->frame);
      SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
  }
  peers[window] = peer;
  SetWindowPeer(window, peer.Inner());
  if (RECT rect{}; peer.frame && GetWindowRect(window, &rect)) PlaceFrame(*peer.frame, window, rect);
  if (exStyle & WS_EX_ACCEPTFILES) AcceptFiles(window, true);
  ApplyTip(window);
}

void CWxBackend::SState::ShowTips(HWND tooltips, bool active) {
  std::vector<std::pair<HWND, std::string>> shown = active ? nativetip::ToolTexts(tooltips) : std::vector<std::pair<HWND, std::string>>{};
  for (const auto& [window, text] : tips[tooltips])
    if (SPeer* peer = Find(window)) peer->Inner()->UnsetToolTip();
  tips[tooltips] = std::move(shown);
  for (const auto& [window, text] : tips[tooltips]) ApplyTip(window);
}

void CWxBackend::SState::ApplyTip(HWND window) {
  SPeer* peer = Find(window);
  if (!peer) return;
  for (const auto& [tooltips, named] : tips)
    for (const auto& [each, text] : named)
      if (each == window) return peer->Inner()->SetToolTip(wxString::FromUTF8(text));
}

void CWxBackend::SState::ForgetTips(HWND window) {
  if (tips.count(window)) ShowTips(window, false);
  tips.erase(window);
  for (auto& [tooltips, named] : tips) std::erase_if(named, [window](const auto& each) { return each.first == window; });
}

void CWxBackend::SState::Recolour(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SPeer* peer = Find(child); peer && peer->native) nativepeer::SyncColours(peer->native, child);
    Recolour(child);
  }
}

void CWxBackend::SState::FollowFocus(HWND focus) {
  SPeer* peer = Find(focus);
  if (!peer) return;
  syncingFocus = true;
  if (peer->Inner() == peer->native)
    nativepeer::Focus(peer->native, focus);
  else
    peer->Inner()->SetFocus();
  syncingFocus = false;
}

void CWxBackend::SState::BindNative(wxWindow* widget, HWND window) {
  widget->Bind(wxEVT_SET_FOCUS, [this, window](wxFocusEvent& event) {
    event.Skip();
    if (syncingFocus) return;
    syncingFocus = true;
    ::SetFocus(window);
    syncingFocus = false;
  });
  // The widget's characters and key releases (a list's rows pass theirs on to the list).
  widget->Bind(wxEVT_CHAR, [this, window](wxKeyEvent& event) {
    const wxChar character = event.GetUnicodeKey();
    if (character == WXK_NONE) return event.Skip();
    const UINT message = event.AltDown() ? WM_SYSCHAR : WM_CHAR;
    if (OfferKey(window, message, static_cast<WPARAM>(character), KeyMessageLParam(true, false, 0),
                 InputOf(event, 0, true)))
      event.Skip();
  });
  widget->Bind(wxEVT_KEY_UP, [this, window](wxKeyEvent& event) {
    event.Skip();
    const int key = VirtualKeyFromToolkit(event.GetKeyCode());
    if (!key) return;
    const UINT message = event.AltDown() || key == VK_MENU ? WM_SYSKEYUP : WM_KEYUP;
    OfferKey(window, message, static_cast<WPARAM>(key), KeyLParam(key, false, event), InputOf(event, key, false));
  });
}

LPARAM CWxBackend::SState::KeyLParam(int virtualKey, bool down, const wxKeyEvent& event) {
  const bool wasDown = down ? !keysDown.insert(virtualKey).second : keysDown.erase(virtualKey) > 0;
  LPARAM lParam = KeyMessageLParam(down, wasDown, static_cast<int>(event.GetRawKeyFlags()));
  if (event.AltDown()) lParam |= LPARAM{1} << 29;  // the context code of keys held with Alt
  return lParam;
}

bool CWxBackend::SState::OfferKey(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                  const SInputState& input) {
  Pump();  // what came before the key is handled before it
  if (!IsWindow(control)) return false;
  MSG key{control, message, wParam, lParam, GetTickCount(), input.cursor};
  StInputState typed(input);
  const MSG* outer = std::exchange(keyInFlight, &key);
  const bool outerDispatched = std::exchange(keyDispatched, false);
  FilterAndDispatch(&key);
  const bool dispatched = keyDispatched;
  keyInFlight = outer;
  keyDispatched = outerDispatched;
  SchedulePump();
  return dispatched;
}

void CWxBackend::SState::SchedulePump() {
  if (!pumpScheduled.exchange(true)) wxTheApp->CallAfter([this] { Pump(); });
}

SPeer* CWxBackend::SState::NativeShowing(HWND window) {
  for (; window; window = GetParent(window))
    if (SPeer* peer = Find(window)) return peer->native ? peer : nullptr;
  return nullptr;
}

void CWxBackend::SState::NativeKeyDown(wxKeyEvent& event) {
  HWND focus = ::GetFocus();
  SPeer* peer = NativeShowing(focus);
  const int key = VirtualKeyFromToolkit(event.GetKeyCode());
  if (!peer || !key) return event.Skip();
  const bool alt = event.AltDown();
  if (!OfferKey(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(key), KeyLParam(key, true, event),
                InputOf(event, key, true)))
    return;  // translated: neither the widget nor its character sees it
  // Alt with a letter or digit is a mnemonic of the dialogs, not the widget's; one they leave
  // opens the menu bar's menu of that mnemonic, as the system's default handling does.
  if (alt && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
    const WPARAM character = static_cast<WPARAM>(key >= 'A' ? key - 'A' + 'a' : key);
    if (OfferKey(focus, WM_SYSCHAR, character, KeyMessageLParam(true, false, 0) | (LPARAM{1} << 29),
                 InputOf(event, key, true)) &&
        nativemenu::BarHasMnemonic(wxWindow::FindFocus(), static_cast<wxChar>(character)))
      event.Skip();
    return;
  }
  event.Skip();
}

namespace {

// Files dropped on a window that accepts them become its WM_DROPFILES.
class CFileDrop : public wxFileDropTarget {
 public:
  explicit CFileDrop(HWND window) : mWindow(window) {}
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override {
    std::vector<std::string> paths;
    for (const wxString& name : names) paths.push_back(name.utf8_string());
    const wxPoint offset = (GetWindowLongPtr(mWindow, GWL_STYLE) & WS_CHILD) ? ClientOffset(mWindow) : wxPoint(0, 0);
    HDROP drop = CreateDropFiles(paths, POINT{x - offset.x, y - offset.y});
    if (PostMessage(mWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) return true;
    DragFinish(drop);
    return false;
  }

 private:
  HWND mWindow;
};

}  // namespace

void CWxBackend::SState::AcceptFiles(HWND window, bool accept) {
  if (SPeer* peer = Find(window)) peer->Inner()->SetDropTarget(accept ? new CFileDrop(window) : nullptr);
}

void CWxBackend::SState::RealiseTree(HWND window) {
  Realise(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    RealiseTree(child);
}

void CWxBackend::SState::Place(HWND window) {
  SPeer* peer = Find(window);
  if (!peer) return;
  if (peer->popup) {
    RECT rect{};
    GetWindowRect(window, &rect);
    peer->popup->SetSize(ToWx(rect));
    peer->panel->SetSize(peer->popup->GetClientSize());
    return;
  }
  if (!peer->frame) {
    // A control of no size heard of no change (its invalidations were empty): it catches up.
    const bool caughtUp = peer->native && !peer->native->GetSize().x && !peer->native->GetSize().y;
    const wxRect rect = ToWx(ChildRect(window));
    peer->Inner()->SetSize(peer->Inner() == peer->native ? nativepeer::Whole(peer->native, rect) : rect);
    if (peer->panel && peer->native) peer->native->SetSize(ClientArea(window, rect.GetSize()));  // its border changed
    if (caughtUp) nativepeer::Sync(peer->native, window);
    return;
  }
  RECT rect{}, client{};
  GetWindowRect(window, &rect);
  GetClientRect(window, &client);
  // The window manager's frame and the menu bar sit outside the client area the core knows.
  if (peer->frame->GetClientSize() != wxSize(client.right, client.bottom))
    peer->frame->SetClientSize(client.right, client.bottom);
  PlaceFrame(*peer->frame, window, rect);
}

void CWxBackend::SState::Unrealise(HWND window) {
  SPeer* peer = Find(window);
  if (!peer) return;
  if (peer->panel && captured == peer->panel) {
    if (peer->panel->HasCapture()) peer->panel->ReleaseMouse();
    captured = nullptr;
  }
  if (peer->panel) peer->panel->Forget();
  const bool popup = peer->popup != nullptr;
  // Gone from the screen now, deleted (with the widgets inside) once the toolkit is idle: the
  // window may go while the toolkit still hands an event to its widgets or their parents (the
  // core ended a dialog on a key its button is still handing on), and deleting them under it
  // let the toolkit read freed handler tables.
  wxWindow* outer = Outer(window);
  outer->Hide();
  if (peer->frame)
    outer->Destroy();
  else
    wxTheApp->ScheduleForDestruction(outer);
  SetWindowPeer(window, nullptr);
  peers.erase(window);
  // The toolkit may have given a pop-up the keyboard; it goes back to the core's focus.
  if (SPeer* focus = popup ? Find(::GetFocus()) : nullptr) focus->Inner()->SetFocus();
}

void CWxBackend::SState::Pump() {
  pumpScheduled = false;
  int code = 0;
  const bool quit = !DispatchPendingMessages(&code);
  SLoop& frame = loops.empty() ? outside : *loops.back();
  if (quit) {
    frame.quit = true;
    frame.exitCode = code;
  }
  if (!frame.done && (quit || (frame.ended && (*frame.ended)()))) {
    frame.done = true;
    // A loop of the toolkit's may run above it (a desktop dialog): it ends once that returns.
    if (frame.loop) frame.loop->ScheduleExit(code);
  }
  Rearm();
}

void CWxBackend::SState::RunNested(SLoop& frame) {
  loops.push_back(&frame);
  Pump();
  if (!frame.done) {
    wxGUIEventLoop loop;
    frame.loop = &loop;
    wxEventLoopActivator active(&loop);
    loop.Run();
  }
  loops.pop_back();
}

void CWxBackend::SState::Rearm() {
  if (!timer) return;
  const DWORD delay = GetNextTimerDelay();
  if (delay == INFINITE)
    timer->Stop();
  else
    timer->StartOnce(static_cast<int>(std::max<DWORD>(delay, 1)));
}

CWxBackend::CWxBackend() : mState(std::make_unique<SState>()) {}

CWxBackend::~CWxBackend() { Close(); }

bool CWxBackend::Open(int& argc, char** argv) {
  if (mState->open) return true;
  wxApp::SetInstance(new CPeerApp);
  if (!wxEntryStart(argc, argv)) {
    wxEntryCleanup();
    return false;
  }
  wxTheApp->CallOnInit();
  {
    std::lock_guard lock(mState->queueLock);
    mState->thread = GetCurrentThreadId();
    mState->open = true;
  }
  mState->timer = new wxTimer;
  mState->timer->Bind(wxEVT_TIMER, [state = mState.get()](wxTimerEvent&) { state->Pump(); });
  SetKeyStateHook(&KeyState);
  if (const wxString face = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName(); !face.empty())
    mState->interfaceFamily = face.utf8_string();
  mState->baseUnits = mState->MeasureBaseUnits();
  toolkit::DialogsTakeTheKeyboard();
  // Whenever the toolkit's loop runs empty, the owner of a modal dialog or menu hears that it
  // waits, and the thread's idle work (command updates) runs.
  wxTheApp->Bind(wxEVT_IDLE, [](wxIdleEvent& event) {
    SendModalIdle();
    if (RunIdleProc()) event.RequestMore();
  });
  SetWindowBackend(this);
  return true;
}

void CWxBackend::Close() {
  if (!mState->open) return;
  SetWindowBackend(nullptr);
  SetKeyStateHook(nullptr);
  desktop::Close();
  // Children go with their frames; each core window forgets its peer and paints headless again.
  std::vector<HWND> frames;
  for (auto& [window, peer] : mState->peers) {
    if (peer.frame || peer.popup) {
      frames.push_back(window);
    } else {
      if (peer.panel) peer.panel->Forget();
      SetWindowPeer(window, nullptr);
    }
  }
  std::erase_if(mState->peers, [](const auto& entry) { return !entry.second.frame && !entry.second.popup; });
  for (HWND window : frames) mState->Unrealise(window);
  delete mState->timer;
  mState->timer = nullptr;
  if (mState->scratch) mState->scratch->Destroy();
  mState->scratch = nullptr;
  {
    std::lock_guard lock(mState->queueLock);
    mState->open = false;
  }
  wxTheApp->ProcessPendingEvents();
  wxEntryCleanup();
}

void CWxBackend::WindowCreated(HWND window) {
  if (!mState->Mine(window)) return;
  if (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) mState->Realise(window);
}

void CWxBackend::WindowDestroyed(HWND window) {
  if (!mState->Mine(window)) return;
  mState->ForgetTips(window);
  mState->Unrealise(window);
}

void CWxBackend::WindowShown(HWND window, bool visible) {
  if (!mState->Mine(window)) return;
  if (visible && !(GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD)) mState->RealiseTree(window);
  if (wxWindow* outer = mState->Outer(window)) outer->Show(visible);
  // A window shown on top takes the keyboard, with or without a window manager to give it.
  if (SPeer* peer = mState->Find(window); visible && peer && peer->frame && peer->frame->IsEnabled()) peer->frame->Raise();
  // The keyboard given inside it while it had no widgets (a dialog's first control) is the
  // widget's now.
  if (HWND focus = ::GetFocus(); visible && focus && IsChild(window, focus)) mState->FollowFocus(focus);
  // A dialog's controls asked for their colours before WM_INITDIALOG made them.
  if (visible) mState->Recolour(window);
  // A window that took the mouse before it had a peer (a dialog in WM_INITDIALOG) takes it now.
  if (HWND held = ::GetCapture(); visible && held && !mState->captured && (held == window || IsChild(window, held)))
    CaptureChanged(held);
}

void CWxBackend::WindowMoved(HWND window) {
  if (mState->Mine(window)) mState->Place(window);
}

void CWxBackend::WindowParentChanged(HWND window) {
  if (!mState->Mine(window)) return;
  mState->Unrealise(window);
  if (mState->Find(GetParent(window))) mState->RealiseTree(window);
}

void CWxBackend::WindowTextChanged(HWND window) {
  if (!mState->Mine(window)) return;
  if (SPeer* peer = mState->Find(window); peer && peer->native) nativepeer::Sync(peer->native, window);
  if (SPeer* peer = mState->Find(window); peer && peer->frame)
    peer->frame->SetTitle(wxString::FromUTF8(TextOf(window)));
}

void CWxBackend::WindowEnabled(HWND window, bool enabled) {
  if (!mState->Mine(window)) return;
  if (wxWindow* outer = mState->Outer(window)) outer->Enable(enabled);
}

void CWxBackend::WindowInvalidated(HWND window, const RECT& rect, bool) {
  if (!mState->Mine(window) || mState->exposing == window) return;
  SPeer* peer = mState->Find(window);
  if (!peer) return;
  if (peer->native) {  // a control changed its state
    nativepeer::Sync(peer->native, window);
    return;
  }
  const wxPoint offset = peer->frame ? wxPoint(0, 0) : ClientOffset(window);
  wxRect area = ToWx(rect);
  area.Offset(offset);
  peer->panel->RefreshRect(area, false);
}

void CWxBackend::UpdateWindow(HWND window) {
  if (!mState->Mine(window)) return;
  if (SPeer* peer = mState->Find(window)) peer->Inner()->Update();
}

void CWxBackend::FocusChanged(HWND window) {
  if (!window || !mState->Mine(window) || mState->syncingFocus) return;
  mState->FollowFocus(window);
}

void CWxBackend::CaptureChanged(HWND window) {
  if (!mState->open) return;
  if (CPeerPanel* held = mState->captured; held && held->HasCapture()) held->ReleaseMouse();
  mState->captured = nullptr;
  if (!window || !mState->Mine(window)) return;
  if (SPeer* peer = mState->Find(window); peer && peer->panel) {
    peer->panel->CaptureMouse();
    mState->captured = peer->panel;
  }
}

void CWxBackend::QueueChanged(DWORD threadId) {
  std::lock_guard lock(mState->queueLock);
  if (!mState->open || threadId != mState->thread || mState->pumpScheduled.exchange(true)) return;
  if (wxTheApp) wxTheApp->CallAfter([state = mState.get()] { state->Pump(); });
}

void* CWxBackend::BeginPaintContext(HWND window) {
  if (mState->painting != window) return nullptr;
  mState->paintBegun = true;
  return mState->paintDc;
}

void CWxBackend::EndPaintContext(HWND, void*) {}

int CWxBackend::ScaleFactor() {
  return mState->open ? static_cast<int>(std::lround(wxTheApp->GetTopWindow() ? wxTheApp->GetTopWindow()->GetContentScaleFactor() : 1.0)) : 1;
}

SIZE CWxBackend::DialogBaseUnits(const char*, int) {
  return mState->open ? mState->baseUnits : CWindowBackend::DialogBaseUnits(nullptr, 0);
}

int CWxBackend::BestHeight(HWND control) {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return 0;
  const SPeer* peer = mState->Find(control);
  const int height = nativepeer::BestHeight(control, peer ? peer->native : nullptr, mState->Scratch());
  // A framed label lies inside the border its panel draws.
  return height && nativepeer::Framed(control) ? height + 2 * ClientOffset(control).y : height;
}

void CWxBackend::WindowAcceptsFiles(HWND window, bool accept) {
  if (mState->Mine(window)) mState->AcceptFiles(window, accept);
}

void CWxBackend::PresentPixels(HWND window, void* context, const SWindowPixels& pixels) {
  if (!mState->Mine(window)) return;
  const SPeer* peer = mState->Find(window);
  if (!peer || !peer->panel) return;
  const RECT& area = pixels.area;
  const int width = area.right - area.left, height = area.bottom - area.top;
  wxImage image(width, height, false);
  unsigned char* rgb = image.GetData();
  for (int y = 0; y < height; ++y) {
    const BYTE* row = pixels.bits + (static_cast<std::size_t>(area.top + y) * pixels.width + area.left) * 4;
    for (int x = 0; x < width; ++x, rgb += 3, row += 4) {
      rgb[0] = row[2];
      rgb[1] = row[1];
      rgb[2] = row[0];
    }
  }
  const wxBitmap bitmap(image);
  const wxPoint offset = peer->frame ? wxPoint(0, 0) : ClientOffset(window);
  const wxPoint place(area.left + offset.x, area.top + offset.y);
  if (context) {
    static_cast<wxPaintDC*>(context)->DrawBitmap(bitmap, place);
  } else {
    wxClientDC dc(peer->panel);
    dc.DrawBitmap(bitmap, place);
  }
}

void CWxBackend::CursorChanged(HCURSOR cursor) {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return;
  wxStockCursor shape = wxCURSOR_ARROW;
  switch (GetStandardCursorId(cursor)) {
    case 32513: shape = wxCURSOR_IBEAM; break;
    case 32514: shape = wxCURSOR_WAIT; break;
    case 32515: shape = wxCURSOR_CROSS; break;
    case 32644: shape = wxCURSOR_SIZEWE; break;
    case 32646: shape = wxCURSOR_SIZING; break;
    case 32649: shape = wxCURSOR_HAND; break;
    default: break;
  }
  wxSetCursor(wxCursor(shape));
}

POINT CWxBackend::CursorPosition() {
  if (!mState->open) return CWindowBackend::CursorPosition();
  const wxPoint at = wxGetMousePosition();
  return {at.x, at.y};
}

bool CWxBackend::MoveCursor(POINT screen) {
  if (!mState->open) return CWindowBackend::MoveCursor(screen);
  return desktop::MovePointer(screen);
}

HWND CWxBackend::DesktopWindowAt(POINT screen) { return mState->open ? desktop::WindowAt(screen) : nullptr; }

bool CWxBackend::DescribeDesktopWindow(HWND window, SDesktopWindow* description) {
  return mState->open && desktop::Describe(window, description);
}

HWND CWxBackend::ForegroundWindow() {
  if (!mState->open) return CWindowBackend::ForegroundWindow();
  for (const auto& [window, peer] : mState->peers)
    if (peer.frame && peer.frame->IsActive()) return window;
  return desktop::FocusedWindow();
}

EShowState CWxBackend::WindowShowState(HWND window) {
  if (!mState->Mine(window)) return CWindowBackend::WindowShowState(window);
  const SPeer* peer = mState->Find(window);
  if (!peer || !peer->frame) return EShowState::Normal;
  if (peer->frame->IsIconized()) return EShowState::Minimised;
  return peer->frame->IsMaximized() ? EShowState::Maximised : EShowState::Normal;
}

bool CWxBackend::PeerTakesKeys(HWND window) {
  return mState->Mine(window) && mState->NativeShowing(window);
}

void CWxBackend::KeyDispatched(const MSG& message) {
  const MSG* key = mState->keyInFlight;
  if (key && key->hwnd == message.hwnd && key->message == message.message && key->wParam == message.wParam)
    mState->keyDispatched = true;
}

std::string CWxBackend::InterfaceFontFamily() { return mState->interfaceFamily; }

RECT CWxBackend::ScreenRect() {
  if (!mState->open) return CWindowBackend::ScreenRect();
  const wxRect screen = wxDisplay(0u).GetGeometry();
  return {screen.x, screen.y, screen.GetRight() + 1, screen.GetBottom() + 1};
}

RECT CWxBackend::WorkArea() {
  if (!mState->open) return CWindowBackend::WorkArea();
  const wxRect area = wxDisplay(0u).GetClientArea();
  return {area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1};
}

namespace {

// The frame a dialog owned by `owner` floats on, or null.
wxWindow* OwnerFrame(CWxBackend::SState& state, HWND owner);

}  // namespace

bool CWxBackend::ShowFileDialog(const SFileDialogRequest& request, SFileDialogAnswer* answer) {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return false;
  dialogpeer::ShowFileDialog(OwnerFrame(*mState, request.owner), request, answer);
  return true;
}

bool CWxBackend::ShowFolderDialog(const SFolderDialogRequest& request, std::string* folder) {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return false;
  *folder = dialogpeer::ShowFolderDialog(OwnerFrame(*mState, request.owner), request);
  return true;
}

bool CWxBackend::ShowMessageBox(const SMessageBoxRequest& request, int* button) {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return false;
  *button = dialogpeer::ShowMessageBox(OwnerFrame(*mState, request.owner), request);
  return true;
}

namespace {

wxWindow* OwnerFrame(CWxBackend::SState& state, HWND owner) {
  while (owner && (GetWindowLongPtr(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  const SPeer* peer = owner ? state.Find(owner) : nullptr;
  return peer ? peer->frame : nullptr;
}

}  // namespace

bool CWxBackend::ReadClipboard(std::optional<std::string>* text) {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return false;
  *text = nativeclip::Read();
  return true;
}

bool CWxBackend::WriteClipboard(const std::string* text) {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return false;
  nativeclip::Write(text);
  return true;
}

int CWxBackend::RunLoop() {
  if (!mState->open || GetCurrentThreadId() != mState->thread) return CWindowBackend::RunLoop();
  if (mState->outside.quit) {  // pumped before the loop ran
    const int code = mState->outside.exitCode;
    mState->outside = SLoop{};
    return code;
  }
  SLoop frame;
  mState->RunNested(frame);
  return frame.exitCode;
}

bool CWxBackend::RunModalLoop(const std::function<bool()>& ended) {
  if (!mState->open || GetCurrentThreadId() != mState->thread)
    return CWindowBackend::RunModalLoop(ended);
  SLoop frame;
  frame.ended = &ended;
  mState->RunNested(frame);
  if (!frame.quit) return true;
  PostQuitMessage(frame.exitCode);  // for the enclosing loop
  return false;
}

void CWxBackend::MenuBarChanged(HWND window) {
  if (!mState->Mine(window)) return;
  SPeer* peer = mState->Find(window);
  if (!peer || !peer->frame) return;
  if (!nativemenu::ReplaceMenuBar(peer->frame, GetMenu(window), window)) return;
  mState->Place(window);  // the bar sits outside the client area, which keeps its place and size
}

bool CWxBackend::ShowPopupMenu(HMENU menu, HWND owner, POINT screen, bool notify, UINT* command) {
  if (!mState->Mine(owner) || GetCurrentThreadId() != mState->thread) return false;
  SPeer* peer = mState->Find(owner);
  if (!peer || !peer->Inner()->IsShownOnScreen()) return false;
  wxWindow* widget = peer->Inner();
  *command = nativemenu::Popup(widget, menu, owner, widget->ScreenToClient(wxPoint(screen.x, screen.y)), notify);
  return true;
}

void CWxBackend::ToolTipsChanged(HWND tooltips, bool active) {
  if (mState->Mine(tooltips)) mState->ShowTips(tooltips, active);
}
