#pragma once
// The optional debug log. The registry value "Debug"\"Enable" set to 1 turns it on; each logged
// text then becomes a numbered key ("1", "2", ...) of section "Debug" in "log.ini" of the data
// folder. A run overwrites the keys of earlier runs from "1" upwards.
#include <memory>

#include "uikit/CIniProfile.h"
#include "uikit/CRegistry.h"

class CDebugLogger {
 public:
  CDebugLogger();
  CDebugLogger(const CDebugLogger&) = delete;
  CDebugLogger& operator=(const CDebugLogger&) = delete;
  // Logs "End Log".
  virtual ~CDebugLogger();

  // Writes one line when logging is on.
  void LogText(const char* text);
  // LogText of the first living logger; nothing without one.
  static void Log(const char* text);

 private:
  CRegistry mSwitch;
  bool mEnabled;
  std::unique_ptr<CIniProfile> mLogFile;  // null when logging is off
  ULONG mLineCounter = 0;

  static CDebugLogger* sLogger;
};
