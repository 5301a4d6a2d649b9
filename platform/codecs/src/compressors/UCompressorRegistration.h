#pragma once
// The compressors of the module's class table in the system's compressor categories: each one
// whose encoder the installed FFmpeg has becomes an instance of the video or audio compressor
// category ("FriendlyName" its name, "CLSID" its class id; the instance named by its FOURCC, or
// by its format tag's digits and its name). One whose encoder is missing is taken out.
#include "dshow/Types.h"

class UCompressorRegistration {
 public:
  // Writes (TRUE) or removes (FALSE) the instances; the first failure is the result.
  static HRESULT Register(BOOL registering);
};
