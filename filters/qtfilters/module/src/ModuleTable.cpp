// The classes of qtfilters.so. The sources are registered MERIT_DO_NOT_USE: graphs get it only by
// class id, never by automatic building.
#include "dshowbase/CFactoryTemplate.h"
#include "filters/QtFilters.h"
#include "qtfilters/CQuickTimeSource.h"
#include "qtfilters/CScreenCapturePage.h"
#include "qtfilters/CScreenCaptureSource.h"

namespace {

WCHAR kOutput[] = u"Output";
const AMOVIESETUP_MEDIATYPE kVideo = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};
// One video output, whatever tracks a loaded movie has; the screen capture's one pin.
const AMOVIESETUP_PIN kSourcePins[] = {{kOutput, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kVideo}};

const AMOVIESETUP_FILTER kQuickTimeSource = {&CLSID_QuickTimeSource, u"Zelkin QuickTime Decoder", MERIT_DO_NOT_USE,
                                             1, kSourcePins};
const AMOVIESETUP_FILTER kScreenCaptureSource = {&CLSID_ScreenCaptureSource, u"Zelkin Screen Capture", MERIT_DO_NOT_USE,
                                                 1, kSourcePins};

}  // namespace

CFactoryTemplate g_Templates[] = {
    {u"Zelkin QuickTime Decoder", &CLSID_QuickTimeSource, CQuickTimeSource::CreateInstance, nullptr,
     &kQuickTimeSource},
    {u"Zelkin Screen Capture", &CLSID_ScreenCaptureSource, CScreenCaptureSource::CreateInstance, nullptr,
     &kScreenCaptureSource},
    // Registered so that a property frame can make the page the pin names.
    {u"Screen Capture Property Page", &CLSID_ScreenCapturePage, CScreenCapturePage::CreateInstance, nullptr, nullptr},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
