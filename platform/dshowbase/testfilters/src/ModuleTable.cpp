// The module's classes and the setup records that registration writes.
#include "CClockRenderer.h"
#include "CCountingSink.h"
#include "CFrameSource.h"
#include "CInPlaceMarker.h"
#include "CInterleavingMux.h"
#include "CPullSink.h"
#include "CRecolour.h"
#include "CTwoStreamSplitter.h"
#include "dshowbase/CFactoryTemplate.h"

namespace {

// The null subtype stands for any subtype of the major type.
const AMOVIESETUP_MEDIATYPE kAnyVideo[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_MEDIATYPE kYuy2[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_YUY2}};
const AMOVIESETUP_MEDIATYPE kUyvy[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_UYVY}};
const AMOVIESETUP_MEDIATYPE kStream[] = {{&MEDIATYPE_Stream, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_MEDIATYPE kRgb24[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_RGB24}};

// Builds the record of a pin that is not rendered, with one media type and no fixed peer. The cast
// is needed because the setup structure holds a non-const string pointer while literals are const.
constexpr AMOVIESETUP_PIN Pin(const WCHAR* name, BOOL output, const AMOVIESETUP_MEDIATYPE* type) {
  return {const_cast<LPWSTR>(name), FALSE, output, FALSE, FALSE, &CLSID_NULL, nullptr, 1, type};
}

const AMOVIESETUP_PIN kSourcePins[] = {Pin(u"Output", TRUE, kYuy2)};
const AMOVIESETUP_PIN kInPlacePins[] = {Pin(u"Input", FALSE, kAnyVideo), Pin(u"Output", TRUE, kAnyVideo)};
const AMOVIESETUP_PIN kRecolourPins[] = {Pin(u"XForm In", FALSE, kYuy2), Pin(u"XForm Out", TRUE, kUyvy)};
const AMOVIESETUP_PIN kUnusedPins[] = {Pin(u"XForm In", FALSE, kYuy2), Pin(u"XForm Out", TRUE, kRgb24)};
// Written out in full because the second field, which marks the input as rendered by the filter,
// must be TRUE here and Pin() sets it to FALSE.
const AMOVIESETUP_PIN kSinkPins[] = {{const_cast<LPWSTR>(u"Input"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kAnyVideo}};

// The number before the pin array must match its length, since the record keeps just a pointer to
// the first pin.
const AMOVIESETUP_FILTER kSource = {&CLSID_LxTestFrameSource, u"Lustrex Test Frame Source", MERIT_DO_NOT_USE, 1, kSourcePins};
const AMOVIESETUP_FILTER kInPlace = {&CLSID_LxTestInPlace, u"Lustrex Test In-Place", MERIT_DO_NOT_USE, 2, kInPlacePins};
// The one record with a normal merit, so automatic graph building may choose this filter. The
// others carry MERIT_DO_NOT_USE, which keeps them out of that search.
const AMOVIESETUP_FILTER kRecolour = {&CLSID_LxTestRecolour, u"Lustrex Test Recolour", MERIT_NORMAL, 2, kRecolourPins};
// Takes the same input as the recolour filter but offers RGB24, and its merit keeps it from being
// tried.
const AMOVIESETUP_FILTER kUnused = {&CLSID_LxTestRecolourUnused, u"Lustrex Test Recolour Unused", MERIT_DO_NOT_USE, 2,
                                    kUnusedPins};
const AMOVIESETUP_FILTER kSink = {&CLSID_LxTestCountingSink, u"Lustrex Test Counting Sink", MERIT_DO_NOT_USE, 1, kSinkPins};
const AMOVIESETUP_PIN kPullSinkPins[] = {{const_cast<LPWSTR>(u"Input"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kStream}};
const AMOVIESETUP_FILTER kPullSink = {&CLSID_LxTestPullSink, u"Lustrex Test Pull Sink", MERIT_DO_NOT_USE, 1, kPullSinkPins};

}  // namespace

// Each entry gives a name, a class id, a creation function, an optional init routine and an
// optional setup record. Entries with a record take name and id from it, so the two cannot drift
// apart. A null record leaves the class creatable by its id without listing it as a filter.
CFactoryTemplate g_Templates[] = {
    {kSource.strName, kSource.clsID, CFrameSource::CreateInstance, nullptr, &kSource},
    {kInPlace.strName, kInPlace.clsID, CInPlaceMarker::CreateInstance, nullptr, &kInPlace},
    {kRecolour.strName, kRecolour.clsID, CRecolour::CreateRecolour, nullptr, &kRecolour},
    {kUnused.strName, kUnused.clsID, CRecolour::CreateRecolourUnused, nullptr, &kUnused},
    {kSink.strName, kSink.clsID, CCountingSink::CreateInstance, nullptr, &kSink},
    // A class only: graph building must not pick a clock renderer of its own accord.
    {u"Lustrex Test Clock Renderer", &CLSID_LxTestClockRenderer, CClockRenderer::CreateInstance, nullptr, nullptr},
    {kPullSink.strName, kPullSink.clsID, CPullSink::CreateInstance, nullptr, &kPullSink},
    // Classes only, for graphs the tests build pin by pin.
    {u"Lustrex Test Two-Stream Splitter", &CLSID_LxTestTwoStreamSplitter, CTwoStreamSplitter::CreateInstance, nullptr,
     nullptr},
    {u"Lustrex Test Interleaving Mux", &CLSID_LxTestInterleavingMux, CInterleavingMux::CreateInstance, nullptr, nullptr},
};
// Computed from the array, so a new entry needs no second edit; the nine entries above give 9.
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];
