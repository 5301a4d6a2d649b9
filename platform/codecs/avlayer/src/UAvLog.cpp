/*
 * Sends FFmpeg's log messages, up to info level, to stderr if LX_FFMPEG_LOG is set to something
 * other than an empty text or "0"; the callback is installed once, however often Install is
 * called.
 */
#include "avlayer/UAvLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "avlayer/TAvPtr.h"

namespace {

bool Enabled() {
  const char* value = std::getenv("LX_FFMPEG_LOG");
  return value && *value && std::strcmp(value, "0") != 0;
}

void Forward(void* context, int level, const char* format, va_list arguments) {
  // Read at the first message and then kept.
  static const bool enabled = Enabled();
  if (!enabled || level > AV_LOG_INFO) return;
  char line[1024];
  int prefix = 1;
  av_log_format_line2(context, level, format, arguments, line, sizeof line, &prefix);
  std::fprintf(stderr, "ffmpeg: %s", line);
}

}  // namespace

void UAvLog::Install() {
  static std::once_flag installed;
  std::call_once(installed, [] { av_log_set_callback(Forward); });
}
