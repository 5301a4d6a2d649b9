/*
 * Finds, waits for, measures and closes top-level windows by title, and locates drop-down lists
 * and their rows inside GTK widgets. The functions that take a title each open an X connection of
 * their own, search through FindShown and close the connection before they return. Those that take
 * a dialog or combo box work on the program's own GTK widgets instead. The rectangles are in
 * screen coordinates, and an empty one means that nothing fitting was on the screen.
 */
#include "DesktopWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <chrono>

#include <wx/dialog.h>

// GTK's own declarations of what is called here (its headers are not needed for these alone).
extern "C" {
struct _GtkWidget;
// GType is spelled unsigned long and gboolean int; with C linkage nothing checks these against
// GTK's headers, so they have to match its ABI.
unsigned long gtk_container_get_type();
unsigned long gtk_combo_box_get_type();
void gtk_container_forall(_GtkWidget* container, void (*callback)(_GtkWidget*, void*), void* data);
int gtk_widget_get_mapped(_GtkWidget* widget);
int gtk_widget_translate_coordinates(_GtkWidget* source, _GtkWidget* destination, int x, int y, int* outX, int* outY);
int gtk_widget_get_allocated_width(_GtkWidget* widget);
int gtk_widget_get_allocated_height(_GtkWidget* widget);
int g_type_check_instance_is_a(void* instance, unsigned long type);
void* gtk_combo_box_get_popup_accessible(_GtkWidget* combo);
_GtkWidget* gtk_accessible_get_widget(void* accessible);
_GtkWidget* gtk_widget_get_toplevel(_GtkWidget* widget);
void gtk_window_get_position(_GtkWidget* window, int* x, int* y);
void gtk_dialog_response(_GtkWidget* dialog, int response);
}

namespace uitest {

namespace {

// The first drop-down list on the screen below `widget`.
_GtkWidget* MappedComboBoxIn(_GtkWidget* widget) {
  // An unmapped widget ends the search of its whole branch, so a list on a hidden page is not
  // taken.
  if (!gtk_widget_get_mapped(widget)) return nullptr;
  if (g_type_check_instance_is_a(widget, gtk_combo_box_get_type())) return widget;
  if (!g_type_check_instance_is_a(widget, gtk_container_get_type())) return nullptr;
  _GtkWidget* found = nullptr;
  // The forall variant also visits children a container made for itself, which foreach leaves out.
  // It cannot be stopped early, so the callback does nothing more once a list is found.
  gtk_container_forall(widget, [](_GtkWidget* child, void* data) {
    auto* found = static_cast<_GtkWidget**>(data);
    if (!*found) *found = MappedComboBoxIn(child);
  }, &found);
  return found;
}

bool IsShownAndTitled(Display* display, ::Window window, const std::string& title) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  char* name = nullptr;
  // The title has to match WM_NAME byte for byte; a window without that property does not count.
  const bool titled = XFetchName(display, window, &name) && name && title == name;
  if (name) XFree(name);
  return titled;
}

// The shown top-level window of that title; 0 when there is none.
::Window FindShown(Display* display, const std::string& title) {
  ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    // XQueryTree lists the children from the bottom of the stack up, so of several windows with
    // the same title the lowest wins.
    for (unsigned i = 0; i < count && !found; ++i)
      if (IsShownAndTitled(display, children[i], title)) found = children[i];
    if (children) XFree(children);
  }
  return found;
}

// The `index`th of the widgets shown right inside `container`, or null.
_GtkWidget* MappedChild(_GtkWidget* container, int index) {
  struct SSearch {
    int left;
    _GtkWidget* found;
  } search{index, nullptr};
  gtk_container_forall(container, [](_GtkWidget* child, void* data) {
    auto* search = static_cast<SSearch*>(data);
    // The order of the tests matters: only mapped children count down. With index 1 and children
    // hidden, A, B, the hidden one is passed over, A takes left from 1 to 0, and B is found.
    if (!search->found && gtk_widget_get_mapped(child) && search->left-- == 0) search->found = child;
  }, &search);
  return search.found;
}

}  // namespace

wxRect DesktopWindowRect(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  wxRect found;
  if (::Window window = FindShown(display, title)) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    // The position is relative to the parent, which is the root for what FindShown returns, so it
    // is already a place on the screen.
    found = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
  }
  XCloseDisplay(display);
  return found;
}

// Looks again whenever a window is mapped or a property (a title) changes anywhere.
bool WaitForDesktopWindow(const std::string& title, int seconds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // Selected before the first look, so that a window mapped just after that look still sends an
  // event.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool shown = false;
  while (!(shown = FindShown(display, title) != 0) && std::chrono::steady_clock::now() < deadline) {
    // Top-level windows made since are heard for their title too.
    ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) XSelectInput(display, children[i], PropertyChangeMask | StructureNotifyMask);
      if (children) XFree(children);
    }
    XFlush(display);
    // Events Xlib has already read into its queue do not make the socket readable, so select is
    // entered only when the queue is empty.
    if (!XPending(display)) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(ConnectionNumber(display), &readable);
      // A title set between the look and the selection above sends no event; this timeout brings
      // the next look anyway. The wait may overrun by about a second: with 3 seconds, a select
      // begun at 2.9 can last until 3.9, and one more look follows.
      timeval wait{1, 0};  // the deadline's granularity; any event wakes it first
      select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
    // The events serve only to wake the loop; the next FindShown reads the state itself.
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
  }
  XCloseDisplay(display);
  return shown;
}

void CancelDesktopDialog(wxDialog& dialog) {
  constexpr int kCancelResponse = -6;  // GTK_RESPONSE_CANCEL
  // The toolkit runs the dialog's loop until its answer, which it takes from the response.
  if (auto* widget = static_cast<_GtkWidget*>(dialog.GetHandle())) gtk_dialog_response(widget, kCancelResponse);
}

// Asks as a window manager's close button does, so the program may still refuse. True means that
// the request was sent, not that the window has gone.
bool CloseDesktopWindow(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const ::Window window = FindShown(display, title);
  if (window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server hands the event to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}

wxRect ChooserFilterListRect(wxDialog& chooser) {
  auto* top = reinterpret_cast<_GtkWidget*>(chooser.GetHandle());
  _GtkWidget* list = top ? MappedComboBoxIn(top) : nullptr;
  int x = 0, y = 0;
  // The offset is taken inside the dialog's own widget, then added to the dialog's screen
  // position.
  if (!list || !gtk_widget_translate_coordinates(list, top, 0, 0, &x, &y)) return {};
  return {chooser.GetScreenPosition() + wxPoint(x, y),
          wxSize(gtk_widget_get_allocated_width(list), gtk_widget_get_allocated_height(list))};
}

wxRect DroppedRowRect(wxWindow& combo, int row) {
  auto* handle = reinterpret_cast<_GtkWidget*>(combo.GetHandle());
  if (!handle || !g_type_check_instance_is_a(handle, gtk_combo_box_get_type())) return {};
  // The dropped list is a menu of its own top-level window, one item a row.
  void* accessible = gtk_combo_box_get_popup_accessible(handle);
  _GtkWidget* menu = accessible ? gtk_accessible_get_widget(accessible) : nullptr;
  // An unmapped menu means that the list is not dropped.
  if (!menu || !gtk_widget_get_mapped(menu) || !g_type_check_instance_is_a(menu, gtk_container_get_type())) return {};
  _GtkWidget* item = MappedChild(menu, row);
  _GtkWidget* top = gtk_widget_get_toplevel(menu);
  int x = 0, y = 0, left = 0, upper = 0;
  if (!item || !gtk_widget_translate_coordinates(item, top, 0, 0, &x, &y)) return {};
  // The item's offset is within the menu's own window: with that window at 100, 200 and the item
  // at 0, 50, the row starts at 100, 250.
  gtk_window_get_position(top, &left, &upper);  // of a window shown, where the X server has it
  return {left + x, upper + y, gtk_widget_get_allocated_width(item), gtk_widget_get_allocated_height(item)};
}

}  // namespace uitest
