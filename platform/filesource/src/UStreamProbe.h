#pragma once
// The container of a byte stream, told from its first bytes: the subtype of MEDIATYPE_Stream
// that the file source offers. It is a hint for choosing a splitter; splitters check the stream
// themselves.
#include <string_view>

#include "com/Guid.h"

class UStreamProbe {
 public:
  // How many leading bytes Subtype looks at, at most.
  static constexpr std::size_t kProbeBytes = 4096;

  // MEDIASUBTYPE_Avi, _WAVE, _MPEG1VideoCD, _AIFF, _AU, _Asf, _QTMovie, _MPEG1System,
  // _MPEG2_PROGRAM, _MPEG2_TRANSPORT, _MPEG1Video or _MPEG1Audio; GUID_NULL when none fits.
  static GUID Subtype(std::string_view head);
};
