// The templates of the folder and file lines, in dialog units of "MS Sans Serif" 8.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
constexpr DWORD kLabel = WS_VISIBLE | SS_RIGHT;
constexpr DWORD kEntry = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The entries above a row of buttons end 3 units above them: the buttons grow to the desktop's
// height, centred on their row.
const SDialogTemplate kDirectoryPath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 439, 18,
    {
        {11009, WC_STATIC, "Directory:", 2, 5, 58, 8, kLabel},
        {11010, WC_EDIT, "", 62, 2, 297, 12, kEntry},
        {11011, WC_BUTTON, "Browse...", 361, 2, 39, 13, kButton},
        {11012, WC_BUTTON, "Open", 400, 2, 39, 13, kButton},
        {11155, WC_STATIC, "Help Text", 2, 2, 32, 8, SS_LEFT},
    }};

const SDialogTemplate kExportDirectoryPath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 58,
    {
        {11009, WC_STATIC, "Directory:", 0, 2, 44, 8, kLabel},
        {11010, WC_EDIT, "", 48, 0, 235, 20, kEntry},
        {11011, WC_BUTTON, "Browse...", 243, 23, 39, 13, kButton},
        {11012, WC_BUTTON, "Open", 204, 23, 39, 13, kButton},
        {11155, WC_STATIC, "Help Text", 48, 38, 235, 19, WS_VISIBLE | SS_LEFT},
    }};

const SDialogTemplate kCompactFilePath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 283, 36,
    {
        {11009, WC_STATIC, "File Path", 0, 2, 46, 8, kLabel},
        {11010, WC_EDIT, "", 48, 0, 235, 20, kEntry | ES_MULTILINE | WS_VSCROLL},
        {11014, WC_BUTTON, "Explore", 169, 23, 38, 13, kButton},
        {11012, WC_BUTTON, "Play", 207, 23, 38, 13, kButton},
        {11011, WC_BUTTON, "Browse...", 245, 23, 38, 13, kButton},
    }};

const SDialogTemplate kFilePath{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 439, 18,
    {
        {11009, WC_STATIC, "File Path:", 2, 5, 58, 8, kLabel},
        {11010, WC_EDIT, "", 62, 2, 271, 13, kEntry},
        {11011, WC_BUTTON, "Browse...", 337, 2, 33, 13, kButton},
        {11012, WC_BUTTON, "Play", 370, 2, 33, 13, kButton},
        {11014, WC_BUTTON, "Explore", 403, 2, 33, 13, kButton},
    }};

const CResourceRegistration kTemplates(&kDirectoryPath,
                                       {{RT_DIALOG, mediaui::kDirectoryPathPanelId, &kDirectoryPath},
                                        {RT_DIALOG, mediaui::kExportDirectoryPathPanelId, &kExportDirectoryPath},
                                        {RT_DIALOG, mediaui::kCompactFilePathPanelId, &kCompactFilePath},
                                        {RT_DIALOG, mediaui::kFilePathPanelId, &kFilePath}});

}  // namespace
