// The rich text editor panel's template (`CEditPanel`), in dialog units of "MS Sans Serif" 8.
#include "uikit/ResourceIds.h"
#include "win32/Windows.h"

namespace {

// The system paints nothing on a BS_OWNERDRAW button: the parent draws it when asked, so the
// captions below are names and not visible labels.
constexpr DWORD kBarButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// The editor starts at y 18, under the bar, and its height of 207 takes it to the panel's bottom
// at 225. ES_NOHIDESEL keeps the selection visible while the focus is in the bar. The font list
// sorts itself; the size list does not, because sorting is by text and would put "10" before "8".
const SDialogTemplate kEditPanel{
    DS_CONTROL | DS_SETFONT | WS_CHILD, 0, "", "MS Sans Serif", 8, 0, 0, 350, 225,
    {
        {10078, RICHEDIT_CLASS, "", 0, 18, 349, 207,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL},
        {-1, WC_STATIC, "Font", 3, 3, 30, 8, WS_VISIBLE | SS_LEFT},
        {10067, WC_COMBOBOX, "", 35, 2, 118, 110, kList | CBS_SORT},
        {-1, WC_STATIC, "Size", 155, 3, 28, 8, WS_VISIBLE | SS_LEFT},
        {10068, WC_COMBOBOX, "", 186, 1, 41, 111, kList},
        {10069, WC_BUTTON, "Bold", 235, 1, 15, 14, kBarButton},
        {10070, WC_BUTTON, "Italic", 252, 1, 15, 14, kBarButton},
        {10071, WC_BUTTON, "Underline", 269, 1, 15, 14, kBarButton},
        {10072, WC_BUTTON, "Align Left", 294, 1, 15, 14, kBarButton},
        {10073, WC_BUTTON, "Align Center", 311, 1, 15, 14, kBarButton},
        {10074, WC_BUTTON, "Align Right", 328, 1, 15, 14, kBarButton},
    }};

// Registers the template while the library loads; it must stay below kEditPanel, since objects in
// one file are constructed in order of definition.
const CResourceRegistration sEditPanel(&kEditPanel, {{RT_DIALOG, uikit::kEditPanelDialogId, &kEditPanel}});

}  // namespace
