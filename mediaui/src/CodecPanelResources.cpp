// The templates of the video codec, audio codec and Windows Media panels, in dialog units of
// "MS Sans Serif" 8. A list is a drop-down list, a combo a drop-down with an edit field; the
// lists of compressors, formats and versions are lists everywhere, since nothing takes a text
// typed into them. The rows leave room for the controls at the heights the toolkit draws them.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

// No WS_VISIBLE here: a panel is created hidden and shown by code. Dialog units are derived from
// the font that DS_SETFONT enables, so another font or size would rescale the whole layout.
constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
// WS_TABSTOP puts the control in the keyboard's tab order; the label styles leave it out because a
// label takes no input.
constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
// Used in the wide layouts, where a caption stands to the left of its field and should end close
// to it.
constexpr DWORD kRightLabel = WS_VISIBLE | SS_RIGHT;
// CBS_AUTOHSCROLL lets typed text run past the edit field's width. Without it, input would stop at
// the right edge.
constexpr DWORD kCombo = kShown | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// For this style and kCombo, the height in a template row covers the dropped list as well as the
// closed control.
constexpr DWORD kList = kShown | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kPush = kShown | BS_PUSHBUTTON;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX;
// BS_LEFTTEXT moves the box to the right of its text, next to the fields that the check box
// governs in the wide layout.
constexpr DWORD kLeftTextCheck = kCheck | BS_LEFTTEXT;
// The controller sets the radios' checks itself.
constexpr DWORD kRadio = kShown | BS_RADIOBUTTON;
constexpr DWORD kSlider = kShown | TBS_HORZ | TBS_NOTICKS;
// Controls a panel shows only in some applications or modes.
constexpr DWORD kHidden = ~static_cast<DWORD>(WS_VISIBLE);

// The narrow layout, with captions above their fields. The hidden combo 11133 lies across the
// width and height fields (y 75 against 74), so code that shows it has to hide those. The scaling
// combo reaches 176 + 65 = 241, past the panel's 227, which is possible because the dropped list
// opens as a window of its own. Its style needs the parentheses around the OR: & binds tighter
// than |, and without them kCombo would keep WS_VISIBLE.
const SDialogTemplate kVideoCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 227,
    {
        {11065, WC_STATIC, "Compressor:", 0, 0, 59, 8, kLabel},
        {11033, WC_COMBOBOX, "", 0, 13, 110, 76, kList},
        {11034, WC_BUTTON, "About...", 0, 33, 46, 14, kPush},
        {11035, WC_BUTTON, "Advanced...", 52, 33, 58, 14, kPush},
        {11069, WC_BUTTON, "Use Original Size", 0, 52, 72, 10, kCheck},
        {11014, WC_STATIC, "Width", 0, 64, 34, 8, kLabel},
        {11016, WC_STATIC, "Height", 62, 64, 34, 8, kLabel},
        {1036, WC_EDIT, "", 0, 74, 48, 14, kEdit},
        {1037, WC_EDIT, "", 62, 74, 48, 14, kEdit},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 91, 96, 10, kCheck},
        {1038, WC_STATIC, "Frame Rate", 0, 103, 38, 8, kLabel},
        {11073, WC_COMBOBOX, "", 0, 116, 110, 70, kCombo},
        // One row each: side by side, the desktop's editable combos cut "4 x 3 - TV" and "Letterbox".
        {1008, WC_STATIC, "Aspect Ratio:", 0, 133, 44, 8, kLabel},
        {11085, WC_COMBOBOX, "", 0, 146, 110, 64, kCombo | CBS_SORT},
        {11075, WC_STATIC, "Scaling", 0, 163, 39, 8, kLabel},
        {11074, WC_COMBOBOX, "", 0, 176, 110, 65, kCombo | CBS_SORT},
        {11082, WC_BUTTON, "Regulate Timecode", 0, 194, 78, 10, kCheck},
        {11036, WC_STATIC, "Quality:", 0, 212, 27, 8, kLabel},
        {11037, TRACKBAR_CLASS, "", 34, 210, 76, 12, kSlider},
        {11133, WC_COMBOBOX, "", 0, 75, 109, 30, (kCombo | CBS_SORT) & kHidden},
    }};

// Carries the same control ids as the narrow layout, so one set of bindings fits both; an id added
// to one belongs in the other too. Aspect ratio is unsorted here and scaling takes no typed text,
// whereas the narrow layout sorts both and lets both be edited. Code should therefore find entries
// by text and not by a fixed position. Combo 11133 again overlaps the size fields, from x 134 to
// 282.
const SDialogTemplate kWideVideoCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 284, 122,
    {
        {11065, WC_STATIC, "Compressor", 0, 6, 43, 8, kRightLabel},
        {11033, WC_COMBOBOX, "", 53, 4, 139, 76, kList},
        {11034, WC_BUTTON, "About...", 199, 3, 42, 14, kPush},
        {11035, WC_BUTTON, "More...", 243, 3, 41, 14, kPush},
        {11036, WC_STATIC, "Quality", 0, 27, 43, 8, kRightLabel},
        {11037, TRACKBAR_CLASS, "", 53, 25, 133, 12, kSlider},
        {11069, WC_BUTTON, "Use Original Size", 0, 45, 96, 10, kLeftTextCheck},
        {11014, WC_STATIC, "Width", 103, 46, 27, 8, kLabel},
        {1036, WC_EDIT, "", 134, 43, 58, 14, kEdit},
        {11016, WC_STATIC, "Height", 195, 46, 27, 8, kLabel},
        {1037, WC_EDIT, "", 226, 43, 57, 14, kEdit},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 64, 96, 10, kLeftTextCheck},
        {1038, WC_STATIC, "Specify", 103, 65, 27, 8, kLabel},
        {11073, WC_COMBOBOX, "", 134, 63, 58, 70, kCombo},
        {1008, WC_STATIC, "Aspect Ratio", 88, 86, 42, 8, kLabel},
        {11085, WC_COMBOBOX, "", 134, 84, 149, 64, kCombo},
        {11075, WC_STATIC, "Scaling", 103, 107, 27, 8, kLabel},
        {11074, WC_COMBOBOX, "", 134, 105, 149, 65, kList},
        {11082, WC_BUTTON, "Regulate Timecode", 200, 64, 77, 10, kCheck & kHidden},
        {11133, WC_COMBOBOX, "", 134, 44, 148, 30, (kCombo | CBS_SORT) & kHidden},
    }};

// The recording layout shows compressor, frame rate limit and quality. The caption "Max Frame
// Rate" has the id -1, as no code needs to reach it, while the usual caption 1038 stays hidden.
// The hidden controls are stacked at 215, 25, so showing several of them would draw them over one
// another; they need real positions first.
const SDialogTemplate kCaptureVideoCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 63,
    {
        {11065, WC_STATIC, "Compressor", 0, 6, 46, 8, kLabel},
        {11033, WC_COMBOBOX, "", 50, 4, 145, 76, kList},
        {11034, WC_BUTTON, "About...", 198, 3, 42, 14, kPush},
        {11035, WC_BUTTON, "More...", 242, 3, 41, 14, kPush},
        {-1, WC_STATIC, "Max Frame Rate", 76, 27, 57, 8, kLabel},
        {11073, WC_COMBOBOX, "", 137, 25, 70, 70, kCombo},
        {11036, WC_STATIC, "Quality", 0, 48, 46, 8, kLabel},
        {11037, TRACKBAR_CLASS, "", 50, 46, 157, 12, kSlider},
        // The output controls this application does not offer, kept for the panel's bindings.
        {11069, WC_BUTTON, "Use Original Size", 215, 25, 60, 10, kCheck & kHidden},
        {11014, WC_STATIC, "Width", 215, 25, 20, 8, kLabel & kHidden},
        {11016, WC_STATIC, "Height", 215, 25, 20, 8, kLabel & kHidden},
        {11072, WC_BUTTON, "Use Original Frame Rate", 215, 25, 60, 10, kCheck & kHidden},
        {1038, WC_STATIC, "Specify", 215, 25, 20, 8, kLabel & kHidden},
        {1008, WC_STATIC, "Aspect Ratio", 215, 25, 20, 8, kLabel & kHidden},
        {11085, WC_COMBOBOX, "", 215, 25, 40, 64, kCombo & kHidden},
        {11074, WC_COMBOBOX, "", 215, 25, 40, 65, kList & kHidden},
        {11075, WC_STATIC, "Scaling", 215, 25, 20, 8, kLabel & kHidden},
        {11082, WC_BUTTON, "Regulate Timecode", 215, 25, 60, 10, kCheck & kHidden},
        {1036, WC_EDIT, "", 215, 25, 30, 14, kEdit & kHidden},
        {1037, WC_EDIT, "", 215, 25, 30, 14, kEdit & kHidden},
        {11133, WC_COMBOBOX, "", 215, 25, 40, 30, (kCombo | CBS_SORT) & kHidden},
    }};

// The row at y 31 looks empty while the check box "Keep Original Attributes" is hidden, and the
// rows below do not move up. The two radios have a plain radio style, so a click does not clear
// the other one by itself.
const SDialogTemplate kAudioCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 180,
    {
        {11006, WC_STATIC, "Compressor", 0, 0, 46, 8, kLabel},
        {11009, WC_COMBOBOX, "", 0, 13, 110, 92, kList},
        {11068, WC_BUTTON, "Keep Original Attributes", 0, 31, 89, 10, kCheck & kHidden},
        {11004, WC_STATIC, "Sample Rate", 0, 43, 46, 8, kLabel},
        {11005, WC_COMBOBOX, "", 0, 56, 110, 85, kList},
        {11007, WC_BUTTON, "Stereo", 0, 74, 37, 10, kRadio},
        {11008, WC_BUTTON, "Mono", 44, 74, 37, 10, kRadio},
        {1023, WC_STATIC, "Resolution", 0, 86, 43, 8, kLabel},
        {1014, WC_COMBOBOX, "", 0, 99, 110, 93, kList},
        {11002, WC_STATIC, "Bitrate", 0, 116, 46, 8, kLabel},
        {11003, WC_COMBOBOX, "", 0, 129, 110, 93, kList},
    }};

// Has the same ids as the narrow audio layout. The compressor list ends at 50 + 106 = 156, which
// is possible in the first row because its neighbour starts at 193. In the second row a list of
// that width would cover the "Resolution" caption at 143, hence the 89 there.
const SDialogTemplate kWideAudioCodec{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 285, 63,
    {
        {11006, WC_STATIC, "Codec", 0, 6, 46, 8, kRightLabel},
        // Wider than the lists below it, for the longest compressor's name.
        {11009, WC_COMBOBOX, "", 50, 4, 106, 92, kList},
        {11068, WC_BUTTON, "Keep Original Attributes", 193, 5, 89, 10, kCheck & kHidden},
        {11004, WC_STATIC, "Sample Rate", 0, 27, 46, 8, kRightLabel},
        {11005, WC_COMBOBOX, "", 50, 25, 89, 85, kList},
        {1023, WC_STATIC, "Resolution", 143, 27, 46, 8, kRightLabel},
        {1014, WC_COMBOBOX, "", 193, 25, 89, 93, kList},
        {11002, WC_STATIC, "Bitrate", 0, 48, 46, 8, kRightLabel},
        {11003, WC_COMBOBOX, "", 50, 46, 89, 93, kList},
        {11007, WC_BUTTON, "Stereo", 193, 47, 37, 10, kRadio},
        {11008, WC_BUTTON, "Mono", 241, 47, 37, 10, kRadio},
    }};

// The profile's name appears in the bordered static, whose height of 31 leaves room for a long
// name to wrap. It covers the place of the hidden list (y 39 to 70 against 43), so the two are not
// meant to be seen together. The visible controls end at 74 + 14 = 88; the rest of the 217 units
// holds the hidden size, rate and picture controls.
const SDialogTemplate kWindowsMedia{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 217,
    {
        {11088, WC_STATIC, "Version", 0, 0, 46, 8, kLabel},
        {11089, WC_COMBOBOX, "", 0, 13, 110, 92, kList},
        {11090, WC_STATIC, "Profile", 0, 30, 46, 8, kLabel},
        // Filled but never shown: the buttons below step through it and the selector offers it.
        {11091, WC_COMBOBOX, "", 0, 43, 110, 85, kList & kHidden},
        {11118, WC_STATIC, "Profile", 0, 39, 109, 31, kLabel | WS_BORDER},
        {11120, WC_BUTTON, "<<", 0, 74, 28, 14, kPush},
        {11105, WC_BUTTON, ">>", 30, 74, 28, 14, kPush},
        {11119, WC_BUTTON, "Select...", 62, 74, 48, 14, kPush},
        {11069, WC_BUTTON, "Use Original Size", 0, 93, 69, 10, kCheck & kHidden},
        {11014, WC_STATIC, "Width", 0, 105, 34, 8, kLabel & kHidden},
        {1036, WC_EDIT, "", 0, 115, 48, 14, kEdit & kHidden},
        {11016, WC_STATIC, "Height", 62, 105, 34, 8, kLabel & kHidden},
        {1037, WC_EDIT, "", 62, 115, 48, 14, kEdit & kHidden},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 132, 93, 10, kCheck & kHidden},
        {1038, WC_STATIC, "Frame Rate", 0, 144, 38, 8, kLabel & kHidden},
        {11073, WC_COMBOBOX, "", 0, 157, 110, 70, (kCombo | CBS_SORT) & kHidden},
        {11156, WC_STATIC, "Aspect Ratio:", 0, 174, 44, 8, kLabel & kHidden},
        {11085, WC_COMBOBOX, "", 0, 187, 48, 64, (kCombo | CBS_SORT) & kHidden},
        {11075, WC_STATIC, "Scaling", 62, 174, 39, 8, kLabel & kHidden},
        {11074, WC_COMBOBOX, "", 62, 187, 48, 65, (kCombo | CBS_SORT) & kHidden},
        {11082, WC_BUTTON, "Regulate Timecode", 0, 205, 78, 10, kCheck & kHidden},
    }};

// The reverse of the narrow layout: the profile list is visible, and the bordered name and its
// three buttons are hidden, though still present under the same ids. The version list can be 52
// wide since its entries are single digits. Aspect ratio and scaling start visible here, and
// CWindowsMediaPanel::OnInitDialog hides them again when a different application than the aspect
// ratio converter is running.
const SDialogTemplate kWideWindowsMedia{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 284, 122,
    {
        {11088, WC_STATIC, "Version", 0, 6, 46, 8, kRightLabel},
        {11089, WC_COMBOBOX, "", 51, 4, 52, 92, kList},
        {11118, WC_STATIC, "Profile", 107, 4, 31, 11, (kLabel | WS_BORDER) & kHidden},
        {11120, WC_BUTTON, "<<", 141, 3, 26, 14, kPush & kHidden},
        {11105, WC_BUTTON, ">>", 171, 3, 26, 14, kPush & kHidden},
        {11119, WC_BUTTON, "Select...", 200, 3, 50, 14, kPush & kHidden},
        {11090, WC_STATIC, "Profile", 0, 27, 46, 8, kRightLabel},
        {11091, WC_COMBOBOX, "", 51, 25, 233, 85, kList},
        {11069, WC_BUTTON, "Use Original Size", 0, 45, 93, 10, kCheck & kHidden},
        {11014, WC_STATIC, "Width", 101, 46, 27, 8, kLabel & kHidden},
        {1036, WC_EDIT, "", 133, 43, 58, 14, kEdit & kHidden},
        {11016, WC_STATIC, "Height", 194, 46, 27, 8, kLabel & kHidden},
        {1037, WC_EDIT, "", 226, 43, 57, 14, kEdit & kHidden},
        {11072, WC_BUTTON, "Use Original Frame Rate", 0, 64, 93, 10, kCheck & kHidden},
        {1038, WC_STATIC, "Specify", 101, 65, 27, 8, kLabel & kHidden},
        {11073, WC_COMBOBOX, "", 133, 63, 48, 70, (kCombo | CBS_SORT) & kHidden},
        {11082, WC_BUTTON, "Regulate Timecode", 198, 64, 85, 10, kCheck & kHidden},
        {11156, WC_STATIC, "Aspect Ratio", 87, 86, 42, 8, kLabel},
        {11085, WC_COMBOBOX, "", 134, 84, 149, 64, kCombo | CBS_SORT},
        {11075, WC_STATIC, "Scaling", 102, 107, 27, 8, kLabel},
        {11074, WC_COMBOBOX, "", 134, 105, 149, 65, kList | CBS_SORT},
    }};

// Built during static initialisation, after the templates above it, so that panels can later be
// created by id. The rows pair each id with the address of its template, and the templates must
// therefore outlive the registration, as namespace-scope constants do. A layout without a row here
// could not be found by its id.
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
