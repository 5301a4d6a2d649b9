// The slide-show panels' templates, in dialog units of "MS Sans Serif" 8.
#include "mediaui/CSlideInfoPanel.h"
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

// DS_CONTROL with WS_CHILD lets the panel sit inside another dialog, with Tab moving through its
// controls along with the parent's.
constexpr DWORD kChildPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
// CBS_DROPDOWN keeps an edit field, so a value that is not listed can be typed. The heights of 80
// and 90 that the templates give these boxes include the dropped list, which is why they reach
// past the panel's bottom edge.
constexpr DWORD kEditableList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;

// The picture area is drawn by the picture window that takes it over.
const SDialogTemplate kSlideInfoPanel{
    kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 202,
    {
        {CSlideInfoPanel::kPictureId, WC_STATIC, "", 0, 0, 109, 110, WS_VISIBLE | SS_OWNERDRAW},
        {-1, WC_STATIC, "Image Aspect Ratio", 0, 111, 109, 8, kLabel},
        {CSlideInfoPanel::kAspectRatioId, WC_COMBOBOX, "", 0, 126, 109, 80, kEditableList},
        {CSlideInfoPanel::kDurationGroupId, WC_BUTTON, "Slide Duration", 0, 146, 110, 55, WS_VISIBLE | BS_GROUPBOX},
        {CSlideInfoPanel::kManualId, WC_BUTTON, "Manual", 6, 158, 46, 10,
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON},
        {CSlideInfoPanel::kAutomaticId, WC_BUTTON, "Automatic", 54, 158, 52, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
        {CSlideInfoPanel::kDurationId, WC_COMBOBOX, "", 6, 176, 48, 90, kEditableList | WS_GROUP},
        {-1, WC_STATIC, "sec/slide", 58, 179, 48, 8, kLabel},
    }};

// Shares kDurationGroupId and kDurationId with the slide panel, but the first is a group box there
// and a static label here, so code using that id must not depend on the control's class.
const SDialogTemplate kSlideShowPanel{kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 26,
                                      {
                                          {CSlideInfoPanel::kDurationGroupId, WC_STATIC, "Slide Duration", 0, 9, 52, 8, kLabel},
                                          {CSlideInfoPanel::kDurationId, WC_COMBOBOX, "", 56, 6, 48, 90, kEditableList},
                                      }};

const CResourceRegistration kResources(&kSlideInfoPanel, {{RT_DIALOG, mediaui::kSlideInfoPanelId, &kSlideInfoPanel},
                                                          {RT_DIALOG, mediaui::kSlideShowPanelId, &kSlideShowPanel}});

}  // namespace
