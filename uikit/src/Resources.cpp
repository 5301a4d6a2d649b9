// The toolkit's dialog templates, in dialog units of "MS Sans Serif" 8.
#include "uikit/ResourceIds.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;

SDialogItem Button(int id, const char* text, int x, int y, DWORD kind = BS_PUSHBUTTON) {
  return {id, WC_BUTTON, text, x, y, 50, 14, kTab | kind};
}

const SDialogTemplate kProgress{
    kModal, 0, "Progress", "MS Sans Serif", 8, 0, 0, 234, 106,
    {
        {10021, WC_STATIC, "Progress Text...", 7, 7, 156, 8, kLabel},
        {10031, WC_STATIC, "Timecode", 172, 7, 55, 8, WS_VISIBLE | SS_RIGHT},
        {10080, PROGRESS_CLASS, "", 7, 18, 220, 8, WS_VISIBLE | WS_BORDER},
        {10035, WC_STATIC, "Time Left", 7, 28, 220, 8, WS_VISIBLE | SS_RIGHT},
        {10026, WC_STATIC, "Detail...", 7, 48, 156, 8, kLabel},
        {10032, WC_STATIC, "Timecode", 172, 48, 55, 8, WS_VISIBLE | SS_RIGHT},
        {10081, PROGRESS_CLASS, "", 7, 59, 220, 8, WS_VISIBLE | WS_BORDER},
        {10036, WC_STATIC, "Time Left", 7, 70, 220, 8, WS_VISIBLE | SS_RIGHT},
        {IDCANCEL, WC_BUTTON, "Cancel", 177, 85, 50, 14, kTab | BS_PUSHBUTTON},
    }};

const SDialogTemplate kError{
    kModal, 0, "Error", "MS Sans Serif", 8, 0, 0, 210, 85,
    {
        {10029, WC_STATIC, "", 7, 7, 196, 47, WS_VISIBLE | SS_ETCHEDFRAME},
        {10030, WC_STATIC, "", 15, 13, 180, 35, kLabel},
        Button(IDOK, "OK", 93, 64),
        Button(IDCANCEL, "Cancel", 153, 64, BS_DEFPUSHBUTTON),
    }};

const SDialogTemplate kPrompter{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 186, 70,
    {
        Button(IDOK, "OK", 129, 33, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Cancel", 129, 49),
        {10020, WC_STATIC, "", 7, 7, 115, 20, kLabel},
        {10037, WC_EDIT, "", 7, 32, 115, 31, kTab | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL},
    }};

const SDialogTemplate kIpPrompter{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 186, 58,
    {
        Button(IDOK, "OK", 129, 7, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Cancel", 129, 24),
        {10020, WC_STATIC, "", 7, 7, 114, 28, kLabel},
        {10079, WC_IPADDRESS, "", 7, 38, 100, 13, kTab},
    }};

const SDialogTemplate kRepeatPrompter{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 256, 81,
    {
        Button(IDYES, "Yes", 199, 60, BS_DEFPUSHBUTTON),
        Button(IDNO, "No", 140, 60),
        {10082, WC_BUTTON, "Apply to All", 7, 64, 51, 10, kTab | BS_AUTOCHECKBOX},
        {10020, WC_STATIC, "", 7, 7, 242, 39, kLabel},
    }};

const SDialogTemplate kSelector{
    kModal, 0, "Dialog", "MS Sans Serif", 8, 0, 0, 301, 132,
    {
        Button(IDOK, "OK", 244, 91, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, "Cancel", 244, 111),
        {10020, WC_STATIC, "", 7, 7, 227, 26, kLabel},
        {10038, WC_LISTBOX, "", 7, 39, 231, 86,
         kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    }};

const SDialogTemplate kExpandPanel{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 302, 22,
    {
        {10077, WC_BUTTON, "More Settings", 3, 1, 11, 9, kTab | BS_OWNERDRAW},
        {10027, WC_STATIC, "Setting Text", 17, 1, 277, 8, kLabel},
        {10028, WC_STATIC, "Details", 4, 11, 287, 8, WS_BORDER | SS_LEFT},
    }};

const CResourceRegistration sResources(&sResources, {
    {RT_DIALOG, uikit::kProgressDialogId, &kProgress},
    {RT_DIALOG, uikit::kErrorDialogId, &kError},
    {RT_DIALOG, uikit::kPrompterDialogId, &kPrompter},
    {RT_DIALOG, uikit::kIpPrompterDialogId, &kIpPrompter},
    {RT_DIALOG, uikit::kRepeatPrompterDialogId, &kRepeatPrompter},
    {RT_DIALOG, uikit::kSelectorDialogId, &kSelector},
    {RT_DIALOG, uikit::kExpandPanelDialogId, &kExpandPanel},
});

}  // namespace
