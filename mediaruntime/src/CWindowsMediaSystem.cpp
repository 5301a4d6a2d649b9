/*
 * Fills a list of Windows Media video profiles on construction and empties it on destruction.
 * System profiles are gathered for four format versions in turn, custom ones from .prx files in
 * the application's and the user's profile folders. Both ways end in AddProfile with a version
 * number attached. A version or file that cannot be read is left out and the rest still load.
 */
#include "mediaruntime/CWindowsMediaSystem.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "mediaruntime/TComRef.h"
#include "uikit/CDirectoryPath.h"

namespace {

// The runtime refuses longer texts; a larger file is no profile and is not read into memory.
constexpr std::streamoff kLargestProfileFile = 2 * 1024 * 1024;

bool IsProfileFile(const CString& path) {
  const int length = path.GetLength();
  // The length must exceed 4, so a path that is nothing but ".prx" does not count. Upper and lower
  // case are alike.
  return length > 4 && path.Right(4).CompareNoCase(".prx") == 0;
}

}  // namespace

CWindowsMediaSystem::CWindowsMediaSystem() { PopulateWmvProfiles(); }

CWindowsMediaSystem::CWindowsMediaSystem(CCatalogueProbes& probes) : CDirectShowSystem(probes) { PopulateWmvProfiles(); }

// The body of a destructor runs before the members are destroyed, so the profiles are removed
// while mLibrary still exists.
CWindowsMediaSystem::~CWindowsMediaSystem() { ClearWmvProfiles(); }

void CWindowsMediaSystem::PopulateWmvProfiles() {
  TComRef<IWMProfileManager> manager(mLibrary.CreateProfileManager());
  TComRef<IWMProfileManager2> manager2;
  // The second interface is needed to choose the version of the system profiles. Without either
  // one the list gets no profiles, custom ones included.
  if (!manager || FAILED(manager->QueryInterface(IID_IWMProfileManager2, manager2.ReceiveVoid())) || !manager2) return;
  PopulateSystemWmvProfiles(manager.Get(), manager2.Get());
  PopulateCustomWmvProfiles(manager.Get(), manager2.Get());
}

void CWindowsMediaSystem::PopulateSystemWmvProfiles(IWMProfileManager* manager, IWMProfileManager2* manager2) {
  static const struct {
    WMT_VERSION version;
    USHORT number;
  } kVersions[] = {{WMT_VER_4_0, 4}, {WMT_VER_7_0, 7}, {WMT_VER_8_0, 8}, {WMT_VER_9_0, 9}};
  for (const auto& v : kVersions) PopulateWmvProfile(manager, manager2, v.version, v.number);
}

void CWindowsMediaSystem::PopulateWmvProfile(IWMProfileManager* manager, IWMProfileManager2* manager2,
                                             WMT_VERSION version, USHORT number) {
  // The manager counts and loads system profiles of the version set last, so this has to come
  // before QueryProfiles. A version the runtime refuses is skipped.
  if (FAILED(manager2->SetSystemProfileVersion(version))) return;
  QueryProfiles(manager, number);
}

void CWindowsMediaSystem::QueryProfiles(IWMProfileManager* manager, USHORT number) {
  DWORD count = 0;
  if (FAILED(manager->GetSystemProfileCount(&count))) return;
  for (DWORD i = 0; i < count; ++i) {
    IWMProfile* profile = nullptr;
    // The reference from LoadSystemProfile is passed to CWmProfile and not released here. A
    // profile that fails to load does not stop the loop.
    if (SUCCEEDED(manager->LoadSystemProfile(i, &profile)) && profile)
      AddProfile(std::make_unique<CWmProfile>(manager, profile, number));
  }
}

void CWindowsMediaSystem::PopulateCustomWmvProfiles(IWMProfileManager* manager, IWMProfileManager2* manager2) {
  for (const CString& folder : {CWmProfile::GetApplicationProfileFolder(), CWmProfile::GetUserProfileFolder()}) {
    if (folder.IsEmpty()) continue;
    // Every entry: a subfolder holds profiles whatever its own name.
    CDirectoryPath path(folder);
    path.Populate();
    PopulateCustomWmvProfileFromPath(manager, manager2, &path);
  }
}

void CWindowsMediaSystem::PopulateCustomWmvProfileFromPath(IWMProfileManager* manager, IWMProfileManager2* manager2,
                                                           CPath* path) {
  // Folders are walked recursively, and the extension is tested only for files. The cast relies on
  // IsDir being true for CDirectoryPath objects alone.
  if (path->IsDir()) {
    auto* folder = static_cast<CDirectoryPath*>(path);
    for (int i = 0; i < folder->GetPathCount(); ++i)
      PopulateCustomWmvProfileFromPath(manager, manager2, folder->GetPath(i));
    return;
  }
  if (!IsProfileFile(path->GetFilePath())) return;
  const std::u16string text = ReadProfile(path->GetFilePath());
  IWMProfile* profile = nullptr;
  if (text.empty() || FAILED(manager->LoadProfileByData(text.c_str(), &profile)) || !profile) return;
  WMT_VERSION version{};
  // A profile whose version cannot be read or is not in the list is still added, with the number
  // 0.
  const USHORT number = SUCCEEDED(profile->GetVersion(&version)) ? GetVersionNumber(version) : 0;
  AddProfile(std::make_unique<CWmProfile>(manager, profile, number));
}

// Returns the file's bytes as UTF-16 units without converting them. An empty text stands for every
// failure, and the caller skips the file.
std::u16string CWindowsMediaSystem::ReadProfile(const char* path) {
  // Opened at the end, so that tellg gives the length; binary mode keeps that length equal to the
  // bytes read.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  const std::streamoff length = file.tellg();
  // A failed tellg gives -1 and is refused here together with an empty file.
  if (length <= 0 || length > kLargestProfileFile) return {};
  // Rounded up to whole units, and one zero unit more.
  std::u16string text(static_cast<std::size_t>(length + 1) / 2 + 1, u'\0');
  // Back to the start before reading. A file of 5 bytes has (5 + 1) / 2 + 1 = 4 units; the read
  // fills 5 of their 8 bytes and the others stay zero.
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(text.data()), length)) return {};
  text.pop_back();  // the std::u16string keeps its own terminating zero
  return text;
}

// Matches the table in PopulateSystemWmvProfiles, so a version added there needs a case here for
// custom profiles to carry the same number.
USHORT CWindowsMediaSystem::GetVersionNumber(WMT_VERSION version) {
  switch (version) {
    case WMT_VER_4_0: return 4;
    case WMT_VER_7_0: return 7;
    case WMT_VER_8_0: return 8;
    case WMT_VER_9_0: return 9;
    default: return 0;
  }
}

void CWindowsMediaSystem::ClearWmvProfiles() {
  // The loop body is empty because the condition does the work; it ends when RemoveLastProfile
  // answers false.
  while (RemoveLastProfile()) {
  }
}
