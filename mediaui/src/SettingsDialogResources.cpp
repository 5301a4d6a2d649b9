// The templates of the options dialog and its MPEG channel panel, in dialog units of
// "MS Sans Serif" 8.
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

// WS_GROUP is left out because only the first radio button carries it. The group runs up to the
// next control with WS_GROUP, the static text, so picking one of the three buttons clears the
// other two.
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

const SDialogTemplate kMpegChannel{
    DS_CONTROL | DS_SETFONT | WS_CHILD, 0, "", "MS Sans Serif", 8, 0, 0, 249, 83,
    {
        {-1, WC_BUTTON, "MPEG Audio Channels", 5, 3, 237, 74, WS_VISIBLE | BS_GROUPBOX},
        {11129, WC_BUTTON, "Left Channel", 15, 17, 62, 10, kRadio | WS_GROUP},
        {11130, WC_BUTTON, "Right Channel", 95, 17, 62, 10, kRadio},
        {11131, WC_BUTTON, "Both Channels", 175, 17, 62, 10, kRadio},
        {-1, WC_STATIC,
         "The MPEG audio in VCD files often contains one language in the left channel, another language in the "
         "right channel. Pick a single channel if your video source is VCD.",
         15, 34, 219, 26, WS_VISIBLE | SS_LEFT | WS_GROUP},
    }};

// The bordered static 11132 measures 249 x 83, exactly the size of kMpegChannel, so the panel fits
// it; change the two sizes together.
const SDialogTemplate kSettings{
    DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "Settings", "MS Sans Serif", 8, 0, 0, 263, 121,
    {
        {IDOK, WC_BUTTON, "OK", 206, 100, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDCANCEL, WC_BUTTON, "Cancel", 143, 100, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {11132, WC_STATIC, "Settings", 7, 7, 249, 83, WS_VISIBLE | WS_BORDER | SS_LEFT},
    }};

// Stands after both templates because it stores their addresses and objects of one source file are
// constructed in order of definition.
const CResourceRegistration kTemplates(&kMpegChannel, {{RT_DIALOG, mediaui::kMpegChannelPanelId, &kMpegChannel},
                                                       {RT_DIALOG, mediaui::kSettingsDialogId, &kSettings}});

}  // namespace
