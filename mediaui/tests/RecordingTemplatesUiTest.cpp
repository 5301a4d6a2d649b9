// The recording panels' templates on the display: every control whole, inside its panel and
// clear of the others, at normal size, on a double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/ResourceIds.h"

namespace {

class RecordingTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(RecordingTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, RecordingTemplatesUiTest,
                         ::testing::Values(mediaui::kAudioSourcePanelId, mediaui::kScreenInputPanelId, mediaui::kHotKeyPanelId,
                                           mediaui::kVideoSourcePanelId, mediaui::kDvVideoPanelId));

}  // namespace
