// The slicing editor's templates on the display: every control whole, inside its panel and clear
// of the others, at normal size, on a double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/ResourceIds.h"

namespace {

class SlicingTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(SlicingTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, SlicingTemplatesUiTest,
                         ::testing::Values(mediaui::kClipwisePanelId, mediaui::kSliceTimePanelId));

}  // namespace
