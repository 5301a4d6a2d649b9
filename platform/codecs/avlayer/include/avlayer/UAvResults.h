#pragma once
// FFmpeg's error codes as the results the graph reports.
#include <string>

#include "com/HResult.h"

class UAvResults {
 public:
  // The Win32 result of the errno an error of a system call carries (a full disk, a folder that
  // cannot be written); VFW_E_INVALID_FILE_FORMAT for broken data; E_FAIL for FFmpeg's other
  // errors.
  static HRESULT FromError(int error);
  // FFmpeg's words for the error.
  static std::string Describe(int error);
};
