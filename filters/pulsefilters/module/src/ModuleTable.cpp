// The classes of pulsefilters.so. Every filter is registered MERIT_DO_NOT_USE: graphs get them
// only by class id, never by automatic building.
#include "dshowbase/CFactoryTemplate.h"
#include "filters/PulseFilters.h"
#include "pulsefilters/CDoubleBufferFilter.h"
#include "pulsefilters/CNoiceReducerFilter.h"
#include "pulsefilters/CPulseRegulatorFilter.h"
#include "pulsefilters/CPulseRegulatorPage.h"

namespace {

WCHAR kInput[] = u"Input";
WCHAR kOutput[] = u"Output";
const AMOVIESETUP_MEDIATYPE kAnyType = {&MEDIATYPE_NULL, &MEDIASUBTYPE_NULL};
// The transform record's pins, shared by the filters of the module.
const AMOVIESETUP_PIN kTransformPins[] = {
    {kInput, FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, kOutput, 1, &kAnyType},
    {kOutput, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, kInput, 1, &kAnyType}};

const AMOVIESETUP_FILTER kPulseRegulator = {&CLSID_PulseRegulatorFilter, u"Zelkin Pulse Regulator", MERIT_DO_NOT_USE,
                                            2, kTransformPins};
const AMOVIESETUP_FILTER kDoubleBuffer = {&CLSID_DoubleBufferFilter, u"Zelkin Double Buffer", MERIT_DO_NOT_USE, 2,
                                          kTransformPins};
const AMOVIESETUP_FILTER kNoiceReducer = {&CLSID_NoiceReducerFilter, u"Zelkin Noice Reducer", MERIT_DO_NOT_USE, 2,
                                          kTransformPins};

}  // namespace

CFactoryTemplate g_Templates[] = {
    {u"Zelkin Pulse Regulator", &CLSID_PulseRegulatorFilter, CPulseRegulatorFilter::CreateInstance, nullptr,
     &kPulseRegulator},
    {u"Zelkin Double Buffer", &CLSID_DoubleBufferFilter, CDoubleBufferFilter::CreateInstance, nullptr, &kDoubleBuffer},
    {u"Zelkin Noice Reducer", &CLSID_NoiceReducerFilter, CNoiceReducerFilter::CreateInstance, nullptr, &kNoiceReducer},
    // A page, not a filter: no setup record.
    {u"Pulse Regulator Property Page", &CLSID_PulseRegulatorPage, CPulseRegulatorPage::CreateInstance, nullptr,
     nullptr},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
