#include "CChooserDefaultButton.h"

#include <utility>

#include <wx/dialog.h>

// GTK's own declarations of what is called here (its headers are not needed for these alone).
extern "C" {
void* gtk_window_get_default_widget(void* window);
int gtk_widget_get_sensitive(void* widget);
void* g_object_ref(void* object);
void g_object_unref(void* object);
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(void*, void*, void*),
                                    void* data, void* destroy, int flags);
void g_signal_handler_disconnect(void* instance, unsigned long handler);
int g_signal_handler_is_connected(void* instance, unsigned long handler);
}

namespace wxtest {

CChooserDefaultButton::CChooserDefaultButton(wxDialog& chooser, std::function<void()> enabled)
    : mEnabled(std::move(enabled)) {
  void* window = chooser.GetHandle();
  mButton = window ? gtk_window_get_default_widget(window) : nullptr;
  if (!mButton) return;
  g_object_ref(mButton);
  mHandler = g_signal_connect_data(mButton, "notify::sensitive", &CChooserDefaultButton::Changed, this, nullptr, 0);
}

CChooserDefaultButton::~CChooserDefaultButton() {
  if (!mButton) return;
  // A chooser destroyed before has let go of its handlers.
  if (g_signal_handler_is_connected(mButton, mHandler)) g_signal_handler_disconnect(mButton, mHandler);
  g_object_unref(mButton);
}

bool CChooserDefaultButton::Enabled() const { return mButton && gtk_widget_get_sensitive(mButton); }

void CChooserDefaultButton::Changed(void*, void*, void* self) {
  auto* watch = static_cast<CChooserDefaultButton*>(self);
  if (watch->Enabled()) watch->mEnabled();
}

}  // namespace wxtest
