// The classes of videofilters.so. Every filter is registered MERIT_DO_NOT_USE: graphs get them
// only by class id, never by automatic building.
#include "dshowbase/CFactoryTemplate.h"
#include "filters/VideoFilters.h"
#include "videofilters/CAudioIndicatorFilter.h"
#include "videofilters/CColorConverterFilter.h"
#include "videofilters/CColorTintFilter.h"
#include "videofilters/CMotionDetectorFilter.h"
#include "videofilters/CVideoEffectFilter.h"
#include "videofilters/CVideoScalerFilter.h"

namespace {

// The name field of a pin record points to writable characters, so the names are arrays here; a
// string literal would not convert to it.
WCHAR kInput[] = u"Input";
WCHAR kOutput[] = u"Output";
// The null subtype stands for any video subtype. Both pin records point to this one entry, so it
// must live as long as they do.
const AMOVIESETUP_MEDIATYPE kVideo = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};
// The pins of every record of the module.
const AMOVIESETUP_PIN kPins[] = {{kInput, FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kVideo},
                                 {kOutput, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kVideo}};

// The 2 is the number of entries in kPins and must change with that array. The class id has to be
// the same as in the matching entry of g_Templates.
const AMOVIESETUP_FILTER kVideoScaler = {&CLSID_VideoScalerFilter, u"Zelkin Video Scaler", MERIT_DO_NOT_USE, 2, kPins};
const AMOVIESETUP_FILTER kColorConverter = {&CLSID_ColorConverterFilter, u"Zelkin Color Converter", MERIT_DO_NOT_USE,
                                            2, kPins};
const AMOVIESETUP_FILTER kMotionDetector = {&CLSID_MotionDetectorFilter, u"Zelkin Motion Detector", MERIT_DO_NOT_USE,
                                            2, kPins};
const AMOVIESETUP_FILTER kVideoEffect = {&CLSID_VideoEffectFilter, u"Zelkin Video Effect", MERIT_DO_NOT_USE, 2, kPins};
// Its pins are recorded as video too.
const AMOVIESETUP_FILTER kAudioIndicator = {&CLSID_AudioIndicatorFilter, u"Zelkin Audio Indicator", MERIT_DO_NOT_USE,
                                            2, kPins};
const AMOVIESETUP_FILTER kColorTint = {&CLSID_ColorTintFilter, u"Zelkin Color Tint", MERIT_DO_NOT_USE, 2, kPins};

}  // namespace

// The base library finds the table by this name and g_cTemplates, looks up the requested class id
// and calls the creator beside it. The null stands for the optional load and unload routine. A new
// filter needs a setup record above and an entry here.
CFactoryTemplate g_Templates[] = {
    {u"Zelkin Video Scaler", &CLSID_VideoScalerFilter, CVideoScalerFilter::CreateInstance, nullptr, &kVideoScaler},
    {u"Zelkin Color Converter", &CLSID_ColorConverterFilter, CColorConverterFilter::CreateInstance, nullptr,
     &kColorConverter},
    {u"Zelkin Motion Detector", &CLSID_MotionDetectorFilter, CMotionDetectorFilter::CreateInstance, nullptr,
     &kMotionDetector},
    {u"Zelkin Video Effect", &CLSID_VideoEffectFilter, CVideoEffectFilter::CreateInstance, nullptr, &kVideoEffect},
    {u"Zelkin Audio Indicator", &CLSID_AudioIndicatorFilter, CAudioIndicatorFilter::CreateInstance, nullptr,
     &kAudioIndicator},
    {u"Zelkin ColorTint", &CLSID_ColorTintFilter, CColorTintFilter::CreateInstance, nullptr, &kColorTint},
};
// Taken from the array, so an added entry is counted without a second edit.
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
