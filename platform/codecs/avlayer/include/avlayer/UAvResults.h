#pragma once
// FFmpeg's error codes as the results the graph reports.
#include "com/HResult.h"

class UAvResults {
 public:
  // The Win32 result of the errno an error of a system call carries (a full disk, a folder that
  // cannot be written); E_FAIL for FFmpeg's own errors.
  static HRESULT FromError(int error);
};
