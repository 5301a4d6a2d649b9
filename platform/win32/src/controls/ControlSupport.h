#pragma once
// What the built-in control classes share: their state slot, notifications to the parent, the
// headless metrics and the owner-draw round trip.
#include <memory>
#include <string>

#include "../WindowCore.h"
#include "win32/CommonControls.h"

namespace controls {

// Headless metrics, those of the fixed 6 x 13 dialog font.
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;

// The control's state, made on first use.
template <class T>
T& State(HWND window) {
  if (auto* state = dynamic_cast<T*>(wincore::GetControlState(window))) return *state;
  auto made = std::make_unique<T>();
  T& result = *made;
  wincore::SetControlState(window, std::move(made));
  return result;
}

DWORD Style(HWND window);
UINT_PTR ControlId(HWND window);
// The window's text as the core keeps it.
std::string Text(HWND window);
// Stores a new text through the default processing, so the backend hears of it.
void StoreText(HWND window, const std::string& text);

// WM_COMMAND to the parent with the control's id and the code.
void NotifyCommand(HWND control, WORD code);
// WM_NOTIFY to the parent; fills the header's first fields. Returns the parent's answer.
LRESULT NotifyParent(HWND control, UINT code, NMHDR& header);

// Sends WM_DRAWITEM to the parent for one item, drawn on `dc`.
void DrawOwnerItem(HWND control, UINT type, UINT item, UINT state, HDC dc, const RECT& rect,
                   ULONG_PTR data);
// The height the parent gives one item on WM_MEASUREITEM, `fallback` when it does not answer.
UINT MeasureOwnerItem(HWND control, UINT type, UINT item, ULONG_PTR data, UINT fallback);

// ASCII case-insensitive comparison and prefix test, as list searches and sorting use.
int CompareNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// Copies `text` into a caller's buffer of `size` bytes (see wincore::CopyText).
LRESULT CopyOut(const std::string& text, LPARAM buffer, WPARAM size);
// Copies `text` into a buffer without a size, as the list texts are read.
LRESULT CopyOutUnbounded(const std::string& text, LPARAM buffer);
std::string TextArgument(LPARAM text);
// The edit class's own procedure, which a subclass of an edit passes the rest on to: it leaves
// the keys alone where a native widget types them.
WNDPROC EditClassProcedure();

}  // namespace controls

// The procedures of the built-in classes.
LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT RichEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TrackbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ProgressBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolTipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT IpAddressProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StatusBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
