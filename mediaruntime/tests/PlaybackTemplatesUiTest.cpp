// The transport bar's template on the display: every control whole, inside the bar and clear of
// the others, at normal size, on a double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaruntime/ResourceIds.h"

namespace {

class PlaybackTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(PlaybackTemplatesUiTest, ControlsAreWholeInsideTheBarAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, PlaybackTemplatesUiTest, ::testing::Values(mediaruntime::kPlayBackPanelDialogId));

}  // namespace
