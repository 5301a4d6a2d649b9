// The template of the export dialogs, in dialog units of "MS Sans Serif" 8. The page place is as
// large as the largest page (the wide codec and Windows Media panels, the compact audio output
// panel) and lies clear of the page chooser above it, as the desktop's lists are taller than
// their row.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const SDialogTemplate kExport{
    DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "Export", "MS Sans Serif", 8, 0, 0,
    311, 211,
    {
        {-1, WC_BUTTON, "", 7, 4, 297, 176, WS_VISIBLE | BS_GROUPBOX},
        {11103, WC_COMBOBOX, "", 13, 12, 118, 71, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
        {11106, WC_STATIC, "Static", 13, 32, 286, 145, WS_VISIBLE | WS_BORDER | SS_LEFT},
        // Wide enough for "<< Previous" with the desktop's padding, and 4 apart as the desktop's
        // buttons are.
        {11104, WC_BUTTON, "<< Previous", 58, 189, 60, 14, kButton},
        {11105, WC_BUTTON, "Next >>", 122, 189, 60, 14, kButton},
        {IDCANCEL, WC_BUTTON, "Cancel", 199, 189, 50, 14, kButton},
        {IDOK, WC_BUTTON, "OK", 254, 189, 50, 14, kButton | BS_DEFPUSHBUTTON},
    }};

const CResourceRegistration kTemplates(&kExport, {{RT_DIALOG, mediaui::kExportDialogId, &kExport}});

}  // namespace
