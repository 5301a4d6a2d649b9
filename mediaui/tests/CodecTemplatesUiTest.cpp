// The codec and Windows Media panels' templates on the display: every control whole, inside its
// panel and clear of the others that show with it, at normal size, on a double-size display and
// with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/ResourceIds.h"

namespace {

class CodecTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(CodecTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, CodecTemplatesUiTest,
                         ::testing::Values(mediaui::kVideoCodecPanelId, mediaui::kWideVideoCodecPanelId,
                                           mediaui::kCaptureVideoCodecPanelId, mediaui::kAudioCodecPanelId,
                                           mediaui::kWideAudioCodecPanelId, mediaui::kWindowsMediaPanelId,
                                           mediaui::kWideWindowsMediaPanelId));

}  // namespace
