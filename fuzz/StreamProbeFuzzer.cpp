// The file source's probe of a stream's container: it answers one of its subtypes or none, from
// the first UStreamProbe::kProbeBytes alone.
#include <string_view>

#include "FuzzSupport.h"
#include "UStreamProbe.h"
#include "dshow/MediaTypes.h"

namespace {

const GUID* const kAnswers[] = {&GUID_NULL,         &MEDIASUBTYPE_Avi,       &MEDIASUBTYPE_WAVE,
                                &MEDIASUBTYPE_MPEG1VideoCD, &MEDIASUBTYPE_AIFF,  &MEDIASUBTYPE_AU,
                                &MEDIASUBTYPE_Asf,  &MEDIASUBTYPE_QTMovie,   &MEDIASUBTYPE_MPEG1System,
                                &MEDIASUBTYPE_MPEG2_PROGRAM, &MEDIASUBTYPE_MPEG2_TRANSPORT,
                                &MEDIASUBTYPE_MPEG1Video, &MEDIASUBTYPE_MPEG1Audio};

bool IsAnswer(const GUID& subtype) {
  for (const GUID* answer : kAnswers)
    if (*answer == subtype) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const GUID subtype = UStreamProbe::Subtype(bytes);
  FUZZ_CHECK(IsAnswer(subtype));
  FUZZ_CHECK(UStreamProbe::Subtype(bytes.substr(0, UStreamProbe::kProbeBytes)) == subtype);
  return 0;
}
