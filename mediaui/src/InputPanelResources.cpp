// The templates of the input panels, the preview panel and the input-and-output tabs, in dialog units of "MS Sans Serif" 8.
// The value fields are sunken statics whose text the panels replace with what the probe found.
// The lists stand clear of the labels above them, as the desktop's lists are taller than their row;
// the aspect ratio's field is wide enough for "4 x 3 - TV" in the desktop's font.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEditable = kTab | WS_VSCROLL | CBS_DROPDOWN;

SDialogItem Value(int id, const char* text, int x, int y, int width) {
  return {id, WC_STATIC, text, x, y, width, 12, kLabel | SS_SUNKEN};
}

const SDialogTemplate kVideoInput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 180,
    {
        {11014, WC_STATIC, "Width", 0, 55, 34, 8, kLabel},
        Value(11079, "Width", 0, 65, 48),
        {11016, WC_STATIC, "Height", 62, 55, 34, 8, kLabel},
        Value(11080, "Height", 62, 65, 48),
        {1038, WC_STATIC, "Frame Rate", 0, 94, 38, 8, kLabel},
        Value(11081, "Frame Rate", 0, 104, 110),
        {1008, WC_STATIC, "Aspect Ratio:", 0, 119, 44, 8, kLabel},
        {1009, WC_COMBOBOX, "", 0, 136, 66, 64, kEditable | CBS_SORT},
        {11076, WC_BUTTON, "Reset", 70, 135, 40, 14, kTab | BS_PUSHBUTTON},
    }};

const SDialogTemplate kAudioInput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 180,
    {
        {11004, WC_STATIC, "Sample Rate", 0, 43, 46, 8, kLabel},
        Value(11077, "Sample Rate", 0, 53, 110),
        {11007, WC_BUTTON, "Stereo", 0, 69, 37, 10, kTab | BS_RADIOBUTTON},
        {11008, WC_BUTTON, "Mono", 44, 69, 37, 10, kTab | BS_RADIOBUTTON},
        {1023, WC_STATIC, "Resolution", 0, 83, 43, 8, kLabel},
        Value(11078, "Resolution", 0, 93, 110),
    }};

const SDialogTemplate kInput{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 110, 180,
    {
        {11094, WC_TABCONTROL, "", 0, 0, 108, 180, kTab | TCS_BUTTONS},
    }};

const SDialogTemplate kAspectRatio{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 304, 36,
    {
        {-1, WC_STATIC, "Input Aspect Ratio", 6, 0, 60, 8, kLabel},
        {11100, WC_COMBOBOX, "", 6, 16, 77, 93, kEditable},
        {11108, WC_BUTTON, "Reset", 84, 15, 39, 14, kTab | BS_PUSHBUTTON},
        {-1, WC_STATIC, "Output Aspect Ratio", 127, 0, 65, 8, kLabel},
        {11101, WC_COMBOBOX, "", 128, 16, 75, 88, kEditable},
        {-1, WC_STATIC, "Scaling", 205, 0, 24, 8, kLabel},
        {11074, WC_COMBOBOX, "", 205, 16, 98, 70, kTab | WS_VSCROLL | CBS_DROPDOWNLIST},
    }};

const SDialogTemplate kVideoPanel{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 295, 186,
    {
        {11013, WC_STATIC, "", 15, 0, 262, 164, WS_VISIBLE | SS_LEFT | SS_SUNKEN},
        {11107, WC_STATIC, "Buttons", 0, 170, 295, 15, WS_BORDER | SS_LEFT},
    }};

const SDialogTemplate kVideoConvert{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 163, 200,
    {
        {11087, WC_TABCONTROL, "", 0, 0, 163, 199, kTab},
    }};

const CResourceRegistration kTemplates(&kVideoInput, {{RT_DIALOG, mediaui::kVideoInputPanelId, &kVideoInput},
                                                      {RT_DIALOG, mediaui::kAudioInputPanelId, &kAudioInput},
                                                      {RT_DIALOG, mediaui::kInputPanelId, &kInput},
                                                      {RT_DIALOG, mediaui::kAspectRatioPanelId, &kAspectRatio},
                                                      {RT_DIALOG, mediaui::kVideoPanelId, &kVideoPanel},
                                                      {RT_DIALOG, mediaui::kVideoConvertPanelId, &kVideoConvert}});

}  // namespace
