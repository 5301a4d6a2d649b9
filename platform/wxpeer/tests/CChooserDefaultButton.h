#pragma once
// The default button of a desktop chooser (Save, Open, Select): the one Return presses. The
// chooser keeps it disabled while its name field is empty, and enables it only once typing there
// has paused (it reads the name a moment after the last key); a Return before then is ignored.
// A step that presses Return after typing into an empty field waits for the button.
#include <functional>
#include <memory>

#include "CWidgetProperty.h"

class wxDialog;

namespace wxtest {

class CChooserDefaultButton {
 public:
  // Calls `enabled` each time the button goes from disabled to enabled, while this lives.
  CChooserDefaultButton(wxDialog& chooser, std::function<void()> enabled);
  CChooserDefaultButton(const CChooserDefaultButton&) = delete;
  CChooserDefaultButton& operator=(const CChooserDefaultButton&) = delete;

  // Whether Return in the chooser would press its button now.
  bool Enabled() const;

 private:
  std::function<void()> mEnabled;
  std::unique_ptr<CWidgetProperty> mSensitive;  // of the toolkit's button, when the chooser has one
};

}  // namespace wxtest
