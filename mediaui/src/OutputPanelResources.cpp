// The templates of the output settings panels, in dialog units of "MS Sans Serif" 8. The codec
// area is where the codec and Windows Media panels are placed. The type lists stand clear of the
// label above and the area below, as the desktop's lists are taller than their row.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
// Drop-down lists: nothing takes a type typed in.
constexpr DWORD kTypes = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kCodecArea = WS_VISIBLE | WS_BORDER | SS_LEFT;

// The type list as wide as "AVI - Audio Video Interleave" needs in the desktop's list, with a
// margin on the right.
const SDialogTemplate kVideoOutput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 124, 221,
    {
        {11000, WC_STATIC, "File Type", 0, 1, 46, 8, WS_VISIBLE | SS_LEFT},
        {11092, WC_COMBOBOX, "", 0, 14, 120, 92, kTypes},
        {11109, WC_STATIC, "Codec Area", 0, 32, 120, 175, kCodecArea},
    }};

const SDialogTemplate kAudioOutput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 112, 209,
    {
        {11000, WC_STATIC, "File Type", 0, 1, 46, 8, WS_VISIBLE | SS_LEFT},
        {11092, WC_COMBOBOX, "", 0, 14, 110, 92, kTypes},
        {11109, WC_STATIC, "Codec Area", 0, 33, 110, 175, kCodecArea},
    }};

const SDialogTemplate kCompactAudioOutput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 285, 144,
    {
        {11000, WC_STATIC, "File Type", 0, 6, 46, 8, WS_VISIBLE | SS_RIGHT},
        // As wide as "WMA - Windows Media Audio" needs in the desktop's list.
        {11092, WC_COMBOBOX, "", 50, 4, 118, 92, kTypes},
        // As large as the wide audio codec and Windows Media panels put there.
        {11109, WC_STATIC, "Codec Area", 0, 21, 285, 122, kCodecArea},
    }};

// Its type list as wide as the main program's, for the same entries.
const SDialogTemplate kTabbedOutput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 120, 185,
    {
        {11000, WC_STATIC, "Output to:", 0, 1, 46, 8, WS_VISIBLE | SS_LEFT},
        {11092, WC_COMBOBOX, "", 0, 14, 120, 95, kTypes | CBS_SORT},
        {11093, WC_TABCONTROL, "", 0, 32, 120, 153, WS_VISIBLE | WS_TABSTOP | TCS_BUTTONS},
    }};

const CResourceRegistration kTemplates(&kVideoOutput,
                                       {{RT_DIALOG, mediaui::kVideoOutputPanelId, &kVideoOutput},
                                        {RT_DIALOG, mediaui::kAudioOutputPanelId, &kAudioOutput},
                                        {RT_DIALOG, mediaui::kCompactAudioOutputPanelId, &kCompactAudioOutput},
                                        {RT_DIALOG, mediaui::kTabbedOutputPanelId, &kTabbedOutput}});

}  // namespace
