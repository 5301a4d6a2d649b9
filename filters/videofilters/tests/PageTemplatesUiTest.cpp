// The settings pages' templates on the display: every control whole, inside its page and clear of
// the others, at normal size, on a double-size display and with larger fonts.
#include "TemplateLayout.h"
#include "videofilters/CColorPage.h"
#include "videofilters/CMotionDetectionPage.h"
#include "videofilters/CScalingPage.h"
#include "videofilters/CVideoEffectPage.h"
#include "videofilters/CVideoSizePage.h"
#include "videofilters/CVideoSpecifyPage.h"

namespace {

class PageTemplatesUiTest : public wxtest::TemplateLayoutTest {};

TEST_P(PageTemplatesUiTest, ControlsAreWholeInsideTheirPageAndClearOfEachOther) { CheckLayout(EOverlap::kNone); }

INSTANTIATE_TEST_SUITE_P(Registered, PageTemplatesUiTest,
                         ::testing::Values(CScalingPage::kDialogId, CMotionDetectionPage::kDialogId,
                                           CColorPage::kDialogId, CVideoEffectPage::kDialogId,
                                           CVideoSizePage::kDialogId, CVideoSpecifyPage::kDialogId));

}  // namespace
