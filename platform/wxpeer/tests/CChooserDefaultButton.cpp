#include "CChooserDefaultButton.h"

#include <utility>

#include <wx/dialog.h>

// GTK's own declaration of what is called here (its headers are not needed for this alone).
extern "C" {
void* gtk_window_get_default_widget(void* window);
}

namespace wxtest {

CChooserDefaultButton::CChooserDefaultButton(wxDialog& chooser, std::function<void()> enabled)
    : mEnabled(std::move(enabled)) {
  void* window = chooser.GetHandle();
  void* button = window ? gtk_window_get_default_widget(window) : nullptr;
  if (!button) return;
  mSensitive = std::make_unique<CWidgetProperty>(button, "sensitive", [this] {
    if (Enabled()) mEnabled();
  });
}

bool CChooserDefaultButton::Enabled() const { return mSensitive && mSensitive->Value(); }

}  // namespace wxtest
