#pragma once
// Time texts the user sees (hh:mm:ss, hh:mm:ss.ff at 30 frames per second, worded durations) and
// their parsing. Every text is a scratch text (UStringBuffer). Durations come from saved files, so
// every input has a result: negative and NaN seconds format as 0, more than kMaxSeconds (infinity
// included) as kMaxSeconds, and hours are never cut, however many there are.
#include "win32/Types.h"

class UTimecodeUtils {
 public:
  static constexpr int kFramesPerSecond = 30;
  // 2^53: the whole seconds that a double still counts one by one.
  static constexpr double kMaxSeconds = 9007199254740992.0;

  UTimecodeUtils() = delete;

  // hh:mm:ss.ff of the seconds.
  static char* Format(double seconds);
  // hh:mm:ss of the seconds.
  static char* FormatShort(double seconds);

  // Fields below ten get a leading zero; no field is ever cut ("100:00:00").
  static char* FormatTimecode(USHORT h, USHORT m, USHORT s, USHORT f, bool point);
  static char* FormatTimecode(USHORT h, USHORT m, USHORT s);

  // h stops at 65,535 (from 65,536 hours on); the formatters below count every hour.
  static void ParseTime(ULONG seconds, USHORT& h, USHORT& m, USHORT& s);
  static char* FormatTime(ULONG seconds);
  static char* FormatTime(USHORT h, USHORT m, USHORT s);

  // "1 hour 2 minutes 5 seconds", "1 minute ", "0 second".
  static char* FullFormat(ULONG seconds);
  static char* FullFormat(USHORT h, USHORT m, USHORT s);

  // Reads [[[x:]h:]m:]s[.ff] from the right into seconds; null reads as "". Each field is read as
  // atoi reads it, but a field of more digits than an int holds counts on, up to kMaxSeconds.
  static double Parse(const char* text);
};
