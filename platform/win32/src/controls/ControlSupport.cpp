/*
 * Turns control events into synchronous messages to the parent window, moves text between
 * std::string and the raw pointers of message parameters, and supplies the table of built-in
 * window classes. A key message enters a control through KeysOfThePeer, which gives it to
 * DefWindowProc when the backend's peer takes the keys and to the class's own procedure otherwise.
 * EditClassProcedure reads the edit entry back from the registered classes, so a subclass that
 * passes messages on goes through the same filter. The class table and that edit procedure are
 * each made once, at first use.
 */
#include "ControlSupport.h"

#include <cstring>

#include "ComboBoxState.h"
#include "win32/Dialog.h"
#include "win32/Edit.h"
#include "win32/WindowBackend.h"

namespace controls {

DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }

UINT_PTR ControlId(HWND window) { return static_cast<UINT_PTR>(GetDlgCtrlID(window)); }

std::string Text(HWND window) { return wincore::WindowText(window); }

void StoreText(HWND window, const std::string& text) {
  // Goes straight to DefWindowProc, since a sent WM_SETTEXT would come back to the control's own
  // procedure: the edit's handler calls Changed, which calls this function again.
  DefWindowProc(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void NotifyCommand(HWND control, WORD code) {
  SendMessage(GetParent(control), WM_COMMAND, MAKEWPARAM(static_cast<int>(ControlId(control)), code),
              reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR& header) {
  header.hwndFrom = control;
  header.idFrom = ControlId(control);
  header.code = code;
  // The parent gets the caller's own header, so whatever it writes there can be read when the call
  // returns.
  return SendMessage(GetParent(control), WM_NOTIFY, header.idFrom,
                     reinterpret_cast<LPARAM>(&header));
}

void DrawOwnerItem(HWND control, UINT type, UINT item, UINT state, HDC dc, const RECT& rect,
                   ULONG_PTR data) {
  DRAWITEMSTRUCT draw{type, static_cast<UINT>(ControlId(control)), item, ODA_DRAWENTIRE,
                      state, control, dc, rect, data};
  SendMessage(GetParent(control), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

UINT MeasureOwnerItem(HWND control, UINT type, UINT item, ULONG_PTR data, UINT fallback) {
  RECT client{};
  GetClientRect(control, &client);
  // The fallback goes in as the height, so a parent that ignores the message leaves it standing;
  // one that writes 0 gets the fallback as well.
  MEASUREITEMSTRUCT measure{type, static_cast<UINT>(ControlId(control)), item,
                            static_cast<UINT>(client.right), fallback, data};
  SendMessage(GetParent(control), WM_MEASUREITEM, measure.CtlID,
              reinterpret_cast<LPARAM>(&measure));
  return measure.itemHeight ? measure.itemHeight : fallback;
}

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
    const unsigned char x = static_cast<unsigned char>(Lower(a[i]));
    const unsigned char y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With the common part equal the shorter text sorts first: "ab" against "ABC" gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

LRESULT CopyOut(const std::string& text, LPARAM buffer, WPARAM size) {
  return wincore::CopyText(text, reinterpret_cast<LPSTR>(buffer), static_cast<int>(size));
}

LRESULT CopyOutUnbounded(const std::string& text, LPARAM buffer) {
  if (!buffer) return -1;
  // The extra byte is the terminator: the caller's buffer must hold text.size() + 1 bytes, though
  // the returned length leaves it out.
  std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

std::string TextArgument(LPARAM text) {
  return text ? std::string(reinterpret_cast<LPCSTR>(text)) : std::string();
}

WNDPROC EditClassProcedure() {
  // The lookup runs once and its answer is kept, so the edit class must be registered before the
  // first call.
  static const WNDPROC procedure = [] {
    WNDCLASS edit{};
    GetClassInfo(nullptr, WC_EDIT, &edit);
    return edit.lpfnWndProc;
  }();
  return procedure;
}

}  // namespace controls

namespace {

// A control whose peer takes the keyboard (a native widget) has typed, moved or clicked already:
// its key messages are there for the program's subclasses and pre-translation, not to act on.
template <WNDPROC Procedure>
LRESULT KeysOfThePeer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST && GetWindowBackend().PeerTakesKeys(window))
    return DefWindowProc(window, message, wParam, lParam);
  return Procedure(window, message, wParam, lParam);
}

}  // namespace

namespace wincore {

const std::vector<WNDCLASS>& SystemClasses() {
  static const std::vector<WNDCLASS> classes = [] {
    const std::pair<LPCSTR, WNDPROC> table[] = {
        {"Static", &KeysOfThePeer<&StaticProcedure>},
        {"Button", &KeysOfThePeer<&ButtonProcedure>},
        {"Edit", &KeysOfThePeer<&EditProcedure>},
        {"RichEdit20A", &KeysOfThePeer<&RichEditProcedure>},
        {"ComboBox", &KeysOfThePeer<&ComboBoxProcedure>},
        {"ListBox", &KeysOfThePeer<&ListBoxProcedure>},
        {"SysListView32", &KeysOfThePeer<&ListViewProcedure>},
        {"ScrollBar", &KeysOfThePeer<&ScrollBarProcedure>},
        {"ComboLBox", &KeysOfThePeer<&ComboListProcedure>},
        {"msctls_trackbar32", &KeysOfThePeer<&TrackbarProcedure>},
        {"msctls_progress32", &KeysOfThePeer<&ProgressBarProcedure>},
        {"SysTabControl32", &KeysOfThePeer<&TabControlProcedure>},
        {"tooltips_class32", &KeysOfThePeer<&ToolTipProcedure>},
        {"SysIPAddress32", &KeysOfThePeer<&IpAddressProcedure>},
        {"ToolbarWindow32", &KeysOfThePeer<&ToolBarProcedure>},
        {"msctls_statusbar32", &KeysOfThePeer<&StatusBarProcedure>},
        {"#32770", &DefDlgProc},
    };
    std::vector<WNDCLASS> made;
    for (const auto& [name, procedure] : table) {
      WNDCLASS info{};
      info.lpfnWndProc = procedure;
      info.lpszClassName = name;
      // Dialogs keep their DWLP_ values in these extra window bytes; theirs is also the one
      // procedure entered without the key filter.
      if (procedure == &DefDlgProc) info.cbWndExtra = DLGWINDOWEXTRA;
      made.push_back(info);
    }
    return made;
  }();
  return classes;
}

}  // namespace wincore

void InitCommonControls() {}
