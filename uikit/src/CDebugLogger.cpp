/*
 * Writes log lines as numbered values of an ini file in the data folder, if a setting switches
 * this on. The instance registered in the static pointer serves the static call; without one, or
 * with logging off, the text is dropped.
 */
#include "uikit/CDebugLogger.h"

#include "NumberText.h"
#include "win32/Folders.h"

namespace {

std::unique_ptr<CIniProfile> LogFile() {
  auto file = std::make_unique<CIniProfile>();
  file->SetIniFile((GetDataFolder() + "log.ini").c_str());
  return file;
}

}  // namespace

CDebugLogger* CDebugLogger::sLogger = nullptr;

CDebugLogger::CDebugLogger()
    : mSwitch("Debug", "Enable"),
      mEnabled(mSwitch.GetValue(0) == 1),
      mLogFile(mEnabled ? LogFile() : nullptr) {
  if (!sLogger) sLogger = this;
}

CDebugLogger::~CDebugLogger() {
  LogText("End Log");
  // A further instance did not take the slot, so it must not clear it.
  if (sLogger == this) sLogger = nullptr;
}

void CDebugLogger::LogText(const char* text) {
  if (!mLogFile) return;
  ++mLineCounter;
  CRegistry("Debug", DecimalText(static_cast<LONG>(mLineCounter)).c_str(), mLogFile.get())
      .SetTextValue(text);
}

void CDebugLogger::Log(const char* text) {
  if (sLogger) sLogger->LogText(text);
}
