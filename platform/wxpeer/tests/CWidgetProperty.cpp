#include "CWidgetProperty.h"

#include <string>
#include <utility>

// GTK's own declarations of what is called here (its headers are not needed for these alone).
extern "C" {
void* g_object_ref(void* object);
void g_object_unref(void* object);
void g_object_get(void* object, const char* firstProperty, ...);
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(void*, void*, void*),
                                    void* data, void* destroy, int flags);
void g_signal_handler_disconnect(void* instance, unsigned long handler);
int g_signal_handler_is_connected(void* instance, unsigned long handler);
}

namespace wxtest {

CWidgetProperty::CWidgetProperty(void* widget, const char* name, std::function<void()> changed)
    : mWidget(widget), mName(name), mChanged(std::move(changed)) {
  if (!mWidget) return;
  g_object_ref(mWidget);
  mHandler = g_signal_connect_data(mWidget, ("notify::" + std::string(name)).c_str(), &CWidgetProperty::Changed, this,
                                   nullptr, 0);
}

CWidgetProperty::~CWidgetProperty() {
  if (!mWidget) return;
  // A widget destroyed before has let go of its handlers.
  if (g_signal_handler_is_connected(mWidget, mHandler)) g_signal_handler_disconnect(mWidget, mHandler);
  g_object_unref(mWidget);
}

bool CWidgetProperty::Value() const {
  int value = 0;  // a gboolean
  if (mWidget) g_object_get(mWidget, mName, &value, nullptr);
  return value != 0;
}

void CWidgetProperty::Changed(void*, void*, void* self) { static_cast<CWidgetProperty*>(self)->mChanged(); }

}  // namespace wxtest
