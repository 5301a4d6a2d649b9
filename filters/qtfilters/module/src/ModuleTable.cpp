// The classes of qtfilters.so. The source is registered MERIT_DO_NOT_USE: graphs get it only by
// class id, never by automatic building.
#include "dshowbase/CFactoryTemplate.h"
#include "filters/QtFilters.h"
#include "qtfilters/CQuickTimeSource.h"

namespace {

WCHAR kOutput[] = u"Output";
const AMOVIESETUP_MEDIATYPE kVideo = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};
// One video output, whatever tracks a loaded movie has.
const AMOVIESETUP_PIN kSourcePins[] = {{kOutput, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kVideo}};

const AMOVIESETUP_FILTER kQuickTimeSource = {&CLSID_QuickTimeSource, u"Zelkin QuickTime Decoder", MERIT_DO_NOT_USE,
                                             1, kSourcePins};

}  // namespace

CFactoryTemplate g_Templates[] = {
    {u"Zelkin QuickTime Decoder", &CLSID_QuickTimeSource, CQuickTimeSource::CreateInstance, nullptr,
     &kQuickTimeSource},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
