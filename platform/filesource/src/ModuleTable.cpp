// The module's one class and the setup record that registration writes.
#include "CAsyncReader.h"
#include "dshow/ClassIds.h"
#include "dshowbase/CFactoryTemplate.h"

namespace {

const AMOVIESETUP_MEDIATYPE kStream[] = {{&MEDIATYPE_Stream, &MEDIASUBTYPE_NULL}};
// Registration describes the output pin statically, although an instance has no pin until Load
// succeeds.
const AMOVIESETUP_PIN kPins[] = {
    {const_cast<LPWSTR>(u"Output"), FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kStream}};
const AMOVIESETUP_FILTER kAsyncReader = {&CLSID_AsyncReader, u"File Source (Async.)", MERIT_UNLIKELY, 1, kPins};

}  // namespace

CFactoryTemplate g_Templates[] = {
    {kAsyncReader.strName, kAsyncReader.clsID, CAsyncReader::CreateInstance, nullptr, &kAsyncReader},
};
// Computed from the array, so a class added to g_Templates is counted without a second edit.
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
