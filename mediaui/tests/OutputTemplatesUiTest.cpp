// The output settings panels' templates on the display: every control whole, inside its panel and
// clear of the others, at normal size, on a double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/ResourceIds.h"

namespace {

class OutputTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(OutputTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, OutputTemplatesUiTest,
                         ::testing::Values(mediaui::kVideoOutputPanelId, mediaui::kAudioOutputPanelId,
                                           mediaui::kCompactAudioOutputPanelId, mediaui::kTabbedOutputPanelId));

}  // namespace
