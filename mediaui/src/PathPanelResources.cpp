// The templates of the folder and file lines, in dialog units of "MS Sans Serif" 8.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kLabel = WS_VISIBLE | SS_RIGHT;
constexpr DWORD kEntry = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Rows are at least 20 units high and buttons 48 wide, 4 apart: the desktop's buttons and entries
// grow to their own height, centred on their row, and "Browse..." with its padding needs up to 47
// (with larger fonts, or the program's own desktop font).
const SDialogTemplate kDirectoryPath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 441, 22,
    {
        {11009, WC_STATIC, "Directory:", 2, 7, 58, 8, kLabel},
        {11010, WC_EDIT, "", 62, 4, 275, 14, kEntry},
        {11011, WC_BUTTON, "Browse...", 341, 4, 48, 14, kButton},
        {11012, WC_BUTTON, "Open", 393, 4, 48, 14, kButton},
        {11155, WC_STATIC, "Help Text", 2, 2, 32, 8, SS_LEFT},
    }};

const SDialogTemplate kExportDirectoryPath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 62,
    {
        {11009, WC_STATIC, "Directory:", 0, 2, 44, 8, kLabel},
        {11010, WC_EDIT, "", 48, 0, 235, 20, kEntry},
        {11011, WC_BUTTON, "Browse...", 235, 24, 48, 14, kButton},
        {11012, WC_BUTTON, "Open", 183, 24, 48, 14, kButton},
        {11155, WC_STATIC, "Help Text", 48, 42, 235, 19, WS_VISIBLE | SS_LEFT},
    }};

const SDialogTemplate kCompactFilePath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 46,
    {
        {11009, WC_STATIC, "File Path", 0, 2, 46, 8, kLabel},
        {11010, WC_EDIT, "", 48, 0, 235, 22, kEntry | ES_MULTILINE | WS_VSCROLL},
        {11014, WC_BUTTON, "Explore", 131, 26, 48, 14, kButton},
        {11012, WC_BUTTON, "Play", 183, 26, 48, 14, kButton},
        {11011, WC_BUTTON, "Browse...", 235, 26, 48, 14, kButton},
    }};

const SDialogTemplate kFilePath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 439, 22,
    {
        {11009, WC_STATIC, "File Path:", 2, 7, 58, 8, kLabel},
        {11010, WC_EDIT, "", 62, 4, 221, 14, kEntry},
        {11011, WC_BUTTON, "Browse...", 287, 4, 48, 14, kButton},
        {11012, WC_BUTTON, "Play", 339, 4, 48, 14, kButton},
        {11014, WC_BUTTON, "Explore", 391, 4, 48, 14, kButton},
    }};

const CResourceRegistration kTemplates(&kDirectoryPath,
                                       {{RT_DIALOG, mediaui::kDirectoryPathPanelId, &kDirectoryPath},
                                        {RT_DIALOG, mediaui::kExportDirectoryPathPanelId, &kExportDirectoryPath},
                                        {RT_DIALOG, mediaui::kCompactFilePathPanelId, &kCompactFilePath},
                                        {RT_DIALOG, mediaui::kFilePathPanelId, &kFilePath}});

}  // namespace
