// The templates of the recording settings panels, in dialog units of "MS Sans Serif" 8.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

// WS_CHILD and DS_CONTROL let a panel sit inside another window. WS_VISIBLE is left out, so a
// panel stays hidden until code shows it. DS_SETFONT makes the font fields count, and the dialog
// units follow from that font.
constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRightLabel = WS_VISIBLE | SS_RIGHT;
// The user can pick but not type. The height given to such a control includes its dropped list,
// which is why 60 to 100 appears in rows 20 units tall.
constexpr DWORD kList = kShown | WS_VSCROLL | CBS_DROPDOWNLIST;
// ES_AUTOHSCROLL lets the text run on past the width of the field.
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX;
// The controller sets the radios' checks itself.
constexpr DWORD kRadio = kShown | BS_RADIOBUTTON;
constexpr DWORD kSlider = kShown | TBS_HORZ | TBS_NOTICKS;
// A window the panel's code draws itself (the window picker).
constexpr DWORD kDrawn = WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY;

// Rows are 20 units apart: the desktop's drop-down lists are that tall.
const SDialogTemplate kScreenInput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 52,
    {
        {-1, WC_STATIC, "From", 0, 5, 18, 8, kLabel},
        {11019, WC_COMBOBOX, "", 20, 0, 66, 60, kList},
        {11030, WC_BUTTON, "Pick Region...", 90, 2, 61, 14, kShown | BS_PUSHBUTTON},
        {11064, WC_STATIC, "Picker", 90, 2, 20, 14, kDrawn & ~static_cast<DWORD>(WS_VISIBLE)},
        {11031, WC_STATIC, "Window title...", 152, 5, 131, 8, kLabel},
        {11020, WC_STATIC, "X:", 0, 25, 10, 8, kRightLabel},
        {11021, WC_EDIT, "", 12, 22, 40, 14, kEdit},
        {11062, WC_STATIC, "Y:", 56, 25, 10, 8, kRightLabel},
        {11022, WC_EDIT, "", 68, 22, 40, 14, kEdit},
        {11014, WC_STATIC, "Width:", 112, 25, 26, 8, kRightLabel},
        {1036, WC_EDIT, "", 140, 22, 40, 14, kEdit},
        {11016, WC_STATIC, "Height:", 184, 25, 28, 8, kRightLabel},
        {1037, WC_EDIT, "", 214, 22, 40, 14, kEdit},
        {11025, WC_BUTTON, "Capture Cursor", 0, 40, 70, 10, kCheck},
        {11040, WC_BUTTON, "Record Audio", 80, 40, 70, 10, kCheck},
    }};

// Label, check boxes and list share one middle line at 10: 6 + 8 / 2 for the label and 5 + 10 / 2
// for the boxes.
const SDialogTemplate kHotKey{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 20,
    {
        {11120, WC_STATIC, "Label", 0, 6, 100, 8, kLabel},
        {11043, WC_BUTTON, "CTL", 104, 5, 30, 10, kCheck},
        {11044, WC_BUTTON, "ALT", 136, 5, 30, 10, kCheck},
        {11045, WC_BUTTON, "SHIFT", 168, 5, 38, 10, kCheck},
        {11046, WC_COMBOBOX, "", 210, 0, 73, 100, kList},
    }};

// The list is unsorted, so devices keep the order in which the controller adds them.
const SDialogTemplate kVideoSource{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 284, 20,
    {
        {11116, WC_STATIC, "Device", 0, 6, 30, 8, kLabel},
        {11117, WC_COMBOBOX, "", 32, 0, 160, 80, kList},
        {11040, WC_BUTTON, "Capture Audio", 200, 5, 84, 10, kCheck},
    }};

// Both lists are sorted, so an entry's position can differ from the order it was added in. The
// second row repeats the first row's alignment 20 units lower: label 26 + 4, radios 25 + 5 and
// slider 23 + 7 all centre on 30.
const SDialogTemplate kAudioSource{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 284, 40,
    {
        {11116, WC_STATIC, "Device", 0, 6, 30, 8, kLabel},
        {11117, WC_COMBOBOX, "", 32, 0, 120, 80, kList | CBS_SORT},
        {1002, WC_STATIC, "Connector", 156, 6, 38, 8, kLabel},
        {11060, WC_COMBOBOX, "", 196, 0, 88, 80, kList | CBS_SORT},
        {11118, WC_STATIC, "Volume", 0, 26, 30, 8, kLabel},
        {11126, WC_BUTTON, "Auto", 32, 25, 30, 10, kRadio},
        {11127, WC_BUTTON, "Manual", 64, 25, 38, 10, kRadio},
        {11128, TRACKBAR_CLASS, "", 104, 23, 180, 14, kSlider},
    }};

// One owner-drawn control covers the whole panel, so both sizes have to change together.
const SDialogTemplate kDvVideo{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 226, 141,
    {
        {11013, WC_STATIC, "Video Window", 0, 0, 226, 141, kDrawn},
    }};

// The constructor of this object makes the templates known by type and id during static
// initialisation. It stands below them because objects in one source file are built in order. A
// new template needs its own row here to be found by its id.
const CResourceRegistration kResources(&kScreenInput, {
    {RT_DIALOG, mediaui::kAudioSourcePanelId, &kAudioSource},
    {RT_DIALOG, mediaui::kScreenInputPanelId, &kScreenInput},
    {RT_DIALOG, mediaui::kHotKeyPanelId, &kHotKey},
    {RT_DIALOG, mediaui::kVideoSourcePanelId, &kVideoSource},
    {RT_DIALOG, mediaui::kDvVideoPanelId, &kDvVideo},
});

}  // namespace
