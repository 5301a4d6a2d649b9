#include "ToolkitCalls.h"

#include <wx/choice.h>

// GTK's own declarations of what is called here (its headers are not needed for these alone).
extern "C" {
struct _GtkComboBox;
void gtk_combo_box_set_button_sensitivity(_GtkComboBox* combo, int sensitivity);
}

namespace toolkit {

namespace {
constexpr int kSensitivityOn = 1;  // GTK_SENSITIVITY_ON
}  // namespace

void KeepEnabledWhileEmpty(wxChoice* choice) {
  gtk_combo_box_set_button_sensitivity(reinterpret_cast<_GtkComboBox*>(choice->GetHandle()), kSensitivityOn);
}

}  // namespace toolkit
