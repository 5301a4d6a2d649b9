/*
 * Maps an application id to its names through one constant table, and builds the title with a
 * version from the running executable. Both name getters go through the same lookup, so an unknown
 * id gets the general names and not an error.
 */
#include "uikit/UApplicationUtils.h"

#include "win32/Module.h"
#include "winkit/CVersion.h"

namespace {

struct ApplicationNames {
  ULONG id;
  const char* registryName;
  const char* displayName;
};

// The id is the search key and the first match wins, so each may appear only once.
constexpr ApplicationNames kApplications[] = {
    {kLustrexApplicationId, "Lustrex", "Zelkin Lustrex"},
    {kClipwiseApplicationId, "Clipwise", "Zelkin Clipwise"},
    {kSlideShowApplicationId, "Slide Show", "Zelkin Slide Show"},
    {kSoundRecorderApplicationId, "Sound Recorder", "Zelkin Sound Recorder"},
    {kAspectConverterApplicationId, "Aspect Converter", "Zelkin Aspect Converter"},
    {kScreenCaptureApplicationId, "Screen Capture", "Zelkin Screen Capture"},
    {kTonecastApplicationId, "Tonecast", "Zelkin Tonecast"},
    {kCompactFilePanelApplicationId, "Compact File Panel", "Zelkin Compact File Panel"},
};

constexpr ApplicationNames kOther = {0, "Software", "Zelkin Software"};

const ApplicationNames& Names(ULONG id) {
  for (const ApplicationNames& names : kApplications)
    if (names.id == id) return names;
  return kOther;
}

constexpr DWORD kPathSize = 4096;

}  // namespace

CString UApplicationUtils::GetRegistryName(ULONG id) { return Names(id).registryName; }

CString UApplicationUtils::GetApplicationName(ULONG id) { return Names(id).displayName; }

CString UApplicationUtils::GetApplicationNameWithVersion(ULONG id) {
  char executable[kPathSize];
  // On failure the buffer is undefined, so it is made an empty string before CVersion reads it.
  if (!GetModuleFileNameA(nullptr, executable, kPathSize)) executable[0] = '\0';
  return GetApplicationName(id) + " " + CVersion(executable).GetSimpleVersionText();
}
