// Tooltips: the tools, the one under the relayed pointer, and a timer that shows its tip.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ControlSupport.h"
#include "win32/Resource.h"
#include "win32/ToolTip.h"
#include "win32/WindowBackend.h"

namespace {

// Both timers run on the tooltip window and are told apart by these ids in WM_TIMER: the first
// waits before a tip appears, the second limits how long it stays.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// In milliseconds. The other defaults follow from it: 5000 for how long a tip stays and 100 for
// the delay when moving on from a visible tip.
constexpr int kDefaultInitial = 500;

// A tool is identified by `window` and `id` together. With TTF_IDISHWND the id is itself a window
// handle and that whole window is the tool; otherwise `rect` marks an area in the client
// coordinates of `window`.
struct STool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::string text;
  bool callback = false;  // the text is asked of the tool's window (LPSTR_TEXTCALLBACK)
  LPARAM data = 0;
};

struct SToolTipState : wincore::CControlState {
  std::vector<STool> tools;
  bool active = true;
  int initial = kDefaultInitial;
  int autoPop = kDefaultInitial * 10;
  int reshow = kDefaultInitial / 5;
  int maxWidth = -1;
  COLORREF background = CLR_DEFAULT;
  COLORREF textColour = CLR_DEFAULT;
  // An index into `tools`, or -1. It stays set after the tip is hidden, which keeps the same tip
  // from coming back until the pointer has moved to another tool or off them all.
  int current = -1;  // the tool under the pointer
  bool showing = false;
};

SToolTipState& Tips(HWND window) { return controls::State<SToolTipState>(window); }

int FindTool(const SToolTipState& state, HWND window, UINT_PTR id) {
  for (int i = 0; i < static_cast<int>(state.tools.size()); ++i)
    if (state.tools[static_cast<std::size_t>(i)].window == window && state.tools[static_cast<std::size_t>(i)].id == id)
      return i;
  return -1;
}

const TOOLINFO* Info(LPARAM lParam) { return reinterpret_cast<const TOOLINFO*>(lParam); }

void Fill(STool& tool, const TOOLINFO& info) {
  tool.flags = info.uFlags;
  tool.window = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  // LPSTR_TEXTCALLBACK is a marker and not the address of a string, so it has to be recognised
  // before the text is copied. A null text becomes an empty one.
  tool.callback = info.lpszText == LPSTR_TEXTCALLBACK;
  tool.text = info.lpszText && !tool.callback ? info.lpszText : "";
  tool.data = info.lParam;
}

void Read(const STool& tool, TOOLINFO& info) {
  info.uFlags = tool.flags;
  info.hwnd = tool.window;
  info.uId = tool.id;
  info.rect = tool.rect;
  info.lParam = tool.data;
  // The text is written only if the caller supplied a buffer. TOOLINFO has no field for its size,
  // so a fixed 80 is passed. A callback tool yields an empty text here, as its window is not
  // asked.
  if (info.lpszText) wincore::CopyText(tool.text, info.lpszText, 80);
}

// A tool's text: its own, or what its window answers TTN_GETDISPINFO.
std::string TextOf(HWND tooltips, const STool& tool) {
  if (!tool.callback) return tool.text;
  NMTTDISPINFO info{};
  info.hdr = NMHDR{tooltips, tool.id, TTN_GETDISPINFO};
  info.uFlags = tool.flags;
  info.lParam = tool.data;
  // The window is asked each time and the answer is not kept, so it may differ from one showing to
  // the next. The handler may change the list of tools, so `tool` is not read after this call.
  SendMessage(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
  // The answer can come as a resource id, a string pointer or the szText array. The id has to be
  // ruled out first, because it is a small number in a pointer field and reading it as a string
  // would fail.
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK && IS_INTRESOURCE(info.lpszText)) {
    char text[256];  // a string resource of the module the answer names
    LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)), text, sizeof text);
    return text;
  }
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK) return info.lpszText;
  // The length is bounded because a window that fills szText completely may leave no terminating
  // zero.
  return std::string(info.szText, strnlen(info.szText, sizeof info.szText));
}

// The tool under a relayed mouse message, or -1.
int ToolUnder(const SToolTipState& state, const MSG& message) {
  for (int i = 0; i < static_cast<int>(state.tools.size()); ++i) {
    const STool& tool = state.tools[static_cast<std::size_t>(i)];
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.id) == message.hwnd) return i;
      continue;
    }
    if (tool.window != message.hwnd) continue;
    if (PtInRect(&tool.rect, POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)})) return i;
  }
  return -1;
}

// Also stops a tip that is still waiting to appear. state.current is left alone, so Relay does not
// start over while the pointer stays on the same tool.
void Pop(HWND window) {
  SToolTipState& state = Tips(window);
  KillTimer(window, kShowTimer);
  KillTimer(window, kPopTimer);
  if (std::exchange(state.showing, false)) ShowWindow(window, SW_HIDE);
}

void Show(HWND window) {
  SToolTipState& state = Tips(window);
  // A window timer keeps firing until it is killed, so it is stopped before any of the early
  // returns.
  KillTimer(window, kShowTimer);
  if (!state.active || state.current < 0) return;
  const std::string text = TextOf(window, state.tools[static_cast<std::size_t>(state.current)]);
  // A tool without text shows nothing, and with the timer gone it is not asked again until the
  // pointer has left it and come back.
  if (text.empty()) return;
  controls::StoreText(window, text);
  state.showing = true;
  // SW_SHOWNA leaves the activation where it is, so a tip does not take the focus from the window
  // being used.
  ShowWindow(window, SW_SHOWNA);
  SetTimer(window, kPopTimer, static_cast<UINT>(state.autoPop), nullptr);
}

void Relay(HWND window, const MSG* message) {
  if (!message) return;
  SToolTipState& state = Tips(window);
  if (message->message == WM_LBUTTONDOWN || message->message == WM_RBUTTONDOWN) {
    Pop(window);
    return;
  }
  if (message->message != WM_MOUSEMOVE) return;
  const int under = ToolUnder(state, *message);
  // Moves within one tool do not restart the timer, so the delay counts from entering the tool and
  // not from the pointer coming to rest.
  if (under == state.current) return;
  // Read before Pop, which clears it. Going straight from a visible tip to another tool waits only
  // the reshow delay, by default 100 ms where a first tip waits 500.
  const bool wasShowing = state.showing;
  Pop(window);
  state.current = under;
  if (under >= 0)
    SetTimer(window, kShowTimer, static_cast<UINT>(wasShowing ? state.reshow : state.initial), nullptr);
}

void SetDelay(SToolTipState& state, WPARAM which, LPARAM delay) {
  // A negative delay selects the default. Otherwise only the low 16 bits count, so the longest
  // delay is 65535 ms.
  const int value = delay < 0 ? kDefaultInitial : static_cast<int>(LOWORD(static_cast<ULONG_PTR>(delay)));
  // One value sets all three: 1000 gives 1000 for the first tip, 10000 for how long it stays and
  // 200 for the reshow.
  if (which == TTDT_AUTOMATIC) {
    state.initial = value;
    state.autoPop = value * 10;
    state.reshow = value / 5;
  }
  if (which == TTDT_INITIAL) state.initial = value;
  if (which == TTDT_AUTOPOP) state.autoPop = value;
  if (which == TTDT_RESHOW) state.reshow = value;
}

LRESULT Delay(const SToolTipState& state, WPARAM which) {
  if (which == TTDT_AUTOPOP) return state.autoPop;
  if (which == TTDT_RESHOW) return state.reshow;
  return state.initial;
}

void TellBackend(HWND window) { GetWindowBackend().ToolTipsChanged(window, Tips(window).active); }

LRESULT ToolMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SToolTipState& state = Tips(window);
  const TOOLINFO* info = Info(lParam);
  // Looked up once for all the cases below. TTM_ENUMTOOLS and TTM_GETCURRENTTOOL ignore the
  // result, since they use the structure only for output.
  const int found = info ? FindTool(state, info->hwnd, info->uId) : -1;
  switch (message) {
    case TTM_ADDTOOL: {
      // A second tool with the same window and id is refused, so FindTool has at most one match
      // for a tool being added.
      if (!info || found >= 0) return FALSE;
      STool tool;
      Fill(tool, *info);
      state.tools.push_back(std::move(tool));
      TellBackend(window);
      return TRUE;
    }
    case TTM_DELTOOL:
      if (found < 0) return 0;
      if (state.current == found) {
        Pop(window);
        state.current = -1;
      } else if (state.current > found) {
        // Erasing moves the later tools down by one, so the index has to follow: with current 3
        // and tool 1 deleted, the pointer's tool is now at 2.
        --state.current;
      }
      state.tools.erase(state.tools.begin() + found);
      TellBackend(window);
      return 0;
    case TTM_NEWTOOLRECT:
      if (found >= 0) state.tools[static_cast<std::size_t>(found)].rect = info->rect;
      return 0;
    case TTM_SETTOOLINFO:
      if (found < 0) return 0;
      Fill(state.tools[static_cast<std::size_t>(found)], *info);
      TellBackend(window);
      return 0;
    case TTM_UPDATETIPTEXT:
      if (found < 0) return 0;
      state.tools[static_cast<std::size_t>(found)].text = info->lpszText ? info->lpszText : "";
      // Show gave the tooltip window its own text, so a visible tip has to be updated as well as
      // the tool.
      if (state.showing && state.current == found) controls::StoreText(window, info->lpszText ? info->lpszText : "");
      TellBackend(window);
      return 0;
    case TTM_GETTOOLINFO:
      if (found < 0) return FALSE;
      Read(state.tools[static_cast<std::size_t>(found)], *reinterpret_cast<TOOLINFO*>(lParam));
      return TRUE;
    case TTM_GETTEXT:
      if (found < 0) return 0;
      // Goes through TextOf, so unlike TTM_GETTOOLINFO it also answers for callback tools. A
      // wParam of 0 stands for a buffer of 80.
      wincore::CopyText(TextOf(window, state.tools[static_cast<std::size_t>(found)]),
                        reinterpret_cast<TOOLINFO*>(lParam)->lpszText, wParam ? static_cast<int>(wParam) : 80);
      return 0;
    case TTM_ENUMTOOLS:
      if (wParam >= state.tools.size() || !lParam) return FALSE;
      Read(state.tools[wParam], *reinterpret_cast<TOOLINFO*>(lParam));
      return TRUE;
    case TTM_GETCURRENTTOOL:
      // `current` alone is not enough, as it stays set after the tip has been hidden. A null
      // lParam just asks whether a tip is showing.
      if (!state.showing || state.current < 0) return FALSE;
      if (lParam) Read(state.tools[static_cast<std::size_t>(state.current)], *reinterpret_cast<TOOLINFO*>(lParam));
      return TRUE;
    default:
      return 0;
  }
}

}  // namespace

// The window does not follow the pointer itself: the application passes on mouse messages with
// TTM_RELAYEVENT, Relay picks the tool and sets a timer, and WM_TIMER then leads to Show and later
// to Pop.
LRESULT ToolTipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SToolTipState& state = Tips(window);
  switch (message) {
    case TTM_ADDTOOL:
    case TTM_DELTOOL:
    case TTM_NEWTOOLRECT:
    case TTM_SETTOOLINFO:
    case TTM_UPDATETIPTEXT:
    case TTM_GETTOOLINFO:
    case TTM_GETTEXT:
    case TTM_ENUMTOOLS:
    case TTM_GETCURRENTTOOL:
      return ToolMessage(window, message, wParam, lParam);
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(state.tools.size());
    case TTM_RELAYEVENT:
      Relay(window, reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_ACTIVATE:
      state.active = wParam != 0;
      // Relay goes on tracking the pointer while inactive, and Show is what declines to display
      // anything. The tools and delays are kept for the next activation.
      if (!state.active) Pop(window);
      TellBackend(window);
      return 0;
    case TTM_POP:
      Pop(window);
      return 0;
    case TTM_SETDELAYTIME:
      SetDelay(state, wParam, lParam);
      return 0;
    case TTM_GETDELAYTIME:
      return Delay(state, wParam);
    case TTM_SETMAXTIPWIDTH:
      return std::exchange(state.maxWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
      return state.maxWidth;
    case TTM_SETTIPBKCOLOR:
      state.background = static_cast<COLORREF>(wParam);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      state.textColour = static_cast<COLORREF>(wParam);
      return 0;
    case TTM_GETTIPBKCOLOR:
      return static_cast<LRESULT>(state.background);
    case TTM_GETTIPTEXTCOLOR:
      return static_cast<LRESULT>(state.textColour);
    case WM_TIMER:
      if (wParam == kShowTimer) Show(window);
      if (wParam == kPopTimer) Pop(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
