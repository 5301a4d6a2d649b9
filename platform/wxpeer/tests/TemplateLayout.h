#pragma once
// The layout check of dialog templates on the display, for the tests of every library that
// registers templates: each control whole (one-line controls at least as high as the toolkit
// wants them, and those with a text of the program's as wide as it needs) and inside its dialog,
// and, strictly, clear of the other shown controls except the
// group box around it; a screenshot of each template. The look is pinned (the Adwaita theme, DejaVu fonts
// only) and LX_UI_SCALED ("display", "fonts") repeats the check on a double-size display or with
// fonts half as large again.
#include <vector>

#include "WxTest.h"

namespace wxtest {

// The ids of every dialog template registered.
std::vector<int> DialogTemplateIds();

// Each shown control inside `root`, in its panels too, that shows a text of the program's shows
// all of it in the part of it that its parents up to `root` leave in sight: a button's caption
// with its padding and a list's widest entry with its button at their natural width, a label
// wrapped in the lines it has. None is cut short, and none drawn over its neighbours to show it.
void ExpectTextsWhole(HWND root);
// The same of one control.
void ExpectTextWhole(HWND control, HWND root);

// One template per test, in a process of its own (the toolkit drew nothing more after the
// first top-level windows of a process were destroyed).
class TemplateLayoutTest : public WxTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override;
  // kNone: no two shown controls overlap in the core's rectangles (a group box holds others);
  // kClear: at the toolkit's real sizes no two overlap or touch, and each lies inside the dialog
  // (group boxes and drawn frames hold others).
  enum class EOverlap { kAllowed, kNone, kClear };
  // Makes the template in a host window and checks it; "artefacts/dialog-<id>[-scaled].png".
  void CheckLayout(EOverlap overlap);
};

// A fixture with the pinned look, for tests that work the toolkit's dialogs.
class PinnedLookTest : public WxTest {
 protected:
  void SetUp() override;
};

}  // namespace wxtest
