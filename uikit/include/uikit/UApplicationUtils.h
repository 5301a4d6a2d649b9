#pragma once
// The names of the engine's applications by application id: the registry key name and the name
// the program is shown under.
#include "enginebase/StApplicationId.h"
#include "mfc/CString.h"

// The engine's other applications; they select their own templates and texts.
constexpr ULONG kClipwiseApplicationId = 42960;
constexpr ULONG kSlideShowApplicationId = 42961;
constexpr ULONG kSoundRecorderApplicationId = 42962;
constexpr ULONG kAspectConverterApplicationId = 42963;
constexpr ULONG kScreenCaptureApplicationId = 42964;
constexpr ULONG kTonecastApplicationId = 42965;
constexpr ULONG kCompactFilePanelApplicationId = 42966;

class UApplicationUtils {
 public:
  // "Lustrex" for kLustrexApplicationId; "Software" for an id outside the table.
  static CString GetRegistryName(ULONG id);
  // "Zelkin Lustrex" for kLustrexApplicationId; "Zelkin Software" for an id outside the table.
  static CString GetApplicationName(ULONG id);
  // The display name, a blank and the running executable's version as major.minor.build.
  static CString GetApplicationNameWithVersion(ULONG id);
};
