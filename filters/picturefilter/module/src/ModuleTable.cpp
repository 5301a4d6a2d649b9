// The class of picturefilter.so. The source is registered MERIT_DO_NOT_USE: graphs get it only by
// class id, never by automatic building.
#include "dshowbase/CFactoryTemplate.h"
#include "filters/PictureFilters.h"
#include "picturefilter/CStillPicturesSource.h"

namespace {

WCHAR kOutput[] = u"Output";
const AMOVIESETUP_MEDIATYPE kVideo = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};
const AMOVIESETUP_PIN kSourcePins[] = {{kOutput, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kVideo}};

const AMOVIESETUP_FILTER kStillPicturesSource = {&CLSID_StillPicturesSource, u"Zelkin Still Pictures",
                                                 MERIT_DO_NOT_USE, 1, kSourcePins};

}  // namespace

CFactoryTemplate g_Templates[] = {
    {u"Zelkin Still Pictures", &CLSID_StillPicturesSource, CStillPicturesSource::CreateInstance, nullptr,
     &kStillPicturesSource},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
