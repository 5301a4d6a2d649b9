// The templates of the video codec, audio codec and Windows Media panels, in dialog units of
// "MS Sans Serif" 8. A list is a drop-down list, a combo a drop-down with an edit field.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRightLabel = WS_VISIBLE | SS_RIGHT;
constexpr DWORD kCombo = kShown | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kList = kShown | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kPush = kShown | BS_PUSHBUTTON;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX;
constexpr DWORD kLeftTextCheck = kCheck | BS_LEFTTEXT;
// The controller sets the radios' checks itself.
constexpr DWORD kRadio = kShown | BS_RADIOBUTTON;
constexpr DWORD kSlider = kShown | TBS_HORZ | TBS_NOTICKS;
// Controls a panel shows only in some applications or modes.
constexpr DWORD kHidden = ~static_cast<DWORD>(WS_VISIBLE);

const SDialogTemplate kVideoCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 180,
    {
        {11065, WC_STATIC, "Compressor:", 0, 0, 59, 8, kLabel},
        {11033, WC_COMBOBOX, "", 0, 11, 110, 76, kCombo},
        {11034, WC_BUTTON, "About...", 13, 25, 43, 14, kPush},
        {11035, WC_BUTTON, "Advanced...", 63, 25, 43, 14, kPush},
        {11069, WC_BUTTON, "Use Original Size", 0, 43, 69, 10, kCheck},
        {11014, WC_STATIC, "Width", 0, 55, 34, 8, kLabel},
        {11016, WC_STATIC, "Height", 62, 55, 34, 8, kLabel},
        {1036, WC_EDIT, "", 0, 65, 48, 14, kEdit},
        {1037, WC_EDIT, "", 62, 65, 48, 14, kEdit},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 82, 93, 10, kCheck},
        {1038, WC_STATIC, "Frame Rate", 0, 94, 38, 8, kLabel},
        {11073, WC_COMBOBOX, "", 0, 104, 110, 70, kCombo},
        {1008, WC_STATIC, "Aspect Ratio:", 0, 121, 44, 8, kLabel},
        {11085, WC_COMBOBOX, "", 0, 132, 48, 64, kCombo | CBS_SORT},
        {11075, WC_STATIC, "Scaling", 62, 121, 39, 8, kLabel},
        {11074, WC_COMBOBOX, "", 62, 132, 48, 65, kCombo | CBS_SORT},
        {11082, WC_BUTTON, "Regulate Timecode", 0, 149, 78, 10, kCheck},
        {11036, WC_STATIC, "Quality:", 0, 166, 27, 8, kLabel},
        {11037, TRACKBAR_CLASS, "", 34, 165, 76, 11, kSlider},
        {11133, WC_COMBOBOX, "", 0, 66, 109, 30, (kCombo | CBS_SORT) & kHidden},
    }};

const SDialogTemplate kWideVideoCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 284, 94,
    {
        {11065, WC_STATIC, "Compressor", 0, 2, 43, 8, kRightLabel},
        {11033, WC_COMBOBOX, "", 53, 0, 139, 76, kList},
        {11034, WC_BUTTON, "About...", 214, 0, 35, 14, kPush},
        {11035, WC_BUTTON, "More...", 249, 0, 35, 14, kPush},
        {11036, WC_STATIC, "Quality", 0, 18, 43, 8, kRightLabel},
        {11037, TRACKBAR_CLASS, "", 53, 16, 133, 12, kSlider},
        {11069, WC_BUTTON, "Use Original Size", 0, 31, 93, 10, kLeftTextCheck},
        {11014, WC_STATIC, "Width", 103, 31, 27, 8, kLabel},
        {1036, WC_EDIT, "", 134, 28, 58, 14, kEdit},
        {11016, WC_STATIC, "Height", 195, 31, 27, 8, kLabel},
        {1037, WC_EDIT, "", 226, 28, 58, 14, kEdit},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 46, 93, 10, kLeftTextCheck},
        {1038, WC_STATIC, "Specify", 103, 47, 27, 8, kLabel},
        {11073, WC_COMBOBOX, "", 134, 44, 58, 70, kCombo},
        {1008, WC_STATIC, "Aspect Ratio", 88, 62, 42, 8, kLabel},
        {11085, WC_COMBOBOX, "", 134, 59, 150, 64, kCombo},
        {11075, WC_STATIC, "Scaling", 103, 76, 27, 8, kLabel},
        {11074, WC_COMBOBOX, "", 134, 74, 150, 65, kList},
        {11082, WC_BUTTON, "Regulate Timecode", 200, 46, 77, 10, kCheck & kHidden},
        {11133, WC_COMBOBOX, "", 134, 29, 148, 30, (kCombo | CBS_SORT) & kHidden},
    }};

const SDialogTemplate kCaptureVideoCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 46,
    {
        {11065, WC_STATIC, "Compressor", 0, 2, 46, 8, kLabel},
        {11033, WC_COMBOBOX, "", 50, 0, 157, 76, kList},
        {11034, WC_BUTTON, "About...", 213, 0, 35, 14, kPush},
        {11035, WC_BUTTON, "More...", 248, 0, 35, 14, kPush},
        {-1, WC_STATIC, "Max Frame Rate", 76, 19, 57, 8, kLabel},
        {11073, WC_COMBOBOX, "", 137, 17, 70, 70, kCombo},
        {11036, WC_STATIC, "Quality", 0, 35, 46, 8, kLabel},
        {11037, TRACKBAR_CLASS, "", 50, 34, 157, 12, kSlider},
        // The output controls this application does not offer, kept for the panel's bindings.
        {11069, WC_BUTTON, "Use Original Size", 215, 20, 60, 10, kCheck & kHidden},
        {11014, WC_STATIC, "Width", 215, 20, 20, 8, kLabel & kHidden},
        {11016, WC_STATIC, "Height", 215, 20, 20, 8, kLabel & kHidden},
        {11072, WC_BUTTON, "Use Original Frame Rate", 215, 20, 60, 10, kCheck & kHidden},
        {1038, WC_STATIC, "Specify", 215, 20, 20, 8, kLabel & kHidden},
        {1008, WC_STATIC, "Aspect Ratio", 215, 20, 20, 8, kLabel & kHidden},
        {11085, WC_COMBOBOX, "", 215, 20, 40, 64, kCombo & kHidden},
        {11074, WC_COMBOBOX, "", 215, 20, 40, 65, kList & kHidden},
        {11075, WC_STATIC, "Scaling", 215, 20, 20, 8, kLabel & kHidden},
        {11082, WC_BUTTON, "Regulate Timecode", 215, 20, 60, 10, kCheck & kHidden},
        {1036, WC_EDIT, "", 215, 20, 30, 14, kEdit & kHidden},
        {1037, WC_EDIT, "", 215, 20, 30, 14, kEdit & kHidden},
        {11133, WC_COMBOBOX, "", 215, 20, 40, 30, (kCombo | CBS_SORT) & kHidden},
    }};

const SDialogTemplate kAudioCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 180,
    {
        {11006, WC_STATIC, "Compressor", 0, 0, 46, 8, kLabel},
        {11009, WC_COMBOBOX, "", 0, 11, 110, 92, kCombo},
        {11068, WC_BUTTON, "Keep Original Attributes", 0, 29, 89, 10, kCheck & kHidden},
        {11004, WC_STATIC, "Sample Rate", 0, 43, 46, 8, kLabel},
        {11005, WC_COMBOBOX, "", 0, 53, 110, 85, kCombo},
        {11007, WC_BUTTON, "Stereo", 0, 69, 37, 10, kRadio},
        {11008, WC_BUTTON, "Mono", 44, 69, 37, 10, kRadio},
        {1023, WC_STATIC, "Resolution", 0, 83, 43, 8, kLabel},
        {1014, WC_COMBOBOX, "", 0, 93, 110, 93, kCombo},
        {11002, WC_STATIC, "Bitrate", 0, 111, 46, 8, kLabel},
        {11003, WC_COMBOBOX, "", 0, 121, 110, 93, kCombo},
    }};

const SDialogTemplate kWideAudioCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 285, 44,
    {
        {11006, WC_STATIC, "Codec", 0, 2, 46, 8, kRightLabel},
        {11009, WC_COMBOBOX, "", 50, 0, 89, 92, kList},
        {11068, WC_BUTTON, "Keep Original Attributes", 193, 2, 89, 10, kCheck & kHidden},
        {11004, WC_STATIC, "Sample Rate", 0, 16, 46, 8, kRightLabel},
        {11005, WC_COMBOBOX, "", 50, 14, 89, 85, kList},
        {1023, WC_STATIC, "Resolution", 143, 16, 46, 8, kRightLabel},
        {1014, WC_COMBOBOX, "", 193, 14, 89, 93, kList},
        {11002, WC_STATIC, "Bitrate", 0, 30, 46, 8, kRightLabel},
        {11003, WC_COMBOBOX, "", 50, 29, 89, 93, kList},
        {11007, WC_BUTTON, "Stereo", 193, 31, 37, 10, kRadio},
        {11008, WC_BUTTON, "Mono", 241, 31, 37, 10, kRadio},
    }};

const SDialogTemplate kWindowsMedia{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 207,
    {
        {11088, WC_STATIC, "Version", 0, 0, 46, 8, kLabel},
        {11089, WC_COMBOBOX, "", 0, 11, 110, 92, kCombo},
        {11090, WC_STATIC, "Profile", 0, 27, 46, 8, kLabel},
        // Filled but never shown: the buttons below step through it and the selector offers it.
        {11091, WC_COMBOBOX, "", 0, 37, 110, 85, kList & kHidden},
        {11118, WC_STATIC, "Profile", 0, 37, 109, 31, kLabel | WS_BORDER},
        {11120, WC_BUTTON, "<<", 0, 71, 26, 14, kPush},
        {11105, WC_BUTTON, ">>", 25, 71, 26, 14, kPush},
        {11119, WC_BUTTON, "Select...", 59, 71, 50, 14, kPush},
        {11069, WC_BUTTON, "Use Original Size", 0, 90, 69, 10, kCheck & kHidden},
        {11014, WC_STATIC, "Width", 0, 102, 34, 8, kLabel & kHidden},
        {1036, WC_EDIT, "", 0, 112, 48, 14, kEdit & kHidden},
        {11016, WC_STATIC, "Height", 62, 102, 34, 8, kLabel & kHidden},
        {1037, WC_EDIT, "", 62, 112, 48, 14, kEdit & kHidden},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 129, 93, 10, kCheck & kHidden},
        {1038, WC_STATIC, "Frame Rate", 0, 141, 38, 8, kLabel & kHidden},
        {11073, WC_COMBOBOX, "", 0, 152, 110, 70, (kCombo | CBS_SORT) & kHidden},
        {11156, WC_STATIC, "Aspect Ratio:", 0, 168, 44, 8, kLabel & kHidden},
        {11085, WC_COMBOBOX, "", 0, 179, 48, 64, (kCombo | CBS_SORT) & kHidden},
        {11075, WC_STATIC, "Scaling", 62, 168, 39, 8, kLabel & kHidden},
        {11074, WC_COMBOBOX, "", 62, 179, 48, 65, (kCombo | CBS_SORT) & kHidden},
        {11082, WC_BUTTON, "Regulate Timecode", 0, 197, 78, 10, kCheck & kHidden},
    }};

const SDialogTemplate kWideWindowsMedia{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 284, 94,
    {
        {11088, WC_STATIC, "Version", 0, 2, 46, 8, kRightLabel},
        {11089, WC_COMBOBOX, "", 51, 0, 52, 92, kList},
        {11118, WC_STATIC, "Profile", 107, 0, 31, 11, (kLabel | WS_BORDER) & kHidden},
        {11120, WC_BUTTON, "<<", 141, 0, 26, 11, kPush & kHidden},
        {11105, WC_BUTTON, ">>", 171, 0, 26, 11, kPush & kHidden},
        {11119, WC_BUTTON, "Select...", 200, 0, 50, 11, kPush & kHidden},
        {11090, WC_STATIC, "Profile", 0, 16, 46, 8, kRightLabel},
        {11091, WC_COMBOBOX, "", 51, 14, 233, 85, kList},
        {11069, WC_BUTTON, "Use Original Size", 0, 29, 93, 10, kCheck & kHidden},
        {11014, WC_STATIC, "Width", 101, 30, 27, 8, kLabel & kHidden},
        {1036, WC_EDIT, "", 133, 28, 58, 14, kEdit & kHidden},
        {11016, WC_STATIC, "Height", 187, 30, 27, 8, kLabel & kHidden},
        {1037, WC_EDIT, "", 217, 28, 48, 14, kEdit & kHidden},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 46, 93, 10, kCheck & kHidden},
        {1038, WC_STATIC, "Specify", 101, 47, 27, 8, kLabel & kHidden},
        {11073, WC_COMBOBOX, "", 133, 44, 48, 70, (kCombo | CBS_SORT) & kHidden},
        {11082, WC_BUTTON, "Regulate Timecode", 198, 44, 86, 10, kCheck & kHidden},
        {11156, WC_STATIC, "Aspect Ratio", 87, 62, 42, 8, kLabel},
        {11085, WC_COMBOBOX, "", 134, 59, 150, 64, kCombo | CBS_SORT},
        {11075, WC_STATIC, "Scaling", 102, 76, 27, 8, kLabel},
        {11074, WC_COMBOBOX, "", 134, 74, 149, 65, kList | CBS_SORT},
    }};

const CResourceRegistration sCodecPanels(&kVideoCodec, {
    {RT_DIALOG, mediaui::kVideoCodecPanelId, &kVideoCodec},
    {RT_DIALOG, mediaui::kWideVideoCodecPanelId, &kWideVideoCodec},
    {RT_DIALOG, mediaui::kCaptureVideoCodecPanelId, &kCaptureVideoCodec},
    {RT_DIALOG, mediaui::kAudioCodecPanelId, &kAudioCodec},
    {RT_DIALOG, mediaui::kWideAudioCodecPanelId, &kWideAudioCodec},
    {RT_DIALOG, mediaui::kWindowsMediaPanelId, &kWindowsMedia},
    {RT_DIALOG, mediaui::kWideWindowsMediaPanelId, &kWideWindowsMedia},
});

}  // namespace
