#include "avlayer/UAvResults.h"

extern "C" {
#include <libavutil/error.h>
}

#include "dshow/Errors.h"
#include "win32/Error.h"

HRESULT UAvResults::FromError(int error) {
  // FFmpeg's errors of a system call are the negated errno; its own are large negative tags.
  constexpr int kLargestErrno = 4095;
  if (error < 0 && error >= -kLargestErrno) return HRESULT_FROM_WIN32(ErrorFromErrno(-error));
  return error == AVERROR_INVALIDDATA ? VFW_E_INVALID_FILE_FORMAT : E_FAIL;
}

std::string UAvResults::Describe(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = "";
  av_strerror(error, text, sizeof text);
  return text;
}
