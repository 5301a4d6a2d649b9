// One in-place filter that passes every video sample on unchanged.
#include "dshowbase/BaseClasses.h"

namespace {

constexpr CLSID CLSID_BaseTestPassThrough = MakeGuid("{5B1E8C2D-3F47-4A90-8E6B-1C2D3E4F5A60}");

class CPassThrough : public CTransInPlaceFilter {
 public:
  // The final false tells the base class that Transform does not modify the data.
  CPassThrough(LPUNKNOWN outer, HRESULT* phr)
      : CTransInPlaceFilter("pass-through", outer, CLSID_BaseTestPassThrough, phr, false) {}

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) { return new (std::nothrow) CPassThrough(outer, phr); }

  HRESULT Transform(IMediaSample*) override { return S_OK; }
  // Any video subtype will do, which agrees with the null subtype in kVideo.
  HRESULT CheckInputType(const CMediaType* type) override {
    return *type->Type() == MEDIATYPE_Video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
};

// Writable arrays, because the pin record takes a non-const string pointer; this avoids a cast.
WCHAR kInput[] = u"Input";
WCHAR kOutput[] = u"Output";
const AMOVIESETUP_MEDIATYPE kVideo = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};
// Each pin names the other as the one it connects to inside the filter, and neither is rendered.
const AMOVIESETUP_PIN kPins[] = {{kInput, FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, u"Output", 1, &kVideo},
                                 {kOutput, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, u"Input", 1, &kVideo}};
const AMOVIESETUP_FILTER kSetup = {&CLSID_BaseTestPassThrough, u"Lustrex Base Test Pass-Through", MERIT_DO_NOT_USE,
                                   2, kPins};

}  // namespace

CFactoryTemplate g_Templates[] = {
    {u"Lustrex Base Test Pass-Through", &CLSID_BaseTestPassThrough, CPassThrough::CreateInstance, nullptr, &kSetup}};
// Must be kept equal to the number of entries in g_Templates.
int g_cTemplates = 1;
