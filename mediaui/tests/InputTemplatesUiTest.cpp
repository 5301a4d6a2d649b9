// The input panels', the preview panel's and the input-and-output tabs' templates on the display:
// every control whole, inside its panel and clear of the others, at normal size, on a double-size
// display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/ResourceIds.h"

namespace {

class InputTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(InputTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, InputTemplatesUiTest,
                         ::testing::Values(mediaui::kVideoInputPanelId, mediaui::kAudioInputPanelId, mediaui::kInputPanelId,
                                           mediaui::kAspectRatioPanelId, mediaui::kVideoPanelId,
                                           mediaui::kVideoConvertPanelId));

}  // namespace
