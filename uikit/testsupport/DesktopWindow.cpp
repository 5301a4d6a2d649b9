#include "DesktopWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <wx/dialog.h>

// GTK's own declarations of what is called here (its headers are not needed for these alone).
extern "C" {
struct _GtkWidget;
unsigned long gtk_container_get_type();
unsigned long gtk_combo_box_get_type();
void gtk_container_forall(_GtkWidget* container, void (*callback)(_GtkWidget*, void*), void* data);
int gtk_widget_get_mapped(_GtkWidget* widget);
int gtk_widget_translate_coordinates(_GtkWidget* source, _GtkWidget* destination, int x, int y, int* outX, int* outY);
int gtk_widget_get_allocated_width(_GtkWidget* widget);
int gtk_widget_get_allocated_height(_GtkWidget* widget);
int g_type_check_instance_is_a(void* instance, unsigned long type);
}

namespace uitest {

namespace {

// The first drop-down list on the screen below `widget`.
_GtkWidget* MappedComboBoxIn(_GtkWidget* widget) {
  if (!gtk_widget_get_mapped(widget)) return nullptr;
  if (g_type_check_instance_is_a(widget, gtk_combo_box_get_type())) return widget;
  if (!g_type_check_instance_is_a(widget, gtk_container_get_type())) return nullptr;
  _GtkWidget* found = nullptr;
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
  const bool titled = XFetchName(display, window, &name) && name && title == name;
  if (name) XFree(name);
  return titled;
}

}  // namespace

wxRect DesktopWindowRect(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  wxRect found;
  ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && found.IsEmpty(); ++i) {
      if (!IsShownAndTitled(display, children[i], title)) continue;
      XWindowAttributes attributes;
      XGetWindowAttributes(display, children[i], &attributes);
      found = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return found;
}

wxRect ChooserFilterListRect(wxDialog& chooser) {
  auto* top = reinterpret_cast<_GtkWidget*>(chooser.GetHandle());
  _GtkWidget* list = top ? MappedComboBoxIn(top) : nullptr;
  int x = 0, y = 0;
  if (!list || !gtk_widget_translate_coordinates(list, top, 0, 0, &x, &y)) return {};
  return {chooser.GetScreenPosition() + wxPoint(x, y),
          wxSize(gtk_widget_get_allocated_width(list), gtk_widget_get_allocated_height(list))};
}

}  // namespace uitest
