/*
 * Reaches through wxWidgets objects to the GTK widgets beneath them, to measure or adjust those
 * directly. Most of the functions act once on the widget they are given, while the dialog one
 * installs a hook that GTK then runs for the rest of the process. The C functions are declared by
 * hand with opaque structs, and the linker matches them by name alone, so each signature has to
 * agree with the library's own.
 */
#include "ToolkitCalls.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/window.h>

// GTK's own declarations of what is called here (its headers are not needed for these alone).
extern "C" {
struct _GtkComboBox;
struct _GtkWidget;
void gtk_combo_box_set_button_sensitivity(_GtkComboBox* combo, int sensitivity);
void gtk_widget_get_preferred_width(_GtkWidget* widget, int* minimum, int* natural);
void gtk_widget_get_preferred_height_for_width(_GtkWidget* widget, int width, int* minimum, int* natural);
void gtk_widget_set_size_request(_GtkWidget* widget, int width, int height);
void gtk_widget_get_size_request(_GtkWidget* widget, int* width, int* height);
unsigned long gtk_widget_get_type();
unsigned long gtk_dialog_get_type();
void gtk_window_present(void* window);
struct _GdkEvent;
struct _GtkMenuShell;
_GdkEvent* gtk_get_current_event();
int gdk_event_get_event_type(const _GdkEvent* event);
void gdk_event_free(_GdkEvent* event);
_GtkWidget* gtk_menu_shell_get_selected_item(_GtkMenuShell* shell);
void gtk_menu_shell_select_first(_GtkMenuShell* shell, int searchSensitive);
// GObject's, beneath GTK.
struct _GValue;
using GSignalEmissionHook = int (*)(void* hint, unsigned count, const _GValue* values, void* data);
unsigned g_signal_lookup(const char* name, unsigned long type);
unsigned long g_signal_add_emission_hook(unsigned signal, unsigned detail, GSignalEmissionHook hook, void* data,
                                         void (*destroy)(void*));
void* g_value_get_object(const _GValue* value);
int g_type_check_instance_is_a(void* instance, unsigned long type);
}

namespace toolkit {

namespace {
constexpr int kSensitivityOn = 1;  // GTK_SENSITIVITY_ON
constexpr int kKeyPress = 8;       // GDK_KEY_PRESS

// GTK has a current event only while it dispatches one, so outside event handling the answer is
// false. The event handed back is a copy the caller owns, hence the free.
bool HandlingKeyPress() {
  _GdkEvent* event = gtk_get_current_event();
  if (!event) return false;
  const bool key = gdk_event_get_event_type(event) == kKeyPress;
  gdk_event_free(event);
  return key;
}

// On a widget's "map-event": the first value is the widget, now on the screen.
int PresentMappedDialog(void*, unsigned, const _GValue* values, void*) {
  void* widget = g_value_get_object(values);
  // The hook hears "map-event" from widgets of other classes too; the type check lets through
  // dialogs and classes derived from them.
  if (widget && g_type_check_instance_is_a(widget, gtk_dialog_get_type())) gtk_window_present(widget);
  return 1;  // stays installed
}
}  // namespace

void KeepEnabledWhileEmpty(wxChoice* choice) {
  gtk_combo_box_set_button_sensitivity(reinterpret_cast<_GtkComboBox*>(choice->GetHandle()), kSensitivityOn);
}

void DialogsTakeTheKeyboard() {
  // The static's initialiser runs on the first call alone, so calling again adds no second hook.
  // The lookup by name needs GTK's widget class to be initialised already.
  static const bool installed = [] {
    g_signal_add_emission_hook(g_signal_lookup("map-event", gtk_widget_get_type()), 0, &PresentMappedDialog, nullptr,
                               nullptr);
    return true;
  }();
  (void)installed;
}

void ForgetLargerRequest(wxWindow* widget, const wxSize& size) {
  auto* handle = reinterpret_cast<_GtkWidget*>(widget->GetHandle());
  int width = -1, height = -1;
  gtk_widget_get_size_request(handle, &width, &height);
  // A request of -1 means none on that axis and never counts as larger. One larger axis clears
  // both: a request of 200 x 30 against a size of 120 x 40 is dropped whole.
  if (width > size.x || height > size.y) gtk_widget_set_size_request(handle, -1, -1);
}

void HighlightFirstItemOnKey(wxMenu* menu) {
  auto* shell = reinterpret_cast<_GtkMenuShell*>(menu->m_menu);
  // The final 1 makes GTK pass over disabled items.
  if (HandlingKeyPress() && !gtk_menu_shell_get_selected_item(shell)) gtk_menu_shell_select_first(shell, 1);
}

wxSize LeastSize(wxWindow* widget, int width) {
  auto* handle = reinterpret_cast<_GtkWidget*>(widget->GetHandle());
  int least = 0, natural = 0;
  gtk_widget_get_preferred_width(handle, &least, &natural);
  // The height is asked for at the width really used: given 40 where the least is 60, it is
  // measured at 60 and 60 is returned. After the next call `least` holds a height.
  width = std::max(width, least);
  gtk_widget_get_preferred_height_for_width(handle, width, &least, &natural);
  return {width, least};
}

}  // namespace toolkit
