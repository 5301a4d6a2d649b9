/*
 * Walks the module's class table and enters or removes each compressor in the system's compressor
 * categories through the filter mapper. Every row is first resolved to a category, an instance
 * name and whether its encoder is present; a row without a category is passed over. Registration
 * and removal build the same name from the same row, so that a removal finds what a registration
 * wrote.
 */
#include "UCompressorRegistration.h"

#include <string>

#include "UCompressorKinds.h"
#include "com/Runtime.h"
#include "dshow/Devices.h"
#include "dshowbase/CFactoryTemplate.h"

namespace {

const AMOVIESETUP_MEDIATYPE kAnyType[] = {{&GUID_NULL, &GUID_NULL}};
const REGFILTERPINS kPins[] = {
    {const_cast<LPWSTR>(u"Input"), FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kAnyType},
    {const_cast<LPWSTR>(u"Output"), FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kAnyType}};
// MERIT_DO_NOT_USE keeps automatic graph building from picking a compressor; applications find
// these by listing the category.
const REGFILTER2 kFilterData{1, MERIT_DO_NOT_USE, 2, kPins};

struct SInstance {
  const CLSID* category = nullptr;
  std::u16string name;
  bool installed = false;
};

// The category instance of a class of the table; no category for a class that is no compressor.
SInstance InstanceOf(const CFactoryTemplate& row) {
  if (const SVideoCompressorKind* video = UCompressorKinds::Video(*row.m_ClsID))
    return {&CLSID_VideoCompressorCategory, UCompressorKinds::Instance(*video), UCompressorKinds::Installed(*video)};
  if (const SAudioCompressorKind* audio = UCompressorKinds::Audio(*row.m_ClsID))
    return {&CLSID_AudioCompressorCategory, UCompressorKinds::Instance(*audio, row.m_Name),
            UCompressorKinds::Installed(*audio)};
  return {};
}

}  // namespace

HRESULT UCompressorRegistration::Register(BOOL registering) {
  IFilterMapper2* mapper = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                reinterpret_cast<void**>(&mapper));
  if (FAILED(hr)) return hr;
  // The first failure ends the loop: rows before it keep their change, later ones are not touched,
  // and the mapper is still released below.
  for (int i = 0; i < g_cTemplates && SUCCEEDED(hr); ++i) {
    const CFactoryTemplate& row = g_Templates[i];
    const SInstance instance = InstanceOf(row);
    if (!instance.category) continue;
    if (registering && instance.installed) {
      hr = mapper->RegisterFilter(*row.m_ClsID, row.m_Name, nullptr, instance.category, instance.name.c_str(),
                                  &kFilterData);
    } else {
      hr = mapper->UnregisterFilter(instance.category, instance.name.c_str(), *row.m_ClsID);
    }
  }
  mapper->Release();
  return hr;
}
