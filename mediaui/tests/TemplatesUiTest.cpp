// The conversion screens' templates on the display: every control whole, inside its panel and
// clear of the others, at normal size, on a double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/UComboTexts.h"

namespace {

class MediaTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(MediaTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

// Any address in the library picks its templates.
INSTANTIATE_TEST_SUITE_P(Registered, MediaTemplatesUiTest,
                         ::testing::ValuesIn(wxtest::DialogTemplateIds(reinterpret_cast<const void*>(&UComboTexts::Show))));

}  // namespace
