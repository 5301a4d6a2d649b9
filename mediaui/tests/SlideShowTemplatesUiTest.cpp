// The slide-show panels' templates on the display: every control whole, inside its panel and
// clear of the others, at normal size, on a double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/ResourceIds.h"

namespace {

class SlideShowTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(SlideShowTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, SlideShowTemplatesUiTest,
                         ::testing::Values(mediaui::kSlideInfoPanelId, mediaui::kSlideShowPanelId));

}  // namespace
