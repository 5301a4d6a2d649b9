#include "avlayer/UAvResults.h"

#include "win32/Error.h"

HRESULT UAvResults::FromError(int error) {
  // FFmpeg's errors of a system call are the negated errno; its own are large negative tags.
  constexpr int kLargestErrno = 4095;
  return error < 0 && error >= -kLargestErrno ? HRESULT_FROM_WIN32(ErrorFromErrno(-error)) : E_FAIL;
}
