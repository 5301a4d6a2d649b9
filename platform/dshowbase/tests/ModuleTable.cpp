/*
 * Supplies the table from which the module's entry points create and register classes. A row ties
 * a name and class id to a creation function, and filter rows also point to a setup record with
 * merit and pins. The records refer to the pin and type arrays by address, so these have static
 * lifetime.
 */
#include "ModuleTable.h"

#include "TestFilters.h"

namespace {

// Writable arrays, because the pin record's name field takes a non-const string.
WCHAR kInput[] = u"Input";
WCHAR kOutput[] = u"Output";

const AMOVIESETUP_MEDIATYPE kAnyType = {&MEDIATYPE_NULL, &MEDIASUBTYPE_NULL};
const AMOVIESETUP_MEDIATYPE kVideoTypes[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_RGB8},
                                             {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};

// The four flags are rendered, output, zero and many, in that order.
const AMOVIESETUP_PIN kTransformPins[] = {
    {kInput, FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, u"Output", 1, &kAnyType},
    {kOutput, FALSE, TRUE, FALSE, TRUE, &CLSID_NULL, u"Input", 1, &kAnyType}};
const AMOVIESETUP_PIN kSourcePin = {kOutput, TRUE, TRUE, TRUE, FALSE, &CLSID_NULL, nullptr, 2, kVideoTypes};

class CTestPage : public CBasePropertyPage {
 public:
  CTestPage() : CBasePropertyPage("test page", nullptr, 102, 1) {}
  static CUnknown* CreateInstance(LPUNKNOWN, HRESULT*) { return new CTestPage; }
};

}  // namespace

const AMOVIESETUP_FILTER kInvertSetup = {&CLSID_TestInvert, u"Lustrex Test Invert", MERIT_DO_NOT_USE, 2,
                                         kTransformPins};
const AMOVIESETUP_FILTER kCountingSetup = {&CLSID_TestCounting, u"Lustrex Test Counting", MERIT_NORMAL, 1,
                                           &kSourcePin};

CFactoryTemplate g_Templates[] = {
    {u"Lustrex Test Invert", &CLSID_TestInvert, CInvertFilter::CreateInstance, nullptr, &kInvertSetup},
    {u"Lustrex Test Counting", &CLSID_TestCounting, CCountingSource::CreateInstance, nullptr, &kCountingSetup},
    {u"Lustrex Test Page", &CLSID_TestPage, CTestPage::CreateInstance, nullptr, nullptr},
};
// Derived from the array, so a new row needs no second edit.
int g_cTemplates = sizeof(g_Templates) / sizeof(g_Templates[0]);
