// The templates of the folder and file lines, the output panels, the options and export dialogs on the
// display: every control whole, inside its panel and clear of the others, at normal size, on a
// double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "mediaui/ResourceIds.h"

namespace {

class SettingsTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(SettingsTemplatesUiTest, ControlsAreWholeInsideTheirPanelAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, SettingsTemplatesUiTest,
                         ::testing::Values(mediaui::kCompactFilePathPanelId, mediaui::kDirectoryPathPanelId,
                                           mediaui::kFilePathPanelId, mediaui::kExportDirectoryPathPanelId,
                                           mediaui::kMpegChannelPanelId, mediaui::kSettingsDialogId,
                                           mediaui::kVideoOutputPanelId, mediaui::kAudioOutputPanelId,
                                           mediaui::kCompactAudioOutputPanelId, mediaui::kTabbedOutputPanelId,
                                           mediaui::kExportDialogId));

}  // namespace
