// Status bars: the parts' right edges and texts, a simple text, and their place in the parent.
#include <algorithm>
#include <string>
#include <vector>

#include "ControlSupport.h"
#include "win32/StatusBar.h"
#include "win32/WindowBackend.h"

namespace {

// Keeps a status bar's texts and part edges and holds the bar along the bottom of its parent's
// client area. Text arrives by SB_SETTEXT or WM_SETTEXT, and SetText stores it in the pane the
// message names. Creation, WM_SIZE and a new minimum height each lead to PlaceAtBottom, so a
// parent has to pass its own WM_SIZE on for the bar to follow it. The simple text is a pane apart,
// and switching to it leaves the parts as they were.
constexpr int kDefaultHeight = controls::kLineHeight + 7;

struct SPane {
  std::string text;
  UINT flags = 0;
};

// edges and panes have the same length, at least 1, and SetParts changes them together. An edge of
// -1 stands for the client's right side, so a new bar is one part across the whole width.
struct SStatusState : wincore::CControlState {
  std::vector<int> edges{-1};
  std::vector<SPane> panes{SPane{}};
  SPane simple;
  bool isSimple = false;
  int naturalHeight = kDefaultHeight;  // what the backend's bar needs, at least the default
  int minHeight = kDefaultHeight;
};

SStatusState& Status(HWND window) { return controls::State<SStatusState>(window); }

void PlaceAtBottom(HWND window) {
  RECT parent, rect;
  if (!GetClientRect(GetParent(window), &parent) || !GetWindowRect(window, &rect)) return;
  const int height = Status(window).minHeight;
  POINT origin{rect.left, rect.top};
  ScreenToClient(GetParent(window), &origin);
  // SetWindowPos below can send WM_SIZE, which calls this method again; stopping when nothing
  // would change ends that loop. In a client area of 400 by 300, a bar 20 high belongs at 0, 280.
  if (origin.x == 0 && origin.y == parent.bottom - height && rect.right - rect.left == parent.right &&
      rect.bottom - rect.top == height)
    return;  // in place: no size message of its own again
  SetWindowPos(window, nullptr, 0, parent.bottom - height, parent.right, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

SPane* Pane(SStatusState& state, int part) {
  // Tested first, since this id is no index into panes and would fail the range check.
  if (part == SB_SIMPLEID) return &state.simple;
  if (part < 0 || part >= static_cast<int>(state.panes.size())) return nullptr;
  return &state.panes[static_cast<std::size_t>(part)];
}

BOOL SetText(HWND window, WPARAM partAndFlags, LPARAM text) {
  SStatusState& state = Status(window);
  // The low byte is the part and the next one its drawing flags: 0x0102 means part 2 with flags
  // 0x0100.
  const int part = static_cast<int>(partAndFlags & 0xFF);
  SPane* pane = Pane(state, part);
  if (!pane) return FALSE;
  pane->text = controls::TextArgument(text);
  pane->flags = static_cast<UINT>(partAndFlags & 0xFF00);
  // The first part doubles as the window's text. Sending WM_SETTEXT for this would come straight
  // back to SetText.
  if (part == 0) controls::StoreText(window, pane->text);
  InvalidateRect(window, nullptr, FALSE);
  return TRUE;
}

BOOL SetParts(HWND window, int count, const int* edges) {
  if (count <= 0 || count > 256 || !edges) return FALSE;
  SStatusState& state = Status(window);
  state.edges.assign(edges, edges + count);
  // Parts that remain keep their texts, added ones start blank, and the texts of dropped ones are
  // lost.
  state.panes.resize(static_cast<std::size_t>(count));
  InvalidateRect(window, nullptr, FALSE);
  return TRUE;
}

BOOL PartRect(HWND window, int part, RECT* rect) {
  SStatusState& state = Status(window);
  if (!rect || part < 0 || part >= static_cast<int>(state.edges.size())) return FALSE;
  RECT client;
  GetClientRect(window, &client);
  // A part starts where the one before it ends: edges 100, 200, -1 in a client 400 wide give 0 to
  // 100, 100 to 200 and 200 to 400.
  const int left = part == 0 ? 0 : state.edges[static_cast<std::size_t>(part - 1)];
  const int right = state.edges[static_cast<std::size_t>(part)];
  *rect = {left, 0, right < 0 ? client.right : right, client.bottom};
  return TRUE;
}

}  // namespace

LRESULT StatusBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SStatusState& state = Status(window);
  switch (message) {
    case WM_CREATE:
      state.panes[0].text = controls::Text(window);
      // Must be known before PlaceAtBottom, which reads minHeight. naturalHeight stays as the
      // floor for SB_SETMINHEIGHT.
      state.naturalHeight = state.minHeight = std::max(kDefaultHeight, GetWindowBackend().BestHeight(window));
      PlaceAtBottom(window);
      return 0;
    case WM_SIZE:  // its own, or the parent's passed on
      PlaceAtBottom(window);
      return 0;
    case SB_SETTEXT:
      return SetText(window, wParam, lParam);
    case WM_SETTEXT:
      return SetText(window, 0, lParam);
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
      const SPane* pane = Pane(state, static_cast<int>(wParam));
      if (!pane) return 0;
      // The message carries no buffer size, so the caller needs room for the whole text and can
      // ask SB_GETTEXTLENGTH first.
      if (message == SB_GETTEXT) controls::CopyOutUnbounded(pane->text, lParam);
      return MAKELRESULT(static_cast<int>(pane->text.size()), static_cast<int>(pane->flags));
    }
    case SB_SETPARTS:
      return SetParts(window, static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
    case SB_GETPARTS: {
      auto* out = reinterpret_cast<int*>(lParam);
      const int count = static_cast<int>(state.edges.size());
      for (int i = 0; out && i < std::min(count, static_cast<int>(wParam)); ++i)
        out[i] = state.edges[static_cast<std::size_t>(i)];
      // The full count, even when fewer edges were copied or the pointer was null.
      return count;
    }
    case SB_GETRECT:
      return PartRect(window, static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
    case SB_SIMPLE:
      state.isSimple = wParam != 0;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case SB_ISSIMPLE:
      return state.isSimple ? TRUE : FALSE;
    case SB_SETMINHEIGHT:
      state.minHeight = std::max(static_cast<int>(wParam), state.naturalHeight);
      PlaceAtBottom(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
