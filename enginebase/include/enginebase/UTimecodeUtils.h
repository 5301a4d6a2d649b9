#pragma once
// Time texts the user sees (hh:mm:ss, hh:mm:ss.ff at 30 frames per second, worded durations) and
// their parsing. Every text is a scratch text (UStringBuffer).
#include "win32/Types.h"

class UTimecodeUtils {
 public:
  static constexpr int kFramesPerSecond = 30;

  UTimecodeUtils() = delete;

  // hh:mm:ss.ff of non-negative seconds.
  static char* Format(double seconds);
  // hh:mm:ss of non-negative seconds.
  static char* FormatShort(double seconds);

  // Fields below ten get a leading zero; no field is ever cut ("100:00:00").
  static char* FormatTimecode(USHORT h, USHORT m, USHORT s, USHORT f, bool point);
  static char* FormatTimecode(USHORT h, USHORT m, USHORT s);

  static void ParseTime(ULONG seconds, USHORT& h, USHORT& m, USHORT& s);
  static char* FormatTime(ULONG seconds);
  static char* FormatTime(USHORT h, USHORT m, USHORT s);

  // "1 hour 2 minutes 5 seconds", "1 minute ", "0 second".
  static char* FullFormat(ULONG seconds);
  static char* FullFormat(USHORT h, USHORT m, USHORT s);

  // Reads [[[x:]h:]m:]s[.ff] from the right into seconds.
  static double Parse(const char* text);
};
