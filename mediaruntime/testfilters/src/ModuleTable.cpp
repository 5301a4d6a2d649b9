// The module's classes: the fake filters (COM classes only, so no graph building picks them) and
// the control object.
#include "CFakeControl.h"
#include "CFakeFilter.h"
#include "dshowbase/CFactoryTemplate.h"

CFactoryTemplate g_Templates[] = {
    {u"Lustrex Fake Filter A", &CLSID_LxFakeFilterA, CFakeFilter::CreateInstance<CLSID_LxFakeFilterA>, nullptr, nullptr},
    {u"Lustrex Fake Filter B", &CLSID_LxFakeFilterB, CFakeFilter::CreateInstance<CLSID_LxFakeFilterB>, nullptr, nullptr},
    {u"Lustrex Fake Filter C", &CLSID_LxFakeFilterC, CFakeFilter::CreateInstance<CLSID_LxFakeFilterC>, nullptr, nullptr},
    {u"Lustrex Fake Filter D", &CLSID_LxFakeFilterD, CFakeFilter::CreateInstance<CLSID_LxFakeFilterD>, nullptr, nullptr},
    {u"Lustrex Fake DMO Wrapper", &CLSID_LxFakeDmoWrapper, CFakeFilter::CreateInstance<CLSID_LxFakeDmoWrapper>, nullptr,
     nullptr},
    {u"Lustrex Fake Control", &CLSID_LxFakeControl, CFakeControl::CreateInstance, nullptr, nullptr},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
