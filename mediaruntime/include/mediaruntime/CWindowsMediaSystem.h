#pragma once
// The catalogue of an application that writes Windows Media: the plain catalogue and the
// runtime's profiles, the system profiles of the four format versions followed by the custom
// ".prx" files of the application's and the user's "WM Profiles" folders (subfolders included).
// Without the runtime there are no profiles, and nothing is said.
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CWmvCoreLibrary.h"

class CPath;

class CWindowsMediaSystem : public CDirectShowSystem {
 public:
  // The plain catalogue (with the machine's probes, or with `probes`), then the profiles.
  CWindowsMediaSystem();
  explicit CWindowsMediaSystem(CCatalogueProbes& probes);
  // The profiles go before the runtime is freed.
  ~CWindowsMediaSystem() override;

  void PopulateWmvProfiles();
  // Versions 4, 7, 8 and 9 in turn.
  void PopulateSystemWmvProfiles(IWMProfileManager* manager, IWMProfileManager2* manager2);
  // The system profiles of one format version.
  void PopulateWmvProfile(IWMProfileManager* manager, IWMProfileManager2* manager2, WMT_VERSION version,
                          USHORT number);
  void QueryProfiles(IWMProfileManager* manager, USHORT number);
  // Both folders' files, each folder in name order.
  void PopulateCustomWmvProfiles(IWMProfileManager* manager, IWMProfileManager2* manager2);
  // A folder entry by entry; a ".prx" file that loads as a profile is listed with its version.
  void PopulateCustomWmvProfileFromPath(IWMProfileManager* manager, IWMProfileManager2* manager2, CPath* path);
  // The file's bytes as zero-terminated UTF-16 text (an odd last byte kept); empty when it cannot
  // be read or is too large to be a profile.
  static std::u16string ReadProfile(const char* path);
  // 4, 7, 8 or 9; 0 for any other version.
  static USHORT GetVersionNumber(WMT_VERSION version);
  // Last first.
  void ClearWmvProfiles();

 private:
  CWmvCoreLibrary mLibrary;
};
